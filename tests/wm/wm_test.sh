#!/usr/bin/env bash
# The program under a real window manager on its own X server: the window
# offers no resizing, maximizing or (where the window manager listens)
# minimizing, and stays 287 × 420 under every maximize, full-screen and
# resize request.
#   wm_test.sh xfwm4|openbox PATH/TO/nubirao
wm=$1
program=$(realpath "$2")
# xfwm4 keeps its settings behind a session bus.
if [ "$wm" == xfwm4 ] && [ -z "${NUBIRAO_WM_TEST_BUS:-}" ]; then
    NUBIRAO_WM_TEST_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
# shellcheck source=tests/wm/harness.sh
source "$(dirname "$0")/harness.sh"

# Nothing of the user's desktop settings reaches the window manager.
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_DIRS=/etc/xdg
start_xvfb

case "$wm" in
xfwm4)
    xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 &
    # Its default shortcuts do not fire from synthetic key presses under
    # Xvfb; they run the same code as the requests above.
    shortcuts=()
    ready=_NET_ACTIVE_WINDOW # the last thing it sets up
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
    openbox --config-file "$work/rc.xml" >"$work/wm.log" 2>&1 &
    shortcuts=(alt+F10 alt+F11)
    ready=_NET_SUPPORTING_WM_CHECK
    ;;
*) give_up "unknown window manager '$wm'" ;;
esac
pids+=($!)
root_has() { xprop -root "$1" 2>/dev/null | grep -q 'window id'; }
wait_for 20 root_has "$ready" || give_up "$wm did not start"

"$program" 2>"$work/program.err" &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 10 xdotool search --sync --onlyvisible --name 'ヌビラオ' | head -n 1) ||
    give_up "the window did not open"
property() { xprop -id "$window" "$1" 2>/dev/null; }
managed() { property _NET_FRAME_EXTENTS | grep -q '='; }
wait_for 10 managed || give_up "$wm did not frame the window"

size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
check "window size" 287x420 "$(size)"

# --- What the program tells the window manager.
check "Motif hints: move and close only, border, title and menu" \
    "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a, 0x0, 0x0" "$(property _MOTIF_WM_HINTS)"
normal_hints=$(property WM_NORMAL_HINTS)
for bound in minimum maximum; do
    check "WM_NORMAL_HINTS $bound size" 1 \
        "$(grep -c "program specified $bound size: 287 by 420" <<<"$normal_hints" || true)"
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
fixed() { [ "$(size)" == 287x420 ] && lacks_state '_MAXIMIZED\|_FULLSCREEN'; }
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
