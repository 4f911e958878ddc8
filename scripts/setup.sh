#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Installs what the build needs and is missing (Debian 12), then configures
# and builds incrementally. Sourced by run.sh and test.sh; the caller sets
# BUILD_DIR and CMAKE_ARGS, SETUP_GAME=1 for the game itself (run.sh) and
# SETUP_TEST_TOOLS=1 for what only the whole test run needs (test.sh),
# SETUP_TESTS=0 to leave out the tests' libraries; BUILD_TARGET=NAME
# builds that target alone, and BUILD_QUIET=1 shows the build's output only
# when it fails.
set -euo pipefail

packages=(g++ make cmake pkg-config libncurses-dev)
# The tests' libraries, unless SETUP_TESTS=0 (run.sh builds no tests).
if [[ ${SETUP_TESTS:-1} == 1 ]]; then
    packages+=(libgtest-dev libgmock-dev libvterm-dev)
fi
# With SETUP_GAME=1 (run.sh): an engine and the free game data, so that
# the launcher's lines start a real game.
if [[ ${SETUP_GAME:-0} == 1 ]]; then
    packages+=(chocolate-doom freedoom)
fi
# With SETUP_TEST_TOOLS=1 (test.sh): clang with its fuzzer and sanitizer
# runtimes for the fuzz targets, llvm-symbolizer for readable reports,
# groff and mandoc for the manual pages' test, ncurses-term for the
# terminal descriptions (rxvt, vt220, PuTTY) the key and colour tests read,
# busybox and mksh, two more POSIX shells the adapters are tested under,
# locales, whose definitions the 8-bit locale tests make their locales
# from; to build the Debian package and check it, dpkg-dev and debhelper,
# lintian, devscripts (hardening-check), desktop-file-utils and appstream
# (then whatever else debian/control's Build-Depends name, with apt-get
# build-dep); chocolate-doom, freedoom and iproute2 for the network game
# played by the real engine in two network namespaces; for the Windows
# program, mingw-w64 with posix threads, GoogleTest's sources to build for
# it, and wine to run its tests.
if [[ ${SETUP_TEST_TOOLS:-0} == 1 ]]; then
    packages+=(clang libclang-rt-14-dev llvm groff-base mandoc ncurses-term busybox mksh locales)
    packages+=(dpkg-dev debhelper lintian devscripts desktop-file-utils appstream)
    packages+=(chocolate-doom freedoom iproute2)
    packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

# as_root COMMAND...: runs it as root, or through sudo.
as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "This needs root, and neither root nor sudo is at hand: $*" >&2
        exit 1
    fi
}
export DEBIAN_FRONTEND=noninteractive
updated=0
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    updated=1
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The Debian package's own build dependencies, as a packager installs them.
if [[ ${SETUP_TEST_TOOLS:-0} == 1 ]] && ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    echo "Installing the Build-Depends of debian/control"
    ((updated)) || as_root apt-get update -qq
    as_root apt-get build-dep -y -qq --no-install-recommends ./
fi

build=(cmake --build "$BUILD_DIR" -j"$(nproc)")
if [[ -n ${BUILD_TARGET:-} ]]; then build+=(--target "$BUILD_TARGET"); fi
if [[ ${BUILD_QUIET:-0} == 1 ]]; then
    # Nothing but the errors: the configure and build output goes to a log,
    # shown when either fails.
    mkdir -p "$BUILD_DIR"
    log=$BUILD_DIR/build.log
    if ! { cmake -S . -B "$BUILD_DIR" ${CMAKE_ARGS:-} && "${build[@]}"; } >"$log" 2>&1; then
        cat "$log" >&2
        echo "The build failed; its output is above and in $log" >&2
        exit 1
    fi
else
    cmake -S . -B "$BUILD_DIR" ${CMAKE_ARGS:-} >/dev/null
    "${build[@]}"
fi
