#!/usr/bin/env bash
# Makes the release of ヌビラオ in build/release/dist/:
#   nubirao_VERSION_amd64.deb      the desktop program, for Debian 12
#   nubirao-web_VERSION_all.deb    the page for a school's Debian server (Apache)
#   nubirao-web-VERSION.zip        the page as a folder to copy to any web space
#   SHA256SUMS                     their hashes (sha256sum -c SHA256SUMS)
# The same commit gives the same bytes, wherever and whenever it is built
# (tests/packaging/reproducible.sh checks it): every time stamp is the last
# commit's (SOURCE_DATE_EPOCH, unless already set), and the packages fix
# their files' order, owners and modes. The version is the one in
# CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh release

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) || {
        echo "release: not a git checkout: set SOURCE_DATE_EPOCH to the sources' date" >&2
        exit 2
    }
fi
# Qt's resource compiler takes it too for the pictures' times, which it
# writes into the program (without it, the checkout's).
export SOURCE_DATE_EPOCH
# The same tools' messages and sort order, wherever it runs.
export LC_ALL=C.UTF-8 TZ=UTC
umask 022

echo "== the desktop package"
cmake --preset release >/dev/null
# Built anew: what tools/run.sh built in the same folder has the checkout's
# times in it.
cmake --build --preset release --clean-first
rm -f build/release/nubirao_*.deb
(cd build/release && cpack -G DEB >/dev/null)

echo "== the browser version"
cmake --workflow --preset web >/dev/null
cmake --build --preset web --target web_release

dist=build/release/dist
rm -rf "$dist"
mkdir -p "$dist"
cp build/release/nubirao_*_amd64.deb build/web/release/nubirao-web_*_all.deb \
    build/web/release/nubirao-web-*.zip "$dist/"
(cd "$dist" && sha256sum -- * >SHA256SUMS)
echo "== $PWD/$dist"
cat "$dist/SHA256SUMS"
