#!/usr/bin/env bash
# The qkt command line as a user meets it: output, refusals and exit codes.
set -u
qkt="$1"
fail=0
check() {  # check NAME EXPECTED_STATUS PATTERN_ON_STDOUT_OR_STDERR ARGS...
    local name="$1" want="$2" pattern="$3"; shift 3
    local out status
    out=$("$qkt" "$@" 2>&1); status=$?
    if [ "$status" != "$want" ] || ! grep -qF -- "$pattern" <<<"$out"; then
        echo "FAIL $name: status $status (wanted $want), output: $out"
        fail=1
    fi
}
check sum 0 '"display": "+14.0000"' keys c 2 + 3 '*' 4 =
check number 0 '"number": "14"' keys c 2 + 3 '*' 4 =
check unknown-token 2 "unknown token 'frobnicate'" keys c 2 frobnicate
check unknown-option 2 "unknown option '--frob'" keys --frob c
check bad-wait 2 "wait:x" keys wait:x
check no-command 2 "usage" 
check asm-usage 2 "usage: qkt asm TEXT|- [-o FILE] [-f]" asm
check list-usage 2 "usage: qkt list FILE [-o TEXT] [-f]" list
check unknown-command 2 "unknown command 'foo'" foo
script=$(mktemp)
printf '# a comment\nc 1 + 2\n= \n' >"$script"
check script 0 '"number": "3"' keys -f "$script"
rm -f "$script"
check missing-script 2 "cannot read script file" keys -f /nonexistent/script
check script-directory 2 "cannot read script file '/' (a directory)" keys -f /
# waits saturate far from the clock's "never": the tokens after them still run
check wait-huge 0 '"alive": true' keys c 1 wait:18446744073709551615 + 1 =
check wait-sum 0 '"time_ms": 9007199254740992' keys wait:18446744073709551615 wait:2 c
# a settings write that fails is told, after the state, with status 3
check ini-lost 3 "The settings could not be written to /nonexistent/q.ini (No such file or directory)" keys --ini /nonexistent/q.ini c 1
check ini-lost-json 3 '"number": "1"' keys --ini /nonexistent/q.ini c 1
# so does a program save, with the system's reason in its box and on stderr
check save-lost 3 "QKT Calc: Can not Create file /nonexistent/p.qkt ... (No such file or directory)" \
    keys c blue rs 2 blue rs file:/nonexistent/p yellow bksp
inidir=$(mktemp -d)
check ini-directory 3 "The settings file $inidir cannot be read (not a regular file)" keys --ini "$inidir" c 1
rmdir "$inidir"
# a settings file made read-only is not replaced, even in a directory we may write
# to; root may write anything, so the run is nobody's
inidir=$(mktemp -d)
chmod 0777 "$inidir"
printf '[qktcalc]\nBASEDISPLAY=f\nON=1\n' >"$inidir/ro.ini"
chmod 0444 "$inidir/ro.ini"
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
out=$("${as_user[@]}" "$qkt" keys --ini "$inidir/ro.ini" c 1 + 2 = 2>&1); status=$?
if [ "$status" != 3 ] || ! grep -qF "The settings could not be written to $inidir/ro.ini (Permission denied)" <<<"$out" ||
   [ "$(cat "$inidir/ro.ini")" != "$(printf '[qktcalc]\nBASEDISPLAY=f\nON=1\n')" ]; then
    echo "FAIL ini-read-only: status $status, output: $out, file: $(cat "$inidir/ro.ini")"; fail=1
fi
rm -rf "$inidir"
# every number of the state is a string, also an infinite register from the
# settings; an infinite base is none of the four and is refused
ini=$(mktemp)
printf '[qktcalc]\nBASESHIFT=1e99999\n0=1e99999\n' >"$ini"
check register-inf 0 '"registers": ["inf", "0"' keys --ini "$ini"
check base-inf 0 "BASESHIFT=1e99999 is out of range; taking 10" keys --ini "$ini"
rm -f "$ini"
# a long type: token costs its text, not events for every character (a memory
# limit on qkt itself: not on the sanitizers' shadow memory, nor on node or
# qemu running it)
if [ "$(head -c 4 "$qkt" | od -An -c | tr -d ' ')" = '177ELF' ] && ! ldd "$qkt" 2>/dev/null | grep -q libasan; then
    script=$(mktemp)
    { printf 'c type:'; head -c 500000 /dev/zero | tr '\0' '1'; printf '\\x2b2=\n'; } >"$script"
    out=$(ulimit -v 100000; "$qkt" keys -f "$script" 2>&1)
    grep -qF '"number": "111111111113"' <<<"$out" || { echo "FAIL type-long: $out" | head -c 300; fail=1; }
    rm -f "$script"
