#!/bin/sh
# A full headless session under valgrind's memcheck: start, keys of every
# kind, a program keyed in and run, saved to a file, loaded again in a second
# session, listed, and the calculator closed. Any memory error or leak fails.
# Usage: valgrind_session.sh QKT
set -u
QKT=$1
command -v valgrind >/dev/null 2>&1 || { echo "SKIP: valgrind is not installed"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
memcheck() {
    valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
        --show-leak-kinds=definite,indirect "$@"
}
memcheck "$QKT" keys --ini "$tmp/QKTCALC.ini" sys:2001 c 1 2 + 3 '*' 4 = sin blue 4 yellow 5 blue 5 \
    1 sto 1 rcl 1 yellow + 2 input 3 sum yellow sum \
    blue rs yellow xeq 1 1 sto + 0 2 yellow 8 blue xeq 1 yellow rs blue rs \
    rs wait:300 rs file:"$tmp/loop.qkt" yellow bksp wait:10001 sys:2002 wait:1 click:150,150 \
    wait:1 click:400,200 sys:2011 vk:DOWN close >"$tmp/first.json" || { echo "FAIL: first session"; exit 1; }
grep -q '"title": "QKT Calc \[.*loop.qkt\]"' "$tmp/first.json" || { echo "FAIL: not saved: $(cat "$tmp/first.json")"; exit 1; }
memcheck "$QKT" keys --ini "$tmp/QKTCALC.ini" c file:"$tmp/loop.qkt" blue bksp rs wait:300 rs \
    blue rs blue 7 blue 8 bksp blue rs answer:no close >"$tmp/second.json" || { echo "FAIL: second session"; exit 1; }
grep -q '"alive": false' "$tmp/second.json" || { echo "FAIL: not closed: $(cat "$tmp/second.json")"; exit 1; }
memcheck "$QKT" list "$tmp/loop.qkt" >"$tmp/list.txt" || { echo "FAIL: list"; exit 1; }
grep -q "LABL  1" "$tmp/list.txt" || { echo "FAIL: listing: $(cat "$tmp/list.txt")"; exit 1; }
echo PASS
