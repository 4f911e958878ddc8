#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# The doom and sersetup adapters, run by each POSIX shell at hand, in
# front of stand-in engines that record how they were called: the folder
# and name they were started as, then each argument on a line of its own.
#
# The adapters are tested as shipped, except that doom's fixed places
# (Debian's /usr/games and the system's game data folders) are moved into
# a scratch folder, and HOME is a scratch folder too, so that the engines,
# game data and settings of this machine do not count.
#
# Usage: adapter_test.sh CONTRIB_DIR
set -u
contrib=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/checks.sh"

adapters=$work/adapters
games=$work/games
system_data="$work/sys/a:$work/sys/b"
mkdir -p "$adapters" "$games" "$work/sys/a" "$work/sys/b" "$work/engines" "$work/links" "$work/here" "$work/wads" \
    "$work/home"
sed -e "s|^games=/usr/games\$|games=$games|" \
    -e "s|^system_game_data=/usr/local/share/games/doom:/usr/local/share/doom:/usr/share/games/doom:/usr/share/doom\$|system_game_data=$system_data|" \
    "$contrib/doom" > "$adapters/doom"
if ! grep -qx "games=$games" "$adapters/doom" || ! grep -qx "system_game_data=$system_data" "$adapters/doom"; then
    echo "FAIL the doom adapter no longer sets games=/usr/games and system_game_data to Debian's folders" >&2
    exit 1
fi
cp "$contrib/sersetup" "$adapters/sersetup"
chmod +x "$adapters/doom" "$adapters/sersetup"
adapter=$adapters/doom
export HOME=$work/home

