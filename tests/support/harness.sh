# shellcheck shell=bash
# What every shell test that drives real programs shares (sourced): one line
# per failed check and a closing "N passed, N failed" line; bounded waits; the
# display, window manager, compositor and buses a test needs; and the end of
# everything it started, by process id, in reverse order.
set -euo pipefail
# The program's texts are Japanese: matching them needs a UTF-8 locale.
export LC_ALL=C.UTF-8
unset LANGUAGE

work=$(mktemp -d)

# --- Checks

passes=0
failures=0
pass() { passes=$((passes + 1)); }
fail() { # fail WHAT
    echo "FAIL: $1"
    failures=$((failures + 1))
}
check() { # check NAME EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then pass; else fail "$1: expected '$2', got '$3'"; fi
}
check_that() { # check_that NAME COMMAND...: passes if the command succeeds
    local name=$1
    shift
    if "$@"; then pass; else fail "$name"; fi
}
summary() { echo "$passes passed, $failures failed"; }
finish() { # the closing line; the status of the test
    summary
    [ "$failures" -eq 0 ]
}
# Ends the test at once: nothing after this can be judged.
give_up() { # give_up WHAT
    fail "$1"
    summary
    exit 1
}
# Any other command that fails stops the test: it says which one.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" failed with status $?"; summary' ERR

# --- Waiting

elapsed_ms() { # milliseconds since an $EPOCHREALTIME
    local now=$EPOCHREALTIME
    echo $(((${now/./} - ${1/./}) / 1000))
}
# Runs COMMAND... every 50 ms until it succeeds, for at most SECONDS.
wait_for() { # wait_for SECONDS COMMAND...
    local limit=$1 start=$EPOCHREALTIME
    shift
    until "$@"; do
        (($(elapsed_ms "$start") < limit * 1000)) || return 1
        sleep 0.05
    done
}
alive() { kill -0 "$1" 2>/dev/null; } # alive PID
gone() { ! alive "$1"; }              # gone PID

# --- What the test started, ended in reverse order at exit

stoppers=() # commands, run last first
at_exit() { stoppers+=("$*"); }
started() { at_exit stop_process "$1"; } # started PID
# Asks the process to end; kills it if it has not within 5 s.
stop_process() { # stop_process PID
    kill "$1" 2>/dev/null || return 0
    wait_for 5 gone "$1" || kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    local i
    [ "$BASHPID" == "$$" ] || return 0 # only the test's own shell, never a subshell of it
    trap - ERR
    for ((i = ${#stoppers[@]} - 1; i >= 0; i--)); do ${stoppers[i]} || true; done
    rm -rf "$work"
}
trap cleanup EXIT

need() { # need TOOL...: each must be installed, else the test fails
    local tool
    for tool in "$@"; do command -v "$tool" >/dev/null || give_up "tools: $tool is missing"; done
}
# need_or_skip TOOL...: a tool a developer may not have installed (a
# desktop of its own): without it the test is skipped, saying so, except
# under CI, where tools/setup-debian.sh test has installed it.
need_or_skip() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        case "${CI:-}" in
        "" | 0 | false) ;;
        *) give_up "tools: $tool is missing" ;;
        esac
        echo "SKIP: $tool is not installed"
        exit 77
    done
}

# --- Display servers and desktops

# An X server of its own on a free display number: start_xvfb [WxH] [OPTION...]
start_xvfb() {
    local size=${1:-1024x768}
    shift || true
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$work/display" 2>/dev/null &
    started $!
    wait_for 10 test -s "$work/display" || give_up "Xvfb did not start within 10 s"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# A home and runtime folder of its own: nothing of the user's settings reaches
# the programs the test starts.
private_home() {
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
    export XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
    export XDG_CONFIG_DIRS=/etc/xdg
    mkdir -p "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# A D-Bus session bus of its own.
start_dbus() {
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/dbus.address" \
        >/dev/null 2>&1 &
    started $!
    wait_for 10 test -s "$work/dbus.address" || give_up "D-Bus session bus did not start within 10 s"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/dbus.address")
    export DBUS_SESSION_BUS_ADDRESS
    unset AT_SPI_BUS_ADDRESS
}

root_has() { xprop -root "$1" 2>/dev/null | grep -q 'window id'; } # root_has PROPERTY

# A window manager on the display: start_wm xfwm4|openbox [OPENBOX_CONFIG]
start_wm() {
    local ready
    case "$1" in
    xfwm4) # it keeps its settings behind the session bus
        [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || start_dbus
        xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 &
        ready=_NET_ACTIVE_WINDOW # the last thing it sets up
        ;;
    openbox)
        openbox ${2:+--config-file "$2"} >"$work/wm.log" 2>&1 &
        ready=_NET_SUPPORTING_WM_CHECK
        ;;
    *) give_up "unknown window manager '$1'" ;;
    esac
    started $!
    wait_for 60 root_has "$ready" ||
        give_up "$1 did not start within 60 s (its last words: $(tail -n 1 "$work/wm.log"))"
}

