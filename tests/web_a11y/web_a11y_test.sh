#!/usr/bin/env bash
# The browser version as a screen reader meets it: on its own X server (Xvfb)
# and D-Bus session, with the AT-SPI bus and registry and Orca, a real
# browser (Firefox ESR or Chromium, with its accessibility on) opens the
# built page, served on 127.0.0.1, and web_a11y_check.py drives it with real
# input and checks what Orca said, from its debug log.
#   web_a11y_test.sh firefox|chromium PATH/TO/build/web/site
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
a11y=$(cd "$here/../a11y" && pwd)

# --- Inside the D-Bus session (the script calls itself there).
if [ "${1:-}" == "--in-session" ]; then
    browser=$2
    site=$3
    work=$4
    pids=()
    orca_pid=
    cleanup() {
        local screen_reader=()
        # Orca runs under script(1) in a session of its own: it is ended and
        # waited for too, since Orca will not start while another one of the
        # user's is running.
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

    # Orca first, so that it follows the browser from its first window. No
    # speech server and no echo of typed keys: what it would say is in the
    # log, which it writes line by line on a terminal, hence script(1).
    mkdir -p "$work/orca-prefs"
    cat >"$work/orca-prefs/user-settings.conf" <<'CONF'
{"general": {"speechServerFactory": "", "enableSpeech": true, "enableBraille": false,
             "enableBrailleMonitor": false, "enableKeyEcho": false,
             "enableEchoByCharacter": false, "enableEchoByWord": false},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                          "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}
CONF
    # Orca will not start while another of the user's runs; one that a test
    # before this one ended may take a few seconds to go.
    started='Startup complete|Starting Atspi main event loop'
    for attempt in 1 2 3 4; do
        script -qfec "orca -u '$work/orca-prefs' --debug-file /dev/stdout" "$work/orca.log" \
            >/dev/null 2>&1 </dev/null &
        orca_pid=$!
        pids+=("$orca_pid")
        for _ in $(seq 300); do
            grep -q -E "$started" "$work/orca.log" 2>/dev/null && break
            kill -0 "$orca_pid" 2>/dev/null || break
            sleep 0.1
        done
        grep -q -E "$started" "$work/orca.log" 2>/dev/null && break
        grep -q -e '--replace' "$work/orca.log" 2>/dev/null && [ "$attempt" -lt 4 ] || break
        sleep 5
    done
    grep -q -E "$started" "$work/orca.log" 2>/dev/null || {
        echo "FAIL: Orca: did not start within 30 s ($(grep -v -e '^ *$' -e '^Script ' \
            "$work/orca.log" 2>/dev/null | tail -n 1 | cut -c1-120))"
        exit 1
    }

    # The built folder on a free port, which the server tells on its first line.
    /usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 \
        >"$work/server.log" 2>&1 &
    pids+=($!)
    port=
    for _ in $(seq 100); do
        port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/server.log" 2>/dev/null | head -n 1)
        [ -n "$port" ] && break
        sleep 0.05
    done
    [ -n "$port" ] || { echo "FAIL: web server: no port within 5 s: $(head -c 200 "$work/server.log")"; exit 1; }

    # A fresh profile with the browser's own start-up pages off; the page is
    # opened later, as a learner would, once Orca follows the window.
    case "$browser" in
    firefox)
        mkdir -p "$work/profile"
        cat >"$work/profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.newtab.preload", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("accessibility.force_disabled", -1);
PREFS
        GNOME_ACCESSIBILITY=1 MOZ_ENABLE_WAYLAND=0 firefox-esr --no-remote --new-instance \
            --profile "$work/profile" about:blank >"$work/browser.log" 2>&1 &
        ;;
    chromium)
        # Chromium offers to translate a page in another language than its
        # own, in a dialog that Orca reads out.
        mkdir -p "$work/chromium/Default"
        echo '{"translate": {"enabled": false}}' >"$work/chromium/Default/Preferences"
        chromium --no-sandbox --no-first-run --no-default-browser-check --disable-gpu \
            --password-store=basic --disable-features=Translate --disable-background-networking \
            --force-renderer-accessibility --user-data-dir="$work/chromium" about:blank \
            >"$work/browser.log" 2>&1 &
        ;;
    esac
    pids+=($!)

    status=0
    timeout 240 /usr/bin/python3 "$here/web_a11y_check.py" --browser "$browser" \
        --url "http://127.0.0.1:$port/" --orca-log "$work/orca.log" || status=$?
    if [ "$status" -eq 124 ]; then
        echo "FAIL: time: the checks did not end within 240 s"
    fi
    if [ "$status" -ne 0 ]; then # for a look at what Orca made of it
        cp "$work/orca.log" "web_screen_reader_$browser.orca.log" 2>/dev/null &&
            echo "Orca's debug log: $PWD/web_screen_reader_$browser.orca.log"
    fi
    exit "$status"
fi

# --- Outside: the built page, the tools, a private X server and home.
browser=${1:-}
site=${2:-}
case "$browser" in
firefox) browser_program=firefox-esr ;;
chromium) browser_program=chromium ;;
*) echo "usage: $0 firefox|chromium SITE" >&2; exit 2 ;;
esac
[ -f "$site/index.html" ] && [ -f "$site/nubirao.wasm" ] || {
    echo "FAIL: site: no built page in $site (build it: cmake --workflow --preset web)"
    exit 1
}
for tool in Xvfb xdotool dbus-run-session script orca "$browser_program" /usr/bin/python3 \
    /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    command -v "$tool" >/dev/null || { echo "FAIL: tools: $tool is missing"; exit 1; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "FAIL: tools: python3-pyatspi is missing"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# 96 dots per inch: the page's pixel ratio is 1, as the clicks assume.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: X server: Xvfb did not start within 5 s"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export PYTHONPATH="$a11y${PYTHONPATH:+:$PYTHONPATH}"

status=0
timeout 280 dbus-run-session -- "$0" --in-session "$browser" "$site" "$work" \
    2>"$work/session.err" || status=$?
if [ "$status" -eq 124 ]; then
    echo "FAIL: time: the session did not end within 280 s"
fi
[ "$status" -eq 0 ] && echo "PASS: the page under a screen reader in $browser"
exit "$status"
