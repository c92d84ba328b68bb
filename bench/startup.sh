#!/usr/bin/env bash
# Start-up of nubirao beside a bare Qt window of the same size, on Xvfb:
# the time from exec to the window mapped and painted, and the resident
# memory then. Runs both programs alternately, RUNS times each, and prints
# medians and ratios; then hyperfine times the same commands as a cross-check.
#   bench/startup.sh [RUNS]    (31 runs unless told)
cd "$(dirname "$0")/.."
runs=${1:-31}
tools/setup-debian.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null

# shellcheck source=tests/support/harness.sh
source tests/support/harness.sh
# -noreset: as on a desktop, where other clients keep the server from resetting
# (and recompiling its keyboard map) between the runs.
start_xvfb 640x520 -noreset
# As on a desktop session: a private runtime folder.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

probe=build/bench/bench/startup_probe
nubirao=build/bench/window/nubirao
bare=build/bench/bench/bare_window
# All the windows show their background at (2, 2) once painted (the probe
# takes its colour from the window's layout).
measure() { "$probe" 2 2 "$@"; }

measure "$nubirao" >/dev/null # warm the font and page caches
measure "$bare" >/dev/null
measure "$bare" --text >/dev/null
for _ in $(seq "$runs"); do
    measure "$nubirao" >>"$work/nubirao"
    measure "$bare" >>"$work/bare"
    measure "$bare" --text >>"$work/bare_text"
done

median() { # median of column $1 of file $2
    cut -d' ' -f"$1" "$2" | sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
nt=$(median 1 "$work/nubirao") bt=$(median 1 "$work/bare")
nr=$(median 2 "$work/nubirao") br=$(median 2 "$work/bare")
tt=$(median 1 "$work/bare_text") tr=$(median 2 "$work/bare_text")
echo "Start-up to the painted window, median of $runs runs each (Xvfb):"
printf '  %-19s %8s ms %10s kB resident\n' nubirao "$nt" "$nr" bare_window "$bt" "$br" \
    "bare_window --text" "$tt" "$tr"
compare() { # name time rss
    awk -v n="$1" -v t="$2" -v r="$3" -v nt="$nt" -v nr="$nr" \
        'BEGIN {printf "  nubirao / %s: time ratio %.3f, memory %+.0f kB\n", n, nt / t, nr - r}'
}
compare bare_window "$bt" "$br"
compare "bare_window --text" "$tt" "$tr"

if command -v hyperfine >/dev/null; then
    echo
    hyperfine -N --warmup 3 --runs "$runs" --style basic \
        "$probe 2 2 $nubirao" "$probe 2 2 $bare" "$probe 2 2 $bare --text"
fi
