#!/usr/bin/env bash
# The program on the desktops schools run, each compositor nested in Xvfb so
# that real pointer and key events reach it: GNOME's mutter (the program on
# Wayland under the title bar Qt draws, or on X11 through mutter's XWayland
# under mutter's), KDE's KWin (under KWin's title bar) and the tiling sway
# (under sway's). The program starts, prints nothing and maps; its content is
# whole and crisp, pixel for pixel as it draws itself on a plain X server:
# the banner, 出題, and after the ask the full grid; three presses on the
# line solve the question. Then each state change the compositor offers (its
# title bar, its keys, sway's commands), each on a question with a mark: the
# program still runs, within the protocol, with its content unchanged at the
# top left on its pale green; it is back at its own size where the compositor
# lets it; and the learner can go on and solve the question.
#   desktop_test.sh mutter|kwin|sway wayland|x11 PATH/TO/nubirao PATH/TO/window_pixels
compositor=$1
platform=$2
program=$(realpath "$3")
window_pixels=$(realpath "$4")
# shellcheck source=tests/support/harness.sh
source "$(dirname "$0")/../support/harness.sh"
# shellcheck source=tests/support/wayland_log.sh
source "$(dirname "$0")/../support/wayland_log.sh"

case "$compositor" in
mutter) need_or_skip mutter ;;
kwin) need_or_skip kwin_wayland ;;
sway) need_or_skip sway swaymsg ;;
*) give_up "unknown compositor '$compositor'" ;;
esac
need Xvfb xdotool xwininfo import convert compare od
[ "$platform" != x11 ] || need xprop wmctrl
[ "$platform" == wayland ] || [ "$compositor-$platform" == mutter-x11 ] ||
    give_up "the program runs on $platform under $compositor in no test"

# The window's size, and where its controls and lattice points are in it.
form_width='' form_height=''
# shellcheck disable=SC2034 # Label2 is not looked at
declare -a Label1 Command1 Label2 Picture1
declare -A lattice_x lattice_y
layout=$(timeout 20 "$window_pixels") || give_up "window_pixels printed no layout"
eval "$layout"

private_home
start_xvfb 1024x768
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
green=192,255,192
red=255,0,0

