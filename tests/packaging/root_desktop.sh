#!/usr/bin/env bash
# Inside a fresh Debian root (tools/fresh-root.sh --share DIR), as a school's
# IT would do it: installs the desktop package, /share/nubirao_*_amd64.deb,
# with apt; starts the program on an X server and waits for its window;
# removes and purges the package, and checks that nothing of it is left.
source "$(dirname "$0")/../support/harness.sh"
export DEBIAN_FRONTEND=noninteractive
deb=$(ls /share/nubirao_*_amd64.deb)

apt_get() { # apt_get STEP ARGUMENT...: a failure names the step and apt's last error
    local step=$1
    shift
    if ! apt-get -y -q "$@" >"$work/apt.log" 2>&1; then
        give_up "$step: apt-get $* failed: $(grep -E '^(E|dpkg): ' "$work/apt.log" | tail -n 1)"
    fi
}
if ! apt-get update -q >"$work/apt.log" 2>&1 || grep -q -e '^E: ' -e '^W: Failed' "$work/apt.log"; then
    give_up "apt-get update: $(grep -E "^(E|W): " "$work/apt.log" | head -n 1)"
fi
# The X server and xwininfo are the test's, not the package's.
apt_get "installing the test's X server" install --no-install-recommends xvfb x11-utils
apt_get "installing $(basename "$deb")" install "$deb"
check "the program is on the PATH" /usr/bin/nubirao "$(command -v nubirao)"
check "its menu entry is installed" yes \
    "$([ -e /usr/share/applications/org.nubirao.Nubirao.desktop ] && echo yes || echo no)"

start_xvfb
nubirao >"$work/nubirao.log" 2>&1 &
program=$!
started $program
window_shown() { xwininfo -root -tree | grep -q '"ヌビラオ"' || gone "$program"; }
wait_for 30 window_shown || true
check_that "its window ヌビラオ shows within 30 s ($(tail -n 1 "$work/nubirao.log"))" \
    bash -c 'xwininfo -root -tree | grep -q "\"ヌビラオ\""'
check_that "the program runs" alive "$program"
stop_process "$program"

apt_get "removing nubirao" remove nubirao
check "the program after removal" gone "$([ -e /usr/bin/nubirao ] && echo there || echo gone)"
# Without conffiles, nothing is left for apt to purge: dpkg says so, and purges
# what may be left.
dpkg --purge nubirao >"$work/dpkg.log" 2>&1 || give_up "dpkg --purge nubirao failed: $(tail -n 1 "$work/dpkg.log")"
check "dpkg knows nothing of it after purging" "" "$(dpkg-query -W -f='${db:Status-Abbrev}' nubirao 2>/dev/null)"
left=$(find /usr /etc -path '*nubirao*' -o -iname '*Nubirao*' 2>/dev/null | head -n 3)
check "nothing of it is left after purging" "" "$left"
finish
