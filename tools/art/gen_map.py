"""The stage map of the garage: one long picture of the route through the six stages, and the layout file
that tells the game where the route points, the cars and the stage signs are.

The map is drawn in canvas units (the 1280 x 720 reference screen; 2400 x 720 in all, y up from the lower
left) and rendered at 1.5 picture pixels per unit, so it stays sharp on a 1080p screen. Each stage's stretch
takes that stage's look from the stage art (sky colours, ground, scenery drawn by tools/worldart's parts);
between stages 3 and 4 the road crosses a river, where route points 9 and 10 are the two ends of the bridge.

Writes svg/map/map.svg (rendered to assets/sprites/map/map.png), the marker, the finish flag and the sheet
over a locked car (svg/map/), and assets/sprites/map/map.txt.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "worldart"))

import gen_scenery as scenery  # noqa: E402  (the stage scenery, drawn again small)
import parts  # noqa: E402
from svg import INK, SRC_DIR, PxCanvas, StageCanvas, fmt, rng, tone  # noqa: E402

W, H = 2280, 720
PX = 1.5                       # picture pixels per canvas unit
HORIZON = 548                  # where the ground meets the sky
OUTLINE = 2.0                  # outline of the small scenery, canvas units
SPRITES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites"))

# Stage stretches [left, right]; the river runs between stages 3 and 4.
STAGES = [(0, 370), (370, 740), (740, 1100), (1170, 1540), (1540, 1910), (1910, 2280)]
RIVER = (1100, 1170)

# Route points: the three sections of stages 1 to 3, the bridge's two ends, stages 4 to 6, the finish.
POINTS = [(75, 250), (190, 410), (305, 290),
          (440, 230), (555, 400), (670, 280),
          (810, 260), (925, 410), (1035, 300),
          (1085, 250), (1185, 250),
          (1255, 300), (1365, 410), (1475, 260),
          (1610, 240), (1725, 410), (1840, 280),
          (1975, 250), (2065, 400), (2140, 270),
          (2215, 350)]
CARS = [((a + b) / 2 + 10, 140) for a, b in STAGES]
SIGNS = [(a + 120, 582) for a, b in STAGES]

LOOKS = [
    # sky (top, middle, horizon), far land, ground, ground dark, ground light, road, road edge
    dict(sky=("#6b4f86", "#d46f7c", "#ffc98a"), far="#7a5f8a", ground="#6aa640", dark="#4c8431", light="#8cc25a",
         road="#b58552", edge="#7a5234"),
    dict(sky=("#5e9cd0", "#a9cde0", "#f6d49a"), far="#c98a52", ground="#e2b46a", dark="#c9964e", light="#f2d08e",
         road="#c9a276", edge="#8f6a44"),
    dict(sky=("#463d5c", "#7d7192", "#b3a6bc"), far="#4e445e", ground="#6b7350", dark="#4e5a3a", light="#87906a",
         road="#7d6e66", edge="#4a3f3c"),
    dict(sky=("#3a3148", "#8c4e3a", "#e89a52"), far="#3b3440", ground="#8a8782", dark="#6a6762", light="#a8a49c",
         road="#3f3e44", edge="#24232a"),
    dict(sky=("#3b4a34", "#8a9a44", "#d8dc7a"), far="#2e3430", ground="#5a534c", dark="#3e3834", light="#746b62",
         road="#443c38", edge="#24201e"),
    dict(sky=("#3f74aa", "#9cc8e6", "#eaf6fc"), far="#8fb4d4", ground="#eef5fa", dark="#c4dcec", light="#ffffff",
         road="#b9cad6", edge="#7f98ac"),
]


def border(x0, y, phase):
    """The wavy line between two stretches at x0, as a function of height."""
    return x0 + 12 * math.sin(y * 0.021 + phase) + 6 * math.sin(y * 0.057 + 2 * phase)


def region(k, top=H + 10):
    """The outline of stretch k: straight at the map's ends, wavy where it meets its neighbours."""
    a, b = STAGES[k]
    ys = [top - i * (top + 10) / 36.0 for i in range(37)]
    left = [(a - 20, y) for y in ys] if k == 0 else [(border(a, y, k), y) for y in ys]
    right = [(b + 20, y) for y in ys] if k == len(STAGES) - 1 else [(border(b, y, k + 1), y) for y in ys]
    if k == 2:
        right = [(b + 10, y) for y in ys]  # under the river
    if k == 3:
        left = [(a - 10, y) for y in ys]
    return right[::-1] + left


