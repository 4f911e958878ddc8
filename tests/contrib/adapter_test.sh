#!/bin/bash
# The doom adapter, run by each POSIX shell at hand, in front of stand-in
# engines that record how they were called: the engine's name, then each
# argument on a line of its own.
#
# Usage: adapter_test.sh CONTRIB_DIR
set -u
contrib=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir "$work/engines" "$work/links"
cat > "$work/engines/stand-in" <<'STAND_IN'
#!/bin/sh
basename "$0" > "$STAND_IN_LOG"
for arg in "$@"; do printf '%s\n' "$arg" >> "$STAND_IN_LOG"; done
exit "${STAND_IN_STATUS:-0}"
STAND_IN
chmod +x "$work/engines/stand-in"
cp "$work/engines/stand-in" "$work/engines/chocolate-doom"
cp "$work/engines/stand-in" "$work/engines/other-engine"
# A wrapper engine that looks for "doom" on PATH, as some game launchers do.
printf '#!/bin/sh\nexec doom "$@"\n' > "$work/engines/wrapper-engine"
chmod +x "$work/engines/wrapper-engine"
ln -s "$contrib/doom" "$work/links/my-doom"

log=$work/log
export STAND_IN_LOG=$log
export PATH="$contrib:$work/engines:$work/links:/usr/bin:/bin"

fail() {
    echo "FAIL [$shell_name] $1" >&2
    failures=$((failures + 1))
}

# run_adapter ARGS...: runs the adapter under the shell being tested; sets
# status and err (its standard error).
run_adapter() {
    rm -f "$log"
    # An adapter that starts itself over and over is cut short.
    timeout 10 "${shell_cmd[@]}" "$contrib/doom" "$@" 2> "$work/err"
    status=$?
    err=$(cat "$work/err")
}

# expect_call NAME EXPECTED ARGS...: the engine ran, called as EXPECTED
# says (its name and each argument, joined by '|'), and the adapter passed
# its status on.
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

run_cases() {
    unset KSTRLHOP_ENGINE KSTRLHOP_ADAPTER_ENGINE STAND_IN_STATUS

    expect_call warp "chocolate-doom|-warp|1|1" -wart 1 1
    expect_call full_line "chocolate-doom|-devparm|-warp|2|3|-skill|4|-record|my demo" \
        -devparm -wart 2 3 -skill 4 -record "my demo"
    expect_call after_sersetup "chocolate-doom|-devparm|-warp|1|9|-skill|5|-record|demo|-deathmatch" \
        -devparm -wart 1 9 -skill 5 -record demo -deathmatch
    expect_call playdemo "chocolate-doom|-playdemo|demo1" -playdemo demo1
    expect_call no_arguments "chocolate-doom"
    expect_call odd_words_untouched "chocolate-doom||*|a  b|-warp|-wartx|x-wart" "" "*" "a  b" -warp -wartx x-wart
    expect_call demo_names_are_not_options "chocolate-doom|-record|-wart|-playdemo|-wart|-timedemo|-wart|-warp|1|1" \
        -record -wart -playdemo -wart -timedemo -wart -wart 1 1

    KSTRLHOP_ENGINE=other-engine expect_call named_engine "other-engine|-warp|1|1" -wart 1 1
    KSTRLHOP_ENGINE='' expect_call empty_name_means_default "chocolate-doom|-warp|1|1" -wart 1 1
    KSTRLHOP_ENGINE=$work/engines/other-engine expect_call engine_by_path "other-engine|-warp|1|1" -wart 1 1
    STAND_IN_STATUS=7 expect_call status_passed_on "chocolate-doom|-warp|1|1" -wart 1 1

    KSTRLHOP_ENGINE=doom run_adapter -wart 1 1
    expect_refusal engine_is_the_adapter 1 "names this adapter itself"
    KSTRLHOP_ENGINE=$contrib/doom run_adapter -wart 1 1
    expect_refusal engine_is_the_adapter_by_path 1 "names this adapter itself"
    KSTRLHOP_ENGINE=my-doom run_adapter -wart 1 1
    expect_refusal engine_links_to_the_adapter 1 "names this adapter itself"
    KSTRLHOP_ENGINE=wrapper-engine run_adapter -wart 1 1
    expect_refusal engine_runs_the_adapter_again 1 "started this adapter again"
    KSTRLHOP_ENGINE=no-such-engine run_adapter -wart 1 1
    expect_refusal engine_missing 127 "\"no-such-engine\" is not found"
}

# The script's own interpreter, then every other POSIX shell installed.
shells=("doom's own #!" "dash" "bash --posix" "busybox sh" "mksh" "posh")
for shell_name in "${shells[@]}"; do
    if [[ $shell_name == "doom's own #!" ]]; then
        shell_cmd=()
    else
        read -ra shell_cmd <<< "$shell_name"
        command -v "${shell_cmd[0]}" > /dev/null || continue
    fi
    run_cases
done

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "adapter: all cases pass"
