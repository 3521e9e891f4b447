#!/bin/sh
# Static libraries for a target that Debian's packages here do not serve
# (WebAssembly; arm64 without a foreign dpkg architecture), built from
# Debian's source packages. The sources come through a sources list of their
# own in SOURCES/apt, so the system's apt configuration stays as it is; they
# are fetched once into SOURCES/src for every target (one run at a time
# there: several targets may build side by side).
# Usage: debian_libs.sh SOURCES DIR web|arm64 JOBS LIB...   LIB: gmp mpfr zlib libpng
# Installs into DIR/prefix (include/, lib/); a library already built there
# from the same sources with the same flags is left as it is.
set -eu
sources=$1 dir=$2 kind=$3 jobs=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir" "$sources"
dir=$(cd "$dir" && pwd)
sources=$(cd "$sources" && pwd)
prefix=$dir/prefix
# The machine that builds, named for both configure scripts alike (GMP's
# own guess names the CPU model), so that their shared cache agrees.
build_type=$(dpkg-architecture -qDEB_BUILD_GNU_TYPE)

case $kind in
  # Debian's Emscripten runs its optimizer on Debian's node modules. Small
  # code for the download; the test programs of configure link unoptimized
  # (the optimizer on each took most of its time).
  web) export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1
       configure=emconfigure make_cmd="emmake make" cmake_cmd="emcmake cmake" host=none cflags="-Os" ldflags="-O0"
       # No assembly for WebAssembly: GMP's generic C limbs.
       gmp_flags=--disable-assembly zlib_host= ;;
  arm64) configure="env CC=aarch64-linux-gnu-gcc" make_cmd=make host=aarch64-linux-gnu cflags="-O2 -fPIC" ldflags=
         cmake_cmd="cmake -DCMAKE_TOOLCHAIN_FILE=$here/arm64.cmake" gmp_flags= zlib_host=$host ;;
  *) echo "debian_libs.sh: unknown target $kind" >&2; exit 2 ;;
esac

source_package() {
  case $1 in gmp) echo gmp ;; mpfr) echo mpfr4 ;; zlib) echo zlib ;; libpng) echo libpng1.6 ;;
    *) echo "debian_libs.sh: unknown library $1" >&2; exit 2 ;; esac
}

apt_own() {
  apt-get -qq -o APT::Sandbox::User="$(id -un)" -o Dir::Etc::SourceList="$sources/apt/sources.list" \
    -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$sources/apt/lists" -o Dir::Cache="$sources/apt/cache" "$@"
}

fetch() {  # fetch LIB: its Debian source, patched, in SOURCES/src/LIB
  [ -d "$sources/src/$1" ] && return
  if [ ! -f "$sources/apt/updated" ]; then
    . /etc/os-release
    mkdir -p "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
         "${DEBIAN_MIRROR:-http://deb.debian.org/debian} $VERSION_CODENAME main" >"$sources/apt/sources.list"
    apt_own update
    touch "$sources/apt/updated"
  fi
  rm -rf "$sources/fetch"; mkdir -p "$sources/fetch" "$sources/src"
  (cd "$sources/fetch" && apt_own source "$(source_package "$1")" >/dev/null)
  case $1 in
    # Debian's patches touch GMP's configure.ac and Makefile.am; its rules
    # regenerate the build files, as here.
    gmp) (cd "$sources"/fetch/*/ && autoreconf -fi >/dev/null 2>&1) ;;
  esac
  mv "$sources"/fetch/*/ "$sources/src/$1"
  rm -rf "$sources/fetch"
}

build() {  # build LIB into DIR/prefix, its logs in DIR/obj/LIB
  src=$sources/src/$1 obj=$dir/obj/$1
  rm -rf "$obj"; mkdir -p "$obj"; cd "$obj"
  case $1 in
    # GMP's configure starts the cache of checks that MPFR's takes up (most
    # of its checks are the same; each costs a compile or a link, slow with
    # Emscripten).
    gmp) rm -f "$dir/obj/config.cache"
         CC_FOR_BUILD=gcc $configure "$src/configure" --cache-file="$dir/obj/config.cache" --build=$build_type \
           --host=$host --prefix="$prefix" --enable-static \
           --disable-shared $gmp_flags CFLAGS="$cflags" LDFLAGS="$ldflags" >configure.log 2>&1 &&
         $make_cmd -j "$jobs" >make.log 2>&1 && $make_cmd install >install.log 2>&1 ;;
    mpfr) $configure "$src/configure" --cache-file="$dir/obj/config.cache" --build=$build_type \
            --host=$host --prefix="$prefix" --enable-static --disable-shared \
            --with-gmp="$prefix" CFLAGS="$cflags" LDFLAGS="$ldflags" >configure.log 2>&1 &&
          $make_cmd -j "$jobs" -C src >make.log 2>&1 && $make_cmd -C src install >install.log 2>&1 ;;
    zlib) env ${zlib_host:+CHOST=$zlib_host} CFLAGS="$cflags" $configure "$src/configure" --static --prefix="$prefix" >configure.log 2>&1 &&
          $make_cmd -j "$jobs" libz.a >make.log 2>&1 && $make_cmd install >install.log 2>&1 ;;
    libpng) $cmake_cmd -S "$src" -B . -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
              -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
              -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
              -DCMAKE_POSITION_INDEPENDENT_CODE=ON >configure.log 2>&1 &&
            cmake --build . -j "$jobs" >make.log 2>&1 && cmake --install . >install.log 2>&1 ;;
  esac
}

# One run at a time for a target: a second one (make test while the CI's
# head start builds them) waits, then finds them built.
exec 8>"$dir/.lock"
flock 8
# Each library is built again when it or one before it in the list changed.
want="$kind $cflags $gmp_flags"
for lib in "$@"; do
  (flock 9; fetch "$lib") 9>"$sources/.lock"
  want="$want; $(head -n 1 "$sources/src/$lib/debian/changelog" | cut -d' ' -f1,2)"
  stamp="$prefix/.$lib.built"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && continue
  echo "Building $lib for $kind in $dir (once)"
  (build "$lib") || { echo "$lib for $kind failed: see $dir/obj/$lib/*.log" >&2; exit 1; }
  echo "$want" >"$stamp"
done