def near_route(x, y, reach):
    """Whether a point is within reach of the road, a pin, its marker, a car or a sign."""
    for (ax, ay), (bx, by) in zip([(-20, 250)] + POINTS, POINTS):
        t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / max(1e-6, (bx - ax) ** 2 + (by - ay) ** 2)))
        if math.hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) < reach:
            return True
    for px, py in POINTS:
        if abs(x - px) < 80 and py - 40 < y < py + 150:
            return True
    for cx, cy in CARS:
        if abs(x - cx) < 110 and abs(y - cy) < 70:
            return True
    for sx, sy in SIGNS:
        if abs(x - sx) < 120 and abs(y - sy) < 40:
            return True
    return RIVER[0] - 30 < x < RIVER[1] + 30


class MapCanvas:
    """The whole map in canvas units, with small copies of the stage scenery stamped onto it."""

    def __init__(self):
        self.c = StageCanvas(W, H, 1, 0, H)
        self.c.lw = OUTLINE

    def stamp(self, x, y, height, world_height, draw):
        """Draws draw(sub) - a scenery piece in world units standing at (0, 0) - with its foot at (x, y),
        scaled so that world_height units become height canvas units."""
        s = height / (world_height * 128.0)
        sub = StageCanvas(1, 1, 128, 0, 0)
        sub._ids = self.c._ids
        sub.lw = OUTLINE / s
        scenery.LW = OUTLINE / s
        draw(sub)
        self.c._ids = sub._ids + 1
        self.c.defs += sub.defs
        self.c.add('<g transform="translate(%s,%s) scale(%s)">' % (fmt(self.c.X(x)), fmt(self.c.Y(y)), "%.5f" % s))
        self.c.body += sub.body
        self.c.add("</g>")

    def clipped(self, k, draw):
        cid = self.c.clip(self.c.d_poly(region(k)))
        self.c.group_start('clip-path="url(#%s)"' % cid)
        draw()
        self.c.group_end()


# ---------------------------------------------------------------- sky and land
def sky(m):
    """Three flat bands over the whole map, each blending from stage to stage along the route."""
    c = m.c
    bands = [(HORIZON - 6, 600, 2), (600, 662, 1), (662, H + 2, 0)]
    for y0, y1, idx in bands:
        stops = []
        for k, (a, b) in enumerate(STAGES):
            stops.append(((a + 40) / W, LOOKS[k]["sky"][idx]))
            stops.append(((b - 40) / W, LOOKS[k]["sky"][idx]))
        c.rect(-2, y0, W + 2, y1, c.lin_grad(stops, 0, 0, 1, 0))
    # a sun low over the farm, a pale one in the desert, a moon over the forest
    for x, y, r, col in ((300, 612, 20, "#ffe3a0"), (620, 660, 18, "#fff6d8"), (1000, 672, 14, "#e8e2f2")):
        c.circle(x, y, r * 1.6, col, extra='opacity="0.25"')
        c.circle(x, y, r, col)


