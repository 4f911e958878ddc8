#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# Measures, in the terminal it runs in, where the cursor ends after each way
# of leaving an alternate screen that a command may have left on: once with
# none on (after an earlier full-screen program entered and left one, as vim
# or less do, leaving a saved cursor place behind) and once with one on.
# Also asks whether the terminal answers DECRQM for mode 1049.
#
#   scripts/measure-alternate-screen.sh FILE     findings are written to FILE
#
# Run it in each terminal by hand, e.g. `tmux new 'scripts/... tmux.txt'`,
# `screen scripts/... screen.txt`, `xterm -e scripts/... xterm.txt`.
set -u
out=${1:?usage: $0 FILE}
exec 3>"$out"
saved=$(stty -g)
trap 'stty "$saved"' EXIT
stty raw -echo

# The cursor's place as "row;column", or "-" without an answer.
ask_place() {
    local reply=""
    printf '\033[6n' >/dev/tty
    IFS= read -r -s -d R -t 1 reply || { echo -; return; }
    echo "${reply#*[}"
}

# The DECRQM answer for mode 1049, fenced by the status question.
ask_mode() {
    local reply=""
    printf '\033[?1049$p\033[5n' >/dev/tty
    IFS= read -r -s -d n -t 1 reply || { echo "no answer at all"; return; }
    reply=${reply%$'\033'[0}
    [[ -n $reply ]] || { echo "none"; return; }
    echo "${reply//$'\033'/ESC}"
}

try() {
    local name=$1 leave=$2
    # An earlier program entered and left the alternate screen at 3;3; the
    # command then left the cursor at 10;7.
    printf '\033[3;3H\033[?1049h\033[?1049l\033[10;7H'
    local mode_off; mode_off=$(ask_mode)
    printf '%s' "$leave"
    local none; none=$(ask_place)
    # A command entered the alternate screen at 12;4 and left it on at 20;30.
    printf '\033[12;4H\033[?1049h\033[20;30H'
    local mode_on; mode_on=$(ask_mode)
    printf '%s' "$leave"
    local on; on=$(ask_place)
    printf '\033[?1049l'
    printf '%-30s none on: %-6s (want 10;7)   one on: %-6s (want 12;4)\n' "$name" "$none" "$on" >&3
    printf '%-30s DECRQM ?1049 answer, none on: %s; one on: %s\n' "" "$mode_off" "$mode_on" >&3
}

printf '\033[H\033[2J'
echo "TERM=$TERM" >&3
try "ESC 7, rmcup"             $'\0337'"$(tput rmcup)"
try "CSI ? 1049 l"             $'\033[?1049l'
try "CSI ? 1049 h CSI ? 1049 l" $'\033[?1049h\033[?1049l'
try "smcup rmcup"              "$(tput smcup)$(tput rmcup)"
printf '\033[H\033[2J'
