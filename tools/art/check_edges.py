"""Lists sprites whose outermost pixel ring is not transparent, which usually means a drawing was cut
off by its canvas: python3 check_edges.py. Fills and 9-slice pieces that are meant to touch their
edges are skipped."""
import os
import struct
import zlib

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
EDGE_TO_EDGE = {"ui/loading_fill.png", "ui/distance_fill.png", "ui/distance_track.png", "ui/button.png",
                "ui/button_green.png", "ui/button_grey.png", "ui/button_pressed.png", "ui/button_red.png"}


def rgba_rows(path):
    data = open(path, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype != 6:
                raise ValueError("not 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * 4
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows


def edge_alpha(path):
    w, h, rows = rgba_rows(path)
    top = max(rows[0][3::4])
    bottom = max(rows[-1][3::4])
    left = max(r[3] for r in rows)
    right = max(r[stride - 1] for r in rows for stride in [w * 4])
    return max(top, bottom, left, right)


if __name__ == "__main__":
    bad = 0
    for root, _, files in os.walk(SPRITES):
        for f in sorted(files):
            if not f.endswith(".png"):
                continue
            path = os.path.join(root, f)
            rel = os.path.relpath(path, SPRITES)
            if rel in EDGE_TO_EDGE:
                continue
            a = edge_alpha(path)
            if a > 8:
                bad += 1
                print("%s: edge alpha %d" % (rel, a))
    print("%d sprites touch their edges" % bad)
