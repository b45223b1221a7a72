#!/usr/bin/env bash
# The real binary, headless: a screenshot of the asked-for size at the asked-for time, and a broken input
# script that stops the run before it starts.
. "$(dirname "$0")/lib.bash" "$@"

"$bin" --data-dir "$work/save" --headless --windowed 320x180 --screenshot "$work/shot.png" --at 0.5 --frames 60 2>"$work/log" ||
    fail "the headless run failed: $(cat "$work/log")"
[ -s "$work/shot.png" ] || fail "no screenshot was written"
size="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$work/shot.png")"
[ "$size" = "320 180" ] || fail "the screenshot is $size, not 320 180"

"$bin" --data-dir "$work/save" --headless --screenshot "$work/late.png" --at 5 --frames 10 2>"$work/log"
grep -q "no screenshot was written" "$work/log" || fail "a run that ends early does not say so"
[ ! -e "$work/late.png" ] || fail "a screenshot was written before its time"

printf '0.5 gas down\n# fine so far\n1 gas sideways\n' >"$work/input.txt"
"$bin" --data-dir "$work/save" --headless --input "$work/input.txt" --frames 5 2>"$work/log"
rc=$?
[ "$rc" = 2 ] || fail "a malformed input file gave exit code $rc, not 2"
grep -q "input.txt line 3: 'gas' must be followed by 'down' or 'up'" "$work/log" || fail "unexpected message: $(cat "$work/log")"

printf '0.1 gas down\n0.2 tap 640 360\n0.3 back down\n' >"$work/good.txt"
"$bin" --data-dir "$work/save" --headless --input "$work/good.txt" --frames 30 2>"$work/log" || fail "a good input file was refused: $(cat "$work/log")"
echo ok