fi
# nothing runs when a token is bad: no JSON on stdout
out=$("$qkt" keys c 2 bad 2>/dev/null)
if [ -n "$out" ]; then echo "FAIL refusal printed state: $out"; fail=1; fi
# --png writes the screen as a PNG picture
png=$(mktemp --suffix=.png)
"$qkt" keys --png "$png" c 1 >/dev/null
if [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "FAIL png: not a PNG file"; fail=1
fi
rm -f "$png"
# relative names of the command line stay where they were given, wherever
# the file name dialog's list went (here into sub, then Escape)
rel=$(mktemp -d); mkdir "$rel/sub"
(cd "$rel" && "$qkt" keys --ini rel.ini --png shot.png c blue bksp vk:tab vk:end vk:escape c 4 = >/dev/null)
if [ ! -f "$rel/shot.png" ] || ! grep -qx 'LASTNUMBER=4' "$rel/rel.ini" || [ -n "$(ls "$rel/sub")" ]; then
    echo "FAIL relative-names: $(cd "$rel" && find . | tr '\n' ' ')"; fail=1
fi
rm -rf "$rel"
check png-unwritable 1 "cannot write picture file" keys --png /nonexistent/dir/x.png c
check type-escape 2 "bad escape" keys 'type:\q'
check vk-unknown 2 "unknown key" keys vk:F13
check vk-modifier 2 "unknown modifier 'alt'" keys vk:ALT+C
check vk-combo-key 2 "unknown key in token 'vk:CTRL+'" keys vk:CTRL+
check clip-escape 2 "bad escape in token 'clip:\\q'" keys 'clip:\q'
check clipboard 0 '"clipboard": "14.0000"' keys c 2 + 3 '*' 4 = vk:CTRL+C
check click-bad 2 "click:X,Y" keys click:1
check file-empty 2 "bad name in token 'file:'" keys file:
# qkt list: a saved program's lines; a file the load refuses: its message, status 2
dir=$(mktemp -d)
(cd "$dir" && "$qkt" keys c blue rs 2 sqrt blue rs file:p yellow bksp >/dev/null)
check list 0 "001  Nbr  2" list "$dir/p.qkt"
check list-glyph 0 "002   √x " list "$dir/p.qkt"
head -c 31 "$dir/p.qkt" >"$dir/bad.qkt"
check list-bad 2 "Wrong Programm file $dir/bad.qkt ..." list "$dir/bad.qkt"
check list-missing 2 "Can not Open file $dir/none.qkt ..." list "$dir/none.qkt"
# more lines than the program memory holds: what a load takes, and the load's note
for i in $(seq 300); do head -c 90 "$dir/p.qkt" | tail -c 60; done >"$dir/long.qkt"
check list-cut 0 "File $dir/long.qkt holds more lines than the program memory" list "$dir/long.qkt"
check list-cut-last 0 "501   √x" list "$dir/long.qkt"
rm -rf "$dir"

# qkt asm and list -o: files next to the text, the standard input, no file replaced without -f
dir=$(mktemp -d)
printf 'LABL A\nsqrt\nRTN\n' >"$dir/p.txt"
check asm 0 "" asm "$dir/p.txt"
check asm-listing 0 "002   √x " list "$dir/p.qkt"
check asm-no-overwrite 2 "'$dir/p.qkt' exists; -f replaces it" asm "$dir/p.txt"
printf 'SIN\n' >"$dir/p.txt"
check asm-force 0 "" asm -f "$dir/p.txt"
check asm-forced-listing 0 "001  SIN" list "$dir/p.qkt"
if ! "$qkt" asm - -o "$dir/in.qkt" <"$dir/p.txt" || ! cmp -s "$dir/in.qkt" "$dir/p.qkt"; then
    echo "FAIL asm-stdin: not the file of the same text"; fail=1
fi
check asm-stdin-needs-o 2 "name the program file with -o FILE" asm -
check asm-missing 2 "cannot read '$dir/none.txt'" asm "$dir/none.txt"
check asm-program-file 2 "a program file, not a text" asm "$dir/p.qkt" -o "$dir/x.qkt"
check list-o 0 "" list "$dir/p.qkt" -o "$dir/p.lst"
if [ "$(cat "$dir/p.lst")" != "$("$qkt" list "$dir/p.qkt")" ]; then echo "FAIL list-o: not the listing"; fail=1; fi
check list-o-no-overwrite 2 "exists; -f replaces it" list "$dir/in.qkt" -o "$dir/p.lst"
check list-o-force 0 "" list "$dir/p.qkt" -o "$dir/p.lst" -f
check list-o-bad 2 "Wrong Programm file" list "$dir/p.txt" -o "$dir/bad.lst"
# onto its own input, as asm refuses the text itself: the program stays
cp "$dir/p.qkt" "$dir/kept.qkt"
check list-o-itself 2 "is the program file itself" list "$dir/p.qkt" -o "$dir/p.qkt" -f
cmp -s "$dir/p.qkt" "$dir/kept.qkt" || { echo "FAIL list-o-itself: the program was written over"; fail=1; }
# input over 1 MB is no program text, from a file or the standard input
head -c 1048577 /dev/zero | tr '\0' 'A' >"$dir/big.txt"
check asm-big 2 "cannot read '$dir/big.txt' (larger than 1 MB)" asm "$dir/big.txt" -o "$dir/big.qkt"
out=$("$qkt" asm - -o "$dir/big.qkt" <"$dir/big.txt" 2>&1); status=$?
[ $status = 2 ] && grep -qF "larger than 1 MB" <<<"$out" || { echo "FAIL asm-big-stdin: $status $out"; fail=1; }
[ -e "$dir/big.qkt" ] && { echo "FAIL asm-big: wrote a program"; fail=1; }
# a message shows a long word cut and a control byte escaped
printf 'SIN\nZZ\033[31m%s\n' "$(head -c 5000 /dev/zero | tr '\0' 'B')" >"$dir/word.txt"
out=$("$qkt" asm "$dir/word.txt" -o "$dir/word.qkt" 2>&1); status=$?
if [ $status != 2 ] || [ "$out" != "$dir/word.txt:2:1: unknown command 'ZZ\x1B[31mBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB...'" ]; then
    echo "FAIL asm-word: $status $(printf '%s' "$out" | head -c 200 | od -c | head -3)"; fail=1
fi
[ -e "$dir/bad.lst" ] && { echo "FAIL list-o-bad: wrote a listing"; fail=1; }
# both in a pipe: a listing edited on its way back
"$qkt" list "$dir/p.qkt" | sed 's/SIN/COS/' | "$qkt" asm - -o "$dir/cos.qkt"
check pipe 0 "001  COS" list "$dir/cos.qkt"
rm -rf "$dir"

# The README's example of programs as text, run as it stands there.
readme="$(dirname "$0")/../README.md"
dir=$(mktemp -d)
awk -v dir="$dir" '/<!-- example-text /{name=$3; getline; inblock=1; next}
    inblock && /^```/{inblock=0; next} inblock{print > (dir "/" name)}' "$readme"
awk '/<!-- example-commands -->/{getline; inblock=1; next} inblock && /^```/{exit} inblock{print}' \
    "$readme" >"$dir/commands"
example() {  # example COMMAND EXPECTED: the output, or its beginning when EXPECTED ends in "..."
    local actual
    actual=$(cd "$dir" && qkt() { "$qkt" "$@"; } && eval "$1" 2>&1)
    local want="${2%$'\n'}"
    if [ "${want%...}" != "$want" ]; then actual="${actual:0:$((${#want} - 3))}" want="${want%...}"; fi
    if [ "$actual" != "$want" ]; then echo "FAIL README example '$1': got $actual"; fail=1; fi
}
command="" expected="" commands=0
while IFS= read -r line; do
    if [ "${line:0:2}" = '$ ' ]; then
        [ -n "$command" ] && example "$command" "$expected"
        command="${line:2}" expected="" commands=$((commands + 1))
    else
        expected+="$line"$'\n'
    fi
done <"$dir/commands"
[ -n "$command" ] && example "$command" "$expected"
if [ "$commands" -lt 3 ] || [ ! -s "$dir/circle.txt" ]; then echo "FAIL README example not found"; fail=1; fi
rm -rf "$dir"

# The manual page keeps up with the tool: each command of the usage, each field
# of the state, each exit status.
man="$(dirname "$0")/../shell/sdl/data/man/qkt.1"
for command in $("$qkt" 2>&1 | grep -o 'qkt [a-z]*' | cut -d' ' -f2 | sort -u); do
    grep -qx ".B qkt $command" "$man" || { echo "FAIL man: no synopsis of qkt $command"; fail=1; }
done
output=$(sed -n '/^\.SH OUTPUT/,/^\.SH/p' "$man")
for field in $("$qkt" keys c | sed 's/"program": {[^}]*}/"program": 0/' | grep -o '"[a-z_]*":' | tr -d '":'); do
    grep -qw -- "$field" <<<"$output" || { echo "FAIL man: no output field $field"; fail=1; }
done
for status in 0 1 2 3; do
    sed -n '/^\.SH EXIT STATUS/,/^\.SH/p' "$man" | grep -qE "(^|[ ;])$status (on|when|for)" ||
        { echo "FAIL man: no exit status $status"; fail=1; }
done
exit $fail
