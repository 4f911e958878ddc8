#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Builds the benchmarks and runs them: the launcher beside the terminfo
# floor, the minimal prompt, dialog and whiptail, printed as one table
# (bench/README.md says what each figure is).
#
#   scripts/bench.sh [BUILD_DIR] [bench_pty options]
#
# BUILD_DIR (default build-bench) is configured as the release build with
# the tests off when it does not exist yet; an existing build folder (build/,
# say) is measured as it was configured. The options go to bench_pty:
# --kstrlhop /usr/games/kstrlhop measures the packaged launcher, --starts 80
# takes more samples. The figures are timings: run it on a quiet machine,
# and more than once.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build-bench
if [[ $# -gt 0 && $1 != -* ]]; then
    build_dir=$1
    shift
fi
# libvterm is the terminal the programs are driven through; dialog and
# whiptail are the peers; strace counts the system calls.
packages=(g++ make cmake pkg-config libncurses-dev libvterm-dev dialog whiptail strace)

install_missing() {
    local missing=() p
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing and neither root nor sudo is at hand: ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# Build output goes to standard error: standard output is the table.
build() {
    if [[ ! -f $build_dir/CMakeCache.txt ]]; then
        cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DKSTRLHOP_RELEASE=ON -DKSTRLHOP_TESTS=OFF >&2
    fi
    CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} cmake --build "$build_dir" --target bench >&2
}

# What the figures were taken on.
describe_machine() {
    local cpu commit
    cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
    commit=$(git rev-parse --short HEAD 2>/dev/null || echo "no git")
    echo "$(date -u '+%Y-%m-%d %H:%M UTC'), commit $commit, $build_dir, $(nproc) CPUs (${cpu:-unknown}), load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

install_missing
echo "Building the benchmarks in $build_dir ..." >&2
build
# A program just built has its pages dirty in the page cache until they are
# written out, and smaps counts them as the program's private dirty memory:
# they are written out first.
sync
describe_machine
echo
"$build_dir/bench/bench_pty" "$@"
