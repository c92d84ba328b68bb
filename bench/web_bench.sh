#!/usr/bin/env bash
# The browser version's figures in every engine the browser tests drive
# (tests/support/browser.py), at device pixel ratios 1 and 2: bytes loaded,
# the page ready against a bare copy of it, input to finished canvas.
#   bench/web_bench.sh [extra web_bench.py options, e.g. --visits 30 --questions 1000]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh test
export LC_ALL=C.UTF-8
cmake --workflow --preset web >/dev/null
for engine in $(/usr/bin/python3 bench/web_bench.py --list-engines); do
    for ratio in 1 2; do
        /usr/bin/python3 bench/web_bench.py --site build/web/site --engine "$engine" --ratio "$ratio" "$@" ||
            echo "== $engine, ratio $ratio: not measurable in this engine's automation: web_bench.py ended with status $?"
        echo
    done
done
