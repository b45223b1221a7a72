"""Checks the rendered art: python3 check.py

- sprites whose outermost pixel ring is not transparent, which usually means a drawing was cut off by
  its canvas (fills and 9-slice pieces that are meant to touch their edges are skipped);
- the car geometry files: every sprite exists, the collider is convex, counter-clockwise and has 3 to
  8 corners, wheels sit below the body centre and have the radius range the cars use;
- pivots.txt names existing sprites with pivots inside 0..1."""
import os
import struct
import zlib

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
EDGE_TO_EDGE = {"ui/loading_fill.png", "ui/distance_fill.png", "ui/distance_track.png", "ui/button.png",
                "ui/button_green.png", "ui/button_grey.png", "ui/button_pressed.png", "ui/button_red.png",
                "map/map.png", "garage/workshop.png"}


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


def check_cars():
    problems = []
    ids = ["car_tutorial"] + ["car_%d" % i for i in range(6)]
    for cid in ids:
        path = os.path.join(SPRITES, "cars", cid + ".txt")
        seen = {}
        for n, line in enumerate(open(path), 1):
            f = line.split("#")[0].split()
            if not f:
                continue
            seen.setdefault(f[0], []).append(f[1:])
            for v in f[1:]:
                if v.endswith(".png") and not os.path.exists(os.path.join(SPRITES, v)):
                    problems.append("%s:%d: missing sprite %s" % (cid, n, v))
        for key in ("body", "collider", "wheel", "wheel_sprite", "armor", "turbo", "turbo_nozzle", "gun", "muzzle", "exhaust"):
            if key not in seen:
                problems.append("%s: no %s line" % (cid, key))
        pts = list(map(float, seen.get("collider", [[]])[0]))
        poly = [(pts[i], pts[i + 1]) for i in range(0, len(pts) - 1, 2)]
        if not 3 <= len(poly) <= 8:
            problems.append("%s: collider has %d corners" % (cid, len(poly)))
        for i in range(len(poly)):
            (ax, ay), (bx, by), (cx, cy) = poly[i - 2], poly[i - 1], poly[i]
            if (bx - ax) * (cy - by) - (by - ay) * (cx - bx) <= 0:
                problems.append("%s: collider is not convex and counter-clockwise at corner %d" % (cid, (i - 1) % len(poly)))
        wheels = [tuple(map(float, w)) for w in seen.get("wheel", [])]
        if len(wheels) != (3 if cid in ("car_3", "car_5") else 2):
            problems.append("%s: %d wheels" % (cid, len(wheels)))
        for (x, y, r) in wheels:
            if y >= 0 or not 0.45 <= r <= 0.8:
                problems.append("%s: wheel at %s %s radius %s" % (cid, x, y, r))
        if sorted(int(w[0]) for w in seen.get("wheel_sprite", [])) != [0, 1, 2, 3]:
            problems.append("%s: wheel sprites are not levels 0 to 3" % cid)
        if sorted(int(a[0]) for a in seen.get("armor", [])) != [1, 2, 3]:
            problems.append("%s: armour pieces are not 1 to 3" % cid)
    return problems


def check_pivots():
    problems = []
    for n, line in enumerate(open(os.path.join(SPRITES, "pivots.txt")), 1):
        f = line.split()
        if not f or f[0].startswith("#"):
            continue
        if not os.path.exists(os.path.join(SPRITES, f[0])):
            problems.append("pivots.txt:%d: missing sprite %s" % (n, f[0]))
        if not all(0 <= float(v) <= 1 for v in f[1:3]):
            problems.append("pivots.txt:%d: pivot outside 0..1" % n)
    return problems


if __name__ == "__main__":
    for p in check_cars() + check_pivots():
        print(p)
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
