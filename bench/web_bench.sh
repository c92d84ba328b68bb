#!/usr/bin/env bash
# The browser version's figures in headless Chromium, at device pixel ratios
# 1 and 2: bytes loaded, time to the first paint, input to finished canvas.
#   bench/web_bench.sh [extra web_bench.py options, e.g. --questions 1000]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh test
export LC_ALL=C.UTF-8
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
for ratio in 1 2; do
    /usr/bin/python3 bench/web_bench.py --site build/web/site --ratio "$ratio" "$@"
    echo
done
