#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Builds the fuzz targets with clang in build-fuzz/ and runs each one for
# the given number of seconds (default 300), the targets side by side, over
# its seed corpus in fuzz/corpus/<target>/.
#
#   scripts/fuzz.sh [seconds]
#
# Inputs that find new paths gather in build-fuzz/corpus/<target>/ (the
# seeds in fuzz/ are never written to), so later runs go on from there; an
# input that breaks a check is written to build-fuzz/crashes/ and the
# script ends with status 1. FUZZ_BUILD_DIR picks another build folder.
# Packages: scripts/setup.sh installs clang and its fuzzer runtime.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(key_decoder line_editor)

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKSTRLHOP_WERROR=ON -DKSTRLHOP_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target fuzzers >/dev/null

mkdir -p "$build_dir/crashes"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$build_dir/corpus/$target"
    "$build_dir/fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build_dir/crashes/$target-" \
        "$build_dir/corpus/$target" "fuzz/corpus/$target" >"$build_dir/$target.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log=$build_dir/$target.log
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz $target: ${runs:-?} executions in $seconds s, no check broken"
    else
        echo "fuzz $target: a check broke; the input is in $build_dir/crashes/ (log: $log)" >&2
        grep -E 'fuzzer: |ERROR: |SUMMARY: |Test unit written' "$log" >&2 || tail -n 30 "$log" >&2
        status=1
    fi
done
exit "$status"
