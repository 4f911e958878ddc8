#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")"
BUILD_DIR=build CMAKE_ARGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo" source scripts/setup.sh
exec build/kstrlhop