# --- Pictures. The latest screenshot of a window or of the screen, as raw
# RGB bytes: a pixel is read straight from the file.
shot_width=''
shot() { # shot [WINDOW]: the screen, or a window of the plain X server
    local size
    timeout 10 import -window "${1:-root}" -depth 8 "rgb:$work/shot.rgb" || return 1
    size=$(stat -c %s "$work/shot.rgb")
    shot_width=$screen_width
    [ -z "${1:-}" ] || shot_width=$((size / 3 / $(xwininfo -id "$1" | awk '/Height:/ { print $2 }')))
}
picture() { # picture CONVERT-ARGUMENTS...: the latest screenshot, converted
    convert -size "${shot_width}x$((($(stat -c %s "$work/shot.rgb") / 3) / shot_width))" -depth 8 \
        "rgb:$work/shot.rgb" "$@"
}
pixel() { # pixel X Y of the latest screenshot, as R,G,B
    local r g b
    read -r r g b < <(od -An -tu1 -j $((($2 * shot_width + $1) * 3)) -N 3 "$work/shot.rgb")
    echo "$r,$g,$b"
}
differing() { # differing A B: how many pixels of two pictures differ
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
same() { [ "$(differing "$1" "$2")" == 0 ]; } # same A B

# Where the window's content is on the latest screenshot: x0 and y0, the top
# left of its pale green client area, of area_width × area_height. The
# content is the form's own rectangle there. A black border makes sure that
# ImageMagick's bounding box is that of the green, even where the window
# reaches the screen's corners.
x0=0 y0=0 area_width=0 area_height=0
client() {
    local area
    area=$(picture -fill black +opaque "rgb($green)" -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
    [[ "$area" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && ((BASH_REMATCH[1] > 0)) || return 1
    area_width=${BASH_REMATCH[1]} area_height=${BASH_REMATCH[2]}
    x0=$((BASH_REMATCH[3] - 1)) y0=$((BASH_REMATCH[4] - 1))
}
content() { picture -crop "${form_width}x$form_height+$x0+$y0" +repage "$work/$1.png"; } # content NAME
at() { [ "$(pixel $((x0 + $1)) $((y0 + $2)))" == "$3" ]; } # at X Y COLOUR, in the client area

# --- The program as it draws itself on the plain X server, with the
# keyboard focus (which its button shows): its opening window, and its
# empty grid after 出題. What the compositors show must be the same.
reference() {
    local pid window
    "$program" 2>/dev/null &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^ヌビラオ$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] || give_up "on the plain X server: the window did not appear within 20 s"
    xdotool windowfocus --sync "$window"
    painted() { shot "$window" && picture "$work/$1.png" && shot "$window" && picture "$work/now.png" && same "$1" now; }
    wait_for 10 painted opening || give_up "on the plain X server: the window still changing after 10 s"
    xdotool mousemove --window "$window" $((Command1[0] + Command1[2] / 2)) $((Command1[1] + Command1[3] / 2)) click 1
    x0=0 y0=0
    asked_there() { shot "$window" && at $((Label1[0] + 4)) $((Label1[1] + 4)) "$red" && painted asked; }
    wait_for 10 asked_there || give_up "on the plain X server: 出題 posed no question"
    convert "$work/asked.png" -crop "${Picture1[2]}x${Picture1[3]}+${Picture1[0]}+${Picture1[1]}" +repage "$work/grid.png"
    stop_process "$pid"
}
reference

# --- The compositor, and the program under it.
# Between actions the pointer rests here, away from the content. The
# compositors draw it on their output: where the window covers this corner,
# its square is left out of the comparisons.
rest_x=$((screen_width - 40)) rest_y=$((screen_height - 40))
rest() { xdotool mousemove "$rest_x" "$rest_y"; }
case "$compositor" in
mutter)
    # mutter binds no key to full screen by default; a user can, as here.
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
    printf '%s\n' '[org/gnome/desktop/wm/keybindings]' "toggle-fullscreen=['<Alt>F11']" \
        >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    if [ "$platform" == x11 ]; then
        start_mutter xwayland "$screen_width" "$screen_height"
        [ "$XWAYLAND_DISPLAY" != none ] || give_up "mutter started no XWayland"
    else
        start_mutter wayland "$screen_width" "$screen_height"
    fi
    ;;
kwin)
    # KWin binds no key to full screen by default; a user can, as here.
    mkdir -p "$XDG_CONFIG_HOME"
    printf '%s\n' '[kwin]' 'Window Fullscreen=Meta+F11,none,Make Window Fullscreen' \
        >"$XDG_CONFIG_HOME/kglobalshortcutsrc"
    start_kwin "$screen_width" "$screen_height"
    ;;
sway)
    # Its default configuration's bindings for full screen and floating.
    printf '%s\n' 'output * bg #000000 solid_color' 'bindsym Mod4+f fullscreen' \
        'bindsym Mod4+Shift+space floating toggle' >"$work/sway.in"
    start_sway "$work/sway.in" "$screen_width" "$screen_height"
    ;;
esac
# The compositor learns where the pointer is only from a move over it.
xdotool mousemove $((rest_x - 1)) $((rest_y - 1)) sleep 0.2
rest

log=$work/program.log
if [ "$platform" == wayland ]; then
    (cd "$work" && WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland exec env -u DISPLAY "$program") 2>"$log" &
else
    (cd "$work" && DISPLAY=$XWAYLAND_DISPLAY XAUTHORITY=$XWAYLAND_AUTHORITY QT_QPA_PLATFORM=xcb \
        exec env -u WAYLAND_DISPLAY "$program") 2>"$log" &
fi
program_pid=$!
started "$program_pid"
protocol_error() { grep -m 1 -i 'error' "$log" || echo "no error in its log"; }
# The program's first frame of its window, where the program makes it: on
# Wayland its window's first commit of a buffer, in the protocol's log; on
# X11 its window mapped.
framed() {
    local surface
    if [ "$platform" == wayland ]; then
        surface=$(toplevel_surface "$log") &&
            grep -q -E -- "-> wl_surface[@#]$surface\.attach\(wl_buffer" "$log"
    else
        DISPLAY=$XWAYLAND_DISPLAY XAUTHORITY=$XWAYLAND_AUTHORITY xdotool search --all --onlyvisible \
            --pid "$program_pid" --name '^ヌビラオ$' >/dev/null 2>&1
    fi
}
framed_or_ended() { framed || gone "$program_pid"; }
program_words() { last_words "$log" | grep . || echo "nothing in its log"; } # its last line

