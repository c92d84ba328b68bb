#!/usr/bin/env bash
# Drives the real program on a real X server (Xvfb) with real input events
# (xdotool) and checks what it shows on screenshots (ImageMagick).
# The session: open, ask, solve ten questions, close the window.
#   e2e_test.sh PATH/TO/nubirao PATH/TO/close_window
set -euo pipefail

program=$1
close_window=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
passes=0
check() { # check NAME EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        passes=$((passes + 1))
    else
        echo "FAIL: $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}

# --- Without a display: one plain line and a failure status, no abort trace.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err" || status=$?
check "exit status without a display" 1 "$status"
check "lines printed without a display" 1 "$(cat "$work/out" "$work/err" | wc -l)"
check "says a display is needed" 1 "$(grep -c 'ディスプレイが必要です' "$work/err" || true)"

# --- A real X server on a free display number.
Xvfb -displayfd 3 -screen 0 640x520x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$program" 2>"$work/program.err" &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 10 xdotool search --sync --onlyvisible --name 'ヌビラオ' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
check "window size" "287x420" "${WIDTH}x${HEIGHT}"

# The colour of the window's pixel (x, y) on a fresh screenshot, as R,G,B.
shot() { import -window root "$work/shot.png"; }
pixel() {
    convert "$work/shot.png" -format "%[fx:int(255*p{$((X + $1)),$((Y + $2))}.r)],%[fx:int(255*p{$((X + $1)),$((Y + $2))}.g)],%[fx:int(255*p{$((X + $1)),$((Y + $2))}.b)]" info:
}
# Waits until the window's pixel (x, y) has the colour wanted (the program
# paints asynchronously), then returns it.
pixel_becomes() { # x y colour
    local seen
    for _ in $(seq 100); do
        shot
        seen=$(pixel "$1" "$2")
        [ "$seen" == "$3" ] && break
        sleep 0.05
    done
    echo "$seen"
}
# Clicks the window's pixel (x, y) with a mouse button.
click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }

green=192,255,192
red=255,0,0
yellow=255,255,0
pale=255,255,128

# The surface's pixel of the lattice point (x, y), in window coordinates.
lattice_x() { echo $((8 + ($1 + 10) * 2730 / 201)); }
lattice_y() { echo $((160 + (10 - $1) * 2250 / 201)); }

# --- Opening: banner, ask button and footer on the pale green. The window
# may be mapped a moment before it is painted.
check "no question label yet" "$green" "$(pixel_becomes 12 84 "$green")"
check "no equation label yet" "$green" "$(pixel 12 124)"
check "no surface yet" "$green" "$(pixel 100 250)"
[ "$(pixel 203 83)" != "$green" ] && passes=$((passes + 1)) || {
    echo "FAIL: the ask button is not shown"
    failures=$((failures + 1))
}

# --- Ask the first question with the mouse.
click 240 96
check "question label shown" "$red" "$(pixel_becomes 12 84 "$red")"
check "equation label shown" "$yellow" "$(pixel 12 124)"
check "ask button hidden" "$green" "$(pixel 203 83)"
check "grid: origin on the axes" "0,0,0" "$(pixel "$(lattice_x 0)" "$(lattice_y 0)")"
check "grid: between the lines" "$pale" "$(pixel "$(($(lattice_x 0) + 6))" "$(($(lattice_y 0) + 6))")"

# --- Solve a question: press every point of the column x = 0 once. Only the
# intercept's point is on the line: find its mark, and press it twice more.
solve() {
    local cx moves=() y cy
    cx=$(lattice_x 0)
    for y in $(seq -10 10); do moves+=(mousemove --window "$window" "$cx" "$(lattice_y "$y")" click 1); done
    xdotool "${moves[@]}"
    for _ in $(seq 100); do
        shot
        for y in $(seq -10 10); do
            cy=$(lattice_y "$y")
            if [ "$(pixel "$cx" "$cy")" == "$red" ]; then
                click "$cx" "$cy" 3 # any button counts
                click "$cx" "$cy" 2
                return 0
            fi
        done
    done
    return 1
}
not_green() { # x y: waits until the window's pixel is no longer the background
    for _ in $(seq 100); do
        shot
        [ "$(pixel "$1" "$2")" != "$green" ] && return 0
        sleep 0.05
    done
    return 1
}

solve && passes=$((passes + 1)) || {
    echo "FAIL: no mark on the column x = 0"
    failures=$((failures + 1))
}
not_green 203 83 && passes=$((passes + 1)) || {
    echo "FAIL: the ask button did not come back"
    failures=$((failures + 1))
}
# Every column has its mark where the line crosses the grid: the red line and
# discs leave many red pixels on the surface.
red_pixels=$(convert "$work/shot.png" -crop "273x225+$((X + 8))+$((Y + 160))" +repage \
    -fill black +opaque red -fill white -opaque red -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$red_pixels" -gt 100 ] && passes=$((passes + 1)) || {
    echo "FAIL: the answer is not drawn ($red_pixels red pixels)"
    failures=$((failures + 1))
}

# --- Nine more questions, asked with the keyboard: the button has the focus
# again whenever it comes back.
solved=1
for _ in $(seq 2 10); do
    xdotool key --window "$window" space
    [ "$(pixel_becomes 203 83 "$green")" == "$green" ] || break
    check "a new question starts on an empty grid" "$pale" \
        "$(pixel "$(($(lattice_x 1) + 6))" "$(($(lattice_y 1) + 6))")"
    solve || break
    not_green 203 83 || break
    solved=$((solved + 1))
done
check "questions solved" 10 "$solved"

# --- Closing the window ends the program at once, cleanly.
"$close_window" "$window"
status=0
timeout 20 tail --pid="$program_pid" -f /dev/null || status=timeout
wait "$program_pid" || status=$?
check "exit status after closing" 0 "$status"
check "nothing printed while running" "" "$(grep -v -e XDG_RUNTIME_DIR "$work/program.err" || true)"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
