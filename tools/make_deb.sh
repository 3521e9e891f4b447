#!/bin/sh
# Makes the Debian package of what `make install` puts, from the build
# directory BUILD, with debhelper, in OUT (a directory of its own, emptied);
# prints the package's file name.
# Usage: make_deb.sh BUILD OUT
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
rm -rf "$out/tree" "$out"/*.deb
mkdir -p "$out/tree"
cp -r "$(dirname "$0")/../debian" "$out/tree/"
# The install for the package leaves the manifest of the user's own install
# (make uninstall's list) as it was.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp "$manifest" "$out/manifest.saved"
status=0
(cd "$out/tree" && QKT_BUILD="$build" QKT_DEB_DIR="$out" debian/rules binary) >"$out/build.log" 2>&1 || status=1
if [ -f "$out/manifest.saved" ]; then mv "$out/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
if [ $status -ne 0 ]; then
    cat "$out/build.log" >&2
    exit 1
fi
ls "$out"/*.deb
