#!/usr/bin/env bash
# Builds the Debian package of ヌビラオ (release) with CPack and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh package
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB >/dev/null)
ls "$PWD"/build/release/nubirao_*.deb
