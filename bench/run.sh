#!/usr/bin/env bash
# The in-process benchmarks, at device pixel ratios 1 and 2 (offscreen).
#   bench/run.sh [extra Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
for ratio in 1 2; do
    echo "== device pixel ratio $ratio"
    QT_SCALE_FACTOR=$ratio build/bench/bench/nubirao_bench --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_display_aggregates_only=true "$@" |
        grep -E '^(BM_|Benchmark|-)' | grep -v -E '_(mean|stddev|cv) '
done
