#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Draws docs/title-screen.svg, the README's picture of the launcher, from
# the real launcher's screen: builds the launcher and docs/title_picture in
# build/ (the test set-up: libvterm and GoogleTest), runs it, and writes
# the picture; then the same picture as PNG beside it (rsvg-convert, from
# librsvg2-bin), the screenshot the AppStream metainfo file names.
#
#   scripts/title-picture.sh [OUTPUT.svg]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/title-screen.svg}
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target title_picture >/dev/null
build/docs/title_picture "$output"
echo "wrote $output"
rsvg-convert --format png --output "${output%.svg}.png" "$output"
echo "wrote ${output%.svg}.png"