# The window's place: at its own size ("own"), at the size of the tile
# ("tiled") or larger than its own ("larger"), with its content as in the
# picture given and pale green beyond it (the pointer's square left out).
size_is() { # size_is own|tiled|larger
    case "$1" in
    own) [ "${area_width}x$area_height" == "${form_width}x$form_height" ] ;;
    tiled) [ "${area_width}x$area_height" == "$tile" ] ;;
    larger)
        [ "$area_width" -ge "$form_width" ] && [ "$area_height" -ge "$form_height" ] &&
            ! size_is own
        ;;
    esac
}
size_name() { # size_name own|tiled|larger: in words
    case "$1" in
    own) echo "its own size" ;;
    tiled) echo "the tile's size ($tile)" ;;
    larger) echo "a size larger than its own" ;;
    esac
}
beyond_content() { # how many pixels of the client area beyond the content are not pale green
    picture +antialias -fill "rgb($green)" \
        -draw "rectangle $((rest_x - 4)),$((rest_y - 4)) $((rest_x + 36)),$((rest_y + 36))" \
        -draw "rectangle $x0,$y0 $((x0 + form_width - 1)),$((y0 + form_height - 1))" \
        -crop "${area_width}x$area_height+$x0+$y0" +repage \
        -fill black +opaque "rgb($green)" -fill white -opaque "rgb($green)" \
        -format '%[fx:int((1-mean)*w*h+0.5)]' info:
}
placed() { # placed SIZE PICTURE
    shot && client && size_is "$1" && content now && same "$2" now && [ "$(beyond_content)" == 0 ]
}
where() { # what is on the screen instead, for a failure
    if ! shot || ! client; then
        echo "no window on the screen"
    else
        content now
        echo "the window is ${area_width}x$area_height at +$x0+$y0, $(differing "$1" now) pixels of its" \
            "content differ, $(beyond_content) beyond it are not pale green"
    fi
}

# --- It starts and maps, whole and crisp.
tile=''
initial=own
[ "$compositor" != sway ] || initial=larger # sway tiles every window
# Its first frame is awaited where the program makes it, and then on the
# screen: a failure tells which of the two did not come.
wait_for 60 framed_or_ended || true
if gone "$program_pid"; then
    give_up "the opening window: the program ended: $(protocol_error) ($(program_words))"
fi
framed || give_up "the opening window: the program drew no frame of it within 60 s ($(program_words))"
wait_for 20 placed "$initial" opening ||
    give_up "the opening window as on the plain X server, 20 s after the program drew it: $(where opening); $(protocol_error)"
