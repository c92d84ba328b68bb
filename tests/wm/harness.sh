# shellcheck shell=bash
# Shared by the window-system tests (sourced): one line per failed check,
# bounded waits, and the clean-up of everything a test starts.
set -euo pipefail
export LC_ALL=C.UTF-8

work=$(mktemp -d)
pids=() # stopped in reverse order: the program before its server
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
passes=0
pass() { passes=$((passes + 1)); }
fail() { # fail WHAT
    echo "FAIL: $1"
    failures=$((failures + 1))
}
check() { # check NAME EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then pass; else fail "$1: expected '$2', got '$3'"; fi
}
# Ends the test at once: nothing after this check can be judged.
give_up() { # give_up WHAT
    fail "$1"
    echo "$passes passed, $failures failed"
    exit 1
}
finish() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# Runs a command every 50 ms until it succeeds, for at most SECONDS seconds,
# however long the command itself takes.
wait_for() { # wait_for SECONDS COMMAND...
    local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
    shift
    while ! "$@"; do
        [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# An X server of its own on a free display number.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    pids+=($!)
    wait_for 10 test -s "$work/display" || give_up "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}
