#!/usr/bin/env bash
# From a new save, --autoplay plays as a new player does: through the intro and the tutorial drive with
# its turbo lesson, the result screen, the tutorial garage's fuel purchase and PLAY, into stage 1-1.
. "$(dirname "$0")/lib.bash" "$@"
fail() { echo "FAIL: $*"; tail -20 "$work/log"; exit 1; }

"$bin" --headless --mute --data-dir "$work/save" --autoplay --seed 3 --quit-after 150 2>"$work/log" ||
    fail "the game failed"
grep -q "autoplay: run end section=tutorial result=finished" "$work/log" || fail "the tutorial drive was not finished"
grep -q "autoplay: bought kind=Fuel level=1 price=50 car=0" "$work/log" || fail "the tutorial garage's fuel was not bought"
grep -q "autoplay: run start section=1-1 car=0" "$work/log" || fail "the first section did not start"
grep -q "autoplay: run end section=1-1" "$work/log" || fail "the first run of 1-1 did not end"
echo ok