# A weston compositor of its own, with its own runtime folder and socket:
# start_weston headless|x11 [WIDTH HEIGHT]. The x11 backend shows weston
# as a window on the current X display. --debug lets screenshot clients in.
start_weston() {
    local backend=$1 width=${2:-640} height=${3:-520}
    export XDG_RUNTIME_DIR="$work/weston-run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY=nubirao-test
    local options=(--backend="$backend-backend.so" --debug --no-config --socket="$WAYLAND_DISPLAY"
        --width="$width" --height="$height" --use-pixman)
    weston "${options[@]}" >"$work/weston.log" 2>&1 &
    started $!
    wait_for 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
        give_up "weston ($backend) did not start within 20 s: $(grep -m 1 -i 'fail\|error\|fatal' "$work/weston.log")"
    [ "$backend" == x11 ] || unset DISPLAY
}

# The desktops' compositors below each show their one output as a window on
# the current X display (as weston's x11 backend does), so that real pointer
# and key events reach them; each sets WAYLAND_DISPLAY to its socket.
last_words() { grep -v '^ *$' "$1" 2>/dev/null | tail -n 1 | cut -c1-160; } # last_words LOG

# GNOME's compositor: start_mutter wayland|xwayland [WIDTH HEIGHT]; with
# xwayland also its X server for X11 programs, in XWAYLAND_DISPLAY and
# XWAYLAND_AUTHORITY. Its key bindings are settings, read from a key file in
# the test's own home (GSETTINGS_BACKEND=keyfile) that the test may write
# first: $XDG_CONFIG_HOME/glib-2.0/settings/keyfile.
start_mutter() {
    local x11=$1 width=${2:-1024} height=${3:-768} options=()
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || start_dbus
    export GSETTINGS_BACKEND=keyfile
    if [ "$x11" == xwayland ]; then
        # XWayland wants the X sockets' folder open to all, as
        # systemd-tmpfiles makes it on a booted system; Xvfb may have made it.
        [ "$(stat -c %a /tmp/.X11-unix)" == 1777 ] || chmod 1777 /tmp/.X11-unix 2>/dev/null || true
    else
        options+=(--no-x11)
    fi
    # mutter runs as long as the command it starts once it is ready: that
    # command says where its X server is, and waits for the test to end.
    # shellcheck disable=SC2016 # expanded by that command
    MUTTER_DEBUG_DUMMY_MODE_SPECS=${width}x$height mutter --nested --wayland \
        --wayland-display=nubirao-test "${options[@]}" -- sh -c \
        'echo "${DISPLAY:-none} ${XAUTHORITY:-none}" >"$1.new" && mv "$1.new" "$1" && exec tail --pid="$2" -f /dev/null' \
        sh "$work/mutter.ready" $$ >"$work/mutter.log" 2>&1 &
    started $!
    wait_for 30 test -s "$work/mutter.ready" ||
        give_up "mutter did not start within 30 s (its last words: $(last_words "$work/mutter.log"))"
    export WAYLAND_DISPLAY=nubirao-test
    # shellcheck disable=SC2034 # for the test
    read -r XWAYLAND_DISPLAY XWAYLAND_AUTHORITY <"$work/mutter.ready"
}

# KDE's compositor, with its own title bars: start_kwin [WIDTH HEIGHT].
start_kwin() {
    local width=${1:-1024} height=${2:-768} kwin=kwin_wayland status=0
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || start_dbus
    # kwin_wayland carries a file capability (to raise its own limits) that
    # a container's bounding set may not allow: there it cannot be run at
    # all, and a copy of it without the capability is.
    timeout 10 kwin_wayland --version >/dev/null 2>&1 || status=$?
    if [ "$status" -eq 126 ]; then
        cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
        kwin=$work/kwin_wayland
    fi
    env -u WAYLAND_DISPLAY "$kwin" --x11-display "$DISPLAY" --socket nubirao-test \
        --width "$width" --height "$height" >"$work/kwin.log" 2>&1 &
    started $!
    wait_for 30 test -S "$XDG_RUNTIME_DIR/nubirao-test" ||
        give_up "KWin did not start within 30 s (its last words: $(last_words "$work/kwin.log"))"
    export WAYLAND_DISPLAY=nubirao-test
}

