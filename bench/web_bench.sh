#!/usr/bin/env bash
# The browser version's figures in every engine the browser tests drive
# (tests/support/browser.py), at device pixel ratios 1 and 2: bytes loaded,
# the page ready against a bare copy of it, input to finished canvas.
#   bench/web_bench.sh [--engine ENGINE] [--ratio RATIO] [other web_bench.py options,
#                      e.g. --visits 30 --questions 1000]
# --engine and --ratio choose the one engine or ratio to measure, once each;
# the other options go to every run of web_bench.py.
set -euo pipefail
cd "$(dirname "$0")/.."
engines=()
ratios=()
options=()
while [ $# -gt 0 ]; do
    case "$1" in
    --engine | --ratio)
        [ $# -ge 2 ] || { echo "$0: $1 needs a value" >&2; exit 2; }
        if [ "$1" = --engine ]; then engines+=("$2"); else ratios+=("$2"); fi
        shift 2
        ;;
    --engine=*) engines+=("${1#*=}"); shift ;;
    --ratio=*) ratios+=("${1#*=}"); shift ;;
    *) options+=("$1"); shift ;;
    esac
done
tools/setup-debian.sh test
export LC_ALL=C.UTF-8
cmake --workflow --preset web >/dev/null
[ ${#engines[@]} -gt 0 ] || read -r -a engines <<<"$(/usr/bin/python3 bench/web_bench.py --list-engines)"
[ ${#ratios[@]} -gt 0 ] || ratios=(1 2)
for engine in "${engines[@]}"; do
    for ratio in "${ratios[@]}"; do
        /usr/bin/python3 bench/web_bench.py --site build/web/site --engine "$engine" --ratio "$ratio" \
            ${options[@]+"${options[@]}"} ||
            echo "== $engine, ratio $ratio: not measurable in this engine's automation: web_bench.py ended with status $?"
        echo
    done
done
