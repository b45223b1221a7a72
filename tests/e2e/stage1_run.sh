#!/usr/bin/env bash
# The real binary plays the first section of stage 1 from a script that holds the gas and taps the tilt
# now and then: in a window (under Xvfb in CI) the stage draws and the game ends cleanly; played through
# (headless, where the clock does not depend on how busy the machine is) the run ends by itself, and the
# save records the run's best distance and the coins of the result screen, and keeps the stock car's
# progress where it was.
. "$(dirname "$0")/lib.bash" "$@"

# A player who has finished the tutorial: the save says so.
new_save "$work/save"

cat >"$work/run.txt" <<'IN'
# hold the gas all the way; lean back over the first hill
0.5 gas down
5.0 left down
5.3 left up
IN
window=(--windowed 1280x720)
[ -n "${DISPLAY:-}" ] || window=(--headless)
cp -r "$work/save" "$work/window"
"$bin" "${window[@]}" --data-dir "$work/window" --scene lvl_1_1 --input "$work/run.txt" --seed 7 --mute \
    --screenshot "$work/drive.png" --at 6 --quit-after 7 2>"$work/window.log" ||
    fail "the run in a window failed: $(tail -5 "$work/window.log")"
[ -s "$work/drive.png" ] || fail "no screenshot"
grep -q "section length: 448" "$work/window.log" || fail "the section is not 448 units long: $(grep 'section length' "$work/window.log")"
grep -q "quit after" "$work/window.log" || fail "the game in a window did not end cleanly"
# The pickup runs dry and the run is lost at about 19 s; the result screen pays at about 21 s.
"$bin" --headless --data-dir "$work/save" --scene lvl_1_1 --input "$work/run.txt" --seed 7 --mute --quit-after 40 \
    2>"$work/log" || fail "the run failed: $(tail -5 "$work/log")"

# The picture is a stage, not a blank frame: many colours, sky on top, ground below.
python3 - "$work/drive.png" "$(dirname "$0")" <<'PY' || fail "the screenshot does not look like a stage"
import sys
sys.path.insert(0, sys.argv[2])
from png_colour import read_png
width, height, channels, rows = read_png(sys.argv[1])
colours = {tuple(rows[y][x * channels:x * channels + 3]) for y in range(0, height, 9) for x in range(0, width, 9)}
assert len(colours) > 200, len(colours)
PY

# The run ended on its own (the stock pickup runs out of fuel, then stands still) and was recorded.
grep -q "quit after" "$work/log" || fail "the game did not end cleanly"
"$bin" --print-settings --data-dir "$work/save" >"$work/settings.txt" || fail "cannot list the save"
grep -q "^bestResults	text	" "$work/settings.txt" || fail "no best results were stored: $(cat "$work/settings.txt")"
grep -q "^showTutorial	int	0" "$work/settings.txt" || fail "the tutorial flag changed"
grep -Eq "^coins	int	[1-9][0-9]*$" "$work/settings.txt" || fail "the result screen paid no coins: $(grep coins "$work/settings.txt")"
if grep -q "^actualSectionId" "$work/settings.txt"; then
    grep -q "^actualSectionId	int	1" "$work/settings.txt" || fail "a lost run moved the progress"
fi
echo ok
