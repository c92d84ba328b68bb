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
# its own. Qt 6.4's Wayland client now and then hangs as the application
# ends, its display waiting for its event thread: once the tests' summary is
# out, the summary is their result and a hang after it is only noted.
QT_QPA_PLATFORM=wayland "$fixed_frame_tests" --gtest_brief=1 >"$work/states.log" 2>&1 &
states_pid=$!
summary() { grep -q '^\[  PASSED  \] [0-9]* test\|^\[  FAILED  \] [0-9]* test' "$work/states.log"; }
summary_or_end() { summary || gone "$states_pid"; }
wait_for 60 summary_or_end || true
if wait_for 10 gone "$states_pid"; then
    wait "$states_pid" && states=0 || states=$?
elif summary; then
    echo "NOTE: fixed_frame_tests did not end within 10 s of its summary (Qt's Wayland client hanging at exit)"
    stop_process "$states_pid"
    grep -q '^\[  FAILED  \]' "$work/states.log" && states=1 || states=0
else
    stop_process "$states_pid"
    states="no summary within 60 s"
fi
if [ "$states" == 0 ]; then
    pass
else
    fail "maximize and full-screen requests on Wayland ($states): $( (grep -m 1 -A 3 'Failure\|FAILED\|ERROR: \|runtime error' "$work/states.log" || tail -n 3 "$work/states.log") | tr '\n' ' ')"
fi

if kill -0 "$program_pid" 2>/dev/null; then
    pass
else
    fail "the program ended: $(grep -m 1 -i 'error\|fatal\|abort' "$work/wayland.log")"
fi
finish
