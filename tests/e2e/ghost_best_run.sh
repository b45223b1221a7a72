#!/usr/bin/env bash
# The bot drives the first section twice in a new save: the first run is kept as the section's ghost in
# the save's own table beside the settings, and the second run draws it (a pale car on the screen) and
# keeps the better of the two.
. "$(dirname "$0")/lib.bash" "$@"

# A player who has finished the tutorial: the save says so.
new_save "$work/save"

run() {  # run <seed> <log>
    "$bin" --headless --data-dir "$work/save" --scene lvl_1_1 --autopilot --seed "$1" --mute --quit-after 120 \
        2>"$work/$2.log" || fail "run $2 failed: $(tail -5 "$work/$2.log")"
}

run 7 first
grep -q "ghost.*drives along" "$work/first.log" && fail "the first run already had a ghost"
grep -q "its ghost is kept" "$work/first.log" || fail "the first run was not kept: $(grep 'run ended' "$work/first.log")"
rows="$(sqlite3 "$work/save/settings.db" "SELECT name, length(run) FROM ghosts")"
case "$rows" in
    lvl_1_1\|*) ;;
    *) fail "the save holds no ghost of section 1-1: '$rows'" ;;
esac
bytes="${rows#*|}"
[ "$bytes" -lt 16384 ] || fail "the ghost takes $bytes bytes"

run 8 second
grep -q "the ghost of the best run of section 1-1 .* drives along" "$work/second.log" || fail "the second run drew no ghost"
[ "$(sqlite3 "$work/save/settings.db" "SELECT count(*) FROM ghosts")" = 1 ] || fail "a section keeps more than one ghost"

# The ghost shows: a player who lets go of the gas for a while falls behind it, and the picture holds the
# ghost's pale blue wash ahead of the car; with the settings' switch off the same frame has none.
printf '0.5 gas down\n1.5 gas up\n3.0 gas down\n' >"$work/lag.txt"
shot() {  # shot <name>
    "$bin" --headless --data-dir "$work/save" --scene lvl_1_1 --input "$work/lag.txt" --seed 9 --mute \
        --screenshot "$work/$1.png" --at 4.2 --quit-after 4.5 2>"$work/$1.log" || fail "the $1 run failed"
}
shot with
sqlite3 "$work/save/settings.db" "INSERT OR REPLACE INTO prefs VALUES('isGhostEnabled', 'int', 0)"
shot without
grep -q "drives along" "$work/without.log" && fail "the ghost drives along with the switch off"
count_pale() {  # pale blue pixels below the top third, every second column
    python3 - "$1" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png_colour import read_png
width, height, ch, rows = read_png(sys.argv[1])
pale = 0
for line in rows[height // 3 + 1:]:
    for x in range(0, width, 2):
        r, g, bl = line[x * ch:x * ch + 3]
        pale += bl > 150 and bl >= r + 15 and bl >= g and r > 90
print(pale)
PY
}
with="$(count_pale "$work/with.png")"
without="$(count_pale "$work/without.png")"
[ "$with" -gt "$((without + 200))" ] || fail "no ghost in the picture: $with pale pixels with it, $without without"
echo "ok"
