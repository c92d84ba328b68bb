#!/usr/bin/env bash
# What the program says when its window cannot be opened: one plain line when
# there is no display, Qt's own words for any other cause; a failure status
# and no abort trace either way.
#   startup_test.sh PATH/TO/nubirao PATH/TO/libqxcb.so
program=$(realpath "$1")
xcb_plugin=$(realpath "$2")
# shellcheck source=tests/support/harness.sh
source "$(dirname "$0")/../support/harness.sh"

# A copy of the program whose Qt finds an X11 plugin that needs a library
# no system has.
mkdir -p "$work/bin" "$work/plugins/platforms"
cp "$program" "$work/bin/nubirao"
printf '[Paths]\nPlugins = %s\n' "$work/plugins" >"$work/bin/qt.conf"
python3 - "$xcb_plugin" "$work/plugins/platforms/libqxcb.so" <<'PY'
import sys
plugin = open(sys.argv[1], "rb").read()
needed = b"libQt6XcbQpa.so.6"
assert needed in plugin, "the plugin no longer needs " + needed.decode()
open(sys.argv[2], "wb").write(plugin.replace(needed, b"libQt6XcbQpX.so.6"))
PY
mkdir -m 700 "$work/run"

# Each case: its name, its environment, and what must be said (a pattern
# that also names Qt's message for the causes other than a missing display).
display_line='ディスプレイが必要です'
cases=(
    "no X11 display|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|$display_line"
    "no Wayland compositor|-u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=wayland|$display_line"
    "neither of two platforms has a display|-u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=wayland;xcb|$display_line"
    "unknown platform|QT_QPA_PLATFORM=nosuchplatform|Could not find the Qt platform plugin \"nosuchplatform\""
    "platform plugin with a missing library|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb|Could not load the Qt platform plugin \"xcb\""
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name environment said <<<"$entry"
    binary=$program
    [[ "$name" == *"missing library"* ]] && binary="$work/bin/nubirao"
    status=0
    # shellcheck disable=SC2086 # the environment is a list of words
    timeout 20 env $environment "$binary" >"$work/out" 2>"$work/err" </dev/null || status=$?
    check "$name: exit status" 1 "$status"
    check "$name: says why" 1 "$(grep -c -F -- "$said" "$work/err" || true)"
    check "$name: prints nothing on standard output" 0 "$(wc -c <"$work/out")"
    if [ "$said" == "$display_line" ]; then
        check "$name: one line only" 1 "$(wc -l <"$work/err")"
    else
        check "$name: does not blame the display" 0 "$(grep -c -- "$display_line" "$work/err" || true)"
        check "$name: says the window system did not start" 1 \
            "$(head -n 1 "$work/err" | grep -c 'could not be started' || true)"
    fi
done
finish
