#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Builds the Windows ZIP from this build folder into a scratch folder and
# looks inside it: the program, needing no DLL but the system's, and the two
# batch files, with DOS line ends.
#
# Usage: zip_test.sh CPACK CPACK_CONFIG OBJDUMP VERSION
set -u
cpack=$1 config=$2 objdump=$3 version=$4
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
for file in kstrlhop.exe doom.bat doomdemo.bat README.md; do
    [[ -f $folder/$file ]] || fail "$file is not in the ZIP"
done
got=$(ls "$folder" | LC_ALL=C sort | paste -sd ' ')
[[ $got == "README.md doom.bat doomdemo.bat kstrlhop.exe" ]] || fail "the ZIP holds $got"

# Only DLLs every Windows has: the program is one file.
dlls=$("$objdump" -p "$folder/kstrlhop.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u | paste -sd ' ')
[[ $dlls == "KERNEL32.DLL MSVCRT.DLL" ]] || fail "kstrlhop.exe needs $dlls"
for bat in doom.bat doomdemo.bat; do
    lines=$(wc -l < "$folder/$bat")
    crlf=$(grep -c $'\r$' "$folder/$bat")
    [[ $lines -gt 0 && $lines == "$crlf" ]] || fail "$bat: $crlf of $lines lines end in CR LF"
done

passed "ZIP: kstrlhop.exe, doom.bat, doomdemo.bat, README.md"
