#!/bin/sh
# make install as a packager runs it (DESTDIR, prefix /usr): the tree it puts
# down, stripped programs, icons of their sizes, valid metainfo and desktop
# entry; then the uninstall target removes every file again.
# Usage: install_test.sh BUILD_DIR EXPECTED_TREE
set -u
build=$1
expected=$2
for tool in appstreamcli desktop-file-validate readelf; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (Debian packages appstream, desktop-file-utils, binutils)"
        exit 77
    fi
done
tmp=$(mktemp -d)
manifest="$build/install_manifest.txt"
# A user's own install keeps its manifest for make uninstall.
[ -f "$manifest" ] && cp "$manifest" "$tmp/manifest.saved"
cleanup() {
    if [ -f "$tmp/manifest.saved" ]; then cp "$tmp/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

root="$tmp/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log"; fail "cmake --install failed"; }
(cd "$root/usr" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/tree"
diff -u "$expected" "$tmp/tree" || fail "the installed tree differs from $expected"

for p in qktcalc qkt; do
    readelf -S "$root/usr/bin/$p" | grep -q '\.symtab\|\.debug_' && fail "$p is not stripped"
    [ -x "$root/usr/bin/$p" ] || fail "$p is not executable"
done
"$root/usr/bin/qkt" keys c 2 + 3 = | grep -q '"number": "5"' || fail "the installed qkt does not run"
# The size in a PNG's header: bytes 16 to 23, width and height.
for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/qktcalc.png"
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
    [ "$dims" = "${size}x${size}" ] || fail "the ${size} pixel icon is $dims"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorvel.qktcalc.metainfo.xml" >"$tmp/as.log" 2>&1 ||
    { cat "$tmp/as.log"; fail "the metainfo is not valid"; }
desktop-file-validate "$root/usr/share/applications/qktcalc.desktop" || fail "the desktop entry is not valid"

DESTDIR="$root" cmake --build "$build" --target uninstall >"$tmp/uninstall.log" 2>&1 ||
    { cat "$tmp/uninstall.log"; fail "the uninstall target failed"; }
left=$(find "$root" -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
echo "PASS"
