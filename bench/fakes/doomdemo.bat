#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Stands in for doomdemo.bat. The stand-in interpreter never runs what it is given,
# so a line from this fake in the log means that a command reached a real
# shell past COMSPEC: the benchmark reports it.
line=doomdemo.bat
for arg in "$@"; do line="$line|$arg"; done
printf '%s\n' "$line" >> "${KSTRLHOP_BENCH_LOG:-/dev/null}"
