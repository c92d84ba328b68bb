#!/usr/bin/env bash
# Runs the fuzz target for a bounded time from the seed corpus, and fails if
# it finds any input that breaks the drill.
#   run_fuzz.sh FUZZER SEED_CORPUS SCRATCH_FOLDER SECONDS
set -euo pipefail
fuzzer=$1 seeds=$2 found=$3 seconds=$4
rm -rf "$found" "$found.log"
mkdir -p "$found"
status=0
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$found.artifact-" \
    "$found" "$seeds" >"$found.log" 2>&1 || status=$?
grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb|Done )' "$found.log" || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$found.log"
    exit 1
fi
