#!/bin/sh
# qktcalc as a user meets it: started on an X display (Xvfb), typed at with
# xdotool, its number copied to and pasted from the X clipboard, a second
# copy refused, closed through its window.
# Usage: desktop_test.sh QKTCALC X11_CLOSE QKT
set -u
QKTCALC=$1
CLOSE=$2
QKT=$3

for tool in Xvfb xdotool xwininfo import compare convert xclip; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, xdotool, x11-utils, imagemagick, xclip)"
        exit 77
    fi
done

. "$(dirname "$0")/x_session.sh"

# The visible window of a process, once it is mapped.
window_of() {
    i=0
    while :; do
        w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        i=$((i + 1)); [ $i -gt 100 ] && return 1
        sleep 0.1
    done
}
# Waits up to 10 s for a process to end; its exit status in $status.
ended() {
    i=0
    while kill -0 "$1" 2>/dev/null; do
        i=$((i + 1)); [ $i -gt 100 ] && return 1
        sleep 0.1
    done
    wait "$1"
    status=$?
    return 0
}
size_of() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

"$QKTCALC" --no-such-option 2>"$tmp/bad.err"
[ $? -eq 2 ] || fail "a bad option must end with status 2"
grep -q "no-such-option" "$tmp/bad.err" || fail "the bad option is not named"

"$QKTCALC" 2>"$tmp/first.err" &
first=$!
pids="$first"
win=$(window_of $first) || fail "no window of qktcalc"
# The OS window's title follows the calculator's main window.
[ "$(xdotool getwindowname "$win")" = "QKT Calc [None]" ] || fail "window title: $(xdotool getwindowname "$win")"
# 90% of 1280 x 1024 holds the 640 x 480 screen once.
[ "$(size_of "$win")" = "640x480" ] || fail "window size $(size_of "$win")"

# A second copy is refused while the first runs, and says why, whatever its
# environment: it would write the same settings.
env -u XDG_RUNTIME_DIR "$QKTCALC" 2>"$tmp/second.err" &
second=$!
pids="$pids $second"
i=0
while kill -0 $second 2>/dev/null && [ $i -lt 50 ]; do
    # Its box waits for an answer once the platform shows it on the screen.
    w=$(xdotool search --onlyvisible --pid $second 2>/dev/null | head -n 1)
    [ -n "$w" ] && xdotool key --window "$w" Return 2>/dev/null
    i=$((i + 1))
    sleep 0.2
done
ended $second || fail "the second qktcalc did not end"
[ $status -eq 1 ] || fail "the second qktcalc ended with $status"
grep -q "Quorvel Calc will not run (again)..." "$tmp/second.err" || fail "the refusal was not told"
kill -0 $first 2>/dev/null || fail "the first qktcalc ended with the second"

# Switch on, then 2 + 3 =. The result is kept as the last number in the
# settings written when the calculator ends.
xdotool mousemove --window "$win" 600 20
xdotool key --window "$win" Escape
sleep 0.3
xdotool type --window "$win" --delay 50 "2+3="
sleep 0.5
kill -0 $first 2>/dev/null || fail "qktcalc ended while typed at"

# Ctrl+C puts the displayed number on the X clipboard; one put there by
# another program comes in with Ctrl+V (and goes out again with Ctrl+C).
xdotool key --window "$win" ctrl+c
sleep 0.3
copied=$(timeout 5 xclip -o -selection clipboard 2>"$tmp/xclip.err")
[ "$copied" = "5.0000" ] || fail "Ctrl+C put '$copied' on the clipboard"
printf ' 42 ' | timeout 5 xclip -i -selection clipboard -loops 1 2>>"$tmp/xclip.err" &
pids="$pids $!"
sleep 0.3
xdotool key --window "$win" ctrl+v
sleep 0.3
xdotool key --window "$win" ctrl+c
sleep 0.3
copied=$(timeout 5 xclip -o -selection clipboard 2>>"$tmp/xclip.err")
[ "$copied" = "42" ] || fail "Ctrl+V of 42 gave '$copied'"

# As a user would: the notice away with a click, the cover opened from the
# system menu (Alt+Space, then O), then C and 5 clicked. The face on the
# screen must be the face that `qkt keys --png` draws for the same keys.
xdotool mousemove --window "$win" 200 200 click 1
sleep 0.3
xdotool key --window "$win" alt+space
sleep 0.3
xdotool key --window "$win" o
sleep 0.3
xdotool mousemove --window "$win" 23 344 click 1
sleep 0.2
xdotool mousemove --window "$win" 105 286 click 1
sleep 0.2
xdotool mousemove --window "$win" 600 400
sleep 0.5
import -window "$win" "$tmp/screen.png" || fail "no screenshot"
"$QKT" keys --png "$tmp/headless.png" wait:1 click:200,200 sys:2001 c 2 + 3 = c 5 >/dev/null || fail "qkt keys --png failed"
convert "$tmp/screen.png" -crop 200x349+1+20 +repage "$tmp/screen-face.png"
convert "$tmp/headless.png" -crop 200x349+1+20 +repage "$tmp/headless-face.png"
differ=$(compare -metric AE "$tmp/screen-face.png" "$tmp/headless-face.png" null: 2>&1)
[ "$differ" = "0" ] || fail "the face on the screen differs from qkt keys --png in $differ pixels"

"$CLOSE" "$win" || fail "cannot ask the window to close"
ended $first || fail "qktcalc did not end when its window was closed"
[ $status -eq 0 ] || fail "qktcalc ended with status $status"
ini="$XDG_CONFIG_HOME/qktcalc/QKTCALC.ini"
[ -f "$ini" ] || fail "no settings file $ini"
grep -q "^LASTNUMBER=5$" "$ini" || fail "the typed sum is not in the settings: $(grep LASTNUMBER "$ini")"

# The lock went with the process: the next start runs, here twice as large.
"$QKTCALC" --scale 2 2>"$tmp/third.err" &
third=$!
pids="$pids $third"
win=$(window_of $third) || fail "qktcalc did not start again after the first ended"
[ "$(size_of "$win")" = "1280x960" ] || fail "--scale 2 window size $(size_of "$win")"
"$CLOSE" "$win"
ended $third || fail "the third qktcalc did not end"
[ $status -eq 0 ] || fail "the third qktcalc ended with status $status"
echo "PASS"
