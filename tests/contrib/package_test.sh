#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Checks the Debian packages that dpkg-buildpackage made from a source tree
# (scripts/debian-package.sh): what they hold, with which modes, what they
# say about themselves, the installed programs' hardening and debug
# symbols, the copyright, desktop and metainfo files, and lintian's verdict
# on the whole upload.
#
# Usage: package_test.sh CHANGES SOURCE_TREE
# CHANGES is the .changes file; SOURCE_TREE the tree it was built in (its
# obj-*/ folder holds what the build generated).
set -u
changes=$1 tree=$2
source "$(dirname "$0")/../support/checks.sh"

for tool in dpkg-deb lintian hardening-check desktop-file-validate appstreamcli; do
    if ! command -v "$tool" > /dev/null; then
        echo "$tool is not installed (scripts/setup.sh installs it with SETUP_TEST_TOOLS=1)" >&2
        exit 1
    fi
done
folder=$(dirname "$changes")
version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$folder/kstrlhop_${version}_$arch.deb
dbgsym=$folder/kstrlhop-dbgsym_${version}_$arch.deb
generated=$(echo "$tree"/obj-*/generated)

# ---- The upload: the package and its debug symbols -----------------------
for package in "$deb" "$dbgsym"; do
    if [[ ! -f $package ]]; then fail "no $(basename "$package") beside $(basename "$changes")"; fi
    if ! grep -qE " $(basename "$package")\$" "$changes"; then fail "$(basename "$changes") does not list $(basename "$package")"; fi
done
if ((failures)); then passed "-"; fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# ---- lintian: no tag at all, but those overridden with their reason --------
tags=$(lintian -EvIL +pedantic "$changes" 2>&1 | grep -E '^[EWIPX]: ' || true)
if [[ -n $tags ]]; then fail "lintian:
$tags"; fi

# ---- The files, with their modes -------------------------------------------
listing=$(dpkg-deb -c "$deb")
expect_file() {
    local mode=$1 path=$2
    if ! grep -qE "^$mode root/root .* \\./${path//./\\.}\$" <<< "$listing"; then fail "no $mode ./$path owned by root in:
$listing"; fi
}
# kstrlhop-keys beside the launcher; the adapters, which only the launcher's
# commands run, in libexec.
expect_file -rwxr-xr-x usr/games/kstrlhop
expect_file -rwxr-xr-x usr/games/kstrlhop-keys
expect_file -rwxr-xr-x usr/libexec/kstrlhop/doom
expect_file -rwxr-xr-x usr/libexec/kstrlhop/sersetup
expect_file -rwxr-xr-x usr/libexec/kstrlhop/doomdemo.bat
expect_file -rw-r--r-- usr/share/man/man6/kstrlhop.6.gz
expect_file -rw-r--r-- usr/share/man/man6/kstrlhop-keys.6.gz
expect_file -rw-r--r-- usr/share/doc/kstrlhop/copyright
expect_file -rw-r--r-- usr/share/doc/kstrlhop/changelog.gz
expect_file -rw-r--r-- usr/share/doc/kstrlhop/README.Debian
expect_file -rw-r--r-- usr/share/applications/io.github.kstrlhop.kstrlhop.desktop
expect_file -rw-r--r-- usr/share/metainfo/io.github.kstrlhop.kstrlhop.metainfo.xml
expect_file -rw-r--r-- usr/share/icons/hicolor/scalable/apps/kstrlhop.svg
expect_file -rw-r--r-- usr/share/lintian/overrides/kstrlhop
# Nothing from the build or the tests comes along.
allowed='^\./(usr/(share/|libexec/)?)?$|^\./usr/games/|^\./usr/libexec/kstrlhop/|^\./usr/share/(man|doc|applications|metainfo|icons|lintian)/'
stray=$(awk '{print $NF}' <<< "$listing" | grep -vE "$allowed" || true)
if [[ -n $stray ]]; then fail "unexpected entries: $stray"; fi

