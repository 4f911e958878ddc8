#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Runs ctest in a Windows build folder, the tests under wine:
#   scripts/wine_ctest.sh BUILD_DIR [CTEST_ARGUMENTS...]
#
# The wine prefix is the build folder's own (BUILD_DIR/wine-prefix). One
# wineserver serves the whole run and is stopped after it: a fresh server for
# every test holds ctest's output pipe open for seconds after the test ends.
# Mono and Gecko are not wanted (no test needs .NET or a browser), so the
# prefix is made without offering to install them.
set -euo pipefail

build=$1
shift
export WINEPREFIX
WINEPREFIX=$(cd "$build" && pwd)/wine-prefix
export WINEDLLOVERRIDES=mscoree,mshtml=
export WINEDEBUG=-all
mkdir -p "$WINEPREFIX"

wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1
# A test that fails is run once more: once in about 4,500 starts (one of 15
# full runs here, on a loaded machine) wine ended a test program within 10 ms,
# before it printed anything, and the same test passed in every other run.
# A test that fails twice fails the run.
ctest --test-dir "$build" --repeat until-pass:2 "$@"
