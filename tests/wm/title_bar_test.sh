#!/usr/bin/env bash
# The program on Wayland, under weston nested in Xvfb by weston's X11 backend,
# so that real pointer and key events reach it. Each button of the title bar
# Qt draws, a double-click on that title bar, and weston's own maximize and
# full-screen bindings, each on a question with a mark on the grid. After
# each, the program still runs, within the protocol; every maximized or
# full-screen configure was answered at the configured size; the window is
# back at its fixed size with the question, the equation and the grid unchanged;
# and the learner can go on and solve the question. The close button then
# ends the program with status 0.
#   title_bar_test.sh PATH/TO/nubirao PATH/TO/window_pixels
program=$(realpath "$1")
window_pixels=$(realpath "$2")
# shellcheck source=tests/support/harness.sh
source "$(dirname "$0")/../support/harness.sh"
# shellcheck source=tests/support/wayland_log.sh
source "$(dirname "$0")/../support/wayland_log.sh"

# The window's size, and where its controls and lattice points are in it.
form_width='' form_height=''
# shellcheck disable=SC2034 # Label2 is not looked at
declare -a Label1 Command1 Label2 Picture1
declare -A lattice_x lattice_y
layout=$(timeout 20 "$window_pixels") || give_up "window_pixels printed no layout"
eval "$layout"

private_home
start_xvfb 1024x768
# weston's window on the X server is its one output; its desktop shell binds
# maximize and full screen to Super+Shift+M and Super+Shift+F.
start_weston x11 800 600

log=$work/wayland.log
(cd "$work" && WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland exec env -u DISPLAY "$program") 2>"$log" &
program_pid=$!
started "$program_pid"
protocol_error() { grep -m 1 -i 'error' "$log" || echo "no error in its log"; }

# --- The screen, from the X server's root window, as raw RGB bytes: a pixel
# is read straight from the file.
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
shot() { timeout 10 import -window root -depth 8 "rgb:$work/shot.rgb"; }
screen() { convert -size "${screen_width}x$screen_height" -depth 8 "rgb:$work/shot.rgb" "$@"; }
# The pale green client area: "WIDTHxHEIGHT+LEFT+TOP".
client_area() { screen -fill black +opaque 'rgb(192,255,192)' -trim -format '%wx%h%O' info: 2>/dev/null; }
x0='' y0=''
at_fixed_size() {
    shot || return 1
    local area
    area=$(client_area)
    [[ "$area" =~ ^${form_width}x$form_height\+([0-9]+)\+([0-9]+)$ ]] || return 1
    x0=${BASH_REMATCH[1]} y0=${BASH_REMATCH[2]}
}
wait_for 20 at_fixed_size || give_up "no $form_width × $form_height window on the screen: $(client_area), $(protocol_error)"
pixel() { # pixel X Y of the latest screenshot, as R,G,B
    local r g b
    read -r r g b < <(od -An -tu1 -j $((($2 * screen_width + $1) * 3)) -N 3 "$work/shot.rgb")
    echo "$r,$g,$b"
}
# weston draws the pointer into its output: it rests on the banner, away
# from what the screenshots compare.
click() { xdotool mousemove "$1" "$2" click 1 mousemove $((x0 + 20)) $((y0 + 20)); }
# weston's X11 window may know nothing of a pointer that was over it when it
# opened, and then takes a first click at its corner, where its panel opens
# a terminal: the pointer enters it from outside first.
xdotool mousemove $((screen_width - 1)) $((screen_height - 1)) sleep 0.2 mousemove $((x0 + 20)) $((y0 + 20)) sleep 0.3

# --- Qt's title bar ("bradient"): 30 pixels above the client area, 3 pixels
# of border beside it; its buttons, 18 pixels square and 5 apart, end 8
# pixels from the right edge: close, maximize, minimize from the right.
bar_y=$((y0 - 15))
button_x() { echo $((x0 + form_width + 3 - 8 - 9 - $1 * 23)); } # button_x 0|1|2
close_x=$(button_x 0) maximize_x=$(button_x 1) minimize_x=$(button_x 2)
dark_pixels() { # dark_pixels X: in the 18 × 18 square centred at (X, bar_y)
    screen -crop "18x18+$(($1 - 9))+$((bar_y - 9))" -colorspace gray \
        -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}
for button in close maximize minimize; do
    x_name=${button}_x
    drawn=$(dark_pixels "${!x_name}")
    if [ "$drawn" -gt 0 ]; then pass; else fail "no $button button drawn at ${!x_name},$bar_y"; fi
done

