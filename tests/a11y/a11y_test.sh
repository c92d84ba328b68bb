#!/usr/bin/env bash
# The program as a screen reader meets it: on its own X server (Xvfb) and
# D-Bus session, with the AT-SPI bus and registry, the program with its
# accessibility on, the checks of a11y_check.py over AT-SPI, and Orca, whose
# speech is checked from its log. Orca failing to start fails the test; where
# it is not installed at all, the test exits 77, which CTest shows as skipped.
#   a11y_test.sh PATH/TO/nubirao
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/harness.sh
source "$here/../support/harness.sh"

need Xvfb xdotool dbus-daemon dbus-send script pgrep /usr/bin/python3 \
    /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || give_up "tools: python3-pyatspi is missing"
command -v orca >/dev/null || { echo "SKIP: Orca is not installed; its speech is not checked"; exit 77; }

private_home
start_xvfb 640x520
start_dbus
start_atspi

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
    "$program" 2>"$work/program.err" &
started $!

# Orca writes its debug log through a buffer; on a terminal it writes line by
# line, so it runs under script(1). No speech server: what it would say is in
# the log.
mkdir -p "$work/orca-prefs"
cat >"$work/orca-prefs/user-settings.conf" <<'JSON'
{"general": {"speechServerFactory": "", "enableSpeech": true, "enableBraille": false,
             "enableBrailleMonitor": false},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                          "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}
JSON
script -qfec "orca -u '$work/orca-prefs' --debug-file /dev/stdout" "$work/orca.log" \
    >/dev/null 2>&1 </dev/null &
orca_pid=$!
# script(1) starts Orca in a session of its own: Orca and its session are
# ended and waited for too, since Orca will not start while another one of
# the user's is running, and the next test would skip it.
# shellcheck disable=SC2317 # run at exit
stop_orca() {
    local leader pid screen_reader=()
    for leader in $(pgrep -P "$orca_pid"); do
        mapfile -t -O "${#screen_reader[@]}" screen_reader < <(pgrep -s "$leader")
    done
    for pid in "${screen_reader[@]}" "$orca_pid"; do stop_process "$pid"; done
}
at_exit stop_orca
# Its last word before it listens: "Startup complete" up to Orca 46,
# "Starting Atspi main event loop" later.
orca_started() { grep -q -E 'Startup complete|Starting Atspi main event loop' "$work/orca.log" 2>/dev/null; }
# shellcheck disable=SC2317 # called through wait_for
orca_settled() { orca_started || gone "$orca_pid"; } # an Orca that gave up is not waited for
wait_for 15 orca_settled || true
orca_started || give_up "Orca did not start within 15 s ($(grep -v -e '^ *$' -e '^Script ' "$work/orca.log" \
    2>/dev/null | tail -n 1 | cut -c1-120))"

status=0
timeout 120 /usr/bin/python3 "$here/a11y_check.py" --orca-log "$work/orca.log" || status=$?
[ "$status" -ne 124 ] || give_up "a11y_check.py did not end within 120 s"
if [ "$status" -ne 0 ] && [ -s "$work/program.err" ]; then
    echo "program's messages: $(head -c 400 "$work/program.err" | tr '\n' ' ')"
fi
exit "$status"
