#!/usr/bin/env bash
# Installs what the build needs and is missing (Debian 12), then configures
# and builds incrementally. Sourced by run.sh and test.sh; the caller sets
# BUILD_DIR and CMAKE_ARGS, and SETUP_TEST_TOOLS=1 for what only tests need.
set -euo pipefail

packages=(g++ make cmake pkg-config libncurses-dev libgtest-dev libgmock-dev libvterm-dev)
# With SETUP_TEST_TOOLS=1 (test.sh): clang with its fuzzer and sanitizer
# runtimes for the fuzz targets, llvm-symbolizer for readable reports,
# groff for the manual page's test and dpkg-dev for the package's depends;
# for the Windows program, mingw-w64 with posix threads, GoogleTest's sources
# to build for it, and wine to run its tests.
if [[ ${SETUP_TEST_TOOLS:-0} == 1 ]]; then
    packages+=(clang libclang-rt-14-dev llvm groff-base dpkg-dev)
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
