"""Contact sheets of the zombies posed from their .skel files: python3 preview.py OUT_DIR.

For every body, one row per skin: the bind pose, then frames of each animation, each figure composed from
the part PNGs exactly as the game hangs them on the bones (a grey line marks the ground). Also a check that
the .skel files follow the shared format. Needs rsvg-convert.
"""
import base64
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites"))
BONES = ["hip", "torso", "head", "upperArmL", "lowerArmL", "upperArmR", "lowerArmR", "thighL", "shinL",
         "thighR", "shinR"]


class Skel:
    def __init__(self, path):
        self.skins, self.bones, self.slots, self.anims, self.keys, self.events = [], {}, [], {}, {}, []
        self.order = []
        for n, raw in enumerate(open(path), 1):
            f = raw.split("#")[0].split()
            if not f:
                continue
            try:
                if f[0] == "skins":
                    self.skins = f[1:]
                elif f[0] == "bone":
                    assert f[2] == "-" or f[2] in self.bones, "parent before child"
                    self.bones[f[1]] = (f[2],) + tuple(map(float, f[3:7]))
                    self.order.append(f[1])
                elif f[0] == "slot":
                    assert f[2] in self.bones
                    self.slots.append((f[1], f[2], int(f[3]), f[4]) + tuple(map(float, f[5:10])))
                elif f[0] == "anim":
                    self.anims[f[1]] = (float(f[2]), int(f[3]))
                elif f[0] == "key":
                    assert f[1] in self.anims and f[2] in self.bones and len(f) in (5, 7)
                    v = tuple(map(float, f[3:]))
                    self.keys.setdefault((f[1], f[2]), []).append(v if len(v) == 4 else v + (0.0, 0.0))
                elif f[0] == "event":
                    assert f[1] in self.anims
                    self.events.append((f[1], float(f[2]), f[3]))
                else:
                    raise AssertionError("unknown item " + f[0])
            except (AssertionError, ValueError, IndexError) as e:
                raise SystemExit("%s:%d: %s: %s" % (path, n, e, raw.strip()))
        missing = [b for b in BONES if b not in self.bones]
        if missing:
            raise SystemExit("%s: missing bones %s" % (path, missing))
        for ks in self.keys.values():
            ks.sort()

    def sample(self, anim, bone, t):
        ks = self.keys.get((anim, bone))
        if not anim or not ks:
            return 0.0, 0.0, 0.0
        if t <= ks[0][0]:
            return ks[0][1:]
        for a, b in zip(ks, ks[1:]):
            if t <= b[0]:
                u = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 1.0
                return tuple(x + (y - x) * u for x, y in zip(a[1:], b[1:]))
        return ks[-1][1:]

    def pose(self, anim=None, t=0.0):
        """World (x, y, rotation) of every bone."""
        out = {}
        for name in self.order:
            parent, x, y, r, _ = self.bones[name]
            dr, dx, dy = self.sample(anim, name, t)
            x, y, r = x + dx, y + dy, r + dr
            if parent != "-":
                px, py, pr = out[parent]
                a = math.radians(pr)
                x, y = px + x * math.cos(a) - y * math.sin(a), py + x * math.sin(a) + y * math.cos(a)
                r += pr
            out[name] = (x, y, r)
        return out


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


_data = {}


def data(path):
    if path not in _data:
        _data[path] = base64.b64encode(open(path, "rb").read()).decode()
    return _data[path]


def figure(sk, skin, anim, t, ox, oy, scale):
    """SVG image elements of one posed zombie whose feet origin sits at pixel (ox, oy)."""
    pose = sk.pose(anim, t)
    out = []
    for slot, bone, order, pic, sx, sy, sr, w, h in sorted(sk.slots, key=lambda s: s[2]):
        path = os.path.join(SPRITES, pic.replace("{skin}", skin))
        bx, by, br = pose[bone]
        a = math.radians(br)
        cx, cy = bx + sx * math.cos(a) - sy * math.sin(a), by + sx * math.sin(a) + sy * math.cos(a)
        pw, ph = w * 128 * scale, h * 128 * scale
        out.append('<image transform="translate(%.2f %.2f) rotate(%.2f)" x="%.2f" y="%.2f" width="%.2f" '
                   'height="%.2f" href="data:image/png;base64,%s"/>'
                   % (ox + cx * 128 * scale, oy - cy * 128 * scale, -(br + sr), -pw / 2, -ph / 2, pw, ph,
                      data(path)))
    return out


def sheet(body, out_png):
    sk = Skel(os.path.join(SPRITES, "zombies", body + ".skel"))
    height = {"small": 1.7, "big": 2.2, "boss": 3.0}[body]
    scale = 0.5 if body != "boss" else 0.4
    frames = [(None, 0.0, "bind")]
    for name, (secs, _) in sk.anims.items():
        n = 4 if name in ("walk", "run") else 2
        frames += [(name, secs * i / n, "%s %.2f" % (name, secs * i / n)) for i in range(n)]
    cw = int(1.9 * height * 128 * scale * 0.7) + 10
    ch = int((height + 0.9) * 128 * scale) + 24
    W, H = cw * len(frames), ch * len(sk.skins)
    items = ['<rect width="%d" height="%d" fill="#cfd6dc"/>' % (W, H)]
    for row, skin in enumerate(sk.skins):
        for col, (anim, t, label) in enumerate(frames):
            ox = col * cw + cw * 0.42
            oy = row * ch + ch - 22
            if anim == "hang":
                oy -= 0.3 * 128 * scale
            items.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#7d8790" stroke-width="2"/>'
                         % (col * cw + 4, oy, col * cw + cw - 4, oy))
            items += figure(sk, skin, anim, t, ox, oy, scale)
            items.append('<text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-size="11" text-anchor="middle" '
                         'fill="#222">%s %s</text>' % (col * cw + cw / 2, oy + 15, skin if col == 0 else "", label))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (W, H, "".join(items)))
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", f.name, "-o", out_png], check=True)
    finally:
        os.unlink(f.name)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "sheets")
    os.makedirs(out, exist_ok=True)
    bodies = sys.argv[2:] or ["small", "big", "boss"]
    for body in bodies:
        if os.path.exists(os.path.join(SPRITES, "zombies", body + ".skel")):
            sheet(body, os.path.join(out, body + ".png"))
            print("wrote", os.path.join(out, body + ".png"))


if __name__ == "__main__":
    main()
