#!/usr/bin/env bash
# The developer scene with sprites, a tiled ground, a line, particles and Cyrillic text, shot headless and,
# where Xvfb is installed, through a real window. Each picture must show many colours, not a cleared screen.
. "$(dirname "$0")/lib.bash" "$@"

# Distinct colours in a PNG, every third pixel of each row.
colours() {
    python3 - "$1" "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png_colour import read_png
width, height, channels, rows = read_png(sys.argv[1])
seen = set()
for line in rows:
    for x in range(0, len(line), channels * 3):
        seen.add(bytes(line[x:x + 3]))
print(len(seen))
PY
}

"$bin" --headless --data-dir "$work/data" --scene render_showcase --windowed 640x360 \
    --screenshot "$work/headless.png" --at 1 --frames 70 2>"$work/log" || fail "headless run: $(cat "$work/log")"
n="$(colours "$work/headless.png")"
[ "$n" -gt 40 ] || fail "the headless picture has only $n colours"

if command -v xvfb-run >/dev/null; then
    xvfb-run -a "$bin" --data-dir "$work/data" --scene render_showcase --windowed 640x360 \
        --screenshot "$work/window.png" --at 1 --quit-after 1.5 2>"$work/log" || fail "windowed run: $(cat "$work/log")"
    n="$(colours "$work/window.png")"
    [ "$n" -gt 40 ] || fail "the windowed picture has only $n colours"
fi
echo ok
