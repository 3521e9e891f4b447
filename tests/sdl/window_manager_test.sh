#!/bin/sh
# qktcalc under a window manager (openbox on Xvfb): the click that brings
# the window to the front is a click on the calculator, and the pointer
# leaving the window takes the drawn cursor with it.
# Usage: window_manager_test.sh QKTCALC QKT
set -u
QKTCALC=$1
QKT=$2

needs="openbox xdotool xmessage xprop import compare convert"
packages="xvfb, openbox, xdotool, x11-utils, imagemagick"
. "$(dirname "$0")/x_session.sh"

# The first visible window whose search matches, once there is one.
found() { w=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1) && [ -n "$w" ]; }
window() { until_true found "$@" && echo "$w"; }
focus_is() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
# The pixels in which two pictures differ, in the part given as WxH+X+Y.
differ() {
    convert "$1" -crop "$3" +repage "$tmp/a.png"
    convert "$2" -crop "$3" +repage "$tmp/b.png"
    compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1
}
# The window shows what `qkt keys --png` drew, in the part given.
shows() {
    import -window "$win" "$tmp/shown.png" && n=$(differ "$tmp/shown.png" "$tmp/expected.png" "$1") && [ "$n" = "0" ]
}

openbox >"$tmp/openbox.log" 2>&1 &
pids="$pids $!"
until_true wm_runs || fail "openbox did not start"
# The one window of --desktop, with the cursor the calculator draws.
"$QKTCALC" --desktop 2>"$tmp/qktcalc.err" &
calc=$!
pids="$pids $calc"
win=$(window --pid $calc) || fail "no window of qktcalc"
xmessage -geometry 200x60+0+900 other >/dev/null 2>&1 &
pids="$pids $!"
other=$(window --name xmessage) || fail "no other window"
activate_other() { xdotool windowactivate --sync "$other" >/dev/null 2>&1 && focus_is "$other"; }
until_true activate_other || fail "the other window did not take the focus"

# One click on the notice: the window comes to the front and the notice goes.
xdotool mousemove --window "$win" 200 200 click 1
until_true focus_is "$win" || fail "the click did not focus qktcalc"
xdotool mousemove --window "$win" 600 400
"$QKT" keys --png "$tmp/expected.png" wait:1 click:200,200 >/dev/null || fail "qkt keys --png failed"
until_true shows 200x349+1+20 || fail "the focusing click was lost: the face differs in $n pixels"

# The pointer leaves the window: no cursor stays at its edge.
xdotool mousemove 1270 1010
until_true shows 640x480+0+0 || fail "a cursor stays at the window's edge ($n pixels)"
echo "PASS"
