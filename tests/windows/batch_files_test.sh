#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# The Windows batch files under wine's cmd.exe: doomdemo.bat lists the demo
# files of the folder it runs in, and doom.bat rewrites -wart to -warp (that
# argument only) for the engine named by KSTRLHOP_ENGINE.
#
# Usage: batch_files_test.sh CONTRIB_WINDOWS_DIR WINE_RUNNER...
# (WINE_RUNNER: the build's way of running a Windows program under wine.)
set -u
contrib=$(cd "$1" && pwd)
shift
wine=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/checks.sh"

windows_path() { "${wine[@]}" winepath -w "$1" 2>/dev/null; }
doomdemo=$(windows_path "$contrib/doomdemo.bat")
doom=$(windows_path "$contrib/doom.bat")

# cmd.exe's output, without its line ends.
run_cmd() { "${wine[@]}" cmd /c "$@" 2>&1 | tr -d '\r'; }

mkdir -p "$work/demos/folder.lmp" "$work/none" "$work/engine"
touch "$work/demos/a.lmp" "$work/demos/B.LMP" "$work/demos/my demo.lmp" "$work/demos/c.txt"
got=$(cd "$work/demos" && run_cmd "$doomdemo" | LC_ALL=C sort | paste -sd '|')
[[ $got == "B.LMP|a.lmp|my demo.lmp" ]] || fail "doomdemo.bat listed '$got'"
got=$(cd "$work/none" && run_cmd "$doomdemo")
[[ $got == "No demo files (*.lmp) here; the game's own demos are demo1, demo2 and demo3." ]] ||
    fail "doomdemo.bat without demos said '$got'"

# A stand-in engine that logs its arguments.
printf '@echo off\r\n>>"%%ENGINE_LOG%%" echo engine %%*\r\n' > "$work/engine/engine.bat"
export ENGINE_LOG
ENGINE_LOG=$(windows_path "$work/engine.log")

# expect_run ARGUMENTS EXPECTED: doom.bat with ARGUMENTS hands EXPECTED on.
expect_run() {
    rm -f "$work/engine.log"
    run_cmd "$doom $1" >/dev/null
    got=$(tr -d '\r' < "$work/engine.log" 2>/dev/null)
    [[ $got == "engine $2" ]] || fail "doom.bat $1 ran '$got', expected 'engine $2'"
}

export KSTRLHOP_ENGINE
KSTRLHOP_ENGINE=$(windows_path "$work/engine/engine.bat")
expect_run "-devparm -wart 1 1 -skill 3" "-devparm -warp 1 1 -skill 3"
expect_run "-devparm -wart 2 5 -skill 4 -record -wart" "-devparm -warp 2 5 -skill 4 -record -wart"
expect_run "-playdemo my-wart" "-playdemo my-wart"
expect_run "-timedemo -wart -wart 1 1" "-timedemo -wart -warp 1 1"

# A bare name is looked up on PATH.
KSTRLHOP_ENGINE=engine.bat
WINEPATH=$(windows_path "$work/engine") expect_run "-wart 1 1" "-warp 1 1"

KSTRLHOP_ENGINE=no-such-engine.exe
said=$(run_cmd "$doom -wart 1 1")
[[ $said == *'the engine "no-such-engine.exe" is not found'* ]] || fail "a missing engine said '$said'"
KSTRLHOP_ENGINE=$doom
said=$(run_cmd "$doom -wart 1 1")
[[ $said == *'names this adapter itself'* ]] || fail "the adapter as its own engine said '$said'"

passed "doom.bat and doomdemo.bat: all cases pass"
