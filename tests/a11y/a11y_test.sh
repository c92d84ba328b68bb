#!/usr/bin/env bash
# The program as a screen reader meets it: on its own X server (Xvfb) and
# D-Bus session, with the AT-SPI bus and registry, the program with its
# accessibility on, the checks of a11y_check.py over AT-SPI, and Orca, whose
# speech is checked from its log. Orca failing to start fails the test; where
# it is not installed at all, the test exits 77, which CTest shows as skipped.
#   a11y_test.sh PATH/TO/nubirao
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)

# --- Inside the D-Bus session (the script calls itself there).
if [ "${1:-}" == "--in-session" ]; then
    program=$2
    work=$3
    pids=()
    orca_pid=
    cleanup() {
        local screen_reader=()
        # Orca runs under script(1), not as a child of this shell: it is
        # ended and waited for too, since Orca will not start while another
        # one of the user's is running, and the next test would skip it.
        # script(1) starts it in a session of its own.
        if [ -n "$orca_pid" ]; then
            for leader in $(pgrep -P "$orca_pid"); do
                mapfile -t -O "${#screen_reader[@]}" screen_reader < <(pgrep -s "$leader")
            done
        fi
        for pid in "${pids[@]}" "${screen_reader[@]}"; do kill "$pid" 2>/dev/null || true; done
        wait 2>/dev/null || true
        for _ in $(seq 50); do
            if [ ${#screen_reader[@]} -eq 0 ] || ! kill -0 "${screen_reader[@]}" 2>/dev/null; then
                break
            fi
            sleep 0.1
        done
    }
    trap cleanup EXIT

    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
    pids+=($!)
    bus_up() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
    }
    for _ in $(seq 100); do bus_up && break; sleep 0.05; done
    bus_up || { echo "FAIL: AT-SPI bus: org.a11y.Bus not up within 5 s"; exit 1; }
    # The registry comes up on the accessibility bus when first asked for;
    # start it now and wait for it, so that the program joins this one and
    # not one started beside it.
    a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' ')
    /usr/libexec/at-spi2-registryd >"$work/registry.log" 2>&1 &
    pids+=($!)
    registry_up() {
        dbus-send --bus="$a11y_bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true
    }
    for _ in $(seq 100); do registry_up && break; sleep 0.05; done
    registry_up || { echo "FAIL: AT-SPI registry: not on the accessibility bus within 5 s"; exit 1; }

    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
        "$program" 2>"$work/program.err" &
    pids+=($!)

    # Orca is part of the test set-up: if it is there and does not start, that
    # is a failure; only where it is not installed at all is its part skipped,
    # which CTest shows as a skipped test.
    command -v orca >/dev/null || { echo "SKIP: Orca is not installed; its speech is not checked"; exit 77; }
    # Orca writes its debug log through a buffer; on a terminal it writes
    # line by line, so it runs under script(1). No speech server: what it
    # would say is in the log.
    mkdir -p "$work/orca-prefs"
    cat >"$work/orca-prefs/user-settings.conf" <<'EOF'
{"general": {"speechServerFactory": "", "enableSpeech": true, "enableBraille": false,
             "enableBrailleMonitor": false},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                          "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}
EOF
    script -qfec "orca -u '$work/orca-prefs' --debug-file /dev/stdout" "$work/orca.log" \
        >/dev/null 2>&1 </dev/null &
    orca_pid=$!
    pids+=("$orca_pid")
    # Its last word before it listens: "Startup complete" up to Orca 46,
    # "Starting Atspi main event loop" later.
    started='Startup complete|Starting Atspi main event loop'
    for _ in $(seq 150); do
        grep -q -E "$started" "$work/orca.log" 2>/dev/null && break
        kill -0 "$orca_pid" 2>/dev/null || break # it gave up
        sleep 0.1
    done
    if ! grep -q -E "$started" "$work/orca.log" 2>/dev/null; then
        echo "FAIL: Orca did not start within 15 s ($(grep -v -e '^ *$' -e '^Script ' "$work/orca.log" 2>/dev/null \
            | tail -n 1 | cut -c1-120))"
        exit 1
    fi
    orca_args=(--orca-log "$work/orca.log")

    status=0
    timeout 120 /usr/bin/python3 "$here/a11y_check.py" "${orca_args[@]}" || status=$?
    if [ "$status" -ne 0 ] && [ -s "$work/program.err" ]; then
        echo "program's messages: $(head -c 400 "$work/program.err" | tr '\n' ' ')"
    fi
    exit "$status"
fi

# --- Outside: a private X server and home, then the D-Bus session.
program=$1
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool dbus-run-session script /usr/bin/python3 \
    /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    command -v "$tool" >/dev/null || { echo "FAIL: tools: $tool is missing"; exit 1; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "FAIL: tools: python3-pyatspi is missing"; exit 1; }

Xvfb -displayfd 3 -screen 0 640x520x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: X server: Xvfb did not start within 5 s"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

status=0
timeout 180 dbus-run-session -- "$0" --in-session "$program" "$work" 2>"$work/session.err" || status=$?
if [ "$status" -eq 124 ]; then
    echo "FAIL: time: the session did not end within 180 s"
fi
[ "$status" -eq 0 ] && echo "PASS: screen reader checks"
exit "$status"
