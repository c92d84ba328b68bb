#!/usr/bin/env bash
# Builds ヌビラオ (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBIRAO_TESTS=OFF >/dev/null
cmake --build build/release --target nubirao
exec build/release/window/nubirao
