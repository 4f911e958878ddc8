#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 kstrlhop developers
# The doom and sersetup adapters, run by each POSIX shell at hand, in
# front of stand-in engines that record how they were called: the folder
# and name they were started as, then each argument on a line of its own.
#
# The adapters are tested as shipped, except that doom's fixed places
# (Debian's /usr/games and /usr/share/games/doom) are moved into a scratch
# folder, so that the engines and game data of this machine do not count.
#
# Usage: adapter_test.sh CONTRIB_DIR
set -u
contrib=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/checks.sh"

adapters=$work/adapters
games=$work/games
game_data=$work/game-data
mkdir "$adapters" "$games" "$game_data" "$work/engines" "$work/links" "$work/here" "$work/wads"
sed -e "s|^games=/usr/games\$|games=$games|" -e "s|^game_data=/usr/share/games/doom\$|game_data=$game_data|" \
    "$contrib/doom" > "$adapters/doom"
if ! grep -qx "games=$games" "$adapters/doom" || ! grep -qx "game_data=$game_data" "$adapters/doom"; then
    echo "FAIL the doom adapter no longer sets games=/usr/games and game_data=/usr/share/games/doom" >&2
    exit 1
fi
cp "$contrib/sersetup" "$adapters/sersetup"
chmod +x "$adapters/doom" "$adapters/sersetup"
adapter=$adapters/doom

# Builtins only: the stand-ins also run where PATH holds no system folder.
cat > "$work/engines/stand-in" <<'STAND_IN'
#!/bin/sh
folder=${0%/*}
printf '%s\n' "${folder##*/}/${0##*/}" > "$STAND_IN_LOG"
for arg in "$@"; do printf '%s\n' "$arg" >> "$STAND_IN_LOG"; done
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
fd1="-iwad|freedoom1.wad"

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
    expect_refusal engine_missing 127 "\"no-such-engine\" is not found"
    KSTRLHOP_ENGINE=$work/engines/no-such-engine run_adapter -wart 1 1
    expect_refusal engine_path_missing 127 "is not found"
    # Names of the adapter's own functions and of builtins are no engines.
    KSTRLHOP_ENGINE=fail run_adapter -wart 1 1
    expect_refusal engine_is_a_function_name 127 "\"fail\" is not found"
    KSTRLHOP_ENGINE='echo' run_adapter -wart 1 1
    expect_refusal engine_is_a_builtin 127 "\"echo\" is not found"
}

# Without KSTRLHOP_ENGINE: chocolate-doom on PATH, then in the games
# folder, then the games folder's "doom" (Debian's alternative).
fallback_cases() {
    rm -f "$games"/*
    ADAPTER_PATH=$bare_path run_adapter -wart 1 1
    expect_refusal no_engine_anywhere 127 "no DOOM engine is installed"

    cp "$work/engines/stand-in" "$games/chocolate-doom"
    ln -s "$work/engines/other-engine" "$games/doom"
    expect_call path_comes_first "engines/chocolate-doom|-warp|1|1|$fd1" -wart 1 1
    ADAPTER_PATH=$bare_path expect_call games_chocolate_doom "games/chocolate-doom|-warp|1|1|$fd1" -wart 1 1
    rm "$games/chocolate-doom"
    ADAPTER_PATH=$bare_path expect_call doom_alternative "games/doom|-warp|1|1|$fd1" -wart 1 1

    # An alternative that leads back to the adapter is passed over.
    rm "$games/doom"
    ln -s "$adapter" "$games/doom"
    ADAPTER_PATH=$bare_path run_adapter -wart 1 1
    expect_refusal alternative_is_the_adapter 127 "no DOOM engine is installed"
    rm -f "$games"/*
}

# iwad_case NAME EXPECTED FILE...: with only FILEs (paths under $work;
# a trailing / makes a folder) among the game data, the adapter adds
# "-iwad EXPECTED" (a path under $work, or freedoom1.wad).
iwad_case() {
    local name=$1 expected=$2
    shift 2
    rm -rf "$work/here" "$work/wads" "$game_data"
    mkdir -p "$work/here" "$work/wads" "$game_data"
    local file
    for file in "$@"; do
        mkdir -p "$work/$(dirname "$file")"
        case $file in
        */) mkdir -p "$work/$file" ;;
        *) : > "$work/$file" ;;
        esac
    done
    if [[ $expected != freedoom1.wad ]]; then expected=$work/$expected; fi
    expect_call "iwad_$name" "engines/chocolate-doom|-warp|1|1|-iwad|$expected" -wart 1 1
}