def skyline(m, k, rnd):
    """The far land of stretch k along the horizon."""
    c, look = m.c, LOOKS[k]
    a, b = STAGES[k]
    far = look["far"]
    if k == 0:  # rolling hills and a windmill
        pts = [(a - 30, HORIZON - 10)] + [(x, HORIZON + 22 + 14 * math.sin(x * 0.03) + 6 * math.sin(x * 0.11))
                                          for x in range(a - 30, b + 31, 10)] + [(b + 30, HORIZON - 10)]
        c.poly(pts, far)
        x = a + 300
        c.line([(x, HORIZON + 25), (x, HORIZON + 62)], tone(far, 0.7), 3)
        for ang in (20, 110, 200, 290):
            t = math.radians(ang)
            c.line([(x, HORIZON + 62), (x + 16 * math.cos(t), HORIZON + 62 + 16 * math.sin(t))], tone(far, 0.7), 2.5)
    elif k == 1:  # mesas
        for x, w, h in ((a + 40, 70, 44), (a + 170, 50, 30), (a + 270, 90, 52)):
            c.poly([(x - 14, HORIZON - 4), (x, HORIZON + h), (x + w, HORIZON + h), (x + w + 14, HORIZON - 4)], far)
            c.rect(x + 2, HORIZON + h - 6, x + w - 2, HORIZON + h, tone(far, 1.18))
            for f in (0.35, 0.65):
                c.line([(x - 6, HORIZON + h * f), (x + w + 6, HORIZON + h * f)], tone(far, 0.85), 2)
    elif k == 2:  # a dead wood in the fog
        c.rect(a - 20, HORIZON - 6, b + 20, HORIZON + 10, far)
        for i in range(16):
            x = a + 10 + i * (b - a - 20) / 15 + rnd.uniform(-8, 8)
            h = rnd.uniform(34, 58)
            m.stamp(x, HORIZON + 2, h, 4.6, lambda s, r=rng("far%d" % i): parts.dead_tree(
                s, 0, 0, 3.2, 4.6, far, r, outline=None))
        c.rect(a - 20, HORIZON - 4, b + 20, HORIZON + 20, "#c9bfd4", extra='opacity="0.35"')
    elif k == 3:  # the broken skyline of the city
        x = a - 10
        while x < b + 10:
            w, h = rnd.uniform(26, 46), rnd.uniform(30, 86)
            top = [(x, HORIZON + h)]
            if rnd.random() < 0.5:
                top = [(x, HORIZON + h), (x + w * 0.4, HORIZON + h - rnd.uniform(6, 16)), (x + w * 0.7, HORIZON + h - 4)]
            c.poly([(x, HORIZON - 6)] + top + [(x + w, HORIZON + h - 8), (x + w, HORIZON - 6)], far)
            for j in range(int(h / 14)):
                for i in range(int(w / 12)):
                    if rnd.random() < 0.22:
                        wx, wy = x + 5 + i * 12, HORIZON + 6 + j * 14
                        c.rect(wx, wy, wx + 5, wy + 7, "#f2b24a")
            x += w + rnd.uniform(-4, 6)
    elif k == 4:  # factory halls and chimneys with smoke
        c.rect(a - 20, HORIZON - 6, b + 20, HORIZON + 18, far)
        for x, w, h in ((a + 30, 90, 40), (a + 190, 120, 34)):
            c.poly([(x, HORIZON), (x, HORIZON + h), (x + w * 0.25, HORIZON + h + 12), (x + w * 0.5, HORIZON + h),
                    (x + w * 0.75, HORIZON + h + 12), (x + w, HORIZON + h), (x + w, HORIZON)], far)
        for x, h in ((a + 140, 96), (a + 160, 80), (a + 330, 104)):
            c.rect(x - 7, HORIZON, x + 7, HORIZON + h, far)
            c.rect(x - 7, HORIZON + h - 16, x + 7, HORIZON + h - 10, "#c9d45a")
            for i in range(4):
                c.circle(x + 8 + i * 10, HORIZON + h + 10 + i * 7, 9 + i * 3, "#8b9476", extra='opacity="0.45"')
    else:  # snowy peaks
        for x, w, h in ((a + 20, 120, 90), (a + 150, 160, 120), (a + 300, 110, 80)):
            c.poly([(x - w / 2, HORIZON - 6), (x, HORIZON + h), (x + w / 2, HORIZON - 6)], far)
            c.poly([(x - w * 0.17, HORIZON + h * 0.66), (x, HORIZON + h), (x + w * 0.17, HORIZON + h * 0.66),
                    (x + w * 0.06, HORIZON + h * 0.6), (x - w * 0.05, HORIZON + h * 0.68)], "#ffffff")


