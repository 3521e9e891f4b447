#!/bin/sh
# A user's first start on a laptop's screen (Xvfb, 1366 x 768), in the
# user's language, typed at through XTEST as a user types: the calculator at
# the largest scale at which it fits, whole on the screen, the notice over it,
# the signs of the locale, the cover opened with a click, a program keyed and
# run from the keyboard alone, the help scrolled with the wheel, Alt+F4; then
# a start after the calculator was moved, and one in another language.
# Usage: first_start_test.sh QKTCALC QKT [openbox]
set -u
QKTCALC=$1
QKT=$2
WM=${3:-}

needs="xdotool xwininfo xprop import compare convert localedef $WM"
packages="xvfb, xdotool, x11-utils, imagemagick, libc-bin, openbox"
SCREEN=1366x768x24
. "$(dirname "$0")/x_session.sh"

# The two locales, built into a directory of the test's own: the system's
# stay as they are.
export LOCPATH="$tmp/locales"
mkdir -p "$LOCPATH"
for l in en_US de_DE; do
    if ! localedef -i $l -f UTF-8 "$LOCPATH/$l.UTF-8" 2>>"$tmp/localedef.log"; then
        echo "SKIP: the $l locale cannot be built (Debian package locales)"
        exit 77
    fi
done

if [ -n "$WM" ]; then
    $WM >"$tmp/wm.log" 2>&1 &
    pids="$pids $!"
    until_true wm_runs || fail "$WM did not start"
fi

# The window shows what `qkt keys --png` drew for the same keys: the part
# given as WxH+X+Y of its picture, every pixel of the window 2 x 2.
shows() {
    import -window "$1" "$tmp/shown.png" && convert "$tmp/shown.png" -sample 50% "$tmp/shown-half.png" &&
        convert "$2" -crop "$3" +repage "$tmp/expected.png" &&
        n=$(compare -metric AE "$tmp/shown-half.png" "$tmp/expected.png" null: 2>&1) && [ "$n" = "0" ]
}
# Settings files of before with the one sign or the other, for the pictures.
printf '[qktcalc]\nBASEDISPLAY=f\nMILLIERSIGN=.\nDECIMALSIGN=,\n' >"$tmp/comma.ini"
printf '[qktcalc]\nBASEDISPLAY=f\nMILLIERSIGN=,\nDECIMALSIGN=.\n' >"$tmp/point.ini"
# The notice clicked away, the cover clicked open, C and 14 =.
opened="wait:1 click:150,150 click:100,50 type:\\e14="
picture() { "$QKT" keys --ini "$1" --png "$2" $3 >/dev/null || fail "qkt keys --png failed"; }
picture "$tmp/comma.ini" "$tmp/comma.png" "$opened"
picture "$tmp/point.ini" "$tmp/point.png" "$opened"
[ "$(compare -metric AE "$tmp/comma.png" "$tmp/point.png" null: 2>&1)" != "0" ] ||
    fail "14,0000 and 14.0000 look the same"
calculator=202x370+0+0
# The notice of $calc clicked away, its cover clicked open, C and 14 = typed.
open_and_type() {
    xdotool mousemove --window "$notice" 100 100 click 1
    until_true count_is $calc 1 || fail "the notice did not go"
    until_true focus_is "$win" || fail "the keyboard is not on the calculator once the notice went"
    xdotool mousemove --window "$win" 200 100 click 1
    xdotool key Escape
    xdotool type --delay 20 "14="
}

# ---- The first start, in German.
LC_ALL=de_DE.UTF-8 "$QKTCALC" 2>"$tmp/de.err" &
calc=$!
pids="$pids $calc"
until_true count_is $calc 2 || fail "no main window and notice: $(windows_of $calc | wc -l) windows"
notice=$(windows_of $calc | head -n 1)
win=$(main_of $calc)
# 1366 x 768 takes the calculator (202 x 370) twice, whole.
[ "$(size_of "$win")" = "404x740" ] || fail "the calculator is $(size_of "$win"), not 2 x 202 x 370"
[ "$(place_of "$win")" = "0,0" ] || fail "the calculator is at $(place_of "$win"), not at 0,0"
# The notice (357 x 216) centred over it, moved onto the screen across.
[ "$(place_of "$notice")" = "0,154" ] || fail "the notice is at $(place_of "$notice"), not over the calculator"
# A click on the closed cover opens it; C and 14 = from the keyboard.
open_and_type
until_true shows "$win" "$tmp/comma.png" $calculator || fail "the German first start does not show 14,0000 ($n pixels)"