iwad_cases() {
    unset DOOMWADDIR DOOMWADPATH
    iwad_case none freedoom1.wad
    iwad_case current_folder here/doom.wad here/doom.wad
    iwad_case current_folder_upper_case here/DOOM.WAD here/DOOM.WAD
    iwad_case game_data game-data/doom.wad game-data/doom.wad
    iwad_case a_folder_is_no_file freedoom1.wad here/doom.wad/ game-data/DOOM.WAD/
    iwad_case other_names_do_not_count freedoom1.wad here/doom2.wad here/doom.wad.bak here/freedoom2.wad
    iwad_case current_folder_first here/doom.wad here/doom.wad game-data/doom.wad

    DOOMWADDIR=$work/wads iwad_case doomwaddir wads/doom.wad wads/doom.wad game-data/doom.wad
    DOOMWADDIR=$work/wads iwad_case current_folder_before_doomwaddir here/doom.wad here/doom.wad wads/doom.wad
    DOOMWADPATH="$work/wads/a:$work/wads/b" iwad_case doomwadpath_second wads/b/doom.wad wads/a/ wads/b/doom.wad
    DOOMWADPATH="$work/wads/a:$work/wads/b" iwad_case doomwadpath_in_order wads/a/doom.wad wads/a/doom.wad wads/b/doom.wad
    DOOMWADDIR=$work/wads/dir DOOMWADPATH=$work/wads/path iwad_case doomwaddir_before_doomwadpath \
        wads/dir/doom.wad wads/dir/doom.wad wads/path/doom.wad
    # Blanks and pattern characters are part of a folder's name.
    DOOMWADPATH="::$work/wads/a b*:" iwad_case doomwadpath_odd_folder "wads/a b*/doom.wad" "wads/a b*/doom.wad"
    DOOMWADPATH="$work/wads/*" iwad_case doomwadpath_no_pattern_match freedoom1.wad wads/x/doom.wad
    rm -rf "$work/here" "$game_data" && mkdir -p "$work/here" "$game_data"

    # Game data named on the line: nothing is added.
    expect_call iwad_named "engines/chocolate-doom|-iwad|doom2.wad|-warp|1|1" -iwad doom2.wad -wart 1 1
    expect_call iwad_named_last "engines/chocolate-doom|-warp|1|1|-iwad|my.wad" -wart 1 1 -iwad my.wad
    expect_call iwad_name_never_rewritten "engines/chocolate-doom|-iwad|-wart|-warp|1|1" -iwad -wart -wart 1 1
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

sersetup_cases() {
    ADAPTER=$adapters/sersetup run_adapter com2 -doom -devparm -wart 1 1 -skill 3 -record "my demo's" -deathmatch
    if [[ $status -ne 1 ]]; then fail "sersetup: status $status, expected 1"; fi
    local want
    for want in "serial link (COM2) is not played" \
        "chocolate-doom -server -devparm -warp 1 1 -skill 3 -record 'my demo'\\''s' -deathmatch" \
        "chocolate-doom -autojoin" "chocolate-doom -connect ADDRESS"; do
        if [[ $err != *"$want"* ]]; then fail "sersetup: message lacks '$want': $err"; fi
    done
    if [[ -f $log ]]; then fail "sersetup: an engine ran"; fi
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
    in_terminal sersetup 1 yes "${shell_cmd[@]}" "$adapters/sersetup" com1 -doom -wart 1 1 -skill 2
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
    unset KSTRLHOP_ENGINE KSTRLHOP_ADAPTER_ENGINE STAND_IN_STATUS DOOMWADDIR DOOMWADPATH
    line_cases
    fallback_cases
    iwad_cases
    display_cases
    sersetup_cases
    terminal_cases
done

passed "adapters: all cases pass"
