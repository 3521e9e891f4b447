#!/bin/sh
# make deb's package: made with debhelper from the build, it holds what
# make install puts (the manual pages compressed, Debian's copyright and
# changelog beside), its programs run, its copyright file is machine-readable
# and has the notices of the fonts in the programs, and lintian finds nothing
# at its default level.
# Usage: deb_test.sh BUILD_DIR SOURCE_DIR EXPECTED_TREE
set -u
build=$1
source=$2
expected=$3
for tool in dh lintian dpkg-deb; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (Debian packages debhelper, lintian)"
        exit 77
    fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

deb=$(sh "$source/tools/make_deb.sh" "$build" "$tmp/out") || fail "no package made"
[ -f "$deb" ] || fail "no package at '$deb'"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub("^\\./usr/", "", $6); print $6}' | sort >"$tmp/contents"
{ sed 's|^\(share/man/.*\)$|\1.gz|' "$expected"; printf 'share/doc/qktcalc/changelog.gz\nshare/doc/qktcalc/copyright\n'; } |
    sort >"$tmp/expected"
diff "$tmp/expected" "$tmp/contents" >"$tmp/diff" || fail "the package holds other files than make install: $(cat "$tmp/diff")"

[ "$(dpkg-deb -f "$deb" Package)" = qktcalc ] || fail "package name $(dpkg-deb -f "$deb" Package)"
version=$("$build/qktcalc" --version | awk '{print $2}')
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), program $version"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2" || fail "no dependency on SDL: $(dpkg-deb -f "$deb" Depends)"

dpkg-deb -x "$deb" "$tmp/root"
"$tmp/root/usr/bin/qkt" keys c 2 + 3 = | grep -q '"display": "+5.0000"' || fail "the packaged qkt does not calculate"

# The copyright file is machine-readable (a header, then paragraphs of Files,
# Copyright and License), and it carries the notice of every font face whose
# glyphs the build puts into the programs.
copyright="$tmp/root/usr/share/doc/qktcalc/copyright"
awk 'BEGIN { RS = "" }
     NR == 1 { if ($0 !~ /^Format: https:\/\/www\.debian\.org\/doc\/packaging-manuals\/copyright-format\/1\.0\//) bad = "no Format header"; next }
     /^Files:/ { if ($0 !~ /\nCopyright: / || $0 !~ /\nLicense: [^ \n]+\n /) bad = "a Files paragraph without Copyright or License text: " $0 }
     END { if (bad) { print bad; exit 1 } }' "$copyright" >"$tmp/dep5" || fail "debian/copyright: $(cat "$tmp/dep5")"
for face in $(grep -o '"[A-Za-z0-9-]*\.pcf\.gz"' "$source/tools/uifont/freetype_font.cpp" | tr -d '"'); do
    grep -q "$face" "$copyright" || fail "debian/copyright has no notice for the font $face in the programs"
done

lintian --fail-on error,warning "$deb" >"$tmp/lintian" 2>"$tmp/lintian.err" || fail "lintian: $(cat "$tmp/lintian" "$tmp/lintian.err")"
! grep -q '^[EW]:' "$tmp/lintian" || fail "lintian: $(cat "$tmp/lintian")"
echo "PASS"
