#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Builds the Debian package from a build folder into a scratch folder, then
# checks what it holds and what it says about itself, and has lintian
# check it when lintian is installed.
#
# Usage: package_test.sh CPACK CPACK_CONFIG VERSION INSTALL_PREFIX GENERATED_DIR PACKAGING_DIR [SANITIZERS [RELEASE]]
# RELEASE is ON when the programs are made the release way (cmake/release.cmake).
set -u
cpack=$1 config=$2 version=$3 prefix=$4 generated=$5 packaging=$6 sanitizers=${7:-} release=${8:-OFF}
source "$(dirname "$0")/../support/checks.sh"

if ! command -v dpkg-deb > /dev/null; then
    echo "dpkg-deb is not installed (Debian package dpkg)" >&2
    exit 77
fi
if [[ -n $sanitizers ]]; then
    echo "a build with sanitizers ($sanitizers) is not for packaging" >&2
    exit 77
fi
if [[ $prefix != /usr ]]; then
    echo "this build installs into $prefix; a Debian package needs one configured with -DCMAKE_INSTALL_PREFIX=/usr" >&2
    exit 77
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! "$cpack" -G DEB --config "$config" -B "$out" > "$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    echo "FAIL cpack did not make the package" >&2
    exit 1
fi
deb=$out/kstrlhop_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
    ls "$out" >&2
    echo "FAIL no package named kstrlhop_${version}_<arch>.deb" >&2
    exit 1
fi

# ---- The files, with their modes ----
listing=$(dpkg-deb -c "$deb")
expect_file() {
    local mode=$1 path=$2
    if ! grep -qE "^$mode root/root .* \\./${path//./\\.}\$" <<< "$listing"; then fail "no $mode ./$path owned by root in:
$listing"; fi
}
expect_file -rwxr-xr-x usr/games/kstrlhop
expect_file -rwxr-xr-x usr/games/kstrlhop-keys
expect_file -rwxr-xr-x usr/share/kstrlhop/doom
expect_file -rwxr-xr-x usr/share/kstrlhop/sersetup
expect_file -rwxr-xr-x usr/share/kstrlhop/doomdemo.bat
expect_file -rw-r--r-- usr/share/man/man6/kstrlhop.6.gz
expect_file -rw-r--r-- usr/share/man/man6/kstrlhop-keys.6.gz
expect_file -rw-r--r-- usr/share/doc/kstrlhop/copyright
expect_file -rw-r--r-- usr/share/doc/kstrlhop/changelog.gz
expect_file -rw-r--r-- usr/share/applications/kstrlhop.desktop
expect_file -rw-r--r-- usr/share/metainfo/io.github.kstrlhop.kstrlhop.metainfo.xml
expect_file -rw-r--r-- usr/share/icons/hicolor/scalable/apps/kstrlhop.svg
expect_file -rw-r--r-- usr/share/lintian/overrides/kstrlhop
# Nothing from the build or the tests comes along.
allowed='^\./(usr/(share/)?)?$|^\./usr/games/|^\./usr/share/(kstrlhop|man|doc|applications|metainfo|icons|lintian)/'
stray=$(awk '{print $NF}' <<< "$listing" | grep -vE "$allowed" || true)
if [[ -n $stray ]]; then fail "unexpected entries: $stray"; fi

# ---- The control fields ----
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
if [[ $(sed -n 1p <<< "$description") == "$(sed -n 2p <<< "$description" | sed 's/^ //')" ]]; then
    fail "the description repeats its synopsis: $description"
fi
if [[ $(wc -l <<< "$description") -lt 3 ]]; then fail "no long description: $description"; fi
expect_field Depends '(^|, )libc6( |,|$)'
# What the adapters start.
expect_field Recommends '(^|, )chocolate-doom \| doom-engine(,|$)'
expect_field Recommends '(^|, )freedoom(,|$)'

root=$out/root
dpkg-deb -x "$deb" "$root"

# Debian's compressed files are made with gzip -9n: no file name, no time stamp.
expect_gzip_of() {
    local packed=$1 source=$2 header
    if ! gzip -dc "$packed" | cmp -s - "$source"; then fail "$packed is not $source compressed"; fi
    header=$(od -An -tx1 -N8 "$packed" | tr -d ' \n')
    if [[ $header != 1f8b080000000000 ]]; then fail "$packed carries a name or a time stamp: $header"; fi
}

# ---- The launcher, installed, puts its adapters first on PATH ----
launcher=$root/usr/games/kstrlhop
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
if [[ $given != /usr/share/kstrlhop:/usr/bin:/bin ]]; then
    fail "the packaged launcher gives its commands PATH=$given, wanted /usr/share/kstrlhop:/usr/bin:/bin"
fi
if [[ $("$launcher" --version | head -n 1) != "kstrlhop $version" ]]; then fail "kstrlhop --version: $("$launcher" --version)"; fi
if [[ $("$root/usr/games/kstrlhop-keys" --version | head -n 1) != "kstrlhop-keys $version" ]]; then
    fail "the packaged kstrlhop-keys does not answer --version"
fi
# Hardened as Debian builds: PIE, RELRO and BIND_NOW, the stack protector
# and fortified calls.
dynamic=$(readelf -dW "$launcher")
if ! grep -q 'FLAGS_1.*NOW.*PIE' <<< "$dynamic"; then fail "the launcher is not PIE with BIND_NOW: $dynamic"; fi
if ! readelf -lW "$launcher" | grep -q GNU_RELRO; then fail "the launcher has no RELRO segment"; fi
symbols=$(readelf --dyn-syms -W "$launcher")
if ! grep -q '__stack_chk_fail' <<< "$symbols"; then fail "the launcher has no stack protector"; fi
if ! grep -q '__[a-z]*_chk@' <<< "$symbols"; then fail "the launcher calls no fortified functions"; fi
if readelf -p .comment "$launcher" 2> /dev/null | grep -q GCC; then fail "the launcher keeps the compiler's .comment"; fi

