#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# The sample doomdemo.bat lists the demo files of the folder it runs in,
# whatever their case, and says so when there are none.
#
# Usage: doomdemo_test.sh CONTRIB_DIR
set -u
script=$(cd "$1" && pwd)/doomdemo.bat
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/checks.sh"

# expect_listing NAME EXPECTED: run in the folder $work/NAME, the sorted
# output lines, joined by '|', read EXPECTED, and the status is 0.
expect_listing() {
    local name=$1 expected=$2 got status
    (cd "$work/$name" && "$script") > "$work/out"
    status=$?
    got=$(LC_ALL=C sort "$work/out" | paste -sd '|')
    if [[ $status -ne 0 ]]; then fail "$name: status $status"; fi
    if [[ $got != "$expected" ]]; then fail "$name: listed '$got', expected '$expected'"; fi
}

mkdir -p "$work/demos/folder.lmp" "$work/none" "$work/others"
touch "$work/demos/a.lmp" "$work/demos/B.LMP" "$work/demos/Mixed.Lmp" "$work/demos/my demo.lmp" \
    "$work/demos/c.txt" "$work/demos/lmp" "$work/demos/d.lmp.txt"
touch "$work/others/c.txt" "$work/others/notes"

expect_listing demos "B.LMP|Mixed.Lmp|a.lmp|my demo.lmp"
no_demos="No demo files (*.lmp) here; the game's own demos are demo1, demo2 and demo3."
expect_listing none "$no_demos"
expect_listing others "$no_demos"

passed "doomdemo.bat: all cases pass"
