#!/bin/sh
# The benchmark runner behind `make bench`: installs what the figures need
# (a virtual X server, xdotool, the peers xcalc and galculator, Python for the
# tables), builds the small helpers of bench/ and runs bench/bench.py.
# Usage: bench/run.sh BUILD_DIR [bench.py options]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: bench/run.sh BUILD_DIR}" && pwd)
shift

sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
missing=""
for p in xvfb xdotool x11-utils x11-apps galculator python3 libx11-dev libsdl2-dev g++ pkg-config; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

# The helpers are measuring tools, not part of the calculator: built here,
# with the same compiler, into the build directory.
out="$build/bench"
mkdir -p "$out"
flags="-O2 -Wall -Wextra -std=c++20"
make_tool() {  # make_tool NAME SOURCE LIBS...
    name=$1 src=$2
    shift 2
    if [ ! -x "$out/$name" ] || [ "$src" -nt "$out/$name" ]; then
        # shellcheck disable=SC2086
        g++ $flags "$src" -o "$out/$name" "$@"
    fi
}
make_tool bench_map_wait "$here/map_wait.cpp" -lX11
make_tool bench_exit_memory "$here/exit_memory.cpp"
make_tool bench_direct_interpreter "$here/direct_interpreter.cpp"
# shellcheck disable=SC2046
make_tool bench_sdl_floor "$here/sdl_floor.cpp" $(pkg-config --cflags --libs sdl2)

# Desktop programs run as a user, not as root, and are measured so: libX11,
# for one, keeps no compose cache for root. Run as root, the figures are
# taken as the system user qktbench, made here when missing.
if [ "$(id -u)" = 0 ]; then
    id qktbench >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin qktbench
    exec runuser -u qktbench -- python3 "$here/bench.py" --build "$build" "$@"
fi
exec python3 "$here/bench.py" --build "$build" "$@"
