#!/usr/bin/env python3
"""Writes the stage section maps (assets/maps/lvl_<stage>_<section>.tmx) from the terrain designs below.

A design is a list of terrain pieces laid end to end from the start marker; the generator samples them into
one smooth polyline, puts the start and finish markers exactly one section length apart, and places the
objects and scenery of the design on the ground. Re-run after editing a design:

    python3 tools/levels/make_stage_maps.py            # every map
    python3 tools/levels/make_stage_maps.py lvl_1_2    # one map

The maps stay editable in Tiled (1.8 or later); a map edited by hand should be removed from DESIGNS (or
its design updated), or the next run overwrites it.
"""
import math
import os
import struct
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
MAPS = os.path.join(ROOT, "assets", "maps")
TILE = 32            # Tiled pixels per world unit
ORIGIN_Y = 40.0      # world y of the map's top edge
BOTTOM_Y = -40.0     # world y of the map's bottom edge
LEAD_IN = 40.0       # ground behind the start (the left wall stands there)
RUN_OUT = 90.0       # ground after the finish, for the roll-out
START_X = 0.0
STEP = 1.0           # polyline resolution in world units

# Section lengths (finish x - start x) of every stage.
SECTION_LENGTHS = {1: [448, 691, 984]}


def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


# Terrain pieces: each returns (length, f) where f(u) gives the height change at distance u into the piece,
# relative to the height where the piece began.
def flat(length):
    return length, lambda u: 0.0


def hill(length, height):
    return length, lambda u: height * 0.5 * (1 - math.cos(2 * math.pi * u / length))


def dip(length, depth):
    return length, lambda u: -depth * 0.5 * (1 - math.cos(2 * math.pi * u / length))


def step(length, dh):
    return length, lambda u: dh * smooth(u / length)


def ramp(length, height, drop=None):
    """A kicker: rises to height over 85 % of the piece, then falls back by drop (default: all of it)."""
    drop = height if drop is None else drop
    rise = length * 0.85

    def f(u):
        if u <= rise:
            return height * math.sin(0.5 * math.pi * u / rise) ** 1.5
        return height - drop * smooth((u - rise) / (length - rise))
    return length, f


def bumps(length, height, count):
    return length, lambda u: height * 0.5 * (1 - math.cos(2 * math.pi * count * u / length))


DESIGNS = {
    # Farmland, first section: rolling fields, one small kicker, nothing a stock car cannot climb.
    "lvl_1_1": {
        "stage": 1, "section": 1,
        "terrain": [flat(35), hill(40, 2.5), flat(12), hill(55, 5), step(35, 3), bumps(30, 0.8, 3),
                    ramp(28, 3.2), flat(18), hill(60, 6.5), dip(40, 2.5), step(30, -3), hill(45, 4)],
        "zombies": [(70, "SmallZombie"), (120, "SmallZombie"), (190, "SmallZombie"), (230, "SmallZombie"),
                    (300, "SmallZombie"), (350, "BigZombie"), (410, "SmallZombie")],
        "crates": [(150, 3), (330, 4)],
        "barrels": [(260,)],
        "scenery": {"every": 14, "seed": 11},
    },
    # Farmland, second section: higher hills, a dip before a long climb, two kickers.
    "lvl_1_2": {
        "stage": 1, "section": 2,
        "terrain": [flat(30), hill(50, 4), ramp(30, 4), flat(15), hill(70, 9), dip(45, 4), step(50, 7),
                    bumps(40, 1.2, 4), hill(60, 6), step(40, -8), ramp(32, 4.5), flat(20), hill(80, 10),
                    dip(50, 5), hill(55, 5)],
        "zombies": [(60, "SmallZombie"), (110, "RunningZombie"), (170, "SmallZombie"), (240, "SmallZombie"),
                    (300, "BigZombie"), (380, "SmallZombie"), (450, "RunningZombie"), (520, "SmallZombie"),
                    (600, "BigZombie"), (650, "SmallZombie")],
        "crates": [(140, 4), (330, 5), (560, 5)],
        "barrels": [(210,), (480,)],
        "scenery": {"every": 13, "seed": 12},
    },
    # Farmland, third section: big hills and steep climbs that want upgrades, long jumps.
    "lvl_1_3": {
        "stage": 1, "section": 3,
        "terrain": [flat(30), hill(60, 6), ramp(35, 5), flat(20), hill(90, 14), dip(50, 6), step(60, 11),
                    bumps(45, 1.5, 5), ramp(40, 6, 10), flat(20), hill(80, 12), step(50, -6), hill(70, 10),
                    dip(60, 7), step(60, 9), ramp(40, 5), flat(25), hill(90, 16), step(50, -12)],
        "zombies": [(55, "SmallZombie"), (100, "SmallZombie"), (150, "RunningZombie"), (220, "BigZombie"),
                    (290, "SmallZombie"), (350, "SmallZombie"), (420, "RunningZombie"), (500, "BigZombie"),
                    (580, "SmallZombie"), (640, "SmallZombie"), (720, "RunningZombie"), (800, "BigZombie"),
                    (870, "SmallZombie"), (940, "SmallZombie")],
        "crates": [(130, 4), (380, 5), (610, 6), (850, 6)],
        "barrels": [(260,), (540,), (760,)],
        "scenery": {"every": 12, "seed": 13},
    },
}

