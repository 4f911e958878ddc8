#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Starts a launcher from the build folder as ./run.sh does, for playing:
# the adapters of contrib/ (doom, sersetup, doomdemo.bat) go first on
# PATH, so the lines the launcher builds reach the engine installed
# (chocolate-doom), and the launcher runs in the current folder, where the
# doom adapter looks for doom.wad first and demos are recorded.
#
# Usage: scripts/play.sh LAUNCHER [ARGUMENTS...]
set -eu
contrib=$(cd "$(dirname "$0")/../contrib" && pwd)
PATH=$contrib:$PATH
export PATH
exec "$@"
