#!/usr/bin/env bash
# The program on native Wayland, in weston's headless compositor: it starts,
# asks for its minimum size, shows a window of its layout's size, turns back
# maximize and full-screen requests, and does not crash.
#   weston_test.sh PATH/TO/nubirao PATH/TO/fixed_frame_tests PATH/TO/window_pixels
program=$(realpath "$1")
fixed_frame_tests=$(realpath "$2")
window_pixels=$(realpath "$3")
# shellcheck source=tests/support/harness.sh
source "$(dirname "$0")/../support/harness.sh"

# The window's size, as its layout gives it: form_width and form_height.
form_width='' form_height=''
layout=$(timeout 20 "$window_pixels") || give_up "window_pixels printed no layout"
eval "$(sed -n '/^form_/p' <<<"$layout")"
size=${form_width}x$form_height

private_home
start_weston headless 640 520

(cd "$work" && WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland exec "$program") 2>"$work/wayland.log" &
program_pid=$!
started "$program_pid"
# The client library's log names an object wl_surface@3 up to libwayland
# 1.22 and wl_surface#3 from 1.23 on.
# The first frame: the configure acknowledged and a buffer committed after it.
shown() { sed -n '/ack_configure/,$p' "$work/wayland.log" | grep -q 'wl_surface[@#][0-9]*\.commit'; }
wait_for 20 shown || give_up "the window was not shown: $(grep -m 1 -i 'error\|fatal' "$work/wayland.log")"

# What the window asks of the compositor: no less than its size, and no
# bound above, since a maximized or full-screen window must take the size the
# compositor gives it.
for bound in "min_size($form_width, $form_height)" "max_size(0, 0)"; do
    check "xdg_toplevel set_$bound" 1 \
        "$(grep -c "xdg_toplevel[@#][0-9]*\.set_$bound" "$work/wayland.log" || true)"
done

# What the compositor shows: the pale green client area, of that size.
green_area() {
    rm -f "$work"/wayland-screenshot*.png
    (cd "$work" && timeout 10 weston-screenshooter) >/dev/null 2>&1 || return 1
    convert "$work"/wayland-screenshot*.png -fill black +opaque 'rgb(192,255,192)' -trim \
        -format '%wx%h' info:
}
seen=""
for _ in $(seq 20); do
    seen=$(green_area || true)
    [ "$seen" == "$size" ] && break
    sleep 0.25
done
check "window size on the screen" "$size" "$seen"

# Maximized and full screen, asked for as Qt's title bar asks, on a window of
# its own. The tests' process ends by itself, as the program's does on
# Wayland: its status is the tests' result, with LeakSanitizer's leak check
# under the sanitizers.
QT_QPA_PLATFORM=wayland "$fixed_frame_tests" --gtest_brief=1 >"$work/states.log" 2>&1 &
states_pid=$!
states_summary() { grep -m 1 '^\[  PASSED  \] [0-9]* test\|^\[  FAILED  \] [0-9]* test' "$work/states.log"; }
states_problem() { (grep -m 1 -A 3 'Failure\|FAILED\|ERROR: \|runtime error' "$work/states.log" ||
    tail -n 3 "$work/states.log") | tr '\n' ' '; }
# The summary within 90 s, and the end within 15 s of it: the leak check
# at the end takes a few seconds under the sanitizers.
summed_or_gone() { states_summary >/dev/null || gone "$states_pid"; }
if ! wait_for 90 summed_or_gone; then
    fail "fixed_frame_tests printed no summary within 90 s: $(states_problem)"
    stop_process "$states_pid"
elif ! wait_for 15 gone "$states_pid"; then
    fail "fixed_frame_tests still running 15 s after its summary ($(states_summary))"
    stop_process "$states_pid"
else
    states=0
    wait "$states_pid" || states=$?
    if [ "$states" != 0 ]; then
        fail "maximize and full-screen requests on Wayland (status $states): $(states_problem)"
    elif [[ "$(states_summary)" != "[  PASSED  ] "[1-9]* ]]; then
        fail "maximize and full-screen requests on Wayland: status 0 without a passing summary: $(states_problem)"
    else
        pass
    fi
fi

if kill -0 "$program_pid" 2>/dev/null; then
    pass
else
    fail "the program ended: $(grep -m 1 -i 'error\|fatal\|abort' "$work/wayland.log")"
fi
finish