# Builtins only: the stand-ins also run where PATH holds no system folder.
# STAND_IN_SAYS is written to standard output, STAND_IN_WRITES made as the
# demo an engine records.
cat > "$work/engines/stand-in" <<'STAND_IN'
#!/bin/sh
folder=${0%/*}
printf '%s\n' "${folder##*/}/${0##*/}" > "$STAND_IN_LOG"
for arg in "$@"; do printf '%s\n' "$arg" >> "$STAND_IN_LOG"; done
[ -z "${STAND_IN_SAYS:-}" ] || printf '%s\n' "$STAND_IN_SAYS"
[ -z "${STAND_IN_SLEEP:-}" ] || sleep "$STAND_IN_SLEEP"
[ -z "${STAND_IN_WRITES:-}" ] || : > "$STAND_IN_WRITES"
exit "${STAND_IN_STATUS:-0}"
STAND_IN
chmod +x "$work/engines/stand-in"
cp "$work/engines/stand-in" "$work/engines/chocolate-doom"
cp "$work/engines/stand-in" "$work/engines/other-engine"
# An engine that records the SDL video driver it was given.
# shellcheck disable=SC2016 # expanded by the engine, not here
printf '#!/bin/sh\nprintf "%%s\\n" "sdl ${SDL_VIDEODRIVER-unset}" > "$STAND_IN_LOG"\n' > "$work/engines/sdl-engine"
chmod +x "$work/engines/sdl-engine"
# A wrapper engine that looks for "doom" on PATH, as some game launchers do.
printf '#!/bin/sh\nexec doom "$@"\n' > "$work/engines/wrapper-engine"
chmod +x "$work/engines/wrapper-engine"
ln -s "$adapter" "$work/links/my-doom"

log=$work/log
export STAND_IN_LOG=$log
usual_path="$adapters:$work/engines:$work/links:/usr/bin:/bin"
# PATH without the engines folder and without the system's folders, which
# may hold engines of their own; of their programs the adapter needs only
# printf (mksh has it as no builtin).
mkdir "$work/tools"
ln -s "$(type -P printf)" "$work/tools/printf"
bare_path="$adapters:$work/links:$work/tools"
export PATH=$usual_path
timeout=$(command -v timeout)
# The game data every case finds unless it sets up its own.
fd1="-iwad|$work/sys/b/freedoom1.wad"
: > "$work/sys/b/freedoom1.wad"

fail() {
    echo "FAIL [$shell_name] $1" >&2
    failures=$((failures + 1))
}

# run_adapter ARGS...: runs the doom adapter (or ADAPTER, when set) under
# the shell being tested, in $work/here with no terminal and PATH set to
# ADAPTER_PATH when that is set; sets status and err (its standard error).
run_adapter() {
    rm -f "$log"
    # An adapter that starts itself over and over is cut short.
    (cd "$work/here" && PATH=${ADAPTER_PATH:-$PATH} &&
        "$timeout" 10 "${shell_cmd[@]}" "${ADAPTER:-$adapter}" "$@" < /dev/null 2> "$work/err")
    status=$?
    err=$(cat "$work/err")
}

# expect_call NAME EXPECTED ARGS...: the engine ran, called as EXPECTED
# says (folder/name and each argument, joined by '|'), and the adapter
# passed its status on.
expect_call() {
    local name=$1 expected=$2
    shift 2
    run_adapter "$@"
    local got=""
    if [[ -f $log ]]; then got=$(paste -sd '|' "$log"); fi
    if [[ $status -ne ${STAND_IN_STATUS:-0} ]]; then fail "$name: status $status ($err)"; fi
    if [[ $got != "$expected" ]]; then fail "$name: engine called as '$got', expected '$expected'"; fi
}

# expect_refusal NAME STATUS MESSAGE_PART: the adapter ended with STATUS,
# said why on standard error, and started no engine.
expect_refusal() {
    local name=$1 want_status=$2 message=$3
    if [[ $status -ne $want_status ]]; then fail "$name: status $status, expected $want_status"; fi
    if [[ $err != *"$message"* ]]; then fail "$name: message '$err' lacks '$message'"; fi
    if [[ -f $log ]]; then fail "$name: an engine ran: $(tr '\n' ' ' < "$log")"; fi
    expect_narrow "$name" "$err"
}

# expect_narrow NAME TEXT: every line of TEXT fits an 80-column screen.
expect_narrow() {
    local line
    while IFS= read -r line; do
        if ((${#line} > 80)); then fail "$1: a line of ${#line} columns: $line"; fi
    done <<< "$2"
}

# The line, the status and the engine as before the IWAD was added.
line_cases() {
    expect_call warp "engines/chocolate-doom|-warp|1|1|$fd1" -wart 1 1
    expect_call full_line "engines/chocolate-doom|-devparm|-warp|2|3|-skill|4|-record|my demo|$fd1" \
        -devparm -wart 2 3 -skill 4 -record "my demo"
    expect_call after_sersetup "engines/chocolate-doom|-devparm|-warp|1|9|-skill|5|-record|demo|-deathmatch|$fd1" \
        -devparm -wart 1 9 -skill 5 -record demo -deathmatch
    expect_call playdemo "engines/chocolate-doom|-playdemo|demo1|$fd1" -playdemo demo1
    expect_call no_arguments "engines/chocolate-doom|$fd1"
    expect_call odd_words_untouched "engines/chocolate-doom||*|a  b|-warp|-wartx|x-wart|$fd1" "" "*" "a  b" -warp -wartx x-wart
    expect_call demo_names_are_not_options \
        "engines/chocolate-doom|-record|-wart|-playdemo|-wart|-timedemo|-wart|-warp|1|1|$fd1" \
        -record -wart -playdemo -wart -timedemo -wart -wart 1 1

    KSTRLHOP_ENGINE=other-engine expect_call named_engine "engines/other-engine|-warp|1|1|$fd1" -wart 1 1
    KSTRLHOP_ENGINE='' expect_call empty_name_means_default "engines/chocolate-doom|-warp|1|1|$fd1" -wart 1 1
    KSTRLHOP_ENGINE=$work/engines/other-engine expect_call engine_by_path "engines/other-engine|-warp|1|1|$fd1" -wart 1 1
    STAND_IN_STATUS=7 expect_call status_passed_on "engines/chocolate-doom|-warp|1|1|$fd1" -wart 1 1

    KSTRLHOP_ENGINE=doom run_adapter -wart 1 1
    expect_refusal engine_is_the_adapter 1 "names this adapter itself"
    KSTRLHOP_ENGINE=$adapter run_adapter -wart 1 1
    expect_refusal engine_is_the_adapter_by_path 1 "names this adapter itself"
    KSTRLHOP_ENGINE=my-doom run_adapter -wart 1 1
    expect_refusal engine_links_to_the_adapter 1 "names this adapter itself"
    KSTRLHOP_ENGINE=wrapper-engine run_adapter -wart 1 1
    expect_refusal engine_runs_the_adapter_again 1 "started this adapter again"
    KSTRLHOP_ENGINE=no-such-engine run_adapter -wart 1 1
    expect_refusal engine_missing 127 "KSTRLHOP_ENGINE names an engine that is not found:"
    KSTRLHOP_ENGINE=$work/engines/no-such-engine run_adapter -wart 1 1
    expect_refusal engine_path_missing 127 "names an engine that is not found"
    # Names of the adapter's own functions and of builtins are no engines.
    KSTRLHOP_ENGINE=fail run_adapter -wart 1 1
    expect_refusal engine_is_a_function_name 127 "not found:"$'\n'"  fail"$'\n'
    KSTRLHOP_ENGINE='echo' run_adapter -wart 1 1
    expect_refusal engine_is_a_builtin 127 "not found:"$'\n'"  echo"$'\n'
}

# A name missing at the end of the line (Enter alone at FILENAME: gives
# "doom -playdemo "): one line says so, and nothing starts.
missing_name_cases() {
    local option
    for option in -playdemo -timedemo -record; do
        run_adapter -devparm "$option"
        expect_refusal "nothing_after_$option" 1 "no demo was named after $option; nothing started"
        if [[ $err == *$'\n'* ]]; then fail "nothing_after_$option: more than one line: $err"; fi
    done
    run_adapter -wart 1 1 -iwad
    expect_refusal nothing_after_iwad 1 "no game data was named after -iwad; nothing started"
}

# chocolate-doom ends every recording with status 255: the run counts as a
# success when it wrote the demo, and only then.
demo_cases() {
    local demo="$work/here/my run.lmp"
    rm -f "$demo"
    STAND_IN_STATUS=255 STAND_IN_WRITES=$demo expect_status demo_written 0 -wart 1 1 -record "my run"
    # A second on: busybox compares whole seconds, and a real game takes
    # longer than one.
    STAND_IN_SLEEP=1 STAND_IN_STATUS=255 STAND_IN_WRITES=$demo expect_status demo_rewritten 0 \
        -wart 1 1 -record "my run"
    STAND_IN_STATUS=255 expect_status demo_there_but_not_written 255 -wart 1 1 -record "my run"
    rm -f "$demo"
    STAND_IN_STATUS=255 expect_status demo_not_written 255 -wart 1 1 -record "my run"
    STAND_IN_STATUS=255 STAND_IN_WRITES="$work/here/other.lmp" expect_status other_file_written 255 \
        -wart 1 1 -record "my run"
    STAND_IN_STATUS=255 STAND_IN_WRITES="$work/here/my run" expect_status name_without_lmp_written 255 \
        -wart 1 1 -record "my run"
    : > "$work/here/demo1.lmp"
    STAND_IN_STATUS=255 STAND_IN_WRITES="$work/here/demo1.lmp" expect_status playback_is_no_record 255 \
        -playdemo demo1
    STAND_IN_STATUS=3 STAND_IN_WRITES=$demo expect_status any_status_with_the_demo_written 0 -wart 1 1 -record "my run"
    rm -f "$work/here"/*.lmp
}

# expect_status NAME STATUS ARGS...: the adapter, run with ARGS, ends with
# STATUS.
expect_status() {
    local name=$1 want=$2
    shift 2
    run_adapter "$@"
    if [[ $status -ne $want ]]; then fail "$name: status $status, expected $want ($err)"; fi
}

# Without KSTRLHOP_ENGINE: DOOMPORT, else ~/.doomport, then the games
# folder's "doom" (Debian's alternative), then chocolate-doom on PATH, then
# in the games folder.
fallback_cases() {
    rm -f "$games"/*
    ADAPTER_PATH=$bare_path run_adapter -wart 1 1
    expect_refusal no_engine_anywhere 127 "no DOOM engine is installed; install one with"
    if [[ $err != *$'\n'"  sudo apt-get install chocolate-doom freedoom"$'\n'* ]]; then
        fail "no_engine_anywhere: the command is not on a line of its own: $err"
    fi

    cp "$work/engines/stand-in" "$games/chocolate-doom"
    ln -s "$work/engines/other-engine" "$games/doom"
    expect_call alternative_first "games/doom|-warp|1|1|$fd1" -wart 1 1
    DOOMPORT=chocolate-doom expect_call doomport_before_alternative "engines/chocolate-doom|-warp|1|1|$fd1" -wart 1 1
    KSTRLHOP_ENGINE=other-engine DOOMPORT=chocolate-doom expect_call named_engine_before_doomport \
        "engines/other-engine|-warp|1|1|$fd1" -wart 1 1
    ln -s "$work/engines/chocolate-doom" "$HOME/.doomport"
    expect_call doomport_link "home/.doomport|-warp|1|1|$fd1" -wart 1 1
    DOOMPORT=other-engine expect_call doomport_before_link "engines/other-engine|-warp|1|1|$fd1" -wart 1 1
    rm "$HOME/.doomport"
    ln -s "$adapter" "$HOME/.doomport"
    run_adapter -wart 1 1
    expect_refusal doomport_link_is_the_adapter 1 "~/.doomport names this adapter itself"
    rm "$HOME/.doomport"
    DOOMPORT=no-such-engine run_adapter -wart 1 1
    expect_refusal doomport_missing 127 "DOOMPORT names an engine that is not found:"$'\n'"  no-such-engine"
    DOOMPORT=doom run_adapter -wart 1 1
    expect_refusal doomport_is_the_adapter 1 "DOOMPORT names this adapter itself:"$'\n'"  doom"
    DOOMPORT='' expect_call empty_doomport_means_default "games/doom|-warp|1|1|$fd1" -wart 1 1

    rm "$games/doom"
    expect_call path_before_games_folder "engines/chocolate-doom|-warp|1|1|$fd1" -wart 1 1
    ADAPTER_PATH=$bare_path expect_call games_chocolate_doom "games/chocolate-doom|-warp|1|1|$fd1" -wart 1 1

    # An alternative that leads back to the adapter is passed over.
    rm "$games/chocolate-doom"
    ln -s "$adapter" "$games/doom"
    expect_call alternative_is_the_adapter "engines/chocolate-doom|-warp|1|1|$fd1" -wart 1 1
    ADAPTER_PATH=$bare_path run_adapter -wart 1 1
    expect_refusal only_the_adapter 127 "no DOOM engine is installed"
    rm -f "$games"/*
}

# iwad_case NAME EXPECTED FILE...: with only FILEs (paths under $work;
# a trailing / makes a folder) among the game data, the adapter adds
# "-iwad EXPECTED" (a path under $work).
iwad_case() {
    local name=$1 expected=$2
    shift 2
    clear_game_data
    local file
    for file in "$@"; do
        mkdir -p "$work/$(dirname "$file")"
        case $file in
        */) mkdir -p "$work/$file" ;;
        *) : > "$work/$file" ;;
        esac
    done
    expect_call "iwad_$name" "engines/chocolate-doom|-warp|1|1|-iwad|$work/$expected" -wart 1 1
}

clear_game_data() {
    rm -rf "$work/here" "$work/wads" "$work/sys" "$work/home/.local" "$work/xdg"
    mkdir -p "$work/here" "$work/wads" "$work/sys/a" "$work/sys/b"
}

user=home/.local/share/games/doom
iwad_cases() {
    unset DOOMWADDIR DOOMWADPATH XDG_DATA_HOME
    iwad_case current_folder here/doom.wad here/doom.wad
    iwad_case any_case here/DooM.Wad here/DooM.Wad
    iwad_case shareware here/doom1.wad here/doom1.wad
    iwad_case freedoom sys/b/FREEDOOM1.WAD sys/b/FREEDOOM1.WAD
    iwad_case user_folder "$user/doom.wad" "$user/doom.wad"
    iwad_case a_folder_is_no_file sys/b/freedoom1.wad here/doom.wad/ sys/a/DOOM.WAD/ sys/b/freedoom1.wad
    iwad_case other_names_do_not_count sys/b/freedoom1.wad here/doom2.wad here/doom.wad.bak here/freedoom2.wad \
        here/doom1.wad.gz sys/b/freedoom1.wad
    # The name decides before the folder.
    iwad_case doom_before_shareware sys/b/doom.wad here/doom1.wad sys/b/doom.wad
    iwad_case shareware_before_freedoom sys/b/doom1.wad here/freedoom1.wad sys/b/doom1.wad
    # Folders in order, for one name.
    iwad_case current_folder_first here/doom.wad here/doom.wad "$user/doom.wad" sys/a/doom.wad
    iwad_case user_folder_before_system "$user/doom1.wad" "$user/doom1.wad" sys/a/doom1.wad
    iwad_case system_folders_in_order sys/a/doom.wad sys/a/doom.wad sys/b/doom.wad

    DOOMWADDIR=$work/wads iwad_case doomwaddir wads/doom.wad wads/doom.wad "$user/doom.wad"
    DOOMWADDIR=$work/wads iwad_case current_folder_before_doomwaddir here/doom.wad here/doom.wad wads/doom.wad
    DOOMWADPATH="$work/wads/a:$work/wads/b" iwad_case doomwadpath_second wads/b/doom.wad wads/a/ wads/b/doom.wad
    DOOMWADPATH="$work/wads/a:$work/wads/b" iwad_case doomwadpath_in_order wads/a/doom.wad wads/a/doom.wad wads/b/doom.wad
    DOOMWADDIR=$work/wads/dir DOOMWADPATH=$work/wads/path iwad_case doomwaddir_before_doomwadpath \
        wads/dir/doom.wad wads/dir/doom.wad wads/path/doom.wad
    DOOMWADPATH=$work/wads/path iwad_case doomwadpath_before_user_folder wads/path/doom.wad wads/path/doom.wad \
        "$user/doom.wad"
    XDG_DATA_HOME=$work/xdg iwad_case xdg_data_home_instead xdg/games/doom/doom.wad xdg/games/doom/doom.wad \
        "$user/doom.wad"
    # Blanks and pattern characters are part of a folder's name.
    DOOMWADPATH="::$work/wads/a b*:" iwad_case doomwadpath_odd_folder "wads/a b*/doom.wad" "wads/a b*/doom.wad"
    DOOMWADPATH="$work/wads/*" iwad_case doomwadpath_no_pattern_match sys/b/freedoom1.wad wads/x/doom.wad \
        sys/b/freedoom1.wad

    clear_game_data
    run_adapter -wart 1 1
    expect_refusal no_game_data 1 "found no doom.wad, doom1.wad or freedoom1.wad to play."
    local want
    for want in "sudo apt-get install freedoom" "game-data-packager"; do
        if [[ $err != *"$want"* ]]; then fail "no_game_data: message lacks '$want': $err"; fi
    done

    # Game data named on the line: nothing is added, nothing is looked for.
    expect_call iwad_named "engines/chocolate-doom|-iwad|doom2.wad|-warp|1|1" -iwad doom2.wad -wart 1 1
    expect_call iwad_named_last "engines/chocolate-doom|-warp|1|1|-iwad|my.wad" -wart 1 1 -iwad my.wad
    expect_call iwad_name_never_rewritten "engines/chocolate-doom|-iwad|-wart|-warp|1|1" -iwad -wart -wart 1 1
    : > "$work/sys/b/freedoom1.wad"
    # A demo called -iwad names no game data.
    expect_call iwad_as_demo_name "engines/chocolate-doom|-record|-iwad|$fd1" -record -iwad
}

# With no display at all, SDL would draw the game nowhere; the engine gets
# the Linux console's driver instead. A display, or a driver already
# chosen, leaves SDL_VIDEODRIVER alone.
display_cases() {
    (
        unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
        export KSTRLHOP_ENGINE=sdl-engine
        expect_call no_display "sdl KMSDRM"
        DISPLAY='' WAYLAND_DISPLAY='' expect_call empty_display "sdl KMSDRM"
        DISPLAY=:0 expect_call x_display "sdl unset"
        WAYLAND_DISPLAY=wayland-0 expect_call wayland_display "sdl unset"
        SDL_VIDEODRIVER=x11 expect_call driver_chosen "sdl x11"
        exit "$failures"
    )
    failures=$?
}

# The network engine stand-in, for sersetup: each call appended to
# $net/calls as one line (its name and arguments joined by '|'). A search
# (-localsearch) prints $net/search.N for the Nth search, or
# $net/search.last past the numbered ones, with @OWN@ replaced by the token
# of the game it hosts. A host (-privateserver) notes that token and
# waits until $net/host-waits searches have been made (when that file
# exists); stopped by a signal meanwhile, it logs "stopped" and ends by
# SIGTERM, as the engine does. A search after
# the first waits until the host has noted its token.
net=$work/net
cat > "$work/engines/net-engine" <<'NET_ENGINE'
#!/bin/sh
net=$STAND_IN_NET
line=${0##*/}
for arg in "$@"; do line="$line|$arg"; done
# The count and the host's token are written whole (a new file moved in
# place): a read while they are written must never see them empty.
searches() { cat "$net/searches" 2> /dev/null || echo 0; }
case " $* " in
*" -localsearch "*)
    n=$(($(searches) + 1))
    # A host's searches only begin once it is up.
    if [ "$n" -gt 1 ] && [ -f "$net/host-waits" ]; then
        while [ ! -s "$net/own" ]; do sleep 0.05; done
    fi
    echo "$n" > "$net/searches.$$"
    mv "$net/searches.$$" "$net/searches"
    listing=$net/search.$n
    [ -f "$listing" ] || listing=$net/search.last
    printf '%s\n' "$line" >> "$net/calls"
    sed "s/@OWN@/$(cat "$net/own" 2> /dev/null)/" "$listing"
    exit 0
    ;;
*" -privateserver "*)
    printf '%s\n' "$line" >> "$net/calls"
    # Some shells (mksh) leave Ctrl+C's SIGINT to background commands too.
    trap 'echo stopped >> "$net/calls"; trap - TERM; kill -TERM $$' TERM INT
    while [ "$#" -gt 0 ] && [ "$1" != -servername ]; do shift; done
    printf '%s\n' "${2#kstrlhop }" > "$net/own.$$"
    mv "$net/own.$$" "$net/own"
    if [ -f "$net/host-waits" ]; then
        while [ "$(searches)" -lt "$(cat "$net/host-waits")" ]; do sleep 0.05; done
    fi
    ;;
*) printf '%s\n' "$line" >> "$net/calls" ;;
esac
[ -z "${STAND_IN_WRITES:-}" ] || : > "$STAND_IN_WRITES"
exit "${STAND_IN_STATUS:-0}"
NET_ENGINE
chmod +x "$work/engines/net-engine"

