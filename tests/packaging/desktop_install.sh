#!/usr/bin/env bash
# The desktop package on a school's computer: in a fresh Debian root, apt
# installs it, the program starts and shows its window, and removing and
# purging it leave nothing (root_desktop.sh).
#   desktop_install.sh bookworm|trixie BUILD_DIR
source "$(dirname "$0")/../support/harness.sh"
release=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: a fresh root needs root (debootstrap, mount, chroot)"
    exit 77
fi
need debootstrap cpack

share=$work/share
mkdir -p "$share"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    give_up "the package is not made: $(tail -n 1 "$work/cpack.log")"
cp "$work"/cpack/nubirao_*_amd64.deb "$share/"

status=0
"$here/../../tools/fresh-root.sh" --share "$share" "$release" tests/packaging/root_desktop.sh \
    2>&1 | sed 's/^/root: /' || status=$?
check "the package installed, started, removed and purged in the root" 0 "$status"
finish