SCENERY = {
    1: [("tree_1", 3.2, 4.6), ("tree_2", 2.6, 3.8), ("bush", 1.8, 1.1), ("fence", 3.0, 1.1),
        ("sign", 1.0, 1.6), ("rock", 1.4, 0.9), ("hay", 1.6, 1.2)],
}


def png_size(path):
    try:
        with open(path, "rb") as f:
            head = f.read(24)
        if head[:8] == b"\x89PNG\r\n\x1a\n":
            return struct.unpack(">II", head[16:24])
    except OSError:
        pass
    return None


class Lcg:
    """A tiny fixed random sequence, so that the maps come out the same on every machine."""
    def __init__(self, seed):
        self.state = seed * 2654435761 % 2**32

    def next(self):
        self.state = (1103515245 * self.state + 12345) % 2**31
        return self.state / 2**31


def terrain_points(design, length):
    pieces = design["terrain"]
    xs, ys = [], []
    x, y = START_X - LEAD_IN, 0.0
    # Lead-in: flat ground behind the start.
    while x < START_X:
        xs.append(x); ys.append(y); x += STEP
    base_x, base_y = START_X, 0.0
    for piece_length, f in pieces:
        u = 0.0
        while u < piece_length - 1e-6:
            xs.append(base_x + u); ys.append(base_y + f(u)); u += STEP
        base_y += f(piece_length)
        base_x += piece_length
    end = START_X + length + RUN_OUT
    if base_x > START_X + length:
        raise SystemExit(f"lvl_{design['stage']}_{design['section']}: terrain pieces run {base_x - START_X:.0f} units, more than the section {length}")
    while base_x <= end:
        xs.append(base_x); ys.append(base_y); base_x += STEP
    return list(zip(xs, ys))


def height_at(points, x):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def px(x):
    return round(x * TILE, 2)


