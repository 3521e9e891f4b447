#!/bin/bash
# qktcalc's session ended every way a user's session ends: the settings and
# an unsaved program are kept while it runs and at its end, and the next
# start offers the program back; its windows destroyed by another program
# (xdotool windowclose) close as their own close would, the calculator
# answering keys on; a second start against a stopped first copy and a
# client that holds connections ends with its box and status 1. A program
# that runs on is kept while it runs; in --desktop, the one window destroyed
# ends the calculator as a session's end does.
# Usage: session_test.sh QKTCALC HOLD_SOCKET
set -u
QKTCALC=$1
HOLD=$2

for tool in Xvfb xdotool xwininfo; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, xdotool, x11-utils)"
        exit 77
    fi
done

. "$(dirname "$0")/x_session.sh"
conf="$XDG_CONFIG_HOME/qktcalc"
ini="$conf/QKTCALC.ini"
kept="$conf/unsaved.qkt"
mkdir -p "$conf"

windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
count_is() { [ "$(windows_of "$1" | wc -l)" -eq "$2" ]; }
main_of() { xdotool search --all --onlyvisible --pid "$1" --name "^QKT Calc" 2>/dev/null | head -n 1; }
has_main() { [ -n "$(main_of "$1")" ]; }
box_of() { xdotool search --all --onlyvisible --pid "$1" --name "^QUORVEL KT CALC$" 2>/dev/null | head -n 1; }
has_box() { [ -n "$(box_of "$1")" ]; }
other_than_main() { windows_of "$1" | grep -vx "$win" | head -n 1; }
ended() { ! kill -0 "$1"; }
end_of() {
    until_true ended "$1" || return 1
    wait "$1"
    status=$?
}
setting_is() { grep -qx "$1" "$ini"; }
kept_is_there() { [ -s "$kept" ]; }
# Keys to a window that goes as they are pressed are typed where the pointer is.
press() { xdotool mousemove --window "$1" 20 20 && xdotool key "$2"; }
# Typed through XTEST as a user types, once the keyboard is on the calculator.
# (A click on the display first, as a user's, says where the keys go.)
typing() {
    click 100 100
    until_true focus_is "$win" || fail "the keyboard is not on the calculator to type $1"
    xdotool type --delay 20 "$1"
}
click() { xdotool mousemove --window "$win" $1 $2 click 1; }
# Keys pressed through XTEST, as typing does.
keys() {
    click 100 100
    until_true focus_is "$win" || fail "the keyboard is not on the calculator for $*"
    xdotool key --delay 30 "$@"
}
setting_of() { sed -n "s/^$1=//p" "$ini"; }
# LABL 1, 1, STO+ 0, GTO 1 keyed from the keyboard (PRGM, the lines, PRGM,
# RTN), then R/S: it runs until stopped, adding to register 0.
run_counting() {
    keys Control_L F10 Control_R x 1 1 m plus 0 Control_L x 1 Control_L F10 Control_R F10 F10
    until_true kept_is_there || fail "$1: the program was not kept while it ran"
}

# A calculator switched on and open; the notice clicked away unless told.
start() {
    "$QKTCALC" 2>"$tmp/calc.err" &
    calc=$!
    pids="$pids $calc"
    until_true has_main $calc || fail "qktcalc did not start"
    win=$(main_of $calc)
}
start_plain() {
    printf '[qktcalc]\nBASEDISPLAY=f\nOPEN=1\nON=1\n' >"$ini"
    rm -f "$kept"
    start
    until_true count_is $calc 2 || fail "no notice above the calculator"
    notice=$(other_than_main $calc)
    [ -n "${1:-}" ] && return
    xdotool mousemove --window "$notice" 100 100 click 1
    until_true count_is $calc 1 || fail "the notice did not go"
}
# 6 x 7 = and a program line (blue R/S for PRGM, 5, blue R/S), kept while it runs.
work() {
    typing "6*7="
    until_true setting_is LASTNUMBER=42 || fail "$1: the last number was not written about a second after it came"
    for at in "46 572" "356 398" "210 572" "46 572" "356 398"; do click $at; done
    until_true kept_is_there || fail "$1: the unsaved program was not kept while the calculator ran"
}