tile=${area_width}x$area_height
pass
if [ "$platform" == wayland ]; then
    surface=$(toplevel_surface "$log")
    for bound in "min_size($form_width, $form_height)" "max_size(0, 0)"; do
        check "xdg_toplevel set_$bound" 1 \
            "$(grep -c "xdg_toplevel[@#][0-9]*\.set_$bound" "$log" || true)"
    done
else
    # mutter offers no maximizing, resizing or full screen for a window of a
    # fixed size. Another window may carry its title (mutter 48 draws frames
    # in a helper program's windows): the window is the program's own.
    window=$(DISPLAY=$XWAYLAND_DISPLAY XAUTHORITY=$XWAYLAND_AUTHORITY timeout 10 \
        xdotool search --all --onlyvisible --pid "$program_pid" --name '^ヌビラオ$' 2>/dev/null | head -n 1) || true
    offered=$(DISPLAY=$XWAYLAND_DISPLAY XAUTHORITY=$XWAYLAND_AUTHORITY xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>&1 || true)
    check_that "mutter manages the window ($offered)" grep -q _NET_WM_ACTION_CLOSE <<<"$offered"
    for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN; do
        check "mutter does not offer _NET_WM_ACTION_$action" 0 "$(grep -c "_NET_WM_ACTION_$action\b" <<<"$offered" || true)"
    done
fi

click() { xdotool mousemove $((x0 + $1)) $((y0 + $2)) click 1 && rest; } # click X Y, in the client area
in_button=($((Command1[0] + 3)) $((Command1[1] + 3))) # inside the ask button's frame
asked() { shot && client && at $((Label1[0] + 4)) $((Label1[1] + 4)) "$red" && at "${in_button[@]}" "$green"; }
grid_whole() {
    shot && client && picture -crop "${Picture1[2]}x${Picture1[3]}+$((x0 + Picture1[0]))+$((y0 + Picture1[1]))" \
        +repage "$work/grid_now.png" && same grid grid_now
}
mark_y=''
marked() {
    local y
    shot && client || return 1
    for y in $(seq -10 10); do
        if at "${lattice_x[0]}" "${lattice_y[$y]}" "$red"; then
            mark_y=$y
            return 0
        fi
    done
    return 1
}
steady() { shot && client && content question && shot && client && content now && same question now; }
problem=''
# A question with a mark: 出題, the full grid, then every point of the
# column x = 0, of which only the line's intercept is accepted. Leaves the
# content as question.png, or says in problem what failed.
ask_with_a_mark() {
    click $((Command1[0] + Command1[2] / 2)) $((Command1[1] + Command1[3] / 2))
    wait_for 10 asked || {
        problem="出題 posed no question"
        return 1
    }
    wait_for 10 grid_whole || {
        problem="the grid after 出題 is not as on the plain X server: $(differing grid grid_now) pixels differ"
        return 1
    }
    local moves=() y
    for y in $(seq -10 10); do
        moves+=(mousemove $((x0 + lattice_x[0])) $((y0 + lattice_y[$y])) click 1)
    done
    xdotool "${moves[@]}"
    rest
    wait_for 10 marked || {
        problem="no mark on the column x = 0"
        return 1
    }
    wait_for 10 steady || {
        problem="the window still changing after the mark"
        return 1
    }
}
# Two more presses of the mark solve the question: the ask button comes back.
solve() {
    xdotool mousemove $((x0 + lattice_x[0])) $((y0 + lattice_y[$mark_y])) click 1 click 1
    rest
    wait_for 10 ask_button_back
}
ask_button_back() { shot && client && ! at "${in_button[@]}" "$green"; }

# --- Three presses on the line solve a question.
ask_with_a_mark || give_up "the first question: $problem ($(protocol_error))"
pass
check_that "the first question: two more presses of the mark solve it" solve

# --- The state changes, each on a question of its own with a mark.
answered_since() { [ -n "$(answers "$log" "$surface" "$1")" ]; } # answered_since FROM_LINE
# The change in the log: a configure with a size answered; and where the
# program must ask for a state back, that request and a configure with a
# size answered after it.
changed() { # changed FROM_LINE SIZED REQUEST
    local line
    [ "$2" == yes ] || return 0
    answered_since "$1" || return 1
    [ -n "$3" ] || return 0
    line=$(grep -n -- "-> xdg_toplevel[@#][0-9]*\.$3(" "$log" | tail -n 1 | cut -d : -f 1)
    [ -n "$line" ] && ((line > $1)) && answered_since "$line"
}
settled() { placed "$@" && placed "$@"; } # settled SIZE PICTURE
# action NAME SIZED REQUEST END COMMAND...: SIZED yes if the compositor
# gives the window a size of its own choosing; REQUEST, if any, a request
# the program must make; END the window's size after it: own, tiled (the
# tile it had at the start) or larger.
action() {
    local name=$1 sized=$2 request=$3 end=$4 from answered
    shift 4
    ask_with_a_mark || give_up "before the $name: $problem ($(protocol_error))"
    from=$(wc -l <"$log")
    "$@"
    # The screen may still show the window as it was: the change is awaited
    # in the log first, and then on two screenshots in a row.
    [ "$platform" != wayland ] || wait_for 10 changed "$from" "$sized" "$request" || true
    if wait_for 10 settled "$end" question; then
        pass
    elif alive "$program_pid"; then
        fail "$name: not at $(size_name "$end") with its content at the top left as before: $(where question)"
    else
        give_up "$name: the program ended: $(protocol_error)"
    fi
    if [ "$platform" == wayland ]; then
        answered=$(answers "$log" "$surface" "$from")
        if grep -q ' ' <<<"$answered"; then
            fail "$name: $(grep -m 1 ' ' <<<"$answered")"
        elif [ "$sized" == yes ] && [ -z "$answered" ]; then
            fail "$name: no configure with a size answered"
        else
            pass
        fi
        if [ -n "$request" ]; then
            check "$name: the program asked for $request" 1 \
                "$(requests "$log" "$from" | grep -c -m 1 -x "$request" || true)"
        fi
    fi
    # The learner goes on with the question.
    if ! solve; then
        alive "$program_pid" || give_up "$name, then solving the question: the program ended: $(protocol_error)"
        fail "$name, then solving the question: the ask button did not come back"
    fi
    if alive "$program_pid" && ! grep -q -i 'error' "$log"; then
        pass
    else
        fail "$name, then solving the question: $(protocol_error)"
    fi
}
# The compositors' bindings act on the window with the keyboard focus: a
# click on the banner gives it, and does nothing else.
focused() { click 20 20 && "$@"; }
key() { focused xdotool key "$1"; } # key KEYS
double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 100 1 && rest; }
press() { xdotool mousemove "$1" "$2" click 1 && rest; } # press X Y, on the screen
# A minimize button hides the window; the compositor's window switcher
# brings it back.
hidden() { shot && ! client; }
minimize_and_restore() { # minimize_and_restore X Y KEYS: the button at X Y
    press "$1" "$2"
    wait_for 10 hidden || fail "$name: the window is still on the screen"
    xdotool key "$3"
}