# ---- The control fields ------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
    local name=$1 pattern=$2 value
    value=$(field "$name")
    if ! grep -qE -- "$pattern" <<< "$value"; then fail "$name is '$value', wanted /$pattern/"; fi
}
expect_field Package '^kstrlhop$'
expect_field Version "^${version//./\\.}\$"
expect_field Section '^games$'
expect_field Maintainer '^[^<]+ <[^>]+@[^>]+>$'
description=$(field Description)
if [[ $(wc -l <<< "$description") -lt 3 ]]; then fail "no long description: $description"; fi
expect_field Depends '(^|, )libc6( |,|$)'
# What the adapters start.
expect_field Recommends '(^|, )chocolate-doom \| doom-engine(,|$)'
expect_field Recommends '(^|, )freedoom(,|$)'

root=$out/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$dbgsym" "$out/dbgsym"
launcher=$root/usr/games/kstrlhop

# ---- The programs: hardened, stripped, their symbols in the -dbgsym package --
for program in "$root"/usr/games/*; do
    name=$(basename "$program")
    # Every check but control-flow protection, whose mark no program linked
    # on Debian 12 can carry (README.Debian); its instructions show that the
    # code was compiled for it.
    if ! report=$(hardening-check --nocfprotection "$program" 2>&1); then fail "hardening-check $name:
$report"; fi
    if ! objdump -d --no-show-raw-insn "$program" | grep -qm1 endbr64; then
        fail "$name was not compiled with -fcf-protection (no endbr64)"
    fi
    if readelf -SW "$program" | grep -qE ' \.(debug_[a-z]+|symtab|comment) '; then
        fail "$name carries symbols, debug information or the compiler's notes"
    fi
    # A C++ stream anywhere in the code links the runtime's whole locale
    # machinery in: three times the program, and relocations at every start.
    if strings "$program" | grep -qm1 'istreambuf_iterator'; then
        fail "$name carries the C++ streams' locale facets (a file or string stream in its code)"
    fi
    build_id=$(readelf -n "$program" | sed -n 's/^.*Build ID: *//p')
    if [[ -z $build_id ]]; then
        fail "$name has no build ID"
    elif [[ ! -s $out/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug ]]; then
        fail "the -dbgsym package has no debug file for $name (build ID $build_id)"
    fi
done

# ---- The launcher, installed, puts its adapters first on PATH --------------
# titles_shown N: waits (up to 10 s) until the launcher has drawn its title
# screen N times.
titles_shown() {
    local waited=0
    while (($(grep -o "Do you wish to play a demo" "$out/screen" 2> /dev/null | wc -l) < $1)); do
        ((waited++ < 100)) || return 1
        sleep 0.1
    done
}

# path_given_by LAUNCHER: the PATH a command gets from LAUNCHER, run in a
# terminal of 80 x 25 with a recording interpreter; F1 starts a command,
# F10 ends the launcher once the command has run.
path_given_by() {
    local record=$out/path.log keys=$out/keys
    rm -f "$record" "$keys"
    # shellcheck disable=SC2016 # PATH as the interpreter gets it
    printf '#!/bin/sh\nprintf "%%s\\n" "$PATH" > "%s"\n' "$record" > "$out/interpreter"
    chmod +x "$out/interpreter"
    mkfifo "$keys"
    exec {typing}<> "$keys"
    COMSPEC=$out/interpreter TERM=xterm PATH=/usr/bin:/bin SHELL=/bin/sh timeout 20 \
        script -qefc "stty rows 25 cols 80 && exec $(printf '%q' "$1")" /dev/null < "$keys" > "$out/screen" 2>&1 &
    local runner=$!
    titles_shown 1 && printf '\033OP' >&"$typing"
    titles_shown 2 && printf '\033[21~' >&"$typing"
    wait "$runner"
    exec {typing}>&-
    cat "$record" 2> /dev/null
}
given=$(path_given_by "$launcher")
if [[ $given != /usr/libexec/kstrlhop:/usr/bin:/bin ]]; then
    fail "the packaged launcher gives its commands PATH=$given, wanted /usr/libexec/kstrlhop:/usr/bin:/bin"