# The tiling compositor sway, with the configuration given, without
# XWayland: start_sway CONFIG [WIDTH HEIGHT [BACKEND]]. Sets SWAYSOCK for
# swaymsg. wlroots' BACKEND is x11 unless given (headless: no display at all).
# sway refuses to run as root: as root it runs as the user nobody, in a
# runtime folder of that user's (the test's own folders let it through).
start_sway() {
    local config=$1 width=${2:-1024} height=${3:-768} backend=${4:-x11} as=() run=$work/sway-run socket
    mkdir -m 700 "$run"
    cp "$config" "$work/sway.config"
    printf 'output * mode %sx%s\nxwayland disable\n' "$width" "$height" >>"$work/sway.config"
    chmod 644 "$work/sway.config"
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody: "$run"
        chmod 711 "$work"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    # Drawing without a GPU.
    XDG_RUNTIME_DIR=$run WLR_BACKENDS=$backend WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 \
        "${as[@]}" sway --config "$work/sway.config" >"$work/sway.log" 2>&1 &
    started $!
    wait_for 30 compgen -G "$run/sway-ipc.*.sock" >/dev/null ||
        give_up "sway did not start within 30 s (its last words: $(last_words "$work/sway.log"))"
    SWAYSOCK=$(compgen -G "$run/sway-ipc.*.sock")
    for socket in "$run"/wayland-*; do [ -S "$socket" ] && WAYLAND_DISPLAY=$socket; done
    export SWAYSOCK WAYLAND_DISPLAY
}

has_owner() { # has_owner BUS NAME: the name is taken on the bus
    dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:"$2" 2>/dev/null | grep -q true
}

registry_joined_or_ended() { # registry_joined_or_ended BUS PID
    has_owner "$1" org.a11y.atspi.Registry || ! alive "$2"
}

# The accessibility bus and its registry, on the session bus (start_dbus).
start_atspi() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi-bus.log" 2>&1 &
    started $!
    wait_for 5 has_owner "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus ||
        give_up "AT-SPI bus: org.a11y.Bus not up within 5 s"
    # The registry comes up on the accessibility bus when first asked for;
    # start it now and wait for it, so that the programs join this one and
    # not one started beside it.
    local bus
    bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' ')
    # On a loaded machine the registry has once failed to join within 5 s:
    # it is given longer, and started again should it end.
    local attempt registry outcome
    for attempt in 1 2 3; do
        /usr/libexec/at-spi2-registryd >>"$work/registry.log" 2>&1 &
        registry=$!
        started $registry
        wait_for 10 registry_joined_or_ended "$bus" $registry || true
        has_owner "$bus" org.a11y.atspi.Registry && return 0
        if alive $registry; then
            outcome="running but not on the bus after 10 s"
            break
        fi
        outcome="ended $attempt times$(tail -n 1 "$work/registry.log" | sed 's/^./, last saying: &/')"
    done
    give_up "AT-SPI registry: not on the accessibility bus ($outcome)"
}

# Orca, the screen reader, with the settings given (its user-settings.conf),
# saying what it would speak in its debug log, $work/orca.log. It writes that
# log line by line only on a terminal, hence script(1), which starts it in a
# session of its own; that session is ended at exit too. Orca runs once per
# user on the whole machine: it will not start while another of the user's
# runs, in any session or root (another test's, or one a test before this
# one ended that has not yet gone). That one's end is waited for; two tests
# that start theirs at once may each find the other's, and try again after
# a pause of their own length.
start_orca() { # start_orca SETTINGS
    local deadline=$((SECONDS + 150))
    mkdir -p "$work/orca-prefs"
    echo "$1" >"$work/orca-prefs/user-settings.conf"
    while :; do
        wait_for $((deadline - SECONDS)) no_other_orca ||
            give_up "Orca: another of this user's still running after 150 s ($(other_orcas | head -n 1))"
        script -qfec "orca -u '$work/orca-prefs' --debug-file /dev/stdout" "$work/orca.log" \
            >/dev/null 2>&1 </dev/null &
        orca_pid=$!
        at_exit stop_session "$orca_pid"
        wait_for 30 orca_settled || true
        orca_started && return 0
        # Only one that found another Orca in its way is tried again.
        if ! grep -q -e '--replace' "$work/orca.log" 2>/dev/null || ((SECONDS >= deadline)); then break; fi
        sleep "$((RANDOM % 3)).$((RANDOM % 10))"
    done
    give_up "Orca did not start within 30 s ($(grep -v -e '^ *$' -e '^Script ' "$work/orca.log" \
        2>/dev/null | tail -n 1 | cut -c1-120))"
}
# The user's Orca processes, with how long each has run and its command line.
other_orcas() { pgrep -u "$(id -u)" -x orca | xargs -r ps -o pid=,etime=,args= -p | cut -c1-120; }
no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
# Its last word before it listens: "Startup complete" up to Orca 46,
# "Starting Atspi main event loop" later.
orca_started() { grep -q -E 'Startup complete|Starting Atspi main event loop' "$work/orca.log" 2>/dev/null; }
orca_settled() { orca_started || gone "$orca_pid"; } # one that gave up is not waited for
# Ends a process that started a session of its own, and every process of it.
stop_session() { # stop_session PID
    local leader pid members=()
    for leader in $(pgrep -P "$1"); do
        mapfile -t -O "${#members[@]}" members < <(pgrep -s "$leader")
    done
    for pid in "${members[@]}" "$1"; do stop_process "$pid"; done
}