# A program keyed and run from the keyboard alone: PRGM (left Ctrl, F10),
# 2 * 3 =, PRGM, RTN (right Ctrl, F10) to its start, C, R/S (F10).
ran="vk:LCTRL vk:F10 type:2*3= vk:LCTRL vk:F10 vk:RCTRL vk:F10 type:\\e vk:F10"
picture "$tmp/comma.ini" "$tmp/program.png" "$opened $ran"
for k in Control_L F10 2 asterisk 3 equal Control_L F10 Control_R F10 Escape F10; do xdotool key --delay 20 $k; done
until_true shows "$win" "$tmp/program.png" $calculator || fail "the program keyed from the keyboard did not run ($n pixels)"

# F1 opens the help; a notch of the wheel over it scrolls it three lines.
picture "$tmp/comma.ini" "$tmp/help.png" "$opened $ran vk:F1 mouse:wheeldown:400,200"
xdotool key F1
help_shown() { help=$(xdotool search --all --onlyvisible --pid $calc --name "^QKT Calc Help" 2>/dev/null | head -n 1) && [ -n "$help" ]; }
until_true help_shown || fail "F1 opened no help"
xdotool mousemove --window "$help" 372 352 click 5
until_true shows "$help" "$tmp/help.png" 410x330+214+24 || fail "the wheel did not scroll the help as it should ($n pixels)"
until_true focus_is "$help" || fail "the help has not the keyboard"
xdotool key Escape
until_true count_is $calc 1 || fail "Escape did not close the help"
until_true focus_is "$win" || fail "the keyboard did not come back to the calculator from the help"

# Dragged by its caption to the right, a step at a time as a hand moves, the
# calculator stays whole on the screen.
at() { [ "$(place_of "$win")" = "$1" ]; }
xdotool mousemove 200 20 mousedown 1 mousemove 500 20
until_true at 300,0 || fail "the caption drag took the calculator to $(place_of "$win"), not 300,0"
xdotool mousemove 900 20
until_true at 700,0 || fail "the caption drag took the calculator to $(place_of "$win"), not 700,0"
xdotool mouseup 1
# Alt+F4 asks whether to save the program; No ends it. The file it made
# keeps the German signs.
xdotool key alt+F4
until_true count_is $calc 2 || fail "Alt+F4 did not ask to save the program"
box=$(windows_of $calc | head -n 1)
until_true focus_is "$box" || fail "the question has not the keyboard"
xdotool key n
end_of $calc || fail "qktcalc did not end at Alt+F4"
[ $status -eq 0 ] || fail "qktcalc ended with status $status"
ini="$XDG_CONFIG_HOME/qktcalc/QKTCALC.ini"
grep -q "^MILLIERSIGN=\.$" "$ini" && grep -q "^DECIMALSIGN=,$" "$ini" || fail "the signs kept: $(grep SIGN "$ini")"
grep -q "^POSX=350$" "$ini" || fail "the place kept: $(grep POS "$ini")"

# ---- A start in English with that file: the notice over the calculator
# where it was left, the file's signs as they were.
cp "$ini" "$tmp/before.ini"
LC_ALL=en_US.UTF-8 "$QKTCALC" 2>"$tmp/again.err" &
calc=$!
pids="$pids $calc"
until_true count_is $calc 2 || fail "qktcalc did not start again"
notice=$(windows_of $calc | head -n 1)
[ "$(place_of "$notice")" = "544,154" ] || fail "the notice is at $(place_of "$notice"), not over the moved calculator"
kill -9 $calc
end_of $calc
cmp -s "$ini" "$tmp/before.ini" || fail "a start changed the existing file: $(diff "$tmp/before.ini" "$ini")"

# ---- A first start in English.
XDG_CONFIG_HOME="$tmp/config-en" LC_ALL=en_US.UTF-8 "$QKTCALC" 2>"$tmp/en.err" &
calc=$!
pids="$pids $calc"
until_true count_is $calc 2 || fail "no main window and notice in English"
notice=$(windows_of $calc | head -n 1)
win=$(main_of $calc)
open_and_type
until_true shows "$win" "$tmp/point.png" $calculator || fail "the English first start does not show 14.0000 ($n pixels)"
kill -9 $calc
end_of $calc
echo "PASS"
