"""Contact sheets: one game-like screen per stage made of the rendered PNGs (backdrop layers, ground,
scenery, crates, a barrel, a geyser), written to tools/worldart/sheets/stage<N>.png, and one sheet of every
obstacle with its fragments pulled slightly apart. Run after the PNGs exist (make-all does).
"""
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG helpers
from svg import SPRITES, fmt  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SW, SH = 1280, 720
VIEW_W = 39.0
PX = SW / VIEW_W                 # screen pixels per unit
SHEETS = os.path.join(HERE, "sheets")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


class Sheet:
    def __init__(self, cam_x=0.0, cam_y=0.0):
        self.body = []
        self.defs = []
        self.cx, self.cy = cam_x, cam_y
        self._n = 0

    def X(self, x):
        return SW / 2 + (x - self.cx) * PX

    def Y(self, y):
        return SH / 2 - (y - self.cy) * PX

    def image(self, rel, x, y, wu=None, hu=None, pivot=(0.5, 0.5), rot=0.0, opacity=1.0, ppu=128):
        """Places a sprite with its pivot (fractions from left and from the bottom) at world (x, y)."""
        path = rel
        w, h = png_size(os.path.join(SPRITES, rel))
        wu = w / ppu if wu is None else wu
        hu = h / ppu if hu is None else hu
        pw, ph = wu * PX, hu * PX
        tx, ty = self.X(x), self.Y(y)
        self.body.append('<g transform="translate(%s %s) rotate(%s)"><image xlink:href="%s" x="%s" y="%s" '
                         'width="%s" height="%s" preserveAspectRatio="none" opacity="%s"/></g>'
                         % (fmt(tx), fmt(ty), fmt(-rot), path, fmt(-pivot[0] * pw), fmt(-(1 - pivot[1]) * ph),
                            fmt(pw), fmt(ph), fmt(opacity)))

    def backdrop(self, stage, parallax=0.5):
        base = os.path.join("backdrop", "stage%d" % stage)
        self.body.append('<image xlink:href="%s" x="0" y="0" width="%d" height="%d" preserveAspectRatio="none"/>'
                         % (os.path.join(base, "sky.png"), SW, SH))
        for name, shift in (("far.png", 7.0), ("near.png", 13.0)):
            # two tiles side by side, the seam in view, bottom edge at the bottom of the screen
            w, h = png_size(os.path.join(SPRITES, base, name))
            wu, hu = w / 64, h / 64
            for k in (-1, 0, 1):
                x0 = self.cx - VIEW_W / 2 - shift + k * wu
                # a hair wider than the tile, so that the smoothing of two edges leaves no hairline between them
                pic = "near_first.png" if (name == "near.png" and k == 0) else name
                self.image(os.path.join(base, pic), x0, self.cy - 11, wu + 0.04, hu, (0, 0), ppu=64)

    def ground(self, stage, f, x0, x1, step=0.5):
        pts = [(x0 + i * step, f(x0 + i * step)) for i in range(int((x1 - x0) / step) + 1)]
        fill = os.path.join("ground", "stage%d_fill.png" % stage)
        top = os.path.join("ground", "stage%d_top.png" % stage)
        pid = "p%d" % stage
        self.defs.append('<pattern id="%s" patternUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">'
                         '<image xlink:href="%s" width="%s" height="%s"/></pattern>'
                         % (pid, fmt(self.X(0)), fmt(self.Y(0)), fmt(4 * PX), fmt(4 * PX), fill, fmt(4 * PX), fmt(4 * PX)))
        d = "M" + " L".join("%s,%s" % (fmt(self.X(x)), fmt(self.Y(y))) for x, y in pts)
        d += " L%s,%s L%s,%s Z" % (fmt(self.X(x1)), SH + 10, fmt(self.X(x0)), SH + 10)
        self.body.append('<path d="%s" fill="url(#%s)"/>' % (d, pid))
        s = 0.0
        tw, th = png_size(os.path.join(SPRITES, top))
        hu = th / 128
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            L = math.hypot(bx - ax, by - ay)
            ang = math.degrees(math.atan2(by - ay, bx - ax))
            cid = "s%d" % self._n
            self._n += 1
            # the strip's road line (0.25 below its top) follows the segment
            self.defs.append('<clipPath id="%s"><rect x="-0.5" y="%s" width="%s" height="%s"/></clipPath>'
                             % (cid, fmt(-0.25 * PX), fmt(L * PX + 1), fmt(hu * PX)))
            u = s % 4.0
            img = top
            inner = "".join('<image xlink:href="%s" x="%s" y="%s" width="%s" height="%s" preserveAspectRatio="none"/>'
                            % (img, fmt((k * 4.0 - u) * PX), fmt(-0.25 * PX), fmt(4 * PX), fmt(hu * PX))
                            for k in (0, 1))
            self.body.append('<g transform="translate(%s %s) rotate(%s)"><g clip-path="url(#%s)">%s</g></g>'
                             % (fmt(self.X(ax)), fmt(self.Y(ay)), fmt(-ang), cid, inner))
            s += L

    def save(self, name):
        os.makedirs(SHEETS, exist_ok=True)
        # images load only from beside or below the SVG, so it is written in the sprite folder
        svg = os.path.join(SPRITES, "_sheet_" + name + ".svg")
        with open(svg, "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                    'width="%d" height="%d"><defs>%s</defs>%s</svg>' % (SW, SH, "".join(self.defs), "".join(self.body)))
        subprocess.run(["rsvg-convert", svg, "-o", os.path.join(SHEETS, name + ".png")], check=True)
        os.remove(svg)


# per stage: scenery names (left to right), crate kinds, barrel, vent
STAGE_SET = {
    1: (["tree_1", "fence", "bush", "sign", "tree_2", "hay", "rock"], ["crate_wood", "crate_plank"], "barrel", "geyser_vent"),
    2: (["cactus_1", "fence", "dry_bush", "sign", "cactus_2", "skull", "rock"], ["crate_desert", "crate_wood"], "barrel",
        "geyser_vent_sand"),
    3: (["dead_tree_1", "fence", "thorn_bush", "grave", "dead_tree_2", "stump", "rock"], ["crate_dark", "crate_plank"],
        "barrel", "geyser_vent"),
    4: (["lamp", "barrier", "rubble", "sign", "wall", "dumpster", "tyres"], ["crate_metal", "crate_wood"], "barrel",
        "geyser_vent"),
    5: (["pylon", "fence", "pipe", "sign", "tank", "drums", "slag"], ["crate_steel", "crate_metal"], "barrel_toxic",
        "geyser_vent_slag"),
    6: (["pine_1", "fence", "snow_bush", "sign", "pine_2", "logs", "ice_rock"], ["crate_ice"], "barrel_toxic",
        "geyser_vent_ice"),
}


def terrain(x):
    return -4.5 + 1.2 * math.sin(x / 5.0) + 0.5 * math.sin(x / 2.3 + 1) + (2.2 * max(0, x - 8) / 10 if x > 8 else 0)


def stage_sheet(stage):
    names, crates, barrel, vent = STAGE_SET[stage]
    s = Sheet()
    s.backdrop(stage)
    s.ground(stage, terrain, -21, 21)
    base = "scenery/stage%d/" % stage
    xs = [-17.5, -14.2, -11.6, -9.6, 9.5, 12.8, 16.5]
    for n, x in zip(names, xs):
        s.image(base + n + ".png", x, terrain(x) - 0.12, pivot=(0.5, 0))
    # a crate stack, a plank across, a barrel, a geyser
    y0 = terrain(-5.5)
    for i, (dx, dy) in enumerate([(-1, 0), (0, 0), (1, 0), (-0.5, 1), (0.5, 1), (0, 2)]):
        s.image("obstacles/%s.png" % crates[i % len(crates)], -5.5 + dx * 1.02, y0 + 0.5 + dy, pivot=(0.5, 0.5))
    s.image("obstacles/%s.png" % barrel, -2.2, terrain(-2.2) + 0.55)
    vx = 4.0
    s.image("obstacles/%s.png" % vent, vx, terrain(vx) - 0.05, pivot=(0.5, 0))
    steam = "fx_steam" if stage != 5 else "fx_steam"
    for k, (dx, dy, sc) in enumerate([(0, 0.6, 0.6), (0.1, 1.5, 0.8), (-0.15, 2.6, 1.0), (0.2, 3.8, 1.2), (0, 5.0, 1.4)]):
        s.image("obstacles/%s.png" % steam, vx + dx, terrain(vx) + dy, 0.8 * sc, 0.8 * sc, opacity=0.9)
    # a crate breaking: its fragments flying apart, splinters
    bx, by = 1.0, terrain(1.0) + 2.2
    parts = read_parts()
    if stage == 6:
        s.image("obstacles/plank_long_ice.png", -5.5, y0 + 3.18)
    for p, whole, ox, oy, w, h in parts:
        if whole == crates[0] + ".png":
            s.image("obstacles/" + p, bx + ox * 1.6, by + oy * 1.6, rot=ox * 40)
    s.image("obstacles/fx_fireball.png", -2.2, terrain(-2.2) + 3.2, 1.6, 1.6)
    s.image("obstacles/fx_smoke.png", -1.6, terrain(-2.2) + 4.3, 1.4, 1.4, opacity=0.85)
    s.save("stage%d" % stage)


def read_parts():
    rows = []
    with open(os.path.join(SPRITES, "obstacles", "parts.txt")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            p, w, ox, oy, pw, ph = line.split()
            rows.append((p, w, float(ox), float(oy), float(pw), float(ph)))
    return rows


def obstacle_sheet():
    global PX, VIEW_W
    PX, VIEW_W = 80.0, SW / 80.0
    s = Sheet(0, 0)
    s.body.append('<rect width="%d" height="%d" fill="#8aa0b0"/>' % (SW, SH))
    parts = read_parts()
    wholes = []
    for p, w, *_ in parts:
        if w not in wholes:
            wholes.append(w)
    x, y = -7.3, 3.8
    for w in wholes:
        ww, wh = png_size(os.path.join(SPRITES, "obstacles", w))
        wu = ww / 128
        if x + 2 * wu + 0.8 > 7.8:
            x, y = -7.3, y - 1.45
        s.image("obstacles/" + w, x + wu / 2, y)
        for p, ow, ox, oy, pw, ph in parts:
            if ow == w:
                s.image("obstacles/" + p, x + wu * 1.5 + 0.4 + ox * 1.25, y + oy * 1.25)
        x += 2 * wu + 1.0
    x, y = -7.3, y - 1.6
    for n in ("geyser_vent", "geyser_vent_sand", "geyser_vent_slag", "geyser_vent_ice", "fx_fireball", "fx_flash", "fx_smoke", "fx_steam", "fx_splinter",
              "fx_ice_shard", "fx_water"):
        ww, wh = png_size(os.path.join(SPRITES, "obstacles", n + ".png"))
        if x + ww / 128 > 7.8:
            x, y = -7.3, y - 1.5
        s.image("obstacles/%s.png" % n, x + ww / 256, y)
        x += ww / 128 + 0.3
    s.save("obstacles")


def scenery_sheet():
    """Every stage's seven scenery pieces in one row per stage, on their ground line."""
    global PX, VIEW_W
    PX, VIEW_W = 40.0, SW / 40.0
    s = Sheet(0, 0)
    s.body.append('<rect width="%d" height="%d" fill="#9aa6ae"/>' % (SW, SH))
    for stage in range(1, 7):
        y = 7.0 - (stage - 1) * 3.0 - 2.6
        if stage <= 3:
            y = 9.0 - (stage - 1) * 6.0 - 4.6
        x = -15.5 if stage <= 3 else 0.5
        base = "scenery/stage%d/" % stage
        if stage > 3:
            y = 9.0 - (stage - 4) * 6.0 - 4.6
        s.body.append('<rect x="%s" y="%s" width="%s" height="2" fill="#1f1a17"/>'
                      % (fmt(s.X(x - 0.2)), fmt(s.Y(y)), fmt(15.2 * PX)))
        for n in sorted(os.listdir(os.path.join(SPRITES, base))):
            w, h = png_size(os.path.join(SPRITES, base, n))
            s.image(base + n, x + w / 256, y, pivot=(0.5, 0))
            x += w / 128 + 0.15
    s.save("scenery")


if __name__ == "__main__":
    which = sys.argv[1:] or [str(k) for k in sorted(STAGE_SET)] + ["obstacles", "scenery"]
    for w in which:
        if w == "obstacles":
            obstacle_sheet()
        elif w == "scenery":
            scenery_sheet()
        else:
            stage_sheet(int(w))
