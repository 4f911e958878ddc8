# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# What the shell tests share, sourced by each: a failed check is counted
# and the test goes on, so that one run shows every failure; `passed TEXT`
# ends the test, failing when any check failed.
failures=0

fail() {
    echo "FAIL $1" >&2
    failures=$((failures + 1))
}

passed() {
    if ((failures)); then
        echo "$failures failure(s)" >&2
        exit 1
    fi
    echo "$1"
}