fi
for program in kstrlhop kstrlhop-keys; do
    for option in --version -V; do
        answer=$("$root/usr/games/$program" "$option" | head -n 1)
        if [[ $answer != "$program $version" ]]; then fail "$program $option: $answer"; fi
    done
done

# ---- The manual pages and the changelog, compressed as Debian ships them ---
# gzip -9n: no file name, no time stamp.
expect_gzip_of() {
    local packed=$1 source=$2 header
    if ! gzip -dc "$packed" | cmp -s - "$source"; then fail "$packed is not $source compressed"; fi
    header=$(od -An -tx1 -N8 "$packed" | tr -d ' \n')
    if [[ $header != 1f8b080000000000 ]]; then fail "$packed carries a name or a time stamp: $header"; fi
}
expect_gzip_of "$root/usr/share/man/man6/kstrlhop.6.gz" "$generated/man/kstrlhop.6"
expect_gzip_of "$root/usr/share/man/man6/kstrlhop-keys.6.gz" "$generated/man/kstrlhop-keys.6"
expect_gzip_of "$root/usr/share/doc/kstrlhop/changelog.gz" "$tree/debian/changelog"

# ---- The copyright file, machine-readable, covering every file -------------
copyright=$root/usr/share/doc/kstrlhop/copyright
if [[ $(head -n 1 "$copyright") != "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]]; then
    fail "copyright does not start with the Format line: $(head -n 1 "$copyright")"
fi
# The stanza for every file, the metainfo file's own licence, each licence
# paragraph, and the GPL by reference rather than copied out.
if ! awk 'BEGIN { RS = "" }
          /^Files: \*\nCopyright: [^\n]+\nLicense: GPL-2\+$/ { files = 1 }
          /^Files: packaging\/io\.github\.kstrlhop\.kstrlhop\.metainfo\.xml\.in\nCopyright: [^\n]+\nLicense: FSFAP$/ { metainfo = 1 }
          /^License: GPL-2\+\n .*\/usr\/share\/common-licenses\/GPL-2/ { gpl = 1 }
          /^License: FSFAP\n Copying and distribution of this file/ { fsfap = 1 }
          END { exit !(files && metainfo && gpl && fsfap) }' "$copyright"; then
    fail "copyright lacks 'Files: *' under GPL-2+, the metainfo file under FSFAP, or a licence paragraph"
fi
if grep -q "TERMS AND CONDITIONS" "$copyright"; then fail "copyright holds a licence's full text"; fi
# The metainfo file says FSFAP in its own header and in metadata_license.
metainfo_source=$tree/packaging/io.github.kstrlhop.kstrlhop.metainfo.xml.in
if ! grep -qF "SPDX-License-Identifier: FSFAP" "$metainfo_source" ||
    ! grep -qF "<metadata_license>FSFAP</metadata_license>" "$metainfo_source"; then
    fail "the metainfo file's licence is not the FSFAP its copyright stanza names"
fi
# Every Files: pattern names files that exist.
while read -r pattern; do
    # shellcheck disable=SC2086 # the pattern is a glob
    if ! compgen -G "$tree/$pattern" > /dev/null; then fail "copyright names $pattern, which is not in the tree"; fi
done < <(sed -n 's/^Files: //p' "$copyright" | tr ' ' '\n' | grep -v '^\*$')

# ---- The desktop entry, the metainfo file and the icon ----------------------
desktop=$root/usr/share/applications/io.github.kstrlhop.kstrlhop.desktop
metainfo=$root/usr/share/metainfo/io.github.kstrlhop.kstrlhop.metainfo.xml
desktop_key() { sed -n "s/^$1=//p" "$desktop"; }
if [[ $(desktop_key Terminal) != true ]]; then fail "the desktop entry does not ask for a terminal"; fi
if [[ ! -x $root/usr/games/$(desktop_key Exec) ]]; then fail "the desktop entry runs '$(desktop_key Exec)', not in usr/games"; fi
if [[ ! -f $root/usr/share/icons/hicolor/scalable/apps/$(desktop_key Icon).svg ]]; then
    fail "the desktop entry's icon '$(desktop_key Icon)' is not in the package"
fi
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $report ]]; then fail "desktop-file-validate: $report"; fi
# The AppStream id, the metainfo file's name and the desktop file's name are one.
if ! grep -qF "<id>io.github.kstrlhop.kstrlhop</id>" "$metainfo"; then fail "the metainfo id is not its file's name"; fi
if ! grep -qF "<launchable type=\"desktop-id\">io.github.kstrlhop.kstrlhop.desktop</launchable>" "$metainfo"; then
    fail "the metainfo file does not launch io.github.kstrlhop.kstrlhop.desktop"
