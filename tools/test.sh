#!/usr/bin/env bash
# Builds ヌビラオ with its tests and runs them all; fails if any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure
