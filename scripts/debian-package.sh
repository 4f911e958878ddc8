#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Builds the Debian package as the distribution's tools build it, from a
# copy of this source tree in a folder of its own: the files a clone has
# (with the changes not yet committed), copied to FOLDER/kstrlhop/, then
# `dpkg-buildpackage -us -uc` there. The packages, .buildinfo and .changes
# land in FOLDER; the build's output goes to FOLDER/build.log and is shown
# when the build fails. DEB_BUILD_OPTIONS (nocheck, nostrip, noopt,
# parallel=N) pass through; further arguments go to dpkg-buildpackage
# (-b for the binary packages alone).
#
#   scripts/debian-package.sh FOLDER [DPKG_BUILDPACKAGE_ARGUMENTS...]
#
# Prints the path of the .changes file.
set -euo pipefail
source_tree=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:?usage: scripts/debian-package.sh FOLDER [DPKG_BUILDPACKAGE_ARGUMENTS...]}
shift

rm -rf "$folder"
mkdir -p "$folder/kstrlhop"
folder=$(cd "$folder" && pwd)
if git -C "$source_tree" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git -C "$source_tree" ls-files --cached --others --exclude-standard -z |
        (cd "$source_tree" && tar --null --files-from=- --create --file=-) |
        tar --extract --file=- --directory="$folder/kstrlhop"
else
    # An unpacked source archive: everything but the build folders.
    tar --create --file=- --directory="$source_tree" --exclude='./build' --exclude='./build-*' . |
        tar --extract --file=- --directory="$folder/kstrlhop"
fi

if ! (cd "$folder/kstrlhop" && dpkg-buildpackage -us -uc "$@") > "$folder/build.log" 2>&1; then
    tail -n 200 "$folder/build.log" >&2
    echo "dpkg-buildpackage failed; the whole log is $folder/build.log" >&2
    exit 1
fi
changes=("$folder"/*.changes)
echo "${changes[0]}"
