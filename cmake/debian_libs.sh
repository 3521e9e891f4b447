#!/bin/sh
# Static libraries for a target that Debian's packages here do not serve
# (WebAssembly; arm64 without a foreign dpkg architecture), built from
# Debian's source packages. The sources come through a sources list of their
# own in DIR/apt, so the system's apt configuration stays as it is.
# Usage: debian_libs.sh DIR web|arm64 JOBS LIB...   LIB: gmp mpfr zlib libpng
# Installs into DIR/prefix (include/, lib/); a library already built there
# from the same sources with the same flags is left as it is.
set -eu
dir=$1 kind=$2 jobs=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
prefix=$dir/prefix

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
  apt-get -qq -o APT::Sandbox::User="$(id -un)" -o Dir::Etc::SourceList="$dir/apt/sources.list" \
    -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache" "$@"
}

fetch() {  # fetch LIB: its Debian source, patched, in DIR/src/LIB
  [ -d "$dir/src/$1" ] && return
  if [ ! -f "$dir/apt/updated" ]; then
    . /etc/os-release
    mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
         "${DEBIAN_MIRROR:-http://deb.debian.org/debian} $VERSION_CODENAME main" >"$dir/apt/sources.list"
    apt_own update
    touch "$dir/apt/updated"
  fi
  rm -rf "$dir/fetch"; mkdir -p "$dir/fetch" "$dir/src"
  (cd "$dir/fetch" && apt_own source "$(source_package "$1")" >/dev/null)
  case $1 in
    # Debian's patches touch GMP's configure.ac and Makefile.am; its rules
    # regenerate the build files, as here.
    gmp) (cd "$dir"/fetch/*/ && autoreconf -fi >/dev/null 2>&1) ;;
  esac
  mv "$dir"/fetch/*/ "$dir/src/$1"
  rm -rf "$dir/fetch"
}

build() {  # build LIB into DIR/prefix, its logs in DIR/obj/LIB
  src=$dir/src/$1 obj=$dir/obj/$1
  rm -rf "$obj"; mkdir -p "$obj"; cd "$obj"
  case $1 in
    gmp) CC_FOR_BUILD=gcc $configure "$src/configure" --host=$host --prefix="$prefix" --enable-static \
           --disable-shared $gmp_flags CFLAGS="$cflags" LDFLAGS="$ldflags" >configure.log 2>&1 &&
         $make_cmd -j "$jobs" >make.log 2>&1 && $make_cmd install >install.log 2>&1 ;;
    mpfr) $configure "$src/configure" --host=$host --prefix="$prefix" --enable-static --disable-shared \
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

# Each library is built again when it or one before it in the list changed.
want="$kind $cflags $gmp_flags"
for lib in "$@"; do
  fetch "$lib"
  want="$want; $(head -n 1 "$dir/src/$lib/debian/changelog" | cut -d' ' -f1,2)"
  stamp="$prefix/.$lib.built"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && continue
  echo "Building $lib for $kind in $dir (once)"
  (build "$lib") || { echo "$lib for $kind failed: see $dir/obj/$lib/*.log" >&2; exit 1; }
  echo "$want" >"$stamp"
done
