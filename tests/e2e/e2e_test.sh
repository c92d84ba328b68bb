#!/usr/bin/env bash
# Drives the real program on a real X server (Xvfb) with real input events
# (xdotool) and checks what it shows on screenshots (ImageMagick).
# The session: open, ask, try the keys while a question is open, solve ten
# questions, close the window. Every wait has a time limit, and every failure
# prints one line starting with FAIL that names the check.
#   e2e_test.sh PATH/TO/nubirao PATH/TO/close_window PATH/TO/window_pixels

program=$1
close_window=$2
window_pixels=$3
# shellcheck source=tests/support/harness.sh
source "$(dirname "$0")/../support/harness.sh"

# The window's size (form_width, form_height) and where to look and click:
# the controls' rectangles (Label1, Command1, Label2, Picture1 as left top
# width height) and the window pixel of each lattice point (lattice_x[x],
# lattice_y[y]), as the window's layout puts them.
form_width='' form_height=''
# shellcheck disable=SC2034 # Label2 is read through a name reference
declare -a Label1 Command1 Label2 Picture1
declare -A lattice_x lattice_y
layout=$(timeout 20 "$window_pixels" 2>/dev/null) || give_up "window_pixels printed no layout"
eval "$layout"
inside() { # inside CONTROL: a pixel just inside the control's top-left corner
    local -n rect=$1
    echo "$((rect[0] + 4)) $((rect[1] + 4))"
}
read -r label1_x label1_y <<<"$(inside Label1)"
read -r label2_x label2_y <<<"$(inside Label2)"
read -r surface_x surface_y <<<"$(inside Picture1)"
button_x=$((Command1[0] + 3)) button_y=$((Command1[1] + 3)) # inside its frame

# --- Without a display: one plain line and a failure status, no abort trace.
status=0
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" \
    >"$work/out" 2>"$work/err" || status=$?
check "exit status without a display" 1 "$status"
check "lines printed without a display" 1 "$(cat "$work/out" "$work/err" | wc -l)"
check "says a display is needed" 1 "$(grep -c 'ディスプレイが必要です' "$work/err" || true)"

# --- A real X server on a free display number.
start_xvfb 640x520

"$program" 2>"$work/program.err" &
program_pid=$!
started "$program_pid"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^ヌビラオ$' 2>/dev/null | head -n 1) || true
[ -n "$window" ] || give_up "the window 'ヌビラオ' did not appear within 20 s"
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
check "window size" "${form_width}x$form_height" "${WIDTH}x${HEIGHT}"

# Screenshots of the window, as raw RGB bytes: a pixel is read straight from
# the file, which is much quicker than asking ImageMagick for each one.
shot() { # shot [FILE]
    timeout 10 import -window "$window" -depth 8 "rgb:${1:-$work/shot.rgb}"
}
# The colour of the window's pixel (x, y) on the latest screenshot, as R,G,B.
pixel() {
    local r g b
    read -r r g b < <(od -An -tu1 -j $((($2 * WIDTH + $1) * 3)) -N 3 "$work/shot.rgb")
    echo "$r,$g,$b"
}
pixel_is() { shot && [ "$(pixel "$1" "$2")" == "$3" ]; }
pixel_is_not() { shot && [ "$(pixel "$1" "$2")" != "$3" ]; }
pixel_becomes() { # x y colour: prints the colour last seen
    wait_for 10 pixel_is "$1" "$2" "$3" || true
    pixel "$1" "$2"
}
# Clicks the window's pixel (x, y) with a mouse button.
click() { xdotool mousemove --window "$window" "$1" "$2" click --delay 0 "${3:-1}"; }

green=192,255,192
red=255,0,0
yellow=255,255,0
pale=255,255,128

# --- Opening: banner, ask button and footer on the pale green. The window
# may be mapped a moment before it is painted.
check "no question label yet" "$green" "$(pixel_becomes "$label1_x" "$label1_y" "$green")"
check "no equation label yet" "$green" "$(pixel "$label2_x" "$label2_y")"
check "no surface yet" "$green" "$(pixel "$surface_x" "$surface_y")"
check_that "the ask button is shown" [ "$(pixel "$button_x" "$button_y")" != "$green" ]

# --- Ask the first question with the mouse.
click $((Command1[0] + Command1[2] / 2)) $((Command1[1] + Command1[3] / 2))
check "question label shown" "$red" "$(pixel_becomes "$label1_x" "$label1_y" "$red")"
check "equation label shown" "$yellow" "$(pixel "$label2_x" "$label2_y")"
check "ask button hidden" "$green" "$(pixel "$button_x" "$button_y")"
check "grid: origin on the axes" "0,0,0" "$(pixel "${lattice_x[0]}" "${lattice_y[0]}")"
check "grid: between the lines" "$pale" "$(pixel $((lattice_x[0] + 6)) $((lattice_y[0] + 6)))"

