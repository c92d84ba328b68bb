#!/usr/bin/env bash
# The program under a real window manager on its own X server: the window
# offers no resizing, maximizing or (where the window manager listens)
# minimizing, and keeps its size under every maximize, full-screen and
# resize request.
#   wm_test.sh xfwm4|openbox PATH/TO/nubirao PATH/TO/window_pixels
wm=$1
program=$(realpath "$2")
window_pixels=$(realpath "$3")
# shellcheck source=tests/support/harness.sh
source "$(dirname "$0")/../support/harness.sh"

# The window's size, as its layout gives it: form_width and form_height.
form_width='' form_height=''
layout=$(timeout 20 "$window_pixels") || give_up "window_pixels printed no layout"
eval "$(sed -n '/^form_/p' <<<"$layout")"

private_home
start_xvfb 1024x768

case "$wm" in
xfwm4)
    start_wm xfwm4
    # Its default shortcuts do not fire from synthetic key presses under
    # Xvfb; they run the same code as the requests above.
    shortcuts=()
    ;;
openbox)
    # Shortcuts a user could give it: maximize and full screen.
    cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="A-F10"><action name="ToggleMaximize"/></keybind>
    <keybind key="A-F11"><action name="ToggleFullscreen"/></keybind>
  </keyboard>
</openbox_config>
XML
    start_wm openbox "$work/rc.xml"
    shortcuts=(alt+F10 alt+F11)
    ;;
*) give_up "unknown window manager '$wm'" ;;
esac

"$program" 2>"$work/program.err" &
program_pid=$!
started "$program_pid"
window=$(timeout 10 xdotool search --sync --onlyvisible --name 'ヌビラオ' | head -n 1) ||
    give_up "the window did not open"
property() { xprop -id "$window" "$1" 2>/dev/null; }
managed() { property _NET_FRAME_EXTENTS | grep -q '='; }
wait_for 10 managed || give_up "$wm did not frame the window"

size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
check "window size" "${form_width}x$form_height" "$(size)"

# --- What the program tells the window manager.
check "Motif hints: move and close only, border, title and menu" \
    "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a, 0x0, 0x0" "$(property _MOTIF_WM_HINTS)"
normal_hints=$(property WM_NORMAL_HINTS)
for bound in minimum maximum; do
    check "WM_NORMAL_HINTS $bound size" 1 \
        "$(grep -c "program specified $bound size: $form_width by $form_height" <<<"$normal_hints" || true)"
done

# --- What the window manager offers. xfwm4 follows the Motif hints for
# minimizing; openbox offers it to every normal window whatever they ask.
offered=$(property _NET_WM_ALLOWED_ACTIONS)
refused=(_NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE)
[ "$wm" == xfwm4 ] && refused+=(_NET_WM_ACTION_MINIMIZE)
for action in "${refused[@]}"; do
    check "$wm does not offer $action" 0 "$(grep -c "$action\b" <<<"$offered" || true)"
done

# --- Requests. A window manager handles requests in order: once a harmless
# state asked for afterwards has come and gone, the request has been dealt
# with; the program may then take a moment to turn a state back.
state() { property _NET_WM_STATE; }
has_state() { state | grep -q "$1"; }
lacks_state() { ! has_state "$1"; }
settled() {
    wmctrl -i -r "$window" -b add,skip_pager
    wait_for 10 has_state _NET_WM_STATE_SKIP_PAGER || return 1
    wmctrl -i -r "$window" -b remove,skip_pager
    wait_for 10 lacks_state _NET_WM_STATE_SKIP_PAGER
}
fixed() { [ "$(size)" == "${form_width}x$form_height" ] && lacks_state '_MAXIMIZED\|_FULLSCREEN'; }
request() { # request NAME COMMAND...
    local name=$1
    shift
    "$@" >/dev/null 2>&1 || true
    if ! settled; then
        fail "$name: $wm did not answer"
    elif wait_for 10 fixed; then
        pass
    else
        fail "$name: the window is $(size), $(state)"
    fi
    # Each request starts from the normal state.
    wmctrl -i -r "$window" -b remove,fullscreen >/dev/null 2>&1 || true
    wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz >/dev/null 2>&1 || true
    settled || true
}
request "maximize request" wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
request "full-screen request" wmctrl -i -r "$window" -b add,fullscreen
request "resize by configure request" xdotool windowsize "$window" 500 600
request "resize by _NET_MOVERESIZE_WINDOW" wmctrl -i -r "$window" -e 0,-1,-1,500,600
for key in "${shortcuts[@]}"; do
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || fail "the window could not be activated"
    request "shortcut $key" xdotool key "$key"
done

if kill -0 "$program_pid" 2>/dev/null; then pass; else fail "the program ended: $(cat "$work/program.err")"; fi
finish