fi
if ! grep -qF "<release version=\"$version\"" "$metainfo"; then fail "the metainfo file has no release $version"; fi
# The screenshot is the picture drawn from the launcher's own screen.
screenshot=$(sed -n 's:.*<image[^>]*>\(https\://[^<]*\)</image>.*:\1:p' "$metainfo")
if [[ $screenshot != */docs/title-screen.png || ! -s $tree/docs/title-screen.png ]]; then
    fail "the metainfo screenshot is '$screenshot', not the generated docs/title-screen.png"
fi
# What the game is: DOOM's violence, as the engines rate it.
for attribute in violence-fantasy violence-bloodshed; do
    if ! grep -qF "<content_attribute id=\"$attribute\">intense</content_attribute>" "$metainfo"; then
        fail "the content rating does not give $attribute as intense"
    fi
done
if ! report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then fail "appstreamcli: $report"; fi

# ---- Depends follows from what the programs are linked with ----------------
# The Debian package of each shared library a program may need (the
# dynamic loader is needed by name when the C++ runtime is linked in).
declare -A package_of=(
    [libc.so.6]=libc6 [libm.so.6]=libc6 [libtinfo.so.6]=libtinfo6
    [libstdc++.so.6]=libstdc++6 [libgcc_s.so.1]=libgcc-s1
)
loader=$(basename "$(readelf -l "$launcher" | sed -n 's/.*interpreter: \(.*\)\]$/\1/p')")
package_of[$loader]=libc6
depends=$(field Depends)
needed=()
for program in "$root"/usr/games/*; do
    while read -r library; do needed+=("$library"); done < <(
        readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
done
wanted=()
for library in "${needed[@]}"; do
    if [[ -z ${package_of[$library]:-} ]]; then
        fail "a program needs $library, which this test does not know"
        continue
    fi
    wanted+=("${package_of[$library]}")
    if ! grep -qE "(^|, )${package_of[$library]//+/\\+}( |,|$)" <<< "$depends"; then
        fail "a program needs $library, but Depends ($depends) has no ${package_of[$library]}"
    fi
done
for package in libc6 libtinfo6 libstdc++6 libgcc-s1; do
    if grep -qE "(^|, )${package//+/\\+}( |,|$)" <<< "$depends" && ! grep -qxF "$package" < <(printf '%s\n' "${wanted[@]}"); then
        fail "Depends ($depends) names $package, which no program needs"
    fi
done
# The programs carry their C++ runtime: only the C library (with its
# loader) and libtinfo are needed.
for library in "${needed[@]}"; do
    case $library in
        libc.so.6 | libtinfo.so.6 | "$loader") ;;
        *) fail "a packaged program needs $library" ;;
    esac
done

passed "package: $(basename "$deb") and $(basename "$dbgsym") hold what they should"
