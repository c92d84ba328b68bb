#!/usr/bin/env bash
# Runs the fuzz target for a bounded time from the seed corpus, and fails if
# it finds any input that breaks the drill: then it prints the broken
# invariant and the path of the input that broke it.
#   run_fuzz.sh FUZZER SEED_CORPUS SCRATCH_FOLDER SECONDS
set -euo pipefail
fuzzer=$1 seeds=$2 found=$3 seconds=$4
rm -rf "$found" "$found.log" "$found".artifact-*
mkdir -p "$found"
status=0
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$found.artifact-" \
    "$found" "$seeds" >"$found.log" 2>&1 || status=$?
# The figures: coverage points and features at the end, executions, memory.
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$found.log" || true
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done )' "$found.log" || true
echo "corpus: $(find "$found" -type f | wc -l) new inputs, $(find "$seeds" -type f | wc -l) seeds"
if [ "$status" -ne 0 ]; then
    echo "FAIL: the fuzzer stopped with status $status"
    grep -E 'broken invariant|ERROR: (AddressSanitizer|libFuzzer|UndefinedBehaviorSanitizer)|runtime error|Test unit written to' \
        "$found.log" || tail -n 40 "$found.log"
    exit 1
fi
