#!/usr/bin/env bash
# Runs chosen tests many times over on a busy machine, to find the faults that
# show only now and then: every core kept busy (as by a full test run, or a
# browser at work beside the learner's), and each test's failures reported
# with the first line that names what broke.
#   tools/soak.sh [--runs N] [--load N] [--jobs N] REGEX...
#     REGEX    CTest names to run (ctest -R), e.g. '^web_screens_' 'wayland'
#     --runs   how many times each test runs (20)
#     --load   busy processes beside the tests (as many as there are cores)
#     --jobs   tests run side by side (2, as the test command runs them)
# Run after the test command has built build/test (tools/test.sh); the
# browser version is brought up to date first. Each run's output stays in
# build/soak/TEST/RUN.log. Exits non-zero if any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=20
load=$(nproc)
jobs=2
patterns=()
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2 && shift 2 ;;
    --load) load=$2 && shift 2 ;;
    --jobs) jobs=$2 && shift 2 ;;
    -h | --help) sed -n '2,13p' "$0" | cut -c3- && exit 0 ;;
    -*) echo "soak.sh: unknown option $1" >&2 && exit 2 ;;
    *) patterns+=("$1") && shift ;;
    esac
done
[ ${#patterns[@]} -gt 0 ] || { echo "usage: tools/soak.sh [--runs N] [--load N] [--jobs N] REGEX..." >&2 && exit 2; }
[ -f build/test/CTestTestfile.cmake ] || { echo "soak.sh: no build/test: run tools/test.sh first" >&2 && exit 2; }
export LC_ALL=C.UTF-8

regex=$(IFS='|' && echo "${patterns[*]}")
mapfile -t tests < <(ctest --test-dir build/test -N -R "$regex" | sed -n 's/^ *Test *#[0-9]*: //p' | grep -v '^web_site$' || true)
[ ${#tests[@]} -gt 0 ] || { echo "soak.sh: no test matches '$regex'" >&2 && exit 2; }
cmake --workflow --preset web >/dev/null

out=build/soak
rm -rf "$out"
mkdir -p "$out"

# The load: busy loops at the tests' own priority, ended with this script.
busy=()
stop_load() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_load EXIT
for _ in $(seq "$load"); do
    (while :; do :; done) &
    busy+=($!)
done
echo "soak: ${#tests[@]} tests, $runs runs each, $jobs side by side, $load busy processes beside them"

# One run of one test: its log, and its result in RESULT (pass, skip or fail).
run_one() { # run_one TEST RUN
    local dir="$out/$1" log status
    mkdir -p "$dir"
    log="$dir/$2.log"
    status=0
    ctest --test-dir build/test -R "^$1\$" -FA '.*' --output-on-failure >"$log" 2>&1 || status=$?
    if grep -q '\*\*\*Skipped\|Not Run' "$log"; then
        echo skip >"$dir/$2.result"
    elif [ "$status" -eq 0 ]; then
        echo pass >"$dir/$2.result"
    else
        echo fail >"$dir/$2.result"
    fi
}

# The first line that names what broke: a FAIL line, else a test's failure
# or the end of what it printed.
first_failure() { # first_failure LOG
    grep -m 1 '^FAIL\|Failure$\|Error\|Timeout' "$1" | cut -c1-300 ||
        grep -v '^ *$' "$1" | tail -n 3 | head -n 1 | cut -c1-300
}

for run in $(seq "$runs"); do
    printf 'run %d/%d\n' "$run" "$runs"
    for test in "${tests[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$((load + jobs))" ]; do wait -n || true; done
        run_one "$test" "$run" &
    done
    while [ "$(jobs -rp | wc -l)" -gt "$load" ]; do wait -n || true; done
done

count() { # count RESULT TEST: how many runs of the test ended so
    grep -lx "$1" "$out/$2"/*.result 2>/dev/null | wc -l || true
}
failed=0
for test in "${tests[@]}"; do
    failures=$(count fail "$test")
    printf '%-45s %3d passed, %3d failed, %3d skipped\n' "$test" \
        "$(count pass "$test")" "$failures" "$(count skip "$test")"
    for result in "$out/$test"/*.result; do
        grep -qx fail "$result" || continue
        printf '    run %s: %s\n' "$(basename "${result%.result}")" "$(first_failure "${result%.result}.log")"
    done
    failed=$((failed + failures))
done
[ "$failed" -eq 0 ]
