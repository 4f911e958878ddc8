#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# The manual pages, as the build configured them: each formats without a
# single groff warning and has every section a player looks for; they show
# the command lines and the launcher's texts exactly as they are typed and
# shown, and name the folders the files are installed in.
#
# Usage: man_page_test.sh ADAPTER_DIR KSTRLHOP_PAGE KSTRLHOP_KEYS_PAGE
set -u
adapter_dir=$1 launcher_page=$2 keys_page=$3
source "$(dirname "$0")/../support/checks.sh"

if ! command -v groff > /dev/null; then
    echo "groff is not installed (Debian package groff-base)" >&2
    exit 77
fi

# check_page PAGE SECTION... -- LINE...: the page formats cleanly, has each
# SECTION and shows each LINE.
check_page() {
    local page=$1 name
    name=$(basename "$page")
    shift
    local warnings text
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    if [[ -n $warnings ]]; then fail "$name: groff warns: $warnings"; fi
    if grep -n '@[A-Za-z_]*@' "$page"; then fail "$name: a folder or version was left unconfigured"; fi
    # Plain text: no bold or underline by overstriking or escape sequences.
    text=$(MANWIDTH=80 groff -man -Tutf8 -rLL=80n -P-cbou "$page" 2> /dev/null)
    while (($#)) && [[ $1 != -- ]]; do
        if ! grep -qx "$1" <<< "$text"; then fail "$name: no section $1"; fi
        shift
    done
    shift
    for line in "$@"; do
        if ! grep -qF -- "$line" <<< "$text"; then fail "$name: the page does not show: $line"; fi
    done
}

check_page "$launcher_page" NAME SYNOPSIS DESCRIPTION KEYS COMMANDS ENVIRONMENT "EXIT STATUS" FILES EXAMPLE "SEE ALSO" -- \
    "kstrlhop [--help | --version]" \
    "doom -devparm -wart E L -skill S [-record NAME]" \
    "sersetup comP -doom -devparm -wart E L -skill S [-record NAME] [-deathmatch]" \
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

check_page "$keys_page" NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO" -- \
    "kstrlhop-keys [--help | --version]" \
    "received 1b 4f 50  ^[OP" \
    "kstrlhop-keys | tee keys.txt"

passed "manual pages: format cleanly"
