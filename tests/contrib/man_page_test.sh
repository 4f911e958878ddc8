#!/bin/bash
# The manual page formats without a single groff warning, has every section
# a player looks for, and shows the command lines and the launcher's texts
# exactly as they are typed and shown.
#
# Usage: man_page_test.sh PAGE
set -u
page=$1
failures=0

fail() {
    echo "FAIL $1" >&2
    failures=$((failures + 1))
}

if ! command -v groff > /dev/null; then
    echo "groff is not installed (Debian package groff-base)" >&2
    exit 77
fi

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [[ -n $warnings ]]; then fail "groff warns: $warnings"; fi

# Plain text: no bold or underline by overstriking or escape sequences.
text=$(MANWIDTH=80 groff -man -Tutf8 -rLL=80n -P-cbou "$page" 2> /dev/null)

for section in NAME SYNOPSIS DESCRIPTION KEYS COMMANDS ENVIRONMENT "EXIT STATUS" FILES EXAMPLE "SEE ALSO"; do
    if ! grep -qx "$section" <<< "$text"; then fail "no section $section"; fi
done

for line in \
    "doom -devparm -wart E L -skill S [-record NAME]" \
    "sersetup comP -doom -devparm -wart E L -skill S [-record NAME] [-deathmatch]" \
    "doom -playdemo NAME" \
    "sersetup com2 -doom -devparm -wart 1 1 -skill 3" \
    "PATH=/usr/share/kstrlhop:\$PATH kstrlhop" \
    "Illegal function call in module KSTRLHOP at address SSSS:CCCC" \
    "[ENTER] ot start or [C] to change info:"; do
    if ! grep -qF -- "$line" <<< "$text"; then fail "the page does not show: $line"; fi
done

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "manual page: formats cleanly"
