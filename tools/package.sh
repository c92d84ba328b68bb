#!/usr/bin/env bash
# Builds the Debian package of ヌビラオ (release) with CPack and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh package
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBIRAO_TESTS=OFF >/dev/null
cmake --build build/release
(cd build/release && cpack -G DEB >/dev/null)
ls "$PWD"/build/release/nubirao_*.deb
