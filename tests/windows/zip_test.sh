#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Builds the Windows ZIP from this build folder into a scratch folder and
# looks inside it: the program and the adapters, needing no DLL but the
# system's; doomdemo.bat with DOS line ends; what a GPL distribution carries
# (the licence, where the source is, the run-time libraries' licences); and
# the program's --help, which speaks of the console and the README.
#
# Usage: zip_test.sh CPACK CPACK_CONFIG OBJDUMP VERSION WINE_RUNNER...
set -u
cpack=$1 config=$2 objdump=$3 version=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/checks.sh"

if ! "$cpack" --config "$config" -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    exit 1
fi
zip="$work/out/kstrlhop-$version-win64.zip"
[[ -f $zip ]] || { fail "no $zip"; exit 1; }
(cd "$work" && cmake -E tar xf "$zip")
folder="$work/kstrlhop-$version-win64"
got=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | paste -sd ' ')
expected="LICENSE README.md SOURCE.txt doom.exe doomdemo.bat kstrlhop.exe licenses/gcc.txt licenses/mingw-w64.txt sersetup.exe"
[[ $got == "$expected" ]] || fail "the ZIP holds $got"

# Only DLLs every Windows has: each program is one file.
for program in kstrlhop.exe doom.exe sersetup.exe; do
    dlls=$("$objdump" -p "$folder/$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u | paste -sd ' ')
    [[ $dlls == "KERNEL32.DLL MSVCRT.DLL" ]] || fail "$program needs $dlls"
done
for text in doomdemo.bat SOURCE.txt; do
    lines=$(wc -l < "$folder/$text")
    crlf=$(grep -c $'\r$' "$folder/$text")
    [[ $lines -gt 0 && $lines == "$crlf" ]] || fail "$text: $crlf of $lines lines end in CR LF"
done
grep -q "GNU GENERAL PUBLIC LICENSE" "$folder/LICENSE" && grep -q "Version 2, June 1991" "$folder/LICENSE" ||
    fail "LICENSE is not the GPL, version 2"
grep -q "https://github.com/kstrlhop/kstrlhop (release $version)" "$folder/SOURCE.txt" ||
    fail "SOURCE.txt does not say where the source is"
grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$folder/licenses/gcc.txt" || fail "licenses/gcc.txt lacks the runtime exception"
grep -q "winpthreads" "$folder/licenses/mingw-w64.txt" || fail "licenses/mingw-w64.txt does not cover winpthreads"

help=$("$@" "$folder/kstrlhop.exe" --help 2>&1 | tr -d '\r')
[[ $help == *"It needs a console window of at least 80 x 24"* && $help == *"More in README.md, beside kstrlhop.exe"* ]] ||
    fail "kstrlhop.exe --help said: $help"
[[ $help != *terminal* && $help != *"man 6"* ]] || fail "kstrlhop.exe --help speaks of Linux: $help"

passed "ZIP: $expected"
