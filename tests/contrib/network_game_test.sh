#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# The serial road's network game with the real engine: two network
# namespaces joined by a veth pair stand for two machines on one local
# network, and in each the sersetup adapter plays chocolate-doom headless
# (SDL's dummy drivers). The two engines' logs must show one two-player
# game with the options chosen, whether the players start at the same
# moment (both host, and one then joins the other) or one after the other
# (the second finds the first's game). Each player records a demo; the
# engine stops recording after 1 KiB (-maxdemo 1, a few seconds of play),
# ends the game through its error exit, and the adapter must count that as
# the success it is.
#
# The pair joins the two namespaces and nothing else, and the host is a
# private server, so no traffic leaves them. Namespaces need root: without
# it the test is skipped.
#
# Usage: network_game_test.sh CONTRIB_DIR
set -u
contrib=$(cd "$1" && pwd)
source "$(dirname "$0")/../support/checks.sh"

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: network namespaces need root"
    exit 77
fi
engine=$(command -v chocolate-doom || echo /usr/games/chocolate-doom)
for need in ip stdbuf timeout "$engine"; do
    if ! command -v "$need" > /dev/null; then
        echo "FAIL $need is not installed (scripts/setup.sh installs iproute2, chocolate-doom and freedoom)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
players=(one two)
declare -A namespace address
namespace[one]=kstrlhop-net-$$-1
namespace[two]=kstrlhop-net-$$-2
address[one]=10.233.0.1
address[two]=10.233.0.2

# Everything that runs in the namespaces ends with them, on every way out.
clean_up() {
    local player pid
    for player in "${players[@]}"; do
        for pid in $(ip netns pids "${namespace[$player]}" 2> /dev/null); do kill -KILL "$pid" 2> /dev/null; done
        ip netns del "${namespace[$player]}" 2> /dev/null
    done
    wait
    rm -rf "$work"
}
trap clean_up EXIT

# Each namespace gets its end of the pair and a default route over it,
# without which a broadcast (the engine's search) cannot leave.
for player in "${players[@]}"; do
    ip netns add "${namespace[$player]}" || exit 1
done
ip link add "ksv$$a" netns "${namespace[one]}" type veth peer name "ksv$$b" netns "${namespace[two]}" || exit 1
declare -A device=([one]=ksv$$a [two]=ksv$$b)
for player in "${players[@]}"; do
    ns=${namespace[$player]}
    ip -n "$ns" addr add "${address[$player]}/24" dev "${device[$player]}" &&
        ip -n "$ns" link set lo up &&
        ip -n "$ns" link set "${device[$player]}" up &&
        ip -n "$ns" route add default dev "${device[$player]}" || exit 1
done

# The engine as each player's adapter starts it: chocolate-doom, its demos
# kept short and its log written line by line.
cat > "$work/engine" << ENGINE
#!/bin/sh
exec stdbuf -oL "$engine" -maxdemo 1 "\$@"
ENGINE
chmod +x "$work/engine"

game=(-devparm -wart 2 5 -skill 4 -record run -deathmatch)

# play PLAYER: sersetup in the player's namespace and folder, where its
# log goes; its status in PLAYER/status.
play() {
    local player=$1 folder=$work/$1
    (cd "$folder" &&
        ip netns exec "${namespace[$player]}" env -u DOOMWADDIR -u DOOMWADPATH -u XDG_DATA_HOME -u DISPLAY \
            -u WAYLAND_DISPLAY HOME="$folder/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
            KSTRLHOP_ENGINE="$work/engine" timeout 120 "$contrib/sersetup" com1 -doom "${game[@]}" \
            < /dev/null > log 2>&1
        echo $? > status) &
}

# wait_for_line PLAYER TEXT: up to a minute for TEXT in the player's log.
wait_for_line() {
    local waited=0
    until grep -qF -- "$2" "$work/$1/log" 2> /dev/null; do
        if ((waited >= 600)); then
            fail "no '$2' in $1's log: $(cat "$work/$1/log")"
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
}

# expect_one_game CASE: both ended well, in one game of two with the chosen
# options, each with its demo recorded.
expect_one_game() {
    local name=$1 player numbers=""
    for player in "${players[@]}"; do
        local log=$work/$player/log
        local status
        status=$(cat "$work/$player/status" 2> /dev/null)
        if [[ $status != 0 ]]; then fail "$name: $player's sersetup ended with status '$status': $(cat "$log")"; fi
        if ! grep -qxF "startskill 3  deathmatch: 1  startmap: 5  startepisode: 2" "$log"; then
            fail "$name: $player's engine did not start the chosen game: $(cat "$log")"
        fi
        if ! grep -qF "Demo run.lmp recorded" "$log" || [[ ! -s $work/$player/run.lmp ]]; then
            fail "$name: $player recorded no demo: $(cat "$log")"
        fi
        numbers+=$(grep -o '^player [12] of 2' "$log")$'\n'
    done
    if [[ $(sort <<< "$numbers" | grep -v '^$' | paste -sd '|') != "player 1 of 2|player 2 of 2" ]]; then
        fail "$name: the engines were not players 1 and 2 of one game: $numbers"
    fi
}

fresh_players() {
    local player
    for player in "${players[@]}"; do
        rm -rf "${work:?}/$player"
        mkdir -p "$work/$player/home"
    done
}

# Started in the same moment: neither finds a game, both host, and the
# one with the higher token joins the other.
fresh_players
play one
play two
wait
expect_one_game together
joined=$(grep -l "joining the game hosted at" "$work"/{one,two}/log | wc -l)
if [[ $joined -ne 1 ]]; then fail "together: $joined players joined a host: $(cat "$work"/{one,two}/log)"; fi

# One after the other: the second finds the first's game waiting and joins.
fresh_players
play one
if wait_for_line one "no game waits; hosting one for the other player;"; then
    play two
else
    for pid in $(ip netns pids "${namespace[one]}"); do kill -KILL "$pid"; done
fi
wait
expect_one_game one_after_the_other
if ! grep -qF "joining the game waiting at ${address[one]};" "$work/two/log"; then
    fail "one_after_the_other: the second did not join the first: $(cat "$work/two/log")"
fi

passed "network game: two players meet in one game"
