#!/usr/bin/env bash
# Sets up what is missing, builds with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
BUILD_DIR=build CMAKE_ARGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSTRLHOP_WERROR=ON" source scripts/setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
