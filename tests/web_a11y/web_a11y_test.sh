#!/usr/bin/env bash
# The browser version as a screen reader meets it: on its own X server (Xvfb)
# and D-Bus session, with the AT-SPI bus and registry and Orca, a real
# browser (Firefox ESR or Chromium, with its accessibility on) opens the
# built page, served on 127.0.0.1, and web_a11y_check.py drives it with real
# input and checks what Orca said, from its debug log.
#   web_a11y_test.sh firefox|chromium PATH/TO/build/web/site
browser=${1:-}
site=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/harness.sh
source "$here/../support/harness.sh"

case "$browser" in
firefox) browser_program=firefox-esr ;;
chromium) browser_program=chromium ;;
*) echo "usage: $0 firefox|chromium SITE" >&2; exit 2 ;;
esac
if [ ! -f "$site/index.html" ] || [ ! -f "$site/nubirao.js" ]; then
    give_up "site: no built page in $site (build it: cmake --workflow --preset web)"
fi
need Xvfb xdotool xwininfo dbus-daemon dbus-send script pgrep orca "$browser_program" /usr/bin/python3 \
    /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || give_up "tools: python3-pyatspi is missing"

private_home
# 96 dots per inch: the page's pixel ratio is 1, as the clicks assume.
start_xvfb 1024x768 -dpi 96
start_dbus
start_atspi

# Orca first, so that it follows the browser from its first window. No
# speech server and no echo of typed keys: what it would say is in its log.
# Orca reads a page through once it has loaded (Orca 48 unless told not to);
# a click meanwhile may cut the reading short, and Orca 48 then says nothing
# of the focus moving into the graph. Here the page is not read on loading,
# so what is heard is what the learner's actions make Orca say.
start_orca '{"general": {"speechServerFactory": "", "enableSpeech": true, "enableBraille": false,
             "sayAllOnLoad": false, "pageSummaryOnLoad": false,
             "enableBrailleMonitor": false, "enableKeyEcho": false,
             "enableEchoByCharacter": false, "enableEchoByWord": false},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                          "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}'

# The built folder on a free port, which the server tells on its first line.
/usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 \
    >"$work/server.log" 2>&1 &
started $!
port=
# shellcheck disable=SC2317 # called through wait_for
served() { port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/server.log" 2>/dev/null | head -n 1) && [ -n "$port" ]; }
wait_for 5 served || give_up "web server: no port within 5 s: $(head -c 200 "$work/server.log")"

# With no window manager, the window under the pointer keeps the keyboard:
# the pointer rests in the screen's corner, off the browser's window, which
# the check has lose the keyboard and get it back.
xdotool mousemove 1023 767
# A fresh profile with the browser's own start-up pages off.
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
        --profile "$work/profile" "http://127.0.0.1:$port/" >"$work/browser.log" 2>&1 &
    ;;
chromium)
    # Chromium offers to translate a page in another language than its
    # own, in a dialog that Orca reads out.
    mkdir -p "$work/chromium/Default"
    echo '{"translate": {"enabled": false}}' >"$work/chromium/Default/Preferences"
    chromium --no-sandbox --no-first-run --no-default-browser-check --disable-gpu \
        --password-store=basic --disable-features=Translate --disable-background-networking \
        --force-renderer-accessibility --user-data-dir="$work/chromium" "http://127.0.0.1:$port/" \
        >"$work/browser.log" 2>&1 &
    ;;
esac
started $!

status=0
PYTHONPATH="$here/../a11y${PYTHONPATH:+:$PYTHONPATH}" timeout --kill-after=5 240 /usr/bin/python3 \
    "$here/web_a11y_check.py" --browser "$browser" \
    --orca-log "$work/orca.log" || status=$?
[ "$status" -ne 124 ] || fail "time: the checks did not end within 240 s"
if [ "$status" -ne 0 ]; then # for a look at what Orca made of it
    cp "$work/orca.log" "web_screen_reader_$browser.orca.log" 2>/dev/null &&
        echo "Orca's debug log: $PWD/web_screen_reader_$browser.orca.log"
fi
exit "$status"
