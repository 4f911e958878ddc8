#!/bin/bash
# Builds the Debian package from a build folder into a scratch folder, then
# checks what it holds and what it says about itself.
#
# Usage: package_test.sh CPACK CPACK_CONFIG MAN_PAGE_SOURCE VERSION RELEASE
# RELEASE is ON when the programs are made the release way (cmake/release.cmake).
set -u
cpack=$1 config=$2 man_source=$3 version=$4 release=$5
failures=0

fail() {
    echo "FAIL $1" >&2
    failures=$((failures + 1))
}

if ! command -v dpkg-deb > /dev/null; then
    echo "dpkg-deb is not installed (Debian package dpkg)" >&2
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
    if ! grep -qE "^$mode .* \\./${path//./\\.}\$" <<< "$listing"; then fail "no $mode ./$path in:
$listing"; fi
}
expect_file -rwxr-xr-x usr/games/kstrlhop
expect_file -rwxr-xr-x usr/games/kstrlhop-keys
expect_file -rw-r--r-- usr/share/man/man6/kstrlhop.6.gz
expect_file -rwxr-xr-x usr/share/kstrlhop/doom
expect_file -rwxr-xr-x usr/share/kstrlhop/doomdemo.bat
# Nothing from the build or the tests comes along.
allowed='^\./(usr/(share/(man/)?)?)?$|^\./usr/games/|^\./usr/share/man/man6/|^\./usr/share/kstrlhop/'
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
expect_field Suggests '(^|, )chocolate-doom \| doom-engine(,|$)'
expect_field Suggests '(^|, )freedoom(,|$)'

# ---- What is inside ----
root=$out/root
dpkg-deb -x "$deb" "$root"
page=$root/usr/share/man/man6/kstrlhop.6.gz
if ! gzip -dc "$page" | cmp -s - "$man_source"; then fail "kstrlhop.6.gz is not the manual page"; fi
# Debian's manual pages are compressed with -9n: no file name, no time stamp.
header=$(od -An -tx1 -N8 "$page" | tr -d ' \n')
if [[ $header != 1f8b080000000000 ]]; then fail "kstrlhop.6.gz carries a name or a time stamp: $header"; fi
if ! "$root/usr/games/kstrlhop-keys" --help > /dev/null; then fail "the packaged kstrlhop-keys does not run"; fi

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

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "package: $(basename "$deb") holds what it should"