# The next start offers the program back; Yes loads it unsaved: closing
# then asks to save it, and No gives it up.
offered_back() {
    start
    until_true has_box $calc || fail "$1: the next start did not offer the program back"
    press "$(box_of $calc)" Return
    until_true count_is $calc 2 || fail "$1: the offer did not go"
    kept_is_there || fail "$1: the program loaded back is no longer kept"
    xdotool windowclose "$win"
    until_true has_box $calc || fail "$1: closing did not ask to save the program loaded back"
    press "$(box_of $calc)" n
    end_of $calc || fail "$1: qktcalc did not end"
    [ -e "$kept" ] && fail "$1: the program given up is still kept"
    rm -f "$tmp/calc.err"
}

# ---- Ended every way: by a signal with a box open, killed, the display gone.
for way in TERM HUP INT KILL display; do
    start_plain
    work $way
    if [ $way != KILL ]; then
        # The about box (the notice first) waits for an answer that never comes.
        click 10 18
        until_true count_is $calc 2 || fail "$way: the system menu did not open"
        xdotool key b
        until_true count_is $calc 2 || fail "$way: no box above the calculator"
    fi
    case $way in
    display) kill "$xvfb" ;;
    *) kill -$way $calc ;;
    esac
    end_of $calc || fail "$way: qktcalc did not end"
    want=0
    [ $way = KILL ] && want=137
    [ $status -eq $want ] || fail "$way: qktcalc ended with status $status"
    grep -q "X connection" "$tmp/calc.err" && fail "$way: Xlib's end, not ours: $(cat "$tmp/calc.err")"
    setting_is LASTNUMBER=42 || fail "$way: the last number is not in the settings: $(grep LASTNUMBER "$ini")"
    kept_is_there || fail "$way: the unsaved program was not kept"
    [ $way = display ] && start_x
    offered_back $way
done

# ---- A program that runs on: what it changes is kept once a second while
# it runs, so a kill -9 loses no more than about the last second.
start_plain
run_counting "killed while running"
# The value the file holds, and since when, until the kill.
t0=$(date +%s%N)
last=$(setting_of 0)
since=$t0
before=$t0
changes=0
while [ $(($(date +%s%N) - t0)) -lt 3500000000 ]; do
    now=$(date +%s%N)
    value=$(setting_of 0)
    if [ "$value" != "$last" ]; then
        last=$value
        changes=$((changes + 1))
        since=$before
    fi
    before=$now
    sleep 0.05
done
kill -KILL $calc
killed=$(date +%s%N)
end_of $calc || fail "qktcalc did not end on kill -9"
[ $changes -ge 2 ] || fail "the registers were written $changes times in 3.5 s of a running program"
final=$(setting_of 0)
[ "$final" = "$last" ] || fail "the file changed at the kill: $last, then $final"
# The file's value was written after the last look that saw the one before.
age=$(((killed - since) / 1000000))
[ $age -le 2500 ] || fail "the registers kept at a kill -9 are $age ms old"
# The next start shows them: RCL 0 = makes them the last number.
start
until_true has_box $calc || fail "the next start did not offer the running program back"
press "$(box_of $calc)" n
until_true count_is $calc 2 || fail "the offer did not go"
xdotool mousemove --window "$(other_than_main $calc)" 100 100 click 1
until_true count_is $calc 1 || fail "the notice did not go"
keys r 0 Return
until_true setting_is "LASTNUMBER=$final" || fail "the next start recalls $(setting_of LASTNUMBER), not $final"
kill -TERM $calc
end_of $calc || fail "qktcalc did not end"

# ---- --desktop: its one window destroyed by another program ends the
# calculator as a session's end does, a program running meanwhile.
printf '[qktcalc]\nBASEDISPLAY=f\nOPEN=1\nON=1\n' >"$ini"
"$QKTCALC" --desktop 2>"$tmp/calc.err" &
calc=$!
pids="$pids $calc"
until_true has_main $calc || fail "qktcalc --desktop did not start"
win=$(main_of $calc)
# The notice, at the screen's top left as the calculator is, clicked away.
sleep 0.5
xdotool mousemove --window "$win" 200 150 click 1
typing "6*7="
until_true setting_is LASTNUMBER=42 || fail "desktop: the last number was not written"
run_counting desktop
running=$(setting_of 0)
changed() { [ "$(setting_of 0)" != "$running" ]; }
until_true changed || fail "desktop: the registers were not written while the program ran"
xdotool windowclose "$win"
end_of $calc || fail "desktop: qktcalc did not end when its window was destroyed"
[ $status -eq 0 ] || fail "desktop: qktcalc ended with status $status"
grep -q "destroyed the window" "$tmp/calc.err" || fail "desktop: no word of the window: $(cat "$tmp/calc.err")"
final=$(setting_of 0)
[ -n "$final" ] && [ "$final" != "$running" ] || fail "desktop: the registers at the end are $final"
kept_is_there || fail "desktop: the running program was not kept"
offered_back desktop

