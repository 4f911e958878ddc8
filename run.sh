#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Sets up what is missing (the game included: chocolate-doom and the free
# game data Freedoom), builds, and starts the launcher with the adapters
# of contrib/ first on PATH, in the folder this was started from.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(cd "$here" && SETUP_GAME=1 BUILD_DIR=build CMAKE_ARGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo" source scripts/setup.sh)
exec "$here/scripts/play.sh" "$here/build/kstrlhop" "$@"
