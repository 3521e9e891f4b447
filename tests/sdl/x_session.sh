# Sourced by the desktop tests: a temporary directory $tmp, cleaned up with
# the processes in $pids and Xvfb at the end (KEEP=1 keeps it), fail(),
# until_true and wm_runs, and an X display of its own on Xvfb (SCREEN, default
# 1280x1024x24) with a home of its own, so that the user's settings and lock
# stay untouched.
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