def ground(m, k, rnd):
    """The land of stretch k below the horizon, with its patches."""
    c, look = m.c, LOOKS[k]
    a, b = STAGES[k]
    c.poly([(a - 40, -10), (b + 40, -10), (b + 40, HORIZON)] +
           [(x, HORIZON + 3 * math.sin(x * 0.05)) for x in range(b + 40, a - 41, -10)], look["ground"])
    for i in range(26):
        x, y = rnd.uniform(a, b), rnd.uniform(10, HORIZON - 20)
        w, h = rnd.uniform(30, 90), rnd.uniform(8, 22) * (0.6 + 0.6 * y / HORIZON)
        col = look["light"] if rnd.random() < 0.5 else look["dark"]
        if k == 0 and rnd.random() < 0.45:
            # a ploughed field: a slanted patch with furrows
            pts = [(x - w, y - h), (x + w * 0.8, y - h), (x + w, y + h), (x - w * 0.8, y + h)]
            c.poly(pts, "#a9b44a" if rnd.random() < 0.5 else "#8c6a3c", r=4)
            for j in range(1, 4):
                yy = y - h + 2 * h * j / 4
                c.line([(x - w * 0.9 + 0.2 * w * j / 4, yy), (x + w * 0.85, yy)], tone("#8c6a3c", 0.8), 1.2)
            continue
        c.ellipse(x, y, w, h, col, extra='opacity="0.55"')
    if k == 3:  # cracked slabs
        for i in range(22):
            x, y = rnd.uniform(a, b), rnd.uniform(20, HORIZON - 20)
            c.line([(x, y), (x + rnd.uniform(-18, 18), y + rnd.uniform(-8, 8)),
                    (x + rnd.uniform(-30, 30), y + rnd.uniform(-10, 10))], look["dark"], 1.5)
    if k == 4:  # toxic pools
        for i in range(6):
            x, y = rnd.uniform(a + 20, b - 20), rnd.uniform(30, HORIZON - 60)
            if near_route(x, y, 60):
                continue
            w = rnd.uniform(20, 40)
            c.ellipse(x, y, w + 3, w * 0.38 + 3, INK)
            c.ellipse(x, y, w, w * 0.38, "#8fd43a")
            c.ellipse(x - w * 0.3, y + w * 0.1, w * 0.3, w * 0.08, "#d5f58a")
    if k == 5:  # ice
        for i in range(8):
            x, y = rnd.uniform(a + 20, b - 20), rnd.uniform(30, HORIZON - 40)
            w = rnd.uniform(24, 50)
            c.ellipse(x, y, w, w * 0.3, "#bfe2f4", "#7fb0cc", 1.2)
            c.line([(x - w * 0.5, y + 1), (x - w * 0.1, y + 4)], "#ffffff", 1.5)


SCENERY = {
    # stage: list of (weight, height in canvas units, world height, draw(sub, rnd))
    0: [(3, 40, 4.6, lambda s, r: parts.round_tree(s, 0, 0, 3.2, 4.6, "#5b9a3c", "#6b4630", r, lit="#84bd52",
                                                  dark="#3f7430")),
        (2, 34, 3.8, lambda s, r: parts.round_tree(s, 0, 0, 2.6, 3.8, "#4d8c3a", "#5e3d2a", r, lit="#73ad4c",
                                                  dark="#356a2c", fruit="#d8402f")),
        (2, 14, 1.2, lambda s, r: scenery.hay_bale(s, 1.6, 1.2)),
        (1, 12, 1.1, lambda s, r: parts.bush(s, 0, 0, 1.8, 1.1, "#5d9c3e", r, flowers="#f2d64b", dark="#3f7430",
                                            lit="#86bf55"))],
    1: [(3, 38, 4.6, lambda s, r: parts.cactus(s, 0, 0, 3.2, 4.6, "#5f9a3c", lit="#8cc25a",
                                               arms=((0.42, -1, 0.32), (0.56, 1, 0.28)))),
        (2, 30, 3.8, lambda s, r: parts.cactus(s, 0, 0, 2.6, 3.8, "#6aa243", lit="#94c866", arms=((0.5, 1, 0.3),))),
        (2, 12, 0.9, lambda s, r: parts.rock(s, 0, 0, 1.4, 0.9, "#b5623a", r)),
        (1, 12, 1.2, lambda s, r: scenery.skull(s, 1.6, 1.2))],
    2: [(4, 42, 4.6, lambda s, r: parts.dead_tree(s, 0, 0, 3.2, 4.6, "#5a4a5e", r, lit="#7a6a80")),
        (2, 18, 1.6, lambda s, r: scenery.grave(s, 1.0, 1.6, "#8a8494")),
        (1, 12, 1.2, lambda s, r: scenery.stump(s, 1.6, 1.2, "#5e4a48"))],
    3: [(2, 40, 4.6, lambda s, r: scenery.street_lamp(s, 3.2, 4.6)),
        (3, 34, 3.8, lambda s, r: scenery.broken_wall(s, 2.6, 3.8, r)),
        (2, 12, 1.1, lambda s, r: scenery.rubble(s, 1.8, 1.1, r)),
        (1, 12, 0.9, lambda s, r: scenery.tyres(s, 1.4, 0.9))],
    4: [(2, 44, 4.6, lambda s, r: scenery.pylon(s, 3.2, 4.6)),
        (2, 34, 3.8, lambda s, r: scenery.chem_tank(s, 2.6, 3.8)),
        (2, 13, 1.2, lambda s, r: scenery.drums(s, 1.6, 1.2)),
        (1, 11, 0.9, lambda s, r: parts.rock(s, 0, 0, 1.4, 0.9, "#4a4440", r, moss="#8fd43a"))],
    5: [(4, 42, 4.6, lambda s, r: parts.pine(s, 0, 0, 3.2, 4.6, "#2f6470", "#5a4032", snow="#f4f9fc", tiers=4,
                                             lit="#3f7a86")),
        (2, 34, 3.8, lambda s, r: parts.pine(s, 0, 0, 2.6, 3.8, "#3a6f66", "#5a4032", snow="#f4f9fc", tiers=3,
                                             lit="#4c8a7e")),
        (1, 12, 0.9, lambda s, r: parts.rock(s, 0, 0, 1.4, 0.9, "#9ec8de", r, outline="#2f6f8f", snow="#f4f9fc"))],
}


