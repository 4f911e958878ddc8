#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# kstrlhop.exe in a console whose terminal hangs up, as when the terminal
# window is closed: the launcher ends (status 1, the console being gone)
# instead of sleeping on a console nobody sees, at the title and after a
# command that outlived the terminal. The shell it runs in ignores the
# hang-up, as nohup would, so that it is the launcher that must notice.
#
# Usage: lost_console_test.sh KSTRLHOP_EXE WINE_RUNNER...
set -u
launcher=$1
shift
runner=$(printf '%q ' "$@")
work=$(mktemp -d)
terminal=
# The launcher, should it outlive the test.
stop_launcher() {
    [[ -s $work/pid ]] && kill -KILL "$(<"$work/pid")" 2>/dev/null
    rm -f "$work/pid"
}
cleanup() {
    [[ -n $terminal ]] && kill -KILL "$terminal" 2>/dev/null
    stop_launcher
    touch "$work/go"
    sleep 0.5
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../support/checks.sh"

mkdir -p "$work/stand-ins" "$work/play"
# The stand-in for DOOM notes that it runs, then waits for the file "go".
printf '@echo off\r\necho running> "%%KSTRLHOP_FAKE_MARK%%"\r\n:wait\r\nif not exist "%%KSTRLHOP_FAKE_GO%%" goto wait\r\n' \
    >"$work/stand-ins/doom.bat"
export WINEPATH KSTRLHOP_FAKE_MARK KSTRLHOP_FAKE_GO
WINEPATH=$("$@" winepath -w "$work/stand-ins" 2>/dev/null)
KSTRLHOP_FAKE_MARK=$("$@" winepath -w "$work/running" 2>/dev/null)
KSTRLHOP_FAKE_GO=$("$@" winepath -w "$work/go" 2>/dev/null)

# wait_for CONDITION SECONDS: true once CONDITION holds.
wait_for() {
    local tries=$(($2 * 10))
    while ((tries-- > 0)); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# hang_up WHEN: the launcher in a terminal (script) fed from a pipe; at WHEN
# (title, or command: during a command that ends after the hang-up) the
# terminal goes away. Checks that the launcher ends with status 1.
hang_up() {
    local when=$1
    rm -f "$work/status" "$work/running" "$work/go" "$work/keys"
    mkfifo "$work/keys"
    exec 7<>"$work/keys"
    # The launcher's process id is the shell's that execs the runner.
    local run_launcher
    run_launcher="echo \$\$ >$(printf '%q' "$work/pid"); exec $runner$(printf '%q' "$launcher")"
    (cd "$work/play" && exec script -qfec "trap '' HUP; sh -c $(printf '%q' "$run_launcher"); echo \$? >$(printf '%q' "$work/status")" \
        /dev/null <&7 >"$work/screen" 2>&1) &
    terminal=$!
    if ! wait_for 'grep -q "play a demo" "$work/screen"' 60; then
        fail "$when: no title screen"
        stop_launcher
        return
    fi
    if [[ $when == command ]]; then
        printf '\033OP' >&7 # F1
        wait_for '[[ -e $work/running ]]' 60 || fail "$when: doom did not start"
    fi
    kill -KILL "$terminal"
    wait "$terminal" 2>/dev/null
    terminal=
    exec 7>&-
    [[ $when == command ]] && touch "$work/go"
    if ! wait_for '[[ -s $work/status ]]' 30; then
        fail "$when: the launcher still runs 30 s after its terminal hung up"
        stop_launcher
        return
    fi
    [[ $(<"$work/status") == 1 ]] || fail "$when: the launcher ended with status $(<"$work/status"), expected 1"
}

hang_up title
hang_up command
passed "lost console: the launcher ends at the title and after a command"
