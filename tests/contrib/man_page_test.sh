#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# The manual pages, as the build configured them: each formats without a
# single groff (or mandoc) warning, dated in ISO form, within 80 columns,
# and has every section a player looks for; they show the command lines
# and the launcher's texts exactly as they are typed and shown, name the
# folders the files are installed in, and give the synopsis that the
# program's --help gives.
#
# Usage: man_page_test.sh ADAPTER_DIR KSTRLHOP_PAGE KSTRLHOP_KEYS_PAGE KSTRLHOP KSTRLHOP_KEYS
set -u
adapter_dir=$1 launcher_page=$2 keys_page=$3 launcher=$4 keys_tool=$5
source "$(dirname "$0")/../support/checks.sh"

if ! command -v groff > /dev/null; then
    echo "groff is not installed (Debian package groff-base)" >&2
    exit 77
fi

# check_page PAGE PROGRAM SECTION... -- LINE...: the page formats cleanly,
# has each SECTION and shows each LINE, and its synopsis is the usage line
# of PROGRAM --help.
check_page() {
    local page=$1 program=$2 name
    name=$(basename "$page")
    shift 2
    local warnings text
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    if [[ -n $warnings ]]; then fail "$name: groff warns: $warnings"; fi
    if command -v mandoc > /dev/null; then
        warnings=$(mandoc -Tlint -Wwarning "$page" 2>&1)
        if [[ -n $warnings ]]; then fail "$name: mandoc warns: $warnings"; fi
    else
        echo "mandoc is not installed: its check of $name is skipped" >&2
    fi
    if grep -n '@[A-Za-z_]*@' "$page"; then fail "$name: a folder or version was left unconfigured"; fi
    if ! grep -qE '^\.TH [^ ]+ [0-9]+ [0-9]{4}-[0-9]{2}-[0-9]{2} ' "$page"; then
        fail "$name: the .TH date is not in ISO form: $(grep '^\.TH' "$page")"
    fi
    # Plain text: no bold or underline by overstriking or escape sequences.
    text=$(MANWIDTH=80 groff -man -Tutf8 -rLL=80n -P-cbou "$page" 2> /dev/null)
    local long
    long=$( (cat "$page"; echo "$text") | LC_ALL=C.UTF-8 grep -E '^.{81,}')
    if [[ -n $long ]]; then fail "$name: lines over 80 columns, in the source or as shown:
$long"; fi
    local synopsis usage
    synopsis=$(sed -n '/^SYNOPSIS$/{n;s/^ *//;p;q}' <<< "$text")
    usage=$("$program" --help | head -n 1)
    if [[ $usage != "Usage: $synopsis" ]]; then fail "$name: the synopsis '$synopsis' is not --help's '$usage'"; fi
    while (($#)) && [[ $1 != -- ]]; do
        if ! grep -qx "$1" <<< "$text"; then fail "$name: no section $1"; fi
        shift
    done
    shift
    for line in "$@"; do
        if ! grep -qF -- "$line" <<< "$text"; then fail "$name: the page does not show: $line"; fi
    done
}

check_page "$launcher_page" "$launcher" NAME SYNOPSIS DESCRIPTION KEYS COMMANDS TERMINAL ENVIRONMENT "EXIT STATUS" \
    FILES EXAMPLE "REPORTING BUGS" "SEE ALSO" -- \
    "kstrlhop [-h | --help | -V | --version]" \
    "doom -devparm -wart E L -skill S [-record NAME]" \
    "sersetup comP -doom -devparm -wart E L -skill S" \
    "    [-record NAME] [-deathmatch]" \
    "doom -playdemo NAME" \
    "sersetup com2 -doom -devparm -wart 1 1 -skill 3" \
    "chocolate-doom -devparm -warp 2 5 -skill 4 \\" \
    "    -iwad /usr/share/games/doom/freedoom1.wad" \
    "startskill 3  deathmatch: 1  startmap: 5  startepisode: 2" \
    "$adapter_dir/doom" \
    "$adapter_dir/sersetup" \
    "$adapter_dir/doomdemo.bat" \
    "Illegal function call in module KSTRLHOP at address SSSS:CCCC" \
    "[ENTER] ot start or [C] to change info:"

check_page "$keys_page" "$keys_tool" NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "REPORTING BUGS" "SEE ALSO" -- \
    "kstrlhop-keys [-h | --help | -V | --version]" \
    "received 1b 4f 50  ^[OP" \
    "kstrlhop-keys | tee keys.txt"

passed "manual pages: format cleanly"
