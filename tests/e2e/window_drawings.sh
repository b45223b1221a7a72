#!/usr/bin/env bash
# The real binary in a window: the garage drawn through GL and with the game's own software drawing gives the
# same picture (the garage stands still once it has faded in), and the log names the drawing each used.
# Without a display there is nothing to draw into; the script says so and passes.
# KEEP=1 keeps the work folder with the two screenshots.
. "$(dirname "$0")/lib.bash" "$@"

[ -n "${DISPLAY:-}" ] || { echo "ok (no display: nothing drawn)"; exit 0; }
own_display
new_save "$work/save"
for way in gl software; do
    "$bin" --windowed 640x360 --data-dir "$work/save" --scene menu --mute --drawing "$way" \
        --screenshot "$work/$way.png" --at 3 --quit-after 3.3 2>"$work/$way.log" ||
        fail "the garage drawn with '$way' failed: $(tail -3 "$work/$way.log")"
    [ -s "$work/$way.png" ] || fail "no screenshot of the garage drawn with '$way'"
done
grep -q "drawing with OpenGL" "$work/gl.log" || fail "--drawing gl drew otherwise: $(grep drawing "$work/gl.log")"
grep -q "drawing with the game's own software drawing" "$work/software.log" ||
    fail "--drawing software drew otherwise: $(grep drawing "$work/software.log")"

python3 - "$work/gl.png" "$work/software.png" "$here" <<'PY' || fail "the two drawings of the garage differ"
import sys
sys.path.insert(0, sys.argv[3])
from png_colour import read_png
(w, h, step, a), (w2, h2, _, b) = read_png(sys.argv[1]), read_png(sys.argv[2])
assert (w, h) == (w2, h2), "sizes %dx%d and %dx%d" % (w, h, w2, h2)
worst = max(abs(p - q) for ra, rb in zip(a, b) for i, (p, q) in enumerate(zip(ra, rb)) if i % step < 3)
print("largest difference in a colour channel:", worst)
sys.exit(0 if worst <= 4 else 1)
PY
echo ok