# --- Solving: press every point of the column x = 0 once. Only the
# intercept's point is on the line: its mark shows which one it is.
press_column() {
    local moves=() y
    for y in $(seq -10 10); do
        moves+=(mousemove --window "$window" "${lattice_x[0]}" "${lattice_y[$y]}" click --delay 0 1)
    done
    xdotool "${moves[@]}"
}
mark_y= # the y of the point of the column x = 0 that has a mark
find_mark() {
    local y
    shot || return 1
    for y in $(seq -10 10); do
        if [ "$(pixel "${lattice_x[0]}" "${lattice_y[$y]}")" == "$red" ]; then
            mark_y=$y
            return 0
        fi
    done
    return 1
}
press_mark_twice() { # the second and third hits; any button counts
    click "${lattice_x[0]}" "${lattice_y[$mark_y]}" 3
    click "${lattice_x[0]}" "${lattice_y[$mark_y]}" 2
}
solve() { press_column && wait_for 10 find_mark && press_mark_twice; }
ask_button_back() { pixel_is_not "$button_x" "$button_y" "$green"; }

press_column
# Without an accepted press there is nothing further to check.
wait_for 10 find_mark || give_up "a mark on the column x = 0 within 10 s"
pass # a mark on the column x = 0

# --- Keys while a question is open (one hit so far): Space, Return and the
# keypad's Enter must not pose another question. The question label, the
# equation and the grid with its mark stay as they are.
crop() { # crop CONTROL SHOT FILE: the control's area of a screenshot, as PNG
    local -n rect=$1
    convert -size "${WIDTH}x${HEIGHT}" -depth 8 "rgb:$2" \
        -crop "${rect[2]}x${rect[3]}+${rect[0]}+${rect[1]}" +repage "$3"
}
changed_pixels() { # changed_pixels CONTROL BEFORE AFTER: how many differ in its area
    crop "$1" "$2" "$work/a.png"
    crop "$1" "$3" "$work/b.png"
    compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
}
# The rows from the question label down to the bottom of the grid, as bytes
# of a screenshot: they hold 第n問, the equation and the grid.
band_start=$((Label1[1] * WIDTH * 3))
band_length=$(((Picture1[1] + Picture1[3] - Label1[1]) * WIDTH * 3))
unchanged_for() { # unchanged_for SECONDS: the band is the same on every screenshot
    local limit=$1 start=$EPOCHREALTIME
    while (($(elapsed_ms "$start") < limit * 1000)); do
        shot || return 1
        cmp -s -i "$band_start" -n "$band_length" "$work/before.rgb" "$work/shot.rgb" || return 1
    done
}
steady() { # two screenshots in a row show the same band; keeps it as before.rgb
    shot "$work/before.rgb" && shot &&
        cmp -s -i "$band_start" -n "$band_length" "$work/before.rgb" "$work/shot.rgb"
}
wait_for 5 steady || give_up "the window still changing 5 s after the first mark"
moved_on=
for key in space Return KP_Enter; do
    xdotool key --window "$window" "$key"
    if unchanged_for 1; then
        pass # the key left 第n問, the equation and the grid unchanged
        continue
    fi
    for area in Label1:第n問 Label2:"the equation" Picture1:"the grid"; do
        check "$key while a question is open leaves ${area#*:} unchanged (pixels changed)" \
            0 "$(changed_pixels "${area%%:*}" "$work/before.rgb" "$work/shot.rgb")"
    done
    moved_on=yes # to another question: the next key is tried on that one
    wait_for 5 steady || give_up "the window still changing 5 s after $key"
done

# Solve the open question: the one asked above, or the one a key skipped to.
if [ -n "$moved_on" ]; then
    solve || give_up "a mark on the column x = 0 within 10 s, after the keys"
else
    press_mark_twice
fi
check_that "the ask button comes back within 10 s" wait_for 10 ask_button_back
# Every column has its mark where the line crosses the grid: the red line and
# discs leave many red pixels on the surface.
crop Picture1 "$work/shot.rgb" "$work/surface.png"
red_pixels=$(convert "$work/surface.png" \
    -fill black +opaque red -fill white -opaque red -format '%[fx:int(mean*w*h+0.5)]' info:)
check_that "the answer is drawn ($red_pixels red pixels, more than 100 wanted)" [ "$red_pixels" -gt 100 ]

# --- Nine more questions, asked with the keyboard: the button has the focus
# again whenever it comes back, and each of the three keys asks.
keys=(space Return KP_Enter)
solved=1 stopped=
for n in $(seq 2 10); do
    key=${keys[n % 3]}
    xdotool key --window "$window" "$key"
    wait_for 10 pixel_is "$button_x" "$button_y" "$green" || {
        stopped="question $n: $key did not hide the ask button within 10 s"
        break
    }
    check "question $n starts on an empty grid" "$pale" \
        "$(pixel $((lattice_x[1] + 6)) $((lattice_y[1] + 6)))"
    solve || {
        stopped="question $n: no mark on the column x = 0 within 10 s"
        break
    }
    wait_for 10 ask_button_back || {
        stopped="question $n: the ask button did not come back within 10 s"
        break
    }
    solved=$((solved + 1))
done
check "questions solved${stopped:+ ($stopped)}" 10 "$solved"

# --- Closing the window ends the program at once, cleanly.
"$close_window" "$window"
if timeout 20 tail --pid="$program_pid" -f /dev/null; then
    status=0
    wait "$program_pid" || status=$?
else
    status="still running 20 s after the close request"
fi
check "exit status after closing" 0 "$status"
check "nothing printed while running" "" "$(grep -v -e XDG_RUNTIME_DIR "$work/program.err" || true)"

finish