def py(y):
    return round((ORIGIN_Y - y) * TILE, 2)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def write_tileset(stage):
    """An image-collection tileset of the stage's scenery pictures."""
    name = f"scenery_stage{stage}"
    lines = [f'<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset version="1.8" tiledversion="1.8.2" name="{name}" tilewidth="512" tileheight="640" '
             f'tilecount="{len(SCENERY[stage])}" columns="0">',
             ' <grid orientation="orthogonal" width="1" height="1"/>']
    for i, (pic, w, h) in enumerate(SCENERY[stage]):
        rel = f"../sprites/scenery/stage{stage}/{pic}.png"
        size = png_size(os.path.join(MAPS, rel)) or (int(w * 128), int(h * 128))
        lines.append(f' <tile id="{i}">')
        lines.append(f'  <image width="{size[0]}" height="{size[1]}" source="{rel}"/>')
        lines.append(' </tile>')
    lines.append('</tileset>')
    with open(os.path.join(MAPS, name + ".tsx"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return name + ".tsx"


def write_map(scene, design):
    stage, section = design["stage"], design["section"]
    length = SECTION_LENGTHS[stage][section - 1]
    points = terrain_points(design, length)
    tileset = write_tileset(stage)
    width_tiles = math.ceil(LEAD_IN + length + RUN_OUT + 10)
    height_tiles = int(ORIGIN_Y - BOTTOM_Y)
    next_id = [1]

    def oid():
        next_id[0] += 1
        return next_id[0] - 1

    def shift(x):  # world x to map x: the map's left edge is the start of the lead-in
        return x + LEAD_IN

    out = []
    out.append('<?xml version="1.0" encoding="UTF-8"?>')
    out.append('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
               f'width="{width_tiles}" height="{height_tiles}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
               'nextlayerid="5" nextobjectid="NEXT">')
    out.append(' <properties>')
    out.append(f'  <property name="originY" type="float" value="{fmt(ORIGIN_Y)}"/>')
    out.append(f'  <property name="originX" type="float" value="{fmt(-LEAD_IN)}"/>')
    out.append(f'  <property name="stage" type="int" value="{stage}"/>')
    out.append(f'  <property name="section" type="int" value="{section}"/>')
    out.append(f'  <property name="groundBottom" type="float" value="{fmt(BOTTOM_Y + 2)}"/>')
    out.append(' </properties>')
    out.append(f' <tileset firstgid="1" source="{tileset}"/>')

    # Scenery behind the road.
    out.append(' <objectgroup id="1" name="scenery">')
    rng = Lcg(design["scenery"]["seed"])
    x = START_X - LEAD_IN + 6
    pics = SCENERY[stage]
    while x < START_X + length + RUN_OUT - 8:
        i = int(rng.next() * len(pics))
        pic, w, h = pics[i]
        scale = 0.85 + 0.3 * rng.next()
        w, h = w * scale, h * scale
        ground = min(height_at(points, x), height_at(points, x + w))
        gid = i + 1 + (0x80000000 if rng.next() < 0.4 else 0)
        out.append(f'  <object id="{oid()}" name="{pic}" gid="{gid}" x="{fmt(px(shift(x)))}" '
                   f'y="{fmt(py(ground - 0.3))}" width="{fmt(w * TILE)}" height="{fmt(h * TILE)}"/>')
        x += design["scenery"]["every"] * (0.6 + 0.8 * rng.next())
    out.append(' </objectgroup>')

    # Terrain: one polyline the wheels drive on.
    out.append(' <objectgroup id="2" name="terrain">')
    x0, y0 = points[0]
    pts = " ".join(f"{fmt(px(x - x0))},{fmt(round((y0 - y) * TILE, 2))}" for x, y in points)
    out.append(f'  <object id="{oid()}" name="ground" type="Terrain" x="{fmt(px(shift(x0)))}" y="{fmt(py(y0))}">')
    out.append('   <properties>')
    out.append('    <property name="layer" type="int" value="9"/>')
    out.append('   </properties>')
    out.append(f'   <polyline points="{pts}"/>')
    out.append('  </object>')
    out.append(' </objectgroup>')

    # Markers and game objects.
    out.append(' <objectgroup id="3" name="objects">')
    sy = height_at(points, START_X)
    out.append(f'  <object id="{oid()}" name="start" type="Start" x="{fmt(px(shift(START_X)))}" y="{fmt(py(sy + 1.5))}">')
    out.append('   <point/>')
    out.append('  </object>')
    fx = START_X + length
    fy = height_at(points, fx)
    out.append(f'  <object id="{oid()}" name="finish" type="Finish" x="{fmt(px(shift(fx)))}" '
               f'y="{fmt(py(fy + 12))}" width="{fmt(2 * TILE)}" height="{fmt(14 * TILE)}"/>')
    for zx, kind in design.get("zombies", []):
        zy = height_at(points, zx)
        out.append(f'  <object id="{oid()}" name="{kind.lower()}" type="{kind}" x="{fmt(px(shift(zx)))}" y="{fmt(py(zy + 0.05))}">')
        out.append('   <point/>')
        out.append('  </object>')
    for cx, height in design.get("crates", []):
        cy = height_at(points, cx)
        out.append(f'  <object id="{oid()}" name="crates" type="CrateStack" x="{fmt(px(shift(cx)))}" '
                   f'y="{fmt(py(cy + height))}" width="{fmt(3 * TILE)}" height="{fmt(height * TILE)}">')
        out.append('   <properties>')
        out.append(f'    <property name="rows" type="int" value="{height}"/>')
        out.append('   </properties>')
        out.append('  </object>')
    for (bx,) in design.get("barrels", []):
        by = height_at(points, bx)
        out.append(f'  <object id="{oid()}" name="barrel" type="Barrel" x="{fmt(px(shift(bx)))}" y="{fmt(py(by + 0.05))}">')
        out.append('   <point/>')
        out.append('  </object>')
    out.append(' </objectgroup>')
    out.append('</map>')
    text = "\n".join(out) + "\n"
    text = text.replace('nextobjectid="NEXT"', f'nextobjectid="{next_id[0]}"')
    with open(os.path.join(MAPS, scene + ".tmx"), "w") as f:
        f.write(text)
    print(f"{scene}: {len(points)} ground points, section {length} units")


def main():
    os.makedirs(MAPS, exist_ok=True)
    wanted = sys.argv[1:] or list(DESIGNS)
    for scene in wanted:
        if scene not in DESIGNS:
            raise SystemExit(f"no design called {scene}")
        write_map(scene, DESIGNS[scene])


if __name__ == "__main__":
    main()
