#!/bin/sh
# GMP and MPFR as static libraries for a target without Debian's own
# packages of them (WebAssembly; arm64 without a foreign dpkg architecture),
# built from Debian's source packages. The sources come through a list of
# their own in DIR, so the system's apt configuration stays as it is.
# Usage: gmp_mpfr.sh DIR web|arm64 [JOBS]
# Installs into DIR/prefix (include/, lib/); a second run with the same
# sources and flags does nothing.
set -eu
dir=$1 kind=$2 jobs=${3:-$(nproc)}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
prefix=$dir/prefix

case $kind in
  # No assembly for WebAssembly: GMP's generic C limbs.
  # Debian's Emscripten runs its optimizer on Debian's node modules.
  web) export NODE_PATH=/usr/share/nodejs; configure="emconfigure" host=none gmp_flags="--disable-assembly" make_cmd="emmake make"
       cflags="-O2" ;;
  arm64) configure="env CC=aarch64-linux-gnu-gcc" host=aarch64-linux-gnu gmp_flags="" make_cmd="make"
         cflags="-O2 -fPIC" ;;
  *) echo "gmp_mpfr.sh: unknown target $kind" >&2; exit 2 ;;
esac

. /etc/os-release
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
flags="$kind $host $gmp_flags $cflags"
stamp="$prefix/.built"

apt_own() {
  apt-get -qq -o APT::Sandbox::User="$(id -un)" -o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache" "$@"
}

mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src"
if [ ! -d "$dir/src/gmp" ] || [ ! -d "$dir/src/mpfr" ]; then
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $VERSION_CODENAME main" \
    >"$dir/apt/sources.list"
  apt_own update
  rm -rf "$dir/src"; mkdir -p "$dir/src"
  (cd "$dir/src" && apt_own source gmp mpfr4 >/dev/null)
  (cd "$dir/src" && mv gmp-*/ gmp && mv mpfr4-*/ mpfr)
  # Debian's patches touch GMP's configure.ac and Makefile.am; its rules
  # regenerate the build files, as here.
  (cd "$dir/src/gmp" && autoreconf -fi >/dev/null 2>&1)
fi
versions="$(head -n 1 "$dir/src/gmp/debian/changelog" | cut -d' ' -f2) $(head -n 1 "$dir/src/mpfr/debian/changelog" | cut -d' ' -f2)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$flags $versions" ]; then
  exit 0
fi

rm -rf "$prefix" "$dir/obj"
mkdir -p "$dir/obj/gmp" "$dir/obj/mpfr"
echo "Building GMP and MPFR for $kind in $dir (once)"
(cd "$dir/obj/gmp" && CC_FOR_BUILD=gcc $configure "$dir/src/gmp/configure" --host=$host --prefix="$prefix" \
   --enable-static --disable-shared $gmp_flags CFLAGS="$cflags" >configure.log 2>&1 &&
 $make_cmd -j "$jobs" >make.log 2>&1 && $make_cmd install >install.log 2>&1) ||
  { echo "GMP for $kind failed: see $dir/obj/gmp/*.log" >&2; exit 1; }
(cd "$dir/obj/mpfr" && $configure "$dir/src/mpfr/configure" --host=$host --prefix="$prefix" \
   --enable-static --disable-shared --with-gmp="$prefix" CFLAGS="$cflags" >configure.log 2>&1 &&
 $make_cmd -j "$jobs" -C src >make.log 2>&1 && $make_cmd -C src install >install.log 2>&1) ||
  { echo "MPFR for $kind failed: see $dir/obj/mpfr/*.log" >&2; exit 1; }
echo "$flags $versions" >"$stamp"
