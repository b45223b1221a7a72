#!/usr/bin/env bash
# The developer scene with sprites, a tiled ground, a line, particles and Cyrillic text, shot headless and,
# where Xvfb is installed, through a real window. Each picture must show many colours, not a cleared screen.
. "$(dirname "$0")/lib.bash" "$@"

# Distinct colours in a PNG (8-bit RGB or RGBA, no interlace), decoded with the standard library only.
colours() {
    python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
bpp = 4 if ctype == 6 else 3
raw, stride = zlib.decompress(idat), width * bpp + 1
prev, seen = bytearray(width * bpp), set()
for y in range(height):
    kind, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
    for x in range(len(line)):
        a = line[x - bpp] if x >= bpp else 0
        b, c = prev[x], (prev[x - bpp] if x >= bpp else 0)
        if kind == 1: line[x] = (line[x] + a) & 255
        elif kind == 2: line[x] = (line[x] + b) & 255
        elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for x in range(0, len(line), bpp * 3):
        seen.add(bytes(line[x:x + 3]))
    prev = line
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