def scatter(m, k, rnd):
    """Scenery of stretch k on the land, away from the road and the game's own pieces; far things first."""
    a, b = STAGES[k]
    kinds = SCENERY[k]
    total = sum(w for w, *_ in kinds)
    placed = []
    for _ in range(400):
        if len(placed) >= 26:
            break
        x, y = rnd.uniform(a + 12, b - 12), rnd.uniform(18, HORIZON - 14)
        pick = rnd.uniform(0, total)
        for w, h, wh, draw in kinds:
            pick -= w
            if pick <= 0:
                break
        h *= 0.75 + 0.35 * (1 - y / HORIZON)  # nearer is bigger
        if near_route(x, y, 34 + h * 0.3) or any(math.hypot(x - px, (y - py) * 1.6) < 24 + h * 0.4 for px, py, _, _, _ in placed):
            continue
        placed.append((x, y, h, wh, draw))
    for i, (x, y, h, wh, draw) in enumerate(sorted(placed, key=lambda p: -p[1])):
        m.c.ellipse(x, y, h * 0.32, h * 0.07, "#000000", extra='opacity="0.18"')
        m.stamp(x, y, h, wh, lambda s, draw=draw, i=i: draw(s, rng("map%d_%d" % (k, i))))


# ---------------------------------------------------------------- the river and the road
def river(m):
    c = m.c
    a, b = RIVER
    xs = [(y, (a + b) / 2 + 10 * math.sin(y * 0.018)) for y in range(-10, HORIZON + 11, 12)]
    bank = [(x - 40, y) for y, x in xs] + [(x + 40, y) for y, x in reversed(xs)]
    c.poly(bank, "#9a8a6a")
    water = [(x - 28, y) for y, x in xs] + [(x + 28, y) for y, x in reversed(xs)]
    c.poly(water, "#3f7fb0", INK, 2)
    for i in range(14):
        y = 20 + i * 38
        x = (a + b) / 2 + 10 * math.sin(y * 0.018) + (i % 3 - 1) * 9
        c.line([(x - 8, y), (x, y + 3), (x + 8, y)], "#a9d4ee", 2)


def road(m):
    """The road under the route: straight between the points, round at the bends, as the route line is."""
    c = m.c
    pts = [(-20, 250)] + POINTS
    d = c.d_poly(pts, closed=False)
    for k in range(len(STAGES)):
        look = LOOKS[k]

        def draw(look=look):
            c.path(d, "none", look["edge"], 34)
            c.path(d, "none", look["road"], 26)
            c.path(d, "none", tone(look["road"], 1.2), 2, extra='stroke-dasharray="10 12"')
        m.clipped(k, draw)
    # the bridge over the river, between route points 9 and 10
    (x0, y0), (x1, _) = POINTS[9], POINTS[10]
    c.rect(x0 - 4, y0 - 22, x1 + 4, y0 + 22, "#6b4630", INK, 2.5, r=4)
    for i in range(int((x1 - x0) / 9) + 1):
        x = x0 + i * 9
        c.rect(x, y0 - 18, x + 7, y0 + 18, "#b0804e", tone("#6b4630", 0.8), 1)
    for yy in (y0 - 20, y0 + 20):
        c.rect(x0 - 6, yy - 3, x1 + 6, yy + 3, "#8a5a38", INK, 1.5, r=2)


def stage_borders(m):
    c = m.c
    for k in (1, 4, 5):
        a = STAGES[k][0]
        pts = [(border(a, y, k), y) for y in range(-10, HORIZON + 1, 8)]
        c.line(pts, "#1f1a17", 2, extra='stroke-dasharray="6 8" opacity="0.45"')