# ---- The manual pages and the changelog ----
expect_gzip_of "$root/usr/share/man/man6/kstrlhop.6.gz" "$generated/man/kstrlhop.6"
expect_gzip_of "$root/usr/share/man/man6/kstrlhop-keys.6.gz" "$generated/man/kstrlhop-keys.6"
changelog=$root/usr/share/doc/kstrlhop/changelog.gz
expect_gzip_of "$changelog" "$packaging/changelog"
if ! gzip -dc "$changelog" | head -n 1 | grep -qE "^kstrlhop \\(${version//./\\.}\\) [a-z]+; urgency=[a-z]+\$"; then
    fail "the changelog's first entry is not for kstrlhop $version: $(gzip -dc "$changelog" | head -n 1)"
fi

# ---- The copyright file, machine-readable ----
copyright=$root/usr/share/doc/kstrlhop/copyright
if [[ $(head -n 1 "$copyright") != "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]]; then
    fail "copyright does not start with the Format line: $(head -n 1 "$copyright")"
fi
# The stanza for every file, its licence paragraph, and the licence by
# reference rather than copied out.
if ! awk 'BEGIN { RS = "" } /^Files: \*\nCopyright: [^\n]+\nLicense: GPL-2\+$/ { files = 1 }
          /^License: GPL-2\+\n .*\/usr\/share\/common-licenses\/GPL-2/ { licence = 1 }
          END { exit !(files && licence) }' "$copyright"; then
    fail "copyright lacks 'Files: *' under GPL-2+ or the GPL-2+ paragraph naming /usr/share/common-licenses/GPL-2"
fi
if [[ $(wc -l < "$copyright") -gt 40 ]]; then fail "copyright holds a licence's full text"; fi

# ---- The desktop entry, the metainfo file and the icon ----
desktop=$root/usr/share/applications/kstrlhop.desktop
metainfo=$root/usr/share/metainfo/io.github.kstrlhop.kstrlhop.metainfo.xml
desktop_key() { sed -n "s/^$1=//p" "$desktop"; }
if [[ $(desktop_key Terminal) != true ]]; then fail "the desktop entry does not ask for a terminal"; fi
if [[ ! -x $root/usr/games/$(desktop_key Exec) ]]; then fail "the desktop entry runs '$(desktop_key Exec)', not in usr/games"; fi
if [[ ! -f $root/usr/share/icons/hicolor/scalable/apps/$(desktop_key Icon).svg ]]; then
    fail "the desktop entry's icon '$(desktop_key Icon)' is not in the package"
fi
if command -v desktop-file-validate > /dev/null; then
    if ! report=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $report ]]; then fail "desktop-file-validate: $report"; fi
else
    echo "desktop-file-validate is not installed (desktop-file-utils): skipped" >&2
fi
if ! grep -qF "<launchable type=\"desktop-id\">kstrlhop.desktop</launchable>" "$metainfo"; then
    fail "the metainfo file does not launch kstrlhop.desktop"
fi
if ! grep -qF "<id>io.github.kstrlhop.kstrlhop</id>" "$metainfo"; then fail "the metainfo id is not its file's name"; fi
if ! grep -qF "<release version=\"$version\"" "$metainfo"; then fail "the metainfo file has no release $version"; fi
if command -v appstreamcli > /dev/null; then
    if ! report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then fail "appstreamcli: $report"; fi
else
    echo "appstreamcli is not installed (appstream): skipped" >&2
fi

# ---- lintian: no tag at all, but those overridden with their reason ----
if command -v lintian > /dev/null; then
    tags=$(lintian -EvIL +pedantic "$deb" 2>&1 | grep -E '^[EWIPX]: ' || true)
    if [[ -n $tags ]]; then fail "lintian:
$tags"; fi
else
    echo "lintian is not installed: skipped" >&2
fi

# ---- Depends follows from what the programs are linked with ----
# The Debian package of each shared library a program may need (the
# dynamic loader is needed by name when the C++ runtime is linked in).
declare -A package_of=(
    [libc.so.6]=libc6 [libm.so.6]=libc6 [libtinfo.so.6]=libtinfo6
    [libstdc++.so.6]=libstdc++6 [libgcc_s.so.1]=libgcc-s1
)
loader=$(basename "$(readelf -l "$root/usr/games/kstrlhop" | sed -n 's/.*interpreter: \(.*\)\]$/\1/p')")
package_of[$loader]=libc6
depends=$(field Depends)
needed=()
for program in "$root"/usr/games/*; do
    while read -r library; do needed+=("$library"); done < <(
        readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
    if [[ $release == ON ]] && readelf -S "$program" | grep -qE ' \.(debug_[a-z]+|symtab) '; then
        fail "$(basename "$program") carries symbols or debug information"
    fi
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
# The release build carries its C++ runtime: only the C library (with its
# loader) and libtinfo are needed.
if [[ $release == ON ]]; then
    for library in "${needed[@]}"; do
        case $library in
            libc.so.6 | libtinfo.so.6 | "$loader") ;;
            *) fail "the release build needs $library" ;;
        esac
    done
fi

passed "package: $(basename "$deb") holds what it should"
