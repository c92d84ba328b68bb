#!/usr/bin/env bash
# Builds ヌビラオ (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh run
cmake --preset release >/dev/null
cmake --build --preset release --target nubirao
exec build/release/window/nubirao
