#!/usr/bin/env bash
# Inside a fresh Debian root (tools/fresh-root.sh --share DIR), as a school's
# IT would do it: installs Apache, then the page's package, with apt; checks
# what the package does to Apache as it is installed, removed and purged.
# Between install and removal the host checks the page itself, in the same
# network (web_server_install.sh).
#   root_web_server.sh NETWORK_PID
# The package is /share/nubirao-web_*_all.deb. Apache runs in the network of
# the process NETWORK_PID, the host's and the root's alone: it listens on
# port 80 there, as on a server, without reaching the host's own. Once the
# page is served, this writes /share/served (its process id, for the host to
# find the root) and waits for the host's /share/checked.
source "$(dirname "$0")/../support/harness.sh"
network=/proc/${1:?usage: root_web_server.sh NETWORK_PID}/ns/net
in_network() { nsenter --net="$network" -- "$@"; }
export DEBIAN_FRONTEND=noninteractive
deb=$(ls /share/nubirao-web_*_all.deb)

# apt_get STEP ARGUMENT...: apt-get, its output kept; a failure names the step
# and apt's last error.
apt_get() {
    local step=$1
    shift
    if ! in_network apt-get -y -q "$@" >"$work/apt.log" 2>&1; then
        give_up "$step: apt-get $* failed: $(grep -E '^(E|dpkg): ' "$work/apt.log" | tail -n 1)"
    fi
}
# The status code of a GET of PATH from the server on port 80, or "none".
http_status() { # http_status PATH
    in_network bash -c 'exec 3<>/dev/tcp/127.0.0.1/80 &&
        printf "GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n" "$1" >&3 &&
        read -r _ status _ <&3 && echo "$status"' http_status "$1" 2>/dev/null || echo none
}
serving() { [ "$(http_status /)" == 200 ]; }
enabled() { a2query "$@" >/dev/null 2>&1; } # enabled -c CONF | -m MODULE

# Everything is fetched first, on the host's network; the root has none
# where it installs, so that Apache starts only in its own.
if ! apt-get update -q >"$work/apt.log" 2>&1 || grep -q -e '^E: ' -e '^W: Failed' "$work/apt.log"; then
    give_up "apt-get update: $(grep -E "^(E|W): " "$work/apt.log" | head -n 1)"
fi
if ! apt-get install -y -q --download-only apache2 "$deb" >"$work/apt.log" 2>&1; then
    give_up "fetching apache2: $(grep -E '^E: ' "$work/apt.log" | tail -n 1)"
fi
# A server starts its services as they are installed (the root's policy,
# and with no init system invoke-rc.d's own, would block them), with the
# lock folder its boot would have made.
printf '#!/bin/sh\nexit 0\n' >/usr/sbin/policy-rc.d
mkdir -p -m 1777 /run/lock

apt_get "installing apache2" install apache2
wait_for 30 serving || give_up "Apache does not serve / within 30 s of its install (status $(http_status /))"
pass

apt_get "installing $(basename "$deb")" install "$deb"
check_that "its configuration is enabled" enabled -c nubirao-web
check_that "mod_headers is enabled" enabled -m headers
check "/nubirao/ is served once installed" 200 "$(http_status /nubirao/)"

# The host's turn: headers, and the learner's path online and offline.
echo $$ >/share/served.new
mv /share/served.new /share/served
wait_for 900 test -e /share/checked || give_up "the host did not check the page within 900 s"
serving || give_up "Apache does not serve / after the host's checks (status $(http_status /))"

apt_get "removing nubirao-web" remove nubirao-web
check_that "its configuration is disabled on removal" bash -c '! a2query -c nubirao-web >/dev/null 2>&1'
check "/nubirao/ after removal" 404 "$(http_status /nubirao/)"
check "Apache still serves / after removal" 200 "$(http_status /)"
check "its files are gone after removal" "" "$(ls -A /usr/share/nubirao 2>/dev/null)"
check "its configuration is kept after removal" yes \
    "$([ -e /etc/apache2/conf-available/nubirao-web.conf ] && echo yes || echo no)"

apt_get "purging nubirao-web" purge nubirao-web
check "dpkg knows nothing of it after purging" "" "$(dpkg-query -W -f='${db:Status-Abbrev}' nubirao-web 2>/dev/null)"
for file in /etc/apache2/conf-available/nubirao-web.conf /etc/apache2/conf-enabled/nubirao-web.conf \
    /etc/nginx/snippets/nubirao-web.conf /var/lib/apache2/conf/disabled_by_maint/nubirao-web \
    /var/lib/apache2/conf/enabled_by_maint/nubirao-web /usr/share/doc/nubirao-web; do
    check "$file after purging" gone "$([ -e "$file" ] || [ -L "$file" ] && echo there || echo gone)"
done
status=0
in_network apache2ctl configtest >"$work/configtest.log" 2>&1 || status=$?
check "Apache's configuration after purging ($(tail -n 1 "$work/configtest.log"))" 0 "$status"
check "Apache still serves / after purging" 200 "$(http_status /)"
finish
