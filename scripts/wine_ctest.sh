#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Runs ctest in a Windows build folder, the tests under wine:
#   scripts/wine_ctest.sh BUILD_DIR [CTEST_ARGUMENTS...]
#
# The wine prefix is the build folder's own (BUILD_DIR/wine-prefix), made
# by scripts/wine_prefix_run.sh, which runs every test program; a plain
# ctest in BUILD_DIR uses it too. This script adds one wineserver for the
# whole run, stopped after it, and a second try for a test that fails.
set -euo pipefail

build=$1
shift
runner=$(cd "$(dirname "$0")" && pwd)/wine_prefix_run.sh
prefix=$(cd "$build" && pwd)/wine-prefix
"$runner" --server "$prefix"
trap '"$runner" --stop "$prefix"' EXIT
# A test that fails is run once more: once in about 4,500 starts (one of 15
# full runs here, on a loaded machine) wine ended a test program within 10 ms,
# before it printed anything, and the same test passed in every other run.
# A test that fails twice fails the run.
ctest --test-dir "$build" --repeat until-pass:2 "$@"
