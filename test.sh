#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Sets up what is missing, builds with warnings as errors, and runs every
# test; builds the Debian package with dpkg-buildpackage, twice in two
# folders, and checks it (build-deb/); then runs the tests again with everything built under AddressSanitizer
# and UndefinedBehaviorSanitizer (build-asan/) and under ThreadSanitizer
# (build-tsan/), gives each fuzz target a short run (build-fuzz/), and
# cross-builds the Windows program (build-windows/) and runs its tests under
# wine. Every stage runs; the script fails when any of them failed.
#
# FUZZ_SECONDS sets the fuzz run per target (default 20); scripts/fuzz.sh
# runs them longer.
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-20}
strict=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSTRLHOP_WERROR=ON)
failed=()

stage() { printf '\n=== %s\n' "$*"; }

# ctest in a sanitizer build. The reports go to files: the launcher's own
# would otherwise only reach the emulated screen of the test that drove it.
# A report fails the stage even when every test passed.
sanitized_ctest() {
    local dir=$1
    shift
    local reports=$PWD/$dir/sanitizer-reports
    rm -rf "$reports"
    mkdir -p "$reports"
    local to_file="log_path=$reports/report"
    local status=0
    ASAN_OPTIONS="$to_file:detect_leaks=1" \
        UBSAN_OPTIONS="$to_file:print_stacktrace=1" \
        TSAN_OPTIONS="$to_file:halt_on_error=1:second_deadlock_stack=1" \
        "$@" ctest --test-dir "$dir" --output-on-failure -j"$jobs" || status=1
    if compgen -G "$reports/report*" >/dev/null; then
        echo "Sanitizer reports in $reports:" >&2
        cat "$reports"/report* >&2
        status=1
    fi
    return "$status"
}

# A sanitizer build of everything, and its ctest run.
sanitizer_stage() {
    local name=$1 dir=$2 sanitizers=$3
    shift 3
    stage "$name: build in $dir"
    if ! cmake -S . -B "$dir" "${strict[@]}" -DKSTRLHOP_SANITIZE="$sanitizers" >/dev/null ||
        ! cmake --build "$dir" -j"$jobs"; then
        failed+=("$name build")
        return
    fi
    stage "$name: tests"
    sanitized_ctest "$dir" "$@" || failed+=("$name tests")
}

stage "build in build/"
# Installed into /usr, as the Debian package is.
SETUP_TEST_TOOLS=1 BUILD_DIR=build CMAKE_ARGS="${strict[*]} -DCMAKE_INSTALL_PREFIX=/usr" source scripts/setup.sh
stage "tests"
ctest --test-dir build --output-on-failure -j"$jobs" || failed+=("tests")

# The Debian package as a packager builds it: once with the tests run by
# dh_auto_test and the source package beside it, once without the tests
# (nocheck) in a folder of another name; the two give the same bytes.
debian_stage() {
    local first second
    stage "Debian package: dpkg-buildpackage in build-deb/first/, the tests included"
    first=$(DEB_BUILD_OPTIONS="parallel=$jobs" scripts/debian-package.sh build-deb/first) || return 1
    stage "Debian package: dpkg-buildpackage -b in build-deb/second-folder/, nocheck"
    second=$(DEB_BUILD_OPTIONS="nocheck parallel=$jobs" scripts/debian-package.sh build-deb/second-folder -b) ||
        return 1
    stage "Debian package: the same bytes from both folders"
    local deb status=0
    for deb in "$(dirname "$first")"/*.deb; do
        if cmp "$deb" "$(dirname "$second")/$(basename "$deb")"; then
            echo "$(basename "$deb"): the same"
        else
            status=1
        fi
    done
    stage "Debian package: lintian, the files, hardening"
    tests/contrib/package_test.sh "$first" build-deb/first/kstrlhop || status=1
    return "$status"
}
debian_stage || failed+=("Debian package")

sanitizer_stage "AddressSanitizer+UndefinedBehaviorSanitizer" build-asan address,undefined

# ThreadSanitizer wants a fixed memory layout; without address space
# randomisation it also runs on kernels with many random mmap bits.
no_aslr=()
if setarch "$(uname -m)" -R true 2>/dev/null; then no_aslr=(setarch "$(uname -m)" -R); fi
sanitizer_stage "ThreadSanitizer" build-tsan thread "${no_aslr[@]}"

stage "fuzz: $fuzz_seconds s per target in build-fuzz/"
FUZZ_BUILD_DIR=build-fuzz scripts/fuzz.sh "$fuzz_seconds" || failed+=("fuzz")

stage "Windows: build in build-windows/"
if cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake "${strict[@]}" >/dev/null &&
    cmake --build build-windows -j"$jobs"; then
    stage "Windows: tests under wine"
    scripts/wine_ctest.sh build-windows --output-on-failure -j"$jobs" || failed+=("Windows tests")
else
    failed+=("Windows build")
fi

if ((${#failed[@]})); then
    printf '\nFailed: %s\n' "${failed[*]}" >&2
    exit 1
fi
printf '\nAll stages passed.\n'
