#!/usr/bin/env bash
# Fails, naming the file, if an object file lacks libFuzzer's coverage hooks
# or AddressSanitizer's checks.
#   check_instrumented.sh OBJECT...
set -euo pipefail
# No object at all would check nothing: that is a broken build, not a pass.
if [ $# -eq 0 ]; then
    echo "FAIL: no object file to check"
    echo "0 passed, 1 failed"
    exit 1
fi
failures=0
for object in "$@"; do
    symbols=$(nm "$object")
    for hook in __sanitizer_cov_ __asan_; do
        if ! grep -q "$hook" <<<"$symbols"; then
            echo "FAIL: $(basename "$object") is not instrumented ($hook missing)"
            failures=$((failures + 1))
        fi
    done
done
echo "$(($# * 2 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
