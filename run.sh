#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# For playing: sets up what is missing (the game included: chocolate-doom
# and the free game data Freedoom), builds the launcher alone in
# build-play/ (no tests), quietly, and starts it with the adapters of
# contrib/ first on PATH, in the folder this was started from.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(cd "$here" && SETUP_GAME=1 SETUP_TESTS=0 BUILD_DIR=build-play BUILD_TARGET=kstrlhop BUILD_QUIET=1 \
    CMAKE_ARGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSTRLHOP_TESTS=OFF" source scripts/setup.sh)
exec "$here/scripts/play.sh" "$here/build-play/kstrlhop" "$@"
