#!/usr/bin/env bash
# The real binary: with the game finished, the map button opens the map, a tap on the checkpoint of stage 5,
# section 2 chooses it, the map's garage button and the play button start the run, and that run is section
# 5-2 with the car of stage 5; the save holds the choice.
. "$(dirname "$0")/lib.bash" "$@"

cars="$(all_cars_unlocked)"
new_save "$work/save" "('isGameFinished', 'int', 1), ('actualStageId', 'int', 6), ('actualSectionId', 'int', 3),
                        ('actualCarIndex', 'int', 5), ('unlockedCars', 'text', '$cars')"

# Screen pixels of the 1280 x 720 reference: the map button left of the car; with the game finished the map
# opens scrolled to its right end, where the pin of 5-2 stands; the map's garage button top right; play.
cat >"$work/taps.txt" <<'IN'
2.0 tap 150 243
4.0 tap 710 270
5.0 tap 1110 64
7.0 tap 1080 243
IN
"$bin" --headless --data-dir "$work/save" --scene menu --mute --input "$work/taps.txt" \
    --screenshot "$work/run.png" --at 14 --quit-after 15 2>"$work/log" || fail "the run failed: $(tail -5 "$work/log")"
grep -q "AFTER GAME FINISHED" "$work/log" || fail "the map did not open as after the end: $(tail -5 "$work/log")"
grep -q "map marker: 5-2" "$work/log" || fail "the checkpoint of 5-2 was not chosen: $(grep 'map' "$work/log")"
grep -q "play lvl_5_2 with car 4" "$work/log" || fail "the next run is not 5-2 with car 4: $(grep '^.*play' "$work/log")"
grep -q "section length: 1023" "$work/log" || fail "the stage that loaded is not 5-2: $(grep 'section length' "$work/log")"
"$bin" --print-settings --data-dir "$work/save" >"$work/settings.txt" || fail "cannot list the save"
for want in "actualStageId	int	5" "actualSectionId	int	2" "actualCarIndex	int	4"; do
    grep -q "^$want" "$work/settings.txt" || fail "the save lacks '$want': $(cat "$work/settings.txt")"
done
echo ok
