#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Runs a command that starts a Windows program under wine (the build's
# wine runner and the program) in a console of its own:
#   in_console.sh COMMAND [ARGUMENTS...]
# wine gives a program a console only when a terminal is among its standard
# handles, and ctest gives it none: script(1) lends it a pseudo-terminal. What
# wine shows on that terminal is not needed (the tests read the console's
# cells themselves) and is thrown away; the program's own report goes to a
# file, printed afterwards. The exit status is the program's.
set -uo pipefail

report=$(mktemp)
trap 'rm -f "$report"' EXIT
command=$(printf '%q ' "$@")
script -qec "$command >$(printf '%q' "$report") 2>&1" /dev/null </dev/null >/dev/null
status=$?
cat "$report"
exit "$status"
