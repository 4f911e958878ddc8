#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Installs what the build needs and is missing (Debian 12), then configures
# and builds incrementally. Sourced by run.sh and test.sh; the caller sets
# BUILD_DIR and CMAKE_ARGS, SETUP_GAME=1 for the game itself (run.sh) and
# SETUP_TEST_TOOLS=1 for what only tests need (test.sh).
set -euo pipefail

packages=(g++ make cmake pkg-config libncurses-dev libgtest-dev libgmock-dev libvterm-dev)
# With SETUP_GAME=1 (run.sh): an engine and the free game data, so that
# the launcher's lines start a real game.
if [[ ${SETUP_GAME:-0} == 1 ]]; then
    packages+=(chocolate-doom freedoom)
fi
# With SETUP_TEST_TOOLS=1 (test.sh): clang with its fuzzer and sanitizer
# runtimes for the fuzz targets, llvm-symbolizer for readable reports,
# groff for the manual page's test, dpkg-dev for the package's depends,
# ncurses-term for the terminal descriptions (rxvt, vt220, PuTTY) the key
# and colour tests read, lintian, desktop-file-utils and appstream to check
# the package, busybox and mksh, two more POSIX shells the adapters are
# tested under, locales, whose definitions the 8-bit locale tests make
# their locales from; chocolate-doom, freedoom and iproute2 for the network
# game played by the real engine in two network namespaces; for the Windows
# program, mingw-w64 with posix threads, GoogleTest's sources to build for
# it, and wine to run its tests.
if [[ ${SETUP_TEST_TOOLS:-0} == 1 ]]; then
    packages+=(clang libclang-rt-14-dev llvm groff-base dpkg-dev ncurses-term lintian desktop-file-utils appstream busybox mksh locales)
    packages+=(chocolate-doom freedoom iproute2)
    packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -eq 0 ]]; then
        sudo=()
    elif command -v sudo >/dev/null; then
        sudo=(sudo)
    else
        echo "These packages are missing and neither root nor sudo is at hand: ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$BUILD_DIR" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
