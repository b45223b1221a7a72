#!/usr/bin/env bash
# The real binary: the bot drives section 2 of stage 1 to its end with a fully upgraded car, the result
# screen's garage button is tapped, and the garage opens with the stage map in front, which grows the route
# to the new checkpoint: the log names the map's "LEVEL UP" opening and the marker ends on 1-3.
. "$(dirname "$0")/lib.bash" "$@"

full=$(python3 -c 'import base64, struct; print(base64.b64encode(bytes([1]) + struct.pack("<8i", 8, 3, 3, 3, 8, 3, 6, 6)).decode())')
save() {
    new_save "$work/save" "('actualStageId', 'int', 1), ('actualSectionId', 'int', 2), ('car0', 'text', '$full')"
}

# The result screen's garage button, tapped every second once the run may have ended; taps that come
# before it do nothing, and those after it land on the map, where a tap that does not drag does nothing.
for t in $(seq 40 90); do echo "$t tap 640 587"; done >"$work/taps.txt"

# Seeds on which the bot gets through; the first one that finishes is used.
finished=""
for seed in 2 9 11; do
    save
    "$bin" --headless --data-dir "$work/save" --scene lvl_1_2 --autopilot --seed "$seed" --mute --input "$work/taps.txt" \
        --screenshot "$work/map.png" --at 99 --quit-after 100 2>"$work/log" || fail "the run failed: $(tail -5 "$work/log")"
    if grep -q "section finished" "$work/log"; then finished=$seed; break; fi
done
[ -n "$finished" ] || fail "the bot finished 1-2 on none of the seeds: $(grep -E 'run lost|section' "$work/log")"

grep -q "LEVEL UP" "$work/log" || fail "the garage did not open the map for the finished section: $(tail -5 "$work/log")"
grep -q "map marker: 1-2" "$work/log" || fail "the marker did not start on 1-2"
last=$(grep "map marker:" "$work/log" | tail -1)
[ "${last##*map marker: }" = "1-3" ] || fail "the marker's label ends as '${last##*map marker: }', not 1-3"
"$bin" --print-settings --data-dir "$work/save" >"$work/settings.txt" || fail "cannot list the save"
grep -q "^actualSectionId	int	3" "$work/settings.txt" || fail "the save is not at section 3: $(cat "$work/settings.txt")"
[ -s "$work/map.png" ] || fail "no screenshot of the map"
echo "ok (seed $finished)"
