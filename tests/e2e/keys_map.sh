#!/usr/bin/env bash
# The real binary, keys alone: with the game finished, MAP is reached and pressed by keys, the arrows walk
# the route from where the player stands back to the checkpoint of stage 5, section 2, Enter chooses it, up
# and Enter take the map's GARAGE button, and PLAY starts that section with the car of stage 5. The
# screenshots must show the focus frame on the checkpoint and on the map's GARAGE button.
# KEEP=1 keeps the work folder with the pictures.
. "$(dirname "$0")/lib.bash" "$@"
gold() { python3 "$here/png_colour.py" "$1" ffd23f 12 "${@:2}"; }

cars="$(all_cars_unlocked)"
new_save "$work/start" "('isGameFinished', 'int', 1), ('actualStageId', 'int', 6), ('actualSectionId', 'int', 3),
                         ('actualCarIndex', 'int', 5), ('unlockedCars', 'text', '$cars')"

# From PLAY, left (the first press shows the focus), left to MAP, Enter; on the map down to 6-3, four times
# left to 5-2, Enter; up to GARAGE, Enter; in the garage right to PLAY, Enter.
cat >"$work/keys.txt" <<'IN'
2.0 left down
2.05 left up
2.2 left down
2.25 left up
2.4 confirm down
2.45 confirm up
4.0 down down
4.05 down up
4.2 left down
4.25 left up
4.4 left down
4.45 left up
4.6 left down
4.65 left up
4.8 left down
4.85 left up
5.2 confirm down
5.25 confirm up
5.6 up down
5.65 up up
6.0 confirm down
6.05 confirm up
7.5 right down
7.55 right up
8.0 confirm down
8.05 confirm up
IN
shot() {  # <seconds> <picture>
    rm -rf "$work/save" && cp -r "$work/start" "$work/save"
    "$bin" --headless --data-dir "$work/save" --scene menu --mute --input "$work/keys.txt" --screenshot "$work/$2" \
        --at "$1" --quit-after "$(awk "BEGIN { print $1 + 0.05 }")" 2>"$work/shot.log" ||
        fail "the run for $2 failed: $(tail -3 "$work/shot.log")"
}
shot 5.1 checkpoint.png
shot 5.9 map_garage.png
# the pin of 5-2 stands left of the middle when the map shows the end of the route; GARAGE top right
pin="0.48 0.15 0.64 0.45" garage="0.76 0.0 1.0 0.2"
# reached pins are gold too: the frame at least doubles the gold round the pin
framed="$(gold "$work/checkpoint.png" $pin)" bare="$(gold "$work/map_garage.png" $pin)"
[ "$framed" -gt $((2 * bare + 500)) ] || fail "no focus frame on the checkpoint of 5-2 ($framed gold pixels, $bare without)"
[ "$(gold "$work/checkpoint.png" $garage)" -lt 800 ] || fail "the focus frame is on GARAGE, not on the checkpoint"
[ "$(gold "$work/map_garage.png" $garage)" -gt 800 ] || fail "no focus frame on the map's GARAGE"

rm -rf "$work/save" && cp -r "$work/start" "$work/save"
"$bin" --headless --data-dir "$work/save" --scene menu --mute --input "$work/keys.txt" --quit-after 14 2>"$work/log" ||
    fail "the run failed: $(tail -5 "$work/log")"
grep -q "AFTER GAME FINISHED" "$work/log" || fail "the map was not opened by keys: $(tail -5 "$work/log")"
grep -q "map marker: 5-2" "$work/log" || fail "the checkpoint of 5-2 was not chosen: $(grep 'map' "$work/log")"
grep -q "play lvl_5_2 with car 4" "$work/log" || fail "PLAY did not start 5-2 with car 4: $(grep 'play' "$work/log")"
"$bin" --print-settings --data-dir "$work/save" >"$work/settings.txt" || fail "cannot list the save"
for want in "actualStageId	int	5" "actualSectionId	int	2" "actualCarIndex	int	4"; do
    grep -q "^$want" "$work/settings.txt" || fail "the save lacks '$want'"
done
echo ok
