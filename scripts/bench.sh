#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Builds the launcher and its benchmarks in a Release build, runs them, and
# prints one table: figure, kstrlhop, reference, ratio, target, met?
#
#   scripts/bench.sh [bench_pty options, e.g. --starts 40 --runs 5]
#
# BENCH_BUILD_DIR picks the build folder (default: build-bench). The
# figures are timings: run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BENCH_BUILD_DIR:-build-bench}
packages=(g++ make cmake pkg-config libncurses-dev libbenchmark-dev)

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
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

build() {
    # Build output goes to standard error: standard output is the table.
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DKSTRLHOP_TESTS=OFF >&2
    cmake --build "$build_dir" -j"$(nproc)" --target bench >&2
}

# Median of five repetitions of each micro-benchmark, as CSV rows
# "name,cpu_time_ns,items_per_second".
micro_figures() {
    "$build_dir/bench/bench_micro" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /_median"$/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name);
                                   unit = $5; t = $4;
                                   if (unit == "us") t *= 1e3; else if (unit == "ms") t *= 1e6;
                                   print name "," t "," $7 }'
}

# The micro-benchmark rows of the table, tab-separated like bench_pty's.
micro_rows() {
    awk -F, '
        { ns[$1] = $2; per_second[$1] = $3 }
        function per_key(name) { return per_second[name] > 0 ? sprintf("%.0f ns/key", 1e9 / per_second[name]) : "-" }
        END {
            check = ns["check_hotkeys_nothing_pressed"]; bare = ns["bare_atomic_exchange"]
            ratio = bare > 0 ? check / bare : 0
            printf "check_hotkeys, nothing pressed\t%.2f ns\t%.2f ns (atomic exchange)\t%.2fx\t<= 2x\t%s\n",
                check, bare, ratio, (bare > 0 && ratio <= 2) ? "yes" : "NO"
            printf "key decoder, mixed keys, built-in sequences\t%s\t-\t-\t-\t-\n", per_key("decode_mixed_keys_built_in")
            printf "key decoder, mixed keys, xterm-256color table\t%s\t-\t-\t-\t-\n", per_key("decode_mixed_keys_xterm_table")
            printf "pass to demo question, in-memory display\t%.2f us\t-\t-\t-\t-\n", ns["pass_to_demo_question"] / 1e3
            printf "  of which: name tables loaded\t%.2f us\t-\t-\t-\t-\n", ns["load_name_tables"] / 1e3
        }'
}

# Tab-separated rows in, columns lined up out.
align() {
    awk -F'\t' '
        { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) }
          if (NF > columns) columns = NF }
        END {
            for (r = 1; r <= NR; ++r) {
                line = ""
                for (i = 1; i <= columns; ++i) line = line sprintf(i < columns ? "%-" width[i] "s  " : "%s", cell[r, i])
                print line
            }
        }'
}

install_missing
echo "Building (Release) in $build_dir ..." >&2
build

echo "Micro-benchmarks ..." >&2
status=0
micro=$(micro_figures) || { echo "bench_micro failed; its rows are left out" >&2; status=1; }
echo "Pseudo-terminal benchmark ..." >&2
pty_rows=$("$build_dir/bench/bench_pty" "$@") || status=$?

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, ${cpu:-unknown CPU}"
{
    printf 'figure\tkstrlhop\treference\tratio\ttarget\tmet?\n'
    printf '%s\n' "$pty_rows"
    if [[ -n $micro ]]; then printf "%s\n" "$micro" | micro_rows; fi
} | align
exit "$status"
