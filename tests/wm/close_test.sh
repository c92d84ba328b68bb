#!/usr/bin/env bash
# The program on Wayland, closed by the compositor as a desktop closes it
# (sway's kill sends the window's close), time after time: each time the
# process ends by itself within 10 s, with status 0 and nothing printed.
# Under the sanitizers its ending includes LeakSanitizer's leak check. sway
# runs headless.
#   close_test.sh PATH/TO/nubirao [TIMES]
program=$(realpath "$1")
times=${2:-30}
# shellcheck source=tests/support/harness.sh
source "$(dirname "$0")/../support/harness.sh"
need_or_skip sway swaymsg

private_home
: >"$work/sway.in" # sway's own defaults
start_sway "$work/sway.in" 1024 768 headless

# The program's window in sway's tree, by its process.
shown() { swaymsg -t get_tree -r | grep -q "\"pid\": $1,"; } # shown PID

# Its first words, past the rules and blank lines that open a sanitizer's report.
said() { grep -m 1 -v -e '^ *$' -e '^==*$' "$work/program.log" | cut -c1-160 || true; }
# The round's program, ended at exit unless it has ended and been waited for
# (its process id may be another's by then).
pid=''
stop_round() { [ -z "$pid" ] || stop_process "$pid"; }
at_exit stop_round

# The rounds stop at the first that fails: it names what broke.
for round in $(seq "$times"); do
    (cd "$work" && QT_QPA_PLATFORM=wayland exec "$program") >"$work/program.log" 2>&1 &
    pid=$!
    if ! wait_for 20 shown "$pid"; then
        alive "$pid" || give_up "round $round: the program ended before its window was shown: $(said)"
        give_up "round $round: no window of the program's in sway's tree within 20 s: $(said)"
    fi
    closed=$(swaymsg "[pid=$pid] kill" 2>&1) || give_up "round $round: swaymsg kill: $closed"
    wait_for 10 gone "$pid" || give_up "round $round: the program still runs 10 s after sway closed its window"
    status=0
    wait "$pid" || status=$?
    pid=''
    [ "$status" == 0 ] || give_up "round $round: exit status $status after sway closed the window: $(said)"
    [ -z "$(said)" ] || give_up "round $round: the program printed: $(said)"
    pass
done
finish
