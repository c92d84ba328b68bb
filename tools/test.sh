#!/usr/bin/env bash
# Builds ヌビラオ with its tests and runs them all; fails if any test fails.
#  0. the browser version (a folder of static files), for the browser tests;
#  1. the ordinary build: unit, widget and end-to-end tests (Xvfb, window
#     managers, Wayland, a screen reader's bus, the browser), clang-format,
#     clang-tidy, the installed files and the Debian package;
#  2. everything again under AddressSanitizer, LeakSanitizer and
#     UndefinedBehaviorSanitizer, where any report fails the run;
#  3. the drill's fuzz target under libFuzzer for a bounded time.
# Each step is a CMake workflow preset (CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh test
# The tests choose their own locale; this one is for the tools run here.
export LC_ALL=C.UTF-8

for workflow in web test sanitize fuzz; do
    echo "== $workflow"
    cmake --workflow --preset "$workflow"
done