# listing GAME...: what chocolate-doom's -localsearch prints for the games
# waiting on the network, each given as "ADDRESS JOINED/ROOM DESCRIPTION".
listing() {
    printf '                         Chocolate Doom 3.0.0\n\nSearching for servers on local LAN ...\n'
    if (($#)); then
        printf '\nPing Address           Players Description\n'
        printf '%.0s=' {1..70}
        printf '\n'
        local game address players description
        for game in "$@"; do
            read -r address players description <<< "$game"
            printf '  12 %-22s%s (ultdoom) %s\n' "$address" "$players " "$description"
        done
    fi
    printf '\n%d server(s) found.\n' "$#"
}

# net_case NAME STATUS EXPECTED ARGS...: sersetup, run with ARGS in front
# of the listings set up in $net, ends with STATUS having called the
# engine as EXPECTED says (the calls joined by '||', a host's token shown
# as TOKEN).
net_case() {
    local name=$1 want_status=$2 expected=$3
    shift 3
    ADAPTER=$adapters/sersetup KSTRLHOP_ENGINE=net-engine STAND_IN_NET=$net run_adapter "$@"
    local got
    got=$(sed -E 's/\|kstrlhop [0-9]+(\||$)/|kstrlhop TOKEN\1/' "$net/calls" 2> /dev/null | paste -sd '#' | sed 's/#/||/g')
    if [[ $status -ne $want_status ]]; then fail "$name: status $status, expected $want_status ($err)"; fi
    if [[ $got != "$expected" ]]; then fail "$name: engine called as '$got', expected '$expected'"; fi
    expect_narrow "$name" "$err"
}

# fresh_net LISTING...: the Nth LISTING is what the Nth search finds, the
# last one also every search after it.
fresh_net() {
    rm -rf "$net"
    mkdir -p "$net"
    : > "$net/calls"
    local n=0 found
    for found in "$@"; do
        n=$((n + 1))
        printf '%s\n' "$found" > "$net/search.$n"
    done
    cp "$net/search.$n" "$net/search.last"
}

sersetup_cases() {
    local options=(-devparm -wart 2 5 -skill 4 -record "my run's" -deathmatch)
    local played="-devparm|-warp|2|5|-skill|4|-record|my run's|-deathmatch|$fd1"
    local search="net-engine|-localsearch"
    local host="net-engine|-privateserver|-nodes|2|-servername|kstrlhop TOKEN|$played"
    local nothing own_waiting own_running
    nothing=$(listing)
    own_waiting=$(listing "10.0.0.1 1/4 kstrlhop @OWN@")
    own_running=$(listing "10.0.0.1 2/4 kstrlhop @OWN@")

    # Of the games that wait, only kstrlhop's count, the lowest token first.
    fresh_net "$(listing "10.0.0.5 1/4 kstrlhop 42" "10.0.0.6:2343 1/4 kstrlhop 7" "10.0.0.7 2/4 kstrlhop 3" "10.0.0.12 1/4 kstrlhop 1234567890" \
        "10.0.0.8 1/4 (game running) kstrlhop 2" "10.0.0.9 1/4 Bob's game" "10.0.0.10 1/4 kstrlhop 1x" \
        "10.0.0.11 1/4 kstrlhop")"
    net_case joins_the_lowest_waiting_game 0 "$search||net-engine|-connect|10.0.0.6:2343|$played" \
        com2 -doom "${options[@]}"
    if [[ $err != *"COM2 is the local network here"* || $err != *"joining the game waiting at 10.0.0.6:2343"* ]]; then
        fail "joins_the_lowest_waiting_game: $err"
    fi

    # Nothing waits: it hosts, and goes on searching until its own game
    # has begun; a game with a higher token than its own is no reason to
    # leave.
    fresh_net "$nothing" "$(listing "10.0.0.1 1/4 kstrlhop @OWN@" "10.0.0.2 1/4 kstrlhop 999999999")" "$own_running"
    echo 3 > "$net/host-waits"
    net_case hosts_when_nothing_waits 0 "$search||$host||$search||$search" com1 -doom "${options[@]}"
    if [[ $err != *"no game waits; hosting one for the other player"* ]]; then fail "hosts_when_nothing_waits: $err"; fi

    # Two hosts at once: the one with the higher token joins the other.
    fresh_net "$nothing" "$own_waiting" "$(listing "10.0.0.1 1/4 kstrlhop @OWN@" "10.0.0.9 1/4 kstrlhop 0")"
    echo 1000 > "$net/host-waits"
    net_case joins_a_lower_host "0" "$search||$host||$search||$search||stopped||net-engine|-connect|10.0.0.9|$played" \
        com1 -doom "${options[@]}"
    # What it says, and not the shell's "Terminated" for the engine it stopped.
    if [[ $err != *"joining the game hosted at 10.0.0.9,"* || $err == *Terminated* ]]; then
        fail "joins_a_lower_host: $err"
    fi

    # The end is the doom adapter's.
    fresh_net "$(listing "10.0.0.5 1/4 kstrlhop 42")"
    STAND_IN_STATUS=255 STAND_IN_WRITES="$work/here/my run's.lmp" net_case recorded_demo_ends_well 0 \
        "$search||net-engine|-connect|10.0.0.5|$played" com1 -doom "${options[@]}"
    rm -f "$work/here/my run's.lmp"
    fresh_net "$(listing "10.0.0.5 1/4 kstrlhop 42")"
    STAND_IN_STATUS=3 net_case failure_passed_on 3 "$search||net-engine|-connect|10.0.0.5|$played" \
        com1 -doom "${options[@]}"
    if [[ $err != *"net-engine ended with status 3" ]]; then fail "failure_passed_on: $err"; fi

    # What the doom adapter refuses, sersetup refuses before any search.
    fresh_net "$nothing"
    net_case no_demo_named 1 "" com1 -doom -wart 1 1 -record
    KSTRLHOP_ENGINE=no-such-engine ADAPTER=$adapters/sersetup run_adapter com1 -doom -wart 1 1
    expect_refusal no_engine 127 "KSTRLHOP_ENGINE names an engine that is not found"
    # An engine that cannot search the network starts no game.
    KSTRLHOP_ENGINE=other-engine ADAPTER=$adapters/sersetup run_adapter com1 -doom -wart 1 1
    if [[ $status -ne 1 || $err != *"other-engine cannot search the local network"* ]]; then
        fail "cannot_search: status $status: $err"
    fi
    if [[ $(paste -sd '|' "$log") != "engines/other-engine|-localsearch" ]]; then
        fail "cannot_search: engine called as $(paste -sd '|' "$log")"
    fi
}

# in_terminal NAME STATUS WAITS COMMAND...: runs COMMAND in a terminal of
# its own (util-linux script); it must end with STATUS, and when WAITS is
# yes show "Press Enter" and wait for Enter first, when no never ask.
in_terminal() {
    local name=$1 want_status=$2 waits=$3
    shift 3
    local fifo=$work/keys out=$work/screen
    rm -f "$fifo" "$out" "$log"
    mkfifo "$fifo"
    exec {keys}<> "$fifo"
    (cd "$work/here" &&
        SHELL=/bin/sh "$timeout" 10 script -qefc "$(printf '%q ' "$@")" /dev/null < "$fifo" > "$out" 2>&1) &
    local runner=$! waited=0
    while ! grep -q "Press Enter" "$out" 2> /dev/null && kill -0 "$runner" 2> /dev/null && ((waited < 100)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    if [[ $waits == yes ]]; then
        # Still there a moment after asking: it waits for the key.
        sleep 0.3
        if ! grep -q "Press Enter to return to kstrlhop." "$out"; then fail "$name: no 'Press Enter': $(cat "$out")"; fi
        if ! kill -0 "$runner" 2> /dev/null; then fail "$name: ended without waiting for Enter"; fi
        printf '\r' >&"$keys"
    fi
    wait "$runner"
    local got=$?
    exec {keys}>&-
    if [[ $got -ne $want_status ]]; then fail "$name: status $got, expected $want_status: $(cat "$out")"; fi
    if [[ $waits == no ]] && grep -q "Press Enter" "$out"; then fail "$name: asked for Enter: $(cat "$out")"; fi
}

terminal_cases() {
    in_terminal engine_succeeds 0 no "${shell_cmd[@]}" "$adapter" -wart 1 1
    STAND_IN_STATUS=3 in_terminal engine_fails 3 yes "${shell_cmd[@]}" "$adapter" -wart 1 1
    if ! grep -q "chocolate-doom ended with status 3" "$work/screen"; then fail "engine_fails: $(cat "$work/screen")"; fi
    KSTRLHOP_ENGINE=no-such-engine in_terminal refusal 127 yes "${shell_cmd[@]}" "$adapter" -wart 1 1
    # The adapter's last line comes below what the engine wrote.
    STAND_IN_STATUS=3 STAND_IN_SAYS="the engine's last words" in_terminal last_line_is_the_adapters 3 yes \
        "${shell_cmd[@]}" "$adapter" -wart 1 1
    local screen
    screen=$(tr -d '\r' < "$work/screen" | grep -v '^$' | tail -n 2)
    if [[ $screen != "doom (kstrlhop adapter): chocolate-doom ended with status 3"$'\n'"Press Enter to return to kstrlhop. " ]]; then
        fail "last_line_is_the_adapters: the screen ends with '$screen'"
    fi
    STAND_IN_STATUS=255 STAND_IN_WRITES="$work/here/run.lmp" in_terminal recorded_demo 0 no \
        "${shell_cmd[@]}" "$adapter" -wart 1 1 -record run
    rm -f "$work/here/run.lmp"
    in_terminal no_demo_named 1 yes "${shell_cmd[@]}" "$adapter" -playdemo
    interrupt_host
}

# Ctrl+C while the host waits for the other player: the engine is stopped,
# and sersetup ends at once, asking nothing.
interrupt_host() {
    fresh_net "$(listing)"
    echo 1000 > "$net/host-waits"
    local fifo=$work/keys out=$work/screen
    rm -f "$fifo" "$out"
    mkfifo "$fifo"
    exec {keys}<> "$fifo"
    (cd "$work/here" && KSTRLHOP_ENGINE=net-engine STAND_IN_NET=$net SHELL=/bin/sh "$timeout" 20 \
        script -qefc "$(printf '%q ' "${shell_cmd[@]}" "$adapters/sersetup" com1 -doom -wart 1 1)" /dev/null \
        < "$fifo" > "$out" 2>&1) &
    local runner=$! waited=0
    while ! grep -q -- -privateserver "$net/calls" && ((waited < 200)); do
        sleep 0.05
        waited=$((waited + 1))
    done
    printf '' >&"$keys"
    wait "$runner"
    local got=$?
    exec {keys}>&-
    if [[ $got -ne 130 ]]; then fail "interrupt_host: status $got, expected 130: $(cat "$out")"; fi
    if ! grep -qx stopped "$net/calls"; then fail "interrupt_host: the host was not stopped: $(cat "$net/calls")"; fi
    if grep -q "Press Enter" "$out"; then fail "interrupt_host: asked for Enter: $(cat "$out")"; fi
}

# The scripts' own interpreter, then every other POSIX shell installed.
# (posh is none: its test has no -ef.)
shells=("the adapters' own #!" "dash" "bash --posix" "busybox sh" "mksh")
for shell_name in "${shells[@]}"; do
    if [[ $shell_name == "the adapters' own #!" ]]; then
        shell_cmd=()
    else
        read -ra shell_cmd <<< "$shell_name"
        # Looked up once: some cases run with a PATH of the adapters alone.
        shell_cmd[0]=$(command -v "${shell_cmd[0]}") || continue
    fi
    unset KSTRLHOP_ENGINE KSTRLHOP_ADAPTER_ENGINE STAND_IN_STATUS DOOMWADDIR DOOMWADPATH DOOMPORT XDG_DATA_HOME
    line_cases
    missing_name_cases
    demo_cases
    fallback_cases
    iwad_cases
    display_cases
    sersetup_cases
    terminal_cases
done

passed "adapters: all cases pass"