def draw_map():
    m = MapCanvas()
    sky(m)
    for k in range(len(STAGES)):
        rnd = rng("mapstage%d" % k)
        m.clipped(k, lambda k=k, rnd=rnd: (skyline(m, k, rnd), ground(m, k, rnd)))
    river(m)
    stage_borders(m)
    road(m)
    for k in range(len(STAGES)):
        m.clipped(k, lambda k=k: scatter(m, k, rng("mapscenery%d" % k)))
    return m.c


def save_picture(c):
    """One picture, 3420 x 1080 px; the game draws it in pieces."""
    os.makedirs(os.path.join(SRC_DIR, "map"), exist_ok=True)
    with open(os.path.join(SRC_DIR, "map", "map.svg"), "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (W * PX, H * PX, W, H, "\n".join(c.defs), "\n".join(c.body)))
    return [("map/map.png", 0, W)]


def save_layout(pieces):
    os.makedirs(os.path.join(SPRITES, "map"), exist_ok=True)
    with open(os.path.join(SPRITES, "map", "map.txt"), "w") as f:
        f.write("# The stage map, written by tools/art/gen_map.py: canvas units from the map's lower-left corner, y up.\n")
        f.write("size %d %d\n" % (W, H))
        for sprite, left, width in pieces:
            f.write("picture %s %d %d\n" % (sprite, left, width))
        f.write("# route point <index> <x> <y>: sections 0-8 at points 0-8, the bridge 9 and 10, sections 9-17 at 11-19, "
                "the end 20\n")
        for i, (x, y) in enumerate(POINTS):
            f.write("point %d %s %s\n" % (i, fmt(x), fmt(y)))
        f.write("# car <index> <x> <y>: centre of the car beside its stage\n")
        for i, (x, y) in enumerate(CARS):
            f.write("car %d %s %s\n" % (i, fmt(x), fmt(y)))
        f.write("# stage <number> <x> <y>: centre of the stage's name sign\n")
        for i, (x, y) in enumerate(SIGNS):
            f.write("stage %d %s %s\n" % (i + 1, fmt(x), fmt(y)))


# ---------------------------------------------------------------- the pieces the game lays over the map
def marker():
    """The plate over the current checkpoint, pointing down at its pin; the game writes the section on it."""
    c = PxCanvas(136, 90, 68, 88)
    red = "#d8402f"
    c.poly([(-14, 18), (0, 2), (14, 18)], red, sw=4, r=3)
    c.rect(-62, 16, 62, 84, red, sw=4, r=18)
    c.rect(-54, 22, 54, 30, tone(red, 0.82), stroke=None, r=4)
    c.rect(-50, 74, 50, 78, tone(red, 1.35), stroke=None, r=2)
    c.save("map/marker.svg")


def finish_flag():
    """The chequered flag at the end of the route; its pole's foot is the bottom middle of the picture."""
    c = PxCanvas(96, 100, 48, 98)
    c.rect(-4, 0, 4, 92, "#8a8f96", sw=3, r=2)
    x0, top, cell = 4, 90, 10
    for j in range(3):
        for i in range(4):
            col = "#ffffff" if (i + j) % 2 == 0 else "#1f1a17"
            c.rect(x0 + i * cell, top - (j + 1) * cell, x0 + (i + 1) * cell, top - j * cell, col, stroke=None, r=0)
    c.rect(x0, top - 3 * cell, x0 + 4 * cell, top, "none", sw=3, r=2)
    c.circle(0, 93, 5, "#f2c531", sw=2.5)
    c.save("map/finish.svg")


def car_sheet():
    """The tarp over a locked car: dark and half see-through, with a few folds."""
    c = PxCanvas(256, 128, 128, 64)
    pts = [(-120, -56), (-124, -10), (-100, 24), (-40, 48), (30, 52), (92, 34), (122, 0), (120, -56)]
    c.add('<g opacity="0.86">')
    c.poly(pts, "#2c3242", sw=4, r=26)
    for x0, x1 in ((-70, -50), (-10, 0), (50, 66)):
        c.line([(x0, 36), (x1, -52)], "#3e4658", sw=4)
    c.add("</g>")
    c.save("map/car_sheet.svg")


if __name__ == "__main__":
    save_layout(save_picture(draw_map()))
    marker()
    finish_flag()
    car_sheet()
