#!/usr/bin/env bash
# The page's Debian package on a school's server: in a fresh Debian root, apt
# installs Apache and then the package, Apache serves the page at
# /nubirao/; every file's headers and the learner's path in Chromium, online
# and offline, are checked there; removing the package takes the page off
# and leaves Apache running; purging it leaves nothing (root_web_server.sh).
#   web_server_install.sh bookworm|trixie SITE VERSION REFERENCE PYTHON
# SITE is the built browser version; REFERENCE the desktop's surface
# (surface_pixels), PYTHON the one with selenium, for served_page_test.py.
# Apache listens in a network of the test's own, which the browser here
# joins: nothing else on the machine reaches it, nor it anything.
source "$(dirname "$0")/../support/harness.sh"
release=$1 site=$2 version=$3 reference=$4 python=$5
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: a fresh root needs root (debootstrap, mount, chroot)"
    exit 77
fi
need debootstrap unshare nsenter ip dpkg-deb zip chroot

share=$work/share
mkdir -p "$share"
cmake -DSITE="$site" -DVERSION="$version" -DOUTPUT="$share" -DWORK="$work/package" \
    -P "$here/../../cmake/MakeWebRelease.cmake" >"$work/package.log" 2>&1 ||
    give_up "the package is not made: $(tail -n 1 "$work/package.log")"

# The network: a process holds it, with its loopback up.
unshare --net sleep infinity &
holder=$!
started $holder
own_network() { [ "$(readlink "/proc/$holder/ns/net")" != "$(readlink /proc/self/ns/net)" ]; }
wait_for 5 own_network || give_up "no network of its own within 5 s"
nsenter --net="/proc/$holder/ns/net" ip link set lo up

"$here/../../tools/fresh-root.sh" --share "$share" "$release" \
    tests/packaging/root_web_server.sh "$holder" >"$work/root.log" 2>&1 &
root=$!
started $root
served_or_ended() { [ -e "$share/served" ] || gone "$root"; }
shown=0
show_root() { # what the root said since last shown
    tail -n "+$((shown + 1))" "$work/root.log" | sed 's/^/root: /'
    shown=$(wc -l <"$work/root.log")
}
# The first time a fresh root is made, debootstrap fetches it (minutes).
wait_for 1200 served_or_ended || give_up "the root did not serve the page within 1200 s"
show_root
[ -e "$share/served" ] || give_up "the root ended before it served the page"
pass

# The root's folder, through the process that waits there.
status=0
nsenter --net="/proc/$holder/ns/net" "$python" "$here/served_page_test.py" --site "$site" \
    --reference "$reference" --root "/proc/$(cat "$share/served")/root" || status=$?
check "the page served by Apache, its headers and the learner's path" 0 "$status"
touch "$share/checked"

root_ended() { gone "$root"; }
wait_for 300 root_ended || give_up "the root did not end within 300 s of the page's checks"
status=0
wait "$root" || status=$?
show_root
check "the package removed and purged in the root" 0 "$status"
finish