# --- A question with a mark: 出題, then every point of the column x = 0,
# of which only the line's intercept is accepted.
red=255,0,0
green=192,255,192
at() { [ "$(pixel $((x0 + $1)) $((y0 + $2)))" == "$3" ]; } # at X Y COLOUR, in the client area
in_button=($((Command1[0] + 3)) $((Command1[1] + 3))) # inside the ask button's frame
asked() { shot && at $((Label1[0] + 4)) $((Label1[1] + 4)) "$red" && at "${in_button[@]}" "$green"; }
mark_y=''
marked() {
    local y
    shot || return 1
    for y in $(seq -10 10); do
        if at "${lattice_x[0]}" "${lattice_y[$y]}" "$red"; then
            mark_y=$y
            return 0
        fi
    done
    return 1
}
# The question, the equation and the grid with its mark: the band of the
# client area from the question label down to the bottom of the grid.
band_top=${Label1[1]}
band_height=$((Picture1[1] + Picture1[3] - Label1[1]))
band() { # band NAME: the band of the latest screenshot
    screen -crop "${form_width}x$band_height+$x0+$((y0 + band_top))" +repage "$work/$1.png"
}
same_band() { [ "$(compare -metric AE "$work/$1.png" "$work/now.png" null: 2>&1)" == 0 ]; }
steady() { at_fixed_size && band question && at_fixed_size && band now && same_band question; }
problem=''
ask_with_a_mark() { # leaves the band as question.png, or says in problem what failed
    click $((x0 + Command1[0] + Command1[2] / 2)) $((y0 + Command1[1] + Command1[3] / 2))
    wait_for 10 asked || {
        problem="出題 posed no question"
        return 1
    }
    local moves=() y
    for y in $(seq -10 10); do
        moves+=(mousemove $((x0 + lattice_x[0])) $((y0 + lattice_y[$y])) click 1)
    done
    xdotool "${moves[@]}" mousemove $((x0 + 20)) $((y0 + 20))
    wait_for 10 marked || {
        problem="no mark on the column x = 0"
        return 1
    }
    wait_for 10 steady || {
        problem="the window still changing after the mark"
        return 1
    }
}
# The learner goes on: two more presses of the mark solve the question, and
# the ask button comes back. Drawing it is the window's next commit.
solve() {
    xdotool mousemove $((x0 + lattice_x[0])) $((y0 + lattice_y[$mark_y])) click 1 click 1 \
        mousemove $((x0 + 20)) $((y0 + 20))
    wait_for 10 ask_button_back
}
ask_button_back() { at_fixed_size && ! at "${in_button[@]}" "$green"; }
as_before() { at_fixed_size && band now && same_band question; }
# The window's surface, whose commits answer the configures.
surface=$(toplevel_surface "$log")

# --- The actions, each on a question of its own with a mark.
# action NAME SIZED REQUEST UNREQUESTED COMMAND...: SIZED yes if it maximizes
# or fills the screen; REQUEST, if any, a request the program must make;
# UNREQUESTED, requests it must not make, up to the question solved after it.
action() {
    local name=$1 sized=$2 request=$3 unrequested=$4 from answered made
    shift 4
    ask_with_a_mark || give_up "before the $name: $problem ($(protocol_error))"
    from=$(wc -l <"$log")
    "$@"
    if wait_for 10 as_before; then
        pass
    elif alive "$program_pid"; then
        fail "$name: the window is $(client_area), or the question, equation or grid changed"
    else
        give_up "$name: the program ended: $(protocol_error)"
    fi
    answered=$(answers "$log" "$surface" "$from")
    if grep -q ' ' <<<"$answered"; then
        fail "$name: $(grep -m 1 ' ' <<<"$answered")"
    elif [ "$sized" == yes ] && [ -z "$answered" ]; then
        fail "$name: no maximized or full-screen configure answered"
    else
        pass
    fi
    if [ -n "$request" ]; then
        # A request made at the press itself, as a move is, is in the log by now.
        check "$name: the program asked for $request" 1 "$(requests "$log" "$from" | grep -c -m 1 -x "$request" || true)"
    fi
    # The learner goes on with the question.
    if ! solve; then
        alive "$program_pid" || give_up "$name, then solving the question: the program ended: $(protocol_error)"
        fail "$name, then solving the question: the ask button did not come back"
    fi
    # Solved, the program has handled every event the action sent before.
    made=$(requests "$log" "$from" | sort -u | paste -s -d ' ')
    for request in $unrequested; do
        check_that "$name: the program did not ask for $request (it asked for: ${made:-nothing})" \
            [ -z "$(grep -x -- "$request" <<<"${made// /$'\n'}")" ]
    done
    if alive "$program_pid" && ! grep -q -i 'error' "$log"; then
        pass
    else
        fail "$name, then solving the question: $(protocol_error)"
    fi
}
# weston's bindings act on the window with the keyboard focus: a click on
# the banner gives it, and does nothing else.
focused() { click $((x0 + 20)) $((y0 + 20)) && "$@"; }
double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 100 1 mousemove $((x0 + 20)) $((y0 + 20)); }
hidden() { shot && [[ ! "$(client_area)" =~ ^${form_width}x$form_height ]]; }
minimize_and_restore() { # weston's window switcher, Super+Tab, brings it back
    click "$minimize_x" "$bar_y"
    wait_for 10 hidden || fail "minimize button: the window is still on the screen"
    xdotool keydown super key Tab keyup super
}

action "maximize button" yes unset_maximized '' click "$maximize_x" "$bar_y"
# Qt's title bar starts a move at a press on it, and a double-click asks for
# no state: the window is neither maximized nor filling the screen.
action "double-click on the title bar" no move "set_maximized set_fullscreen set_minimized" \
    double_click $((x0 + 195)) "$bar_y"
action "Super+Shift+M, weston's maximize" yes unset_maximized '' focused xdotool key super+shift+m
action "Super+Shift+F, weston's full screen" yes unset_fullscreen '' focused xdotool key super+shift+f
action "minimize button, then Super+Tab" no set_minimized '' minimize_and_restore

# --- The close button ends the program, cleanly.
click "$close_x" "$bar_y"
if timeout 10 tail --pid="$program_pid" -f /dev/null; then
    status=0
    wait "$program_pid" || status=$?
    check "exit status after the close button" 0 "$status"
else
    fail "the program still runs 10 s after the close button: $(protocol_error)"
fi
finish
