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

# No speech server: what Orca would say is in its log.
start_orca '{"general": {"speechServerFactory": "", "enableSpeech": true, "enableBraille": false,
             "enableBrailleMonitor": false},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                          "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}'

status=0
timeout 120 /usr/bin/python3 "$here/a11y_check.py" --orca-log "$work/orca.log" || status=$?
[ "$status" -ne 124 ] || give_up "a11y_check.py did not end within 120 s"
if [ "$status" -ne 0 ] && [ -s "$work/program.err" ]; then
    echo "program's messages: $(head -c 400 "$work/program.err" | tr '\n' ' ')"
fi
exit "$status"
