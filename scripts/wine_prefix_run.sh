#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Runs a Windows program under wine in a build folder's own wine prefix:
#   wine_prefix_run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
#   wine_prefix_run.sh --made PREFIX      makes the prefix, if need be
#   wine_prefix_run.sh --server PREFIX    and starts a server that stays
#   wine_prefix_run.sh --stop PREFIX      stops the prefix's server
#
# CMake's emulator for the Windows build (cmake/mingw-w64.cmake), so that
# test discovery and every test, even a plain `ctest -N`, use PREFIX and
# never the user's ~/.wine, whatever WINEPREFIX says.
#
# The prefix is made once, under a lock (ctest starts tests in parallel),
# and then started once more before it is used: in the first wineserver
# session of a new prefix, services.exe is still starting the prefix's
# services when wineboot returns, and wine's desktop (explorer.exe, which
# the console starts for the first program that reads keys from it) waits
# for the RPC service behind them: 10.5 s for the first such program, 3.5 s
# for the next, while the console answers nothing. A second session has
# none of that.
#
# When no wineserver runs for the prefix, one is started that lingers 10 s
# after its last program, with its system programs (wineboot's services)
# reading and writing /dev/null: a server or service that wine starts on
# its own inherits the test's output and holds ctest's pipe open after the
# test has ended. scripts/wine_ctest.sh keeps one server for a whole run
# (--server, then --stop).
set -euo pipefail

# make_prefix PREFIX: a prefix made and started once, marked as ready.
make_prefix() {
    local prefix=$1
    [[ -e $prefix/.kstrlhop-ready ]] && return 0
    mkdir -p "$prefix"
    exec 9>"$prefix/.kstrlhop-lock"
    flock 9
    if [[ ! -e $prefix/.kstrlhop-ready ]]; then
        # The first session, left to end on its own once wineboot is done.
        wineboot -i </dev/null >/dev/null 2>&1 || true
        wineserver -w
        touch "$prefix/.kstrlhop-ready"
    fi
    exec 9>&-
}

# start_server SECONDS: a server that lingers that long after its last
# program (forever when empty) and its system programs, unless one runs.
start_server() {
    if wineserver "-p$1" </dev/null >/dev/null 2>&1; then
        wineboot </dev/null >/dev/null 2>&1 || true
    fi
}

mode=run
case ${1:-} in
--made | --server | --stop)
    mode=${1#--}
    shift
    ;;
esac
if (($# < 1)) || { [[ $mode == run ]] && (($# < 2)); }; then
    echo "usage: wine_prefix_run.sh PREFIX PROGRAM.exe [ARGUMENTS...] | --made|--server|--stop PREFIX" >&2
    exit 2
fi

export WINEPREFIX
WINEPREFIX=$(mkdir -p "$1" && cd "$1" && pwd)
shift
# Mono and Gecko are not wanted (no test needs .NET or a browser): the
# prefix is made without offering to install them; nor are menu entries in
# the user's home. wine's own messages would mix with what the tests read.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export WINEDEBUG=-all

case $mode in
stop)
    wineserver -k 2>/dev/null || true
    exit 0
    ;;
made) make_prefix "$WINEPREFIX" ;;
server)
    make_prefix "$WINEPREFIX"
    start_server ""
    ;;
run)
    make_prefix "$WINEPREFIX"
    start_server 10
    exec wine "$@"
    ;;
esac
