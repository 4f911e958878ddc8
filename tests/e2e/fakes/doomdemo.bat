#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Stands in for DOOMDEMO.BAT, which lists the recorded demos: prints two demo
# names, then logs how it was called and sleeps $KSTRLHOP_FAKE_SLEEP seconds
# when that is set; $KSTRLHOP_FAKE_MESS is then run as shell commands (what
# else the batch file prints or does to the terminal).
#
# Log: one line per run appended to $KSTRLHOP_FAKE_LOG, the program's name and
# then each argument, all separated by '|' (just "doomdemo.bat" when called
# without arguments).
printf 'DEMO1.LMP\nDEMO2.LMP\n'
line=doomdemo.bat
for arg in "$@"; do line="$line|$arg"; done
printf '%s\n' "$line" >> "${KSTRLHOP_FAKE_LOG:-/dev/null}"
if [ -n "${KSTRLHOP_FAKE_SLEEP:-}" ]; then sleep "$KSTRLHOP_FAKE_SLEEP"; fi
if [ -n "${KSTRLHOP_FAKE_MESS:-}" ]; then eval "$KSTRLHOP_FAKE_MESS"; fi
# Waits until the test releases it, when $KSTRLHOP_FAKE_HOLD names a FIFO:
# the test types while the command runs, knowing it still runs.
if [ -n "${KSTRLHOP_FAKE_HOLD:-}" ]; then read -r _ < "$KSTRLHOP_FAKE_HOLD"; fi
