#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# doomdemo.bat under wine's cmd.exe: it lists the demo files of the folder
# it runs in, one a line, or says there are none and names the game's own.
#
# Usage: doomdemo_test.sh DOOMDEMO_BAT WINE_RUNNER...
# (WINE_RUNNER: the build's way of running a Windows program under wine.)
set -u
batch=$1
shift
wine=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/checks.sh"

doomdemo=$("${wine[@]}" winepath -w "$batch" 2>/dev/null)
# cmd.exe's output, without its line ends.
run_cmd() { "${wine[@]}" cmd /c "$@" 2>&1 | tr -d '\r'; }

mkdir -p "$work/demos/folder.lmp" "$work/none"
touch "$work/demos/a.lmp" "$work/demos/B.LMP" "$work/demos/my demo.lmp" "$work/demos/c.txt"
got=$(cd "$work/demos" && run_cmd "$doomdemo" | LC_ALL=C sort | paste -sd '|')
[[ $got == "B.LMP|a.lmp|my demo.lmp" ]] || fail "doomdemo.bat listed '$got'"
got=$(cd "$work/none" && run_cmd "$doomdemo")
[[ $got == "No demo files (*.lmp) here; the game's own demos are demo1, demo2 and demo3." ]] ||
    fail "doomdemo.bat without demos said '$got'"

passed "doomdemo.bat: all cases pass"
