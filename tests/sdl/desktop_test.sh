#!/bin/sh
# qktcalc as a user meets it: started on an X display (Xvfb, 1920 x 1080),
# each of its windows an OS window, clicked and typed at with xdotool through
# XTEST (so the keys go where the X focus is, as a user's do), looked at in
# screenshots, its number copied to and pasted from the X clipboard; a
# second copy refused, a start without a display.
# Usage: desktop_test.sh QKTCALC X11_CLOSE QKT [openbox]
# With openbox the same runs under a real window manager, which also
# minimizes, restores and stacks the windows.
set -u
QKTCALC=$1
CLOSE=$2
QKT=$3
WM=${4:-}

needs="xdotool xwininfo xprop xmessage import compare convert xclip $WM"
packages="xvfb, xdotool, x11-utils, imagemagick, xclip, openbox"
SCREEN=1920x1080x24
. "$(dirname "$0")/x_session.sh"
ini="$XDG_CONFIG_HOME/qktcalc/QKTCALC.ini"

if [ -n "$WM" ]; then
    $WM >"$tmp/wm.log" 2>&1 &
    pids="$pids $!"
    until_true wm_runs || fail "$WM did not start"
fi

# ---- Wrong starts: a bad option, no display, a display that cannot be opened.
"$QKTCALC" --no-such-option 2>"$tmp/bad.err"
[ $? -eq 2 ] || fail "a bad option must end with status 2"
grep -q "no-such-option" "$tmp/bad.err" || fail "the bad option is not named"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$QKTCALC" 2>"$tmp/nodisplay.err"
[ $? -eq 1 ] || fail "a start without a display must end with status 1"
grep -q "no display" "$tmp/nodisplay.err" || fail "no word of the missing display: $(cat "$tmp/nodisplay.err")"
DISPLAY=:4095 "$QKTCALC" 2>"$tmp/baddisplay.err"
[ $? -eq 1 ] || fail "a display that cannot be opened must end with status 1"
[ "$(wc -l <"$tmp/baddisplay.err")" -eq 1 ] || fail "not one line: $(cat "$tmp/baddisplay.err")"
rm -f "$tmp"/*display.err

# ---- A first start: the notice above the main window, each its own OS window.
"$QKTCALC" 2>"$tmp/first.err" &
first=$!
pids="$pids $first"
until_true count_is $first 2 || fail "no main window and notice: $(windows_of $first | wc -l) windows"
notice=$(windows_of $first | head -n 1)
win=$(windows_of $first | tail -n 1)
[ "$(xdotool getwindowname "$win")" = "QKT Calc [None]" ] || fail "main window title: $(xdotool getwindowname "$win")"
# 1920 x 1080 takes the 640 x 480 layout twice: every pixel is 2 x 2.
[ "$(size_of "$win")" = "404x740" ] || fail "main window size $(size_of "$win"), not 2 x 202 x 370"
[ "$(place_of "$win")" = "0,0" ] || fail "main window at $(place_of "$win"), not at its place 0,0"

# A second copy, whatever its environment (it would write the same
# settings): the first comes to the front, the second says why it will not
# run, in a box of its own, and ends with status 1.
env -u XDG_RUNTIME_DIR "$QKTCALC" 2>"$tmp/second.err" &
second=$!
pids="$pids $second"
until_true count_is $second 1 || fail "the second qktcalc shows no box"
# A key typed at a window once it has the keyboard (the pointer over it, so
# that a window manager that focuses under the pointer agrees).
press() { xdotool mousemove --window "$1" 20 20 && until_true focus_is "$1" && xdotool key "$2"; }
press "$(windows_of $second)" Return || fail "the second qktcalc's box did not get the keyboard"
end_of $second || fail "the second qktcalc did not end"
[ $status -eq 1 ] || fail "the second qktcalc ended with $status"
grep -q "Quorvel Calc will not run (again)..." "$tmp/second.err" || fail "the refusal was not told"
kill -0 $first 2>/dev/null || fail "the first qktcalc ended with the second"
rm -f "$tmp/second.err"

# The notice away with a click; the main window as the only one.
# One click, which under a window manager also brings the box to the front.
xdotool mousemove --window "$notice" 100 100 click 1
until_true count_is $first 1 || fail "the notice did not go"
# The keyboard is back on the calculator.
until_true focus_is "$win" || fail "the keyboard went to $(xdotool getwindowfocus 2>&1), not to the calculator, with the notice"

# Switched on, the cover opened from the system menu (its box clicked, then O),
# then C and 5 clicked: the OS window shows what `qkt keys --png` draws.
xdotool key Escape
xdotool type --delay 20 "2+3="
# Ctrl+C puts the displayed number on the X clipboard; one put there by
# another program comes in with Ctrl+V (and goes out again with Ctrl+C).
clipboard_is() { [ "$(timeout 5 xclip -o -selection clipboard 2>>"$tmp/xclip.err")" = "$1" ]; }
xdotool key ctrl+c
until_true clipboard_is 5.0000 || fail "Ctrl+C put '$(xclip -o -selection clipboard)' on the clipboard"
# A reader that quits before its answer comes leaves the calculator running.
for i in 1 2 3; do "$(dirname "$CLOSE")/qkt_x11_clip_quit" || fail "cannot ask for the clipboard"; done
until_true clipboard_is 5.0000 || fail "after a reader that quit, the clipboard holds '$(xclip -o -selection clipboard)'"
kill -0 $first 2>/dev/null || fail "qktcalc ended when a clipboard reader quit: $(cat "$tmp/first.err")"
# (Two requests: one that sees xclip has it, then the calculator's.)
printf ' 42 ' | timeout 5 xclip -i -selection clipboard -loops 2 2>>"$tmp/xclip.err" &
pids="$pids $!"
xclip_has_it() { clipboard_is ' 42 '; }
until_true xclip_has_it || fail "xclip did not take the clipboard"
xdotool key ctrl+v
xdotool key ctrl+c
until_true clipboard_is 42.0000 || fail "Ctrl+V of 42 gave '$(xclip -o -selection clipboard)'"
# (Alt+Space is the window manager's own there.)
xdotool mousemove --window "$win" 10 18 click 1
until_true count_is $first 2 || fail "the system menu did not open as a window of its own"
xdotool key o
until_true count_is $first 1 || fail "the system menu did not close"
xdotool mousemove --window "$win" 46 688 click 1
xdotool mousemove --window "$win" 210 572 click 1
"$QKT" keys --png "$tmp/headless.png" wait:1 click:200,200 sys:2001 c 2 + 3 = c 5 >/dev/null || fail "qkt keys --png failed"
convert "$tmp/headless.png" -crop 202x370+0+0 +repage "$tmp/headless-window.png"
same_picture() {
    import -window "$win" "$tmp/screen.png" &&
        convert "$tmp/screen.png" -sample 50% "$tmp/screen-window.png" &&
        [ "$(compare -metric AE "$tmp/screen-window.png" "$tmp/headless-window.png" null: 2>&1)" = "0" ]
}
until_true same_picture ||
    fail "the window differs from qkt keys --png in $(compare -metric AE "$tmp/screen-window.png" "$tmp/headless-window.png" null: 2>&1) pixels"

# A drag by the caption moves the OS window; the settings keep the place.
# (The window is at 0,0: the pointer moves on the screen, not on the moving window.)
xdotool mousemove 200 20 mousedown 1 mousemove 300 80 mousemove 400 120 mouseup 1
moved() { [ "$(place_of "$win")" = "200,100" ]; }
until_true moved || fail "the caption drag left the window at $(place_of "$win")"

# About from the system menu (B): the about box (after the notice, when
# that has not been seen yet) a further OS window above the calculator,
# each closed with a click.
top_is() { count_is $first 2 && [ "$(size_of "$(windows_of $first | head -n 1)")" = "$1" ]; }
menu_open() { count_is $first 2 && [ "$(windows_of $first | head -n 1)" != "$win" ]; }
about_or_notice() { top_is 548x962 || top_is 714x432; }
xdotool mousemove --window "$win" 10 18 click 1
until_true menu_open || fail "the system menu did not open"
xdotool key b
until_true about_or_notice || fail "no box above the calculator: $(for w in $(windows_of $first); do size_of $w; done)"
if top_is 714x432; then
    xdotool mousemove --window "$(windows_of $first | head -n 1)" 100 100 click 1
    until_true top_is 548x962 || fail "no about box above the calculator"
fi
# Pressed, held a moment, released over the bare desktop: the box goes, and
# the calculator's next click (below) still counts.
xdotool mousemove --window "$(windows_of $first | head -n 1)" 100 100 mousedown 1 sleep 0.5 mousemove 1900 1060 mouseup 1
until_true count_is $first 1 || fail "the about box did not close"
until_true focus_is "$win" || fail "the keyboard did not come back to the calculator from the about box"

if [ -n "$WM" ]; then
    # Our minimize button iconifies the OS window; the window manager
    # brings it back, and the calculator with it.
    xdotool mousemove --window "$win" 392 20 click 1
    until_true unmapped "$win" || fail "the minimize button did not iconify the window"
    xprop -id "$win" WM_STATE | grep -q Iconic || fail "the window is not iconic: $(xprop -id "$win" WM_STATE)"
    xdotool windowactivate "$win"
    until_true mapped "$win" || fail "windowactivate did not restore the window"
    until_true same_picture || fail "the restored window does not show the calculator"
fi

# The keyboard given to another program; a click on the calculator takes it back.
xmessage -geometry 200x60+1000+900 other >/dev/null 2>&1 &
pids="$pids $!"
other_shown() { other=$(xdotool search --onlyvisible --name xmessage 2>/dev/null | head -n 1) && [ -n "$other" ]; }
until_true other_shown || fail "no other window"
focus_other() { xdotool windowfocus "$other" 2>/dev/null; focus_is "$other"; }
until_true focus_other || fail "the other window did not take the keyboard"
xdotool mousemove --window "$win" 300 20 click 1
until_true focus_is "$win" || fail "a click on the calculator did not give it the keyboard"

# A program line keyed in (blue, R/S for PRGM, then 5), then closed through
# the window manager's close: the question whether to save the program is a
# message box of its own. Escape (Cancel) keeps the calculator, No ends it.
for at in "46 572" "356 398" "210 572"; do xdotool mousemove --window "$win" $at click 1; done
ask_to_close() {
    "$CLOSE" "$win" || fail "cannot ask the window to close"
    box_above() { count_is $first 2 && [ "$(windows_of $first | head -n 1)" != "$win" ]; }
    until_true box_above || fail "no message box above the calculator asks to save the program"
    box=$(windows_of $first | head -n 1)
}
ask_to_close
press "$box" Escape || fail "the message box did not get the keyboard"
until_true count_is $first 1 || fail "the message box did not close"
until_true focus_is "$win" || fail "the keyboard did not come back to the calculator from the message box"
ask_to_close
press "$box" n || fail "the message box did not get the keyboard"
end_of $first || fail "qktcalc did not end when its window was closed"
[ $status -eq 0 ] || fail "qktcalc ended with status $status"
[ -f "$ini" ] || fail "no settings file $ini"
grep -q "^LASTNUMBER=5$" "$ini" || fail "the typed sum is not in the settings: $(grep LASTNUMBER "$ini")"
grep -q "^POSX=100$" "$ini" && grep -q "^POSY=50$" "$ini" || fail "the dragged place is not in the settings: $(grep POS "$ini")"

# A copy killed leaves its lock and socket behind; the next start runs, at
# its kept place, one pixel a pixel as asked.
"$QKTCALC" --scale 1 2>"$tmp/third.err" &
third=$!
pids="$pids $third"
until_true has_main $third || fail "qktcalc did not start again"
win=$(main_of $third)
[ "$(size_of "$win")" = "202x370" ] || fail "--scale 1 window size $(size_of "$win")"
[ "$(place_of "$win")" = "100,50" ] || fail "--scale 1 window at $(place_of "$win"), not at its kept place"
kill -9 $third
end_of $third
rm -f "$tmp/third.err"

# A scale that would put the calculator off the screen is taken down to fit.
"$QKTCALC" --scale 3 2>"$tmp/fourth.err" &
fourth=$!
pids="$pids $fourth"
until_true has_main $fourth || fail "qktcalc did not start after a copy was killed"
grep -q "scale 3 puts the calculator off the 1920 x 1080 screen; using 2" "$tmp/fourth.err" ||
    fail "no word of the scale taken down"
win=$(main_of $fourth)
[ "$(size_of "$win")" = "404x740" ] || fail "--scale 3 window size $(size_of "$win")"
until_true count_is $fourth 2 || fail "the fourth qktcalc shows no notice"
xdotool mousemove --window "$(windows_of $fourth | head -n 1)" 100 100 click 1
until_true count_is $fourth 1 || fail "the fourth qktcalc's notice did not go"
# Alt+F4 on the calculator ends it.
press "$win" alt+F4 || fail "the fourth qktcalc did not get the keyboard"
end_of $fourth || fail "the fourth qktcalc did not end at Alt+F4"
rm -f "$tmp/fourth.err"

# --desktop: one window with the 640 x 480 screen, here twice as large.
"$QKTCALC" --desktop 2>"$tmp/desktop.err" &
desk=$!
pids="$pids $desk"
until_true count_is $desk 1 || fail "--desktop shows no window"
win=$(windows_of $desk)
[ "$(size_of "$win")" = "1280x960" ] || fail "--desktop window size $(size_of "$win")"
"$CLOSE" "$win"
end_of $desk || fail "the --desktop qktcalc did not end"
[ $status -eq 0 ] || fail "the --desktop qktcalc ended with status $status"
echo "PASS"