# ---- Windows of ours destroyed by another program: each closes as its own
# close would, and the calculator goes on.
start_plain notice
xdotool windowclose "$notice"
until_true count_is $calc 1 || fail "the destroyed notice is still there"
typing "2+3="
until_true setting_is LASTNUMBER=5 || fail "no answer to keys after the notice was destroyed"
click 10 18
until_true count_is $calc 2 || fail "the system menu did not open"
xdotool windowclose "$(other_than_main $calc)"
until_true count_is $calc 1 || fail "the destroyed system menu is still there"
typing "*2="
until_true setting_is LASTNUMBER=10 || fail "no answer to keys after the system menu was destroyed"
# About: the notice, then the about box, both destroyed.
click 10 18
until_true count_is $calc 2 || fail "the system menu did not open"
xdotool key b
for box in notice about; do
    until_true count_is $calc 2 || fail "no $box box"
    xdotool windowclose "$(other_than_main $calc)"
    sleep 0.2
done
until_true count_is $calc 1 || fail "a destroyed box is still there"
typing "*2="
until_true setting_is LASTNUMBER=20 || fail "no answer to keys after the about box was destroyed"
# The main window destroyed with a program unsaved: the save question; the
# question destroyed is a Cancel, and the calculator comes back.
for at in "46 572" "356 398" "210 572" "46 572" "356 398"; do click $at; done
xdotool windowclose "$win"
until_true has_box $calc || fail "the destroyed main window did not ask to save the program"
xdotool windowclose "$(box_of $calc)"
until_true has_main $calc || fail "the calculator did not come back"
win=$(main_of $calc)
typing "c 7="
until_true setting_is LASTNUMBER=7 || fail "no answer to keys after the main window came back"
kill -0 $calc || fail "qktcalc ended: $(cat "$tmp/calc.err")"
kill -TERM $calc
end_of $calc || fail "qktcalc did not end"
[ $status -eq 0 ] || fail "qktcalc ended with status $status"

# ---- A second start against a first copy that is stopped, and a client
# that holds connections to its socket: the box, then status 1.
start_plain
kill -STOP $calc
"$HOLD" "$conf/qktcalc.sock" 40 >"$tmp/hold.out" &
holder=$!
pids="$pids $holder"
held() { grep -q "^held" "$tmp/hold.out"; }
until_true held || fail "the connections were not held"
"$QKTCALC" 2>"$tmp/second.err" &
second=$!
pids="$pids $second"
until_true has_box $second || fail "the second start shows no box: it hangs"
press "$(box_of $second)" Return
end_of $second || fail "the second start did not end"
[ $status -eq 1 ] || fail "the second start ended with $status"
kill $holder
kill -CONT $calc
kill -TERM $calc
end_of $calc || fail "the first qktcalc did not end"

# ---- What is no lock file nor socket is refused.
rm -rf "$conf/qktcalc.lock" && mkdir "$conf/qktcalc.lock"
"$QKTCALC" 2>"$tmp/lock.err"
[ $? -eq 1 ] || fail "a directory at the lock did not end the start with status 1"
grep -q "qktcalc.lock is not a regular file" "$tmp/lock.err" || fail "no word of the lock: $(cat "$tmp/lock.err")"
rmdir "$conf/qktcalc.lock"
rm -f "$conf/qktcalc.sock" && mkfifo "$conf/qktcalc.sock"
"$QKTCALC" 2>"$tmp/sock.err"
[ $? -eq 1 ] || fail "a pipe at the socket did not end the start with status 1"
grep -q "qktcalc.sock is neither a socket nor a file" "$tmp/sock.err" || fail "no word of the socket: $(cat "$tmp/sock.err")"
rm -f "$tmp"/*.err
echo "PASS"
