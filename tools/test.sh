#!/usr/bin/env bash
# Builds ヌビラオ with its tests and runs them all; fails if any test fails.
#  1. the ordinary build: unit, widget and end-to-end tests, clang-format,
#     clang-tidy, the installed files and the Debian package;
#  2. everything again under AddressSanitizer, LeakSanitizer and
#     UndefinedBehaviorSanitizer, where any report fails the run;
#  3. the drill's fuzz target under libFuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh test

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUBIRAO_BENCH=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j2

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUBIRAO_SANITIZE=ON \
    -DNUBIRAO_LINT=OFF -DNUBIRAO_PACKAGE_TESTS=OFF >/dev/null
cmake --build build/sanitize
ctest --test-dir build/sanitize --output-on-failure -j2

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNUBIRAO_FUZZ=ON >/dev/null
cmake --build build/fuzz
ctest --test-dir build/fuzz --output-on-failure --verbose | grep -E '(stat::|DONE|Done |tests passed|Failed|Passed)'
