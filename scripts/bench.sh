#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Builds the launcher (the release build) and its benchmarks, runs them,
# and prints two tables: the launcher next to the reference prompt (figure,
# kstrlhop, reference, ratio, target, met?), and next to its peers, dialog
# and whiptail (figure, kstrlhop, dialog, whiptail, ahead of all?).
#
#   scripts/bench.sh [bench_pty options, e.g. --starts 40 --runs 5]
#
# BENCH_BUILD_DIR picks the build folder (default: build-bench). A fresh
# folder takes CXXFLAGS and LDFLAGS from the environment, as CMake does, to
# measure what flags cost. The figures are timings: run it on a quiet
# machine, and more than once.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BENCH_BUILD_DIR:-build-bench}
# dialog and whiptail are the peers the launcher is measured against.
packages=(g++ make cmake pkg-config libncurses-dev libbenchmark-dev dialog whiptail)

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
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DKSTRLHOP_RELEASE=ON -DKSTRLHOP_TESTS=OFF >&2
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

# Tab-separated rows in, columns lined up out; an empty line ends a table.
align() {
    awk -F'\t' '
        function flush(   r, i, line) {
            for (r = 1; r <= rows; ++r) {
                line = ""
                for (i = 1; i <= columns; ++i) line = line sprintf(i < columns ? "%-" width[i] "s  " : "%s", cell[r, i])
                print line
            }
            rows = 0; columns = 0; split("", width); split("", cell)
        }
        NF == 0 { flush(); print ""; next }
        { ++rows; for (i = 1; i <= NF; ++i) { cell[rows, i] = $i; if (length($i) > width[i]) width[i] = length($i) }
          if (NF > columns) columns = NF }
        END { flush() }'
}

install_missing
echo "Building the release build in $build_dir ..." >&2
build

echo "Micro-benchmarks ..." >&2
status=0
micro=$(micro_figures) || { echo "bench_micro failed; its rows are left out" >&2; status=1; }
echo "Pseudo-terminal benchmark ..." >&2
pty_rows=$("$build_dir/bench/bench_pty" "$@") || status=$?

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, ${cpu:-unknown CPU}"
# bench_pty's rows against the reference come first, then an empty line and
# the peers' table (with its own header), when any peer is installed.
reference_rows=$(sed '/^$/,$d' <<< "$pty_rows")
peer_rows=$(sed -n '/^$/,$p' <<< "$pty_rows" | sed '1d')
{
    printf 'figure\tkstrlhop\treference\tratio\ttarget\tmet?\n'
    printf '%s\n' "$reference_rows"
    if [[ -n $micro ]]; then printf "%s\n" "$micro" | micro_rows; fi
    if [[ -n $peer_rows ]]; then printf '\n%s\n' "$peer_rows"; fi
} | align
exit "$status"
