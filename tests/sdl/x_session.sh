# Sourced by the desktop tests: the tools they need, a temporary directory $tmp, cleaned up with
# the processes in $pids and Xvfb at the end (KEEP=1 keeps it), fail(),
# until_true, wm_runs, what the windows of a process are and where the
# keyboard goes, and an X display of its own on Xvfb (SCREEN, default
# 1280x1024x24) with a home of its own, so that the user's settings and lock
# stay untouched.
# The tools named in $needs (from the Debian packages in $packages), or the
# test is skipped.
for tool in Xvfb ${needs:-}; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (Debian packages ${packages:-xvfb})"
        exit 77
    fi
done
tmp=$(mktemp -d)
xvfb=
pids=
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    [ -n "${KEEP:-}" ] || rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in "$tmp"/*.err; do [ -s "$f" ] && { echo "--- $f"; cat "$f"; }; done
    exit 1
}

# Xvfb picks a free display and tells its number. Without -noreset it starts
# over whenever its last client leaves, and refuses the next one meanwhile.
# Called again, it starts another (after the first was killed).
start_x() {
    rm -f "$tmp/display"
    Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$tmp/display" 2>>"$tmp/xvfb.log" &
    xvfb=$!
    i=0
    while [ ! -s "$tmp/display" ]; do
        i=$((i + 1)); [ $i -gt 100 ] && fail "Xvfb did not start"
        sleep 0.1
    done
    DISPLAY=:$(cat "$tmp/display")
    export DISPLAY
}
start_x
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Polls: true once "$@" succeeds, false after 20 s (a sanitizer build on a
# loaded two-core machine starts slowly). By the clock, as each try itself
# may take long there.
until_true() {
    give_up=$(($(date +%s) + 20))
    until "$@" 2>/dev/null; do
        [ "$(date +%s)" -ge $give_up ] && return 1
        sleep 0.05
    done
}
# A window manager of our day names itself on the root window.
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

# The visible windows of a process, the topmost first: the root's children
# in stacking order, a window manager's frame standing for the window in it.
children_of() { xwininfo -id "$1" -children | awk '/^ +0x/ {print $1}'; }
windows_of() {
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do printf '%d\n' "$w"; done >"$tmp/ours"
    for f in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        for w in $f $(children_of "$f"); do grep -qx "$(printf '%d' "$w")" "$tmp/ours" && printf '%d\n' "$w"; done
    done
}
count_is() { [ "$(windows_of "$1" | wc -l)" -eq "$2" ]; }
# The main window of a process (the notice of a start may still be there).
main_of() { xdotool search --all --onlyvisible --pid "$1" --name "^QKT Calc" 2>/dev/null | head -n 1; }
has_main() { [ -n "$(main_of "$1")" ]; }
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
place_of() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'; }
mapped() { xwininfo -id "$1" | grep -q "IsViewable"; }
unmapped() { ! mapped "$1"; }
ended() { ! kill -0 "$1"; }
# Waits for a process to end; its exit status in $status.
end_of() {
    until_true ended "$1" || return 1
    wait "$1"
    status=$?
}
# Where the keyboard goes: the X focus, which XTEST's keys (xdotool without
# --window) follow as a user's do.
focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