case "$compositor-$platform" in
mutter-wayland)
    # Qt's title bar ("bradient"): 30 pixels above the client area, 3
    # pixels of border beside it; its buttons, 18 pixels square and 5
    # apart, end 8 pixels from the right edge: close, maximize, minimize
    # from the right.
    qt_button_x() { echo $((x0 + form_width + 3 - 17 - $1 * 23)); } # qt_button_x 1|2
    action "Qt's maximize button" yes unset_maximized own press "$(qt_button_x 1)" $((y0 - 15))
    action "Alt+F10, mutter's maximize" yes unset_maximized own key alt+F10
    action "Super+Up, mutter's maximize" yes unset_maximized own key super+Up
    action "Alt+F11, mutter's full screen" yes unset_fullscreen own key alt+F11
    action "Super+Left, mutter's tile on the left half" yes '' larger key super+Left
    action "Super+Down, mutter's restore from the tile" yes '' own key super+Down
    action "Qt's minimize button, then Super+Tab, mutter's switcher" no set_minimized own \
        minimize_and_restore "$(qt_button_x 2)" $((y0 - 15)) super+Tab
    ;;
mutter-x11)
    # mutter offers none of these to a window of a fixed size.
    x11() { DISPLAY=$XWAYLAND_DISPLAY XAUTHORITY=$XWAYLAND_AUTHORITY "$@"; }
    action "Alt+F10, mutter's maximize" no '' own key alt+F10
    action "Super+Up, mutter's maximize" no '' own key super+Up
    action "Super+Left, mutter's tile on the left half" no '' own key super+Left
    action "Alt+F11, mutter's full screen" no '' own key alt+F11
    action "maximize request" no '' own x11 wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
    action "full-screen request" no '' own x11 wmctrl -i -r "$window" -b add,fullscreen
    ;;
kwin-wayland)
    # KWin's title bar, above the client area: its buttons' marks, the dark
    # runs of its middle rows from the right end: close, maximize, minimize.
    bar_top='' marks=()
    title_bar() {
        local colour y=$((y0 - 1))
        shot && client || return 1
        colour=$(pixel $((x0 + 2)) "$y")
        while ((y > 0)) && [ "$(pixel $((x0 + 2)) $((y - 1)))" == "$colour" ]; do y=$((y - 1)); done
        bar_top=$y
        ((y0 - bar_top >= 12)) || return 1
        mapfile -t marks < <(picture -crop "${area_width}x$((y0 - bar_top - 8))+$x0+$((bar_top + 4))" +repage \
            -colorspace gray -threshold 50% -negate -scale "${area_width}x1!" -depth 8 gray:- |
            od -An -v -tu1 -w1 | awk -v left="$x0" '
                $1 > 0 && !run { run = 1; start = NR - 1 }
                $1 == 0 && run { run = 0; print left + int((start + NR - 2) / 2) }' | tac)
        ((${#marks[@]} >= 3))
    }
    wait_for 5 title_bar || give_up "KWin's title bar: no buttons drawn above the window"
    bar_y=$(((bar_top + y0) / 2))
    action "KWin's maximize button" yes unset_maximized own press "${marks[1]}" "$bar_y"
    action "double-click on KWin's title bar" yes unset_maximized own double_click $((x0 + area_width / 4)) "$bar_y"
    action "Meta+PgUp, KWin's maximize" yes unset_maximized own key super+Prior
    action "Meta+Left, KWin's tile on the left half" yes '' larger key super+Left
    action "Meta+PgUp from the tile" yes unset_maximized own key super+Prior
    action "Meta+F11, KWin's full screen" yes unset_fullscreen own key super+F11
    action "KWin's minimize button, then Alt+Tab, KWin's switcher" no '' own \
        minimize_and_restore "${marks[2]}" "$bar_y" alt+Tab
    ;;
sway-wayland)
    # sway tiles every window, under its own title bar; floating, the
    # window has its own size.
    sway_command() { swaymsg "$@" >/dev/null; }
    action "swaymsg fullscreen" yes unset_fullscreen tiled sway_command fullscreen
    action "Super+F, sway's full screen" yes unset_fullscreen tiled key super+f
    action "swaymsg floating toggle" yes '' own sway_command floating toggle
    action "Super+F, full screen from floating" yes unset_fullscreen own key super+f
    action "Super+Shift+Space, sway's tiling again" yes '' tiled key super+shift+space
    ;;
esac

# --- Nothing printed: what the program wrote itself, the protocol's log aside.
check "what the program printed" "" "$(printed "$log" | head -n 3)"
if alive "$program_pid"; then pass; else fail "the program ended: $(protocol_error)"; fi
finish
