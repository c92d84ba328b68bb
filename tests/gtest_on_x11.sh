#!/usr/bin/env bash
# A GoogleTest program on Qt's X11 platform, on an X server of its own
# (Xvfb); each of its cases reported as one line.
#   gtest_on_x11.sh [--ratio-monitors] PATH/TO/TESTS [ARGUMENT...]
# With --ratio-monitors, the one Xvfb screen is divided into four RandR
# monitors side by side, named as the offscreen screens of
# support/four_screens.json are, with Qt's per-screen scale factors 1, 1.25,
# 1.5 and 2 given by name. Qt's X11 platform makes a screen of each monitor,
# and a window moved onto one gets that screen's ratio (Qt 6.4 and 6.8 alike:
# the ratio comes from Qt's own scaling, whatever the platform reports).
monitors=''
if [ "$1" == --ratio-monitors ]; then
    monitors=yes
    shift
fi
tests=$(realpath "$1")
shift
name=$(basename "$tests")
# shellcheck source=tests/support/harness.sh
source "$(dirname "$0")/support/harness.sh"

need Xvfb
factors=() # NAME=FACTOR
if [ -z "$monitors" ]; then
    start_xvfb 1024x768
else
    need xrandr
    # Monitors set by a client are kept only while the server does not reset,
    # which it does when its last client leaves.
    start_xvfb 7600x1200 -noreset
    output=screen # Xvfb's one output goes with the first monitor; the others have none
    for monitor in 1:0 1.25:2000 1.5:4000 2:6000; do # ratio:left
        ratio=${monitor%:*}
        xrandr --setmonitor "ratio_$ratio" "1600/423x1200/318+${monitor#*:}+0" "$output" >/dev/null
        output=none
        factors+=("ratio_$ratio=$ratio")
    done
    listed=$(xrandr --listmonitors | sed -n 's/^ *[0-9]*: [+*]*\([^ ]*\) .*/\1/p' | sort | tr '\n' ' ')
    check "the X server's monitors" "ratio_1 ratio_1.25 ratio_1.5 ratio_2 " "$listed"
    [ "$failures" -eq 0 ] || give_up "no four monitors to move the window between"
fi

private_home
status=0
environment=(QT_QPA_PLATFORM=xcb)
if [ ${#factors[@]} -gt 0 ]; then
    environment+=("QT_SCREEN_SCALE_FACTORS=$(
        IFS=';'
        echo "${factors[*]}"
    )")
fi
env "${environment[@]}" timeout 120 "$tests" "$@" >"$work/tests.log" 2>&1 || status=$?
cat "$work/tests.log"
# Each case's outcome as one line, with its first failure's message; a skip
# is not a pass.
cases=0 skipped=0
while IFS=$'\t' read -r outcome case_name message; do
    cases=$((cases + 1))
    case "$outcome" in
    OK) pass ;;
    FAILED) fail "$case_name: $message" ;;
    SKIPPED) skipped=$((skipped + 1)) ;;
    esac
done < <(awk '
    # The message of a case'"'"'s first failure: its last line, the one the test
    # gave, with the value it was about if GoogleTest printed one.
    function close_failure() {
        if (collecting && message == "") message = last (which == "" ? "" : ": " which)
        collecting = 0
    }
    /^\[ RUN +\] / { close_failure(); name = $NF; message = ""; next }
    / Failure$/ { close_failure(); collecting = 1; last = ""; which = ""; next }
    collecting && (/^\[/ || /^$/) { close_failure() }
    collecting {
        if (which == "" && sub(/^ +Which is: /, "")) which = $0
        else if ($0 != "Failed") last = $0
        next
    }
    match($0, /^\[ *(OK|FAILED|SKIPPED) *\] [^ ,]+[ ,].*\([0-9]+ ms\)$/) {
        split($0, word, /\] /); outcome = word[1]; gsub(/[[ ]/, "", outcome)
        print outcome "\t" name "\t" message
    }' "$work/tests.log")
[ "$status" -eq 0 ] || [ "$failures" -gt 0 ] ||
    fail "$name ended with status $status: $(tail -n 1 "$work/tests.log")"
[ "$cases" -gt 0 ] || fail "no case of $name ran"
summary
[ "$failures" -eq 0 ] || exit 1
# A case this Qt cannot try here is shown as a skipped test (SKIP_RETURN_CODE).
[ "$skipped" -eq 0 ] || {
    echo "SKIPPED: $skipped of the cases"
    exit 77
}
