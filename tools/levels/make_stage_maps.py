#!/usr/bin/env python3
"""Writes the stage maps (assets/maps/lvl_<stage>_<section>.tmx, lvl_tutorial.tmx) and the scenery tilesets
(assets/maps/scenery_stage<N>.tsx) from the designs below.

A design is a list of terrain pieces laid end to end from the start marker; the generator samples them into
one smooth polyline, puts the start and finish markers exactly one section length apart, and places the
zombies, crate stacks, barrels, geysers and scenery of the design on the ground. Stage 1 and the tutorial
are designed piece by piece; stages 2 to 6 are laid out from a fixed seed by `auto_design`, each stage with
taller hills, steeper climbs and more zombies than the one before. Re-run after editing a design:

    python3 tools/levels/make_stage_maps.py            # every map
    python3 tools/levels/make_stage_maps.py lvl_1_2    # one map
    python3 tools/levels/make_stage_maps.py --out DIR  # write elsewhere (the maps check compares)

then check the result with tools/levels/validate_maps.py and look at it with tools/levels/render_map.py.
The maps stay editable in Tiled (1.8 or later); a map edited by hand should be removed from the designs
(or its design updated), or the next run overwrites it. assets/maps/README.md describes the format.
"""
import math
import os
import struct
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
MAPS = os.path.join(ROOT, "assets", "maps")
PICTURES = MAPS      # the folder the tilesets' picture paths are relative to
TILE = 32            # Tiled pixels per world unit
SKY = 22.0           # map room above the highest ground (units)
DEPTH = 30.0         # map room below the lowest ground (units)
LEAD_IN = 40.0       # ground behind the start (the left wall stands there)
RUN_OUT = 90.0       # ground after the finish, for the roll-out
START_X = 0.0
STEP = 1.0           # polyline resolution in world units

# Section lengths (finish x - start x) of every stage; the tutorial's own length is in its design.
SECTION_LENGTHS = {1: [448, 691, 984], 2: [456, 793, 1161], 3: [515, 940, 1262],
                   4: [585, 942, 1250], 5: [670, 1023, 1299], 6: [670, 980, 1440]}

# Ground friction of the road (stage 6 is ice); the builder's default is 0.9.
FRICTION = {6: 0.5}

# Marker sizes in world units: crate, long plank (1), short plank (2), barrel.
CRATE = 1.0
PLANKS = {1: 3.0, 2: 1.5}
PLANK_THICK = 0.35
BARREL = (0.8, 1.1)
GAP = 0.02           # room left between stacked markers so that nothing starts inside another body

# How each zombie kind moves when a design does not say otherwise.
ZOMBIE_DEFAULTS = {
    "SmallZombie": {"animation": "walk", "walkSpeed": 1.0, "runSpeed": 2.0},
    "BigZombie": {"animation": "walk", "walkSpeed": 0.8, "runSpeed": 1.6},
    "RunningZombie": {"animation": "run", "runSpeed": 3.5},
    "BossZombie": {"animation": "idle"},
    "HangingZombie": {},
}
HANG_HEIGHT = 4.6    # height of a hanging zombie's hold above the road (units)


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


def steepest_climb(piece):
    """The steepest rise of a piece over 3 units (rise per unit)."""
    length, f = piece
    worst, u = 0.0, 0.0
    while u <= length:
        a = f(u)
        b = f(u + 3.0) if u + 3.0 <= length else f(length)
        run = min(3.0, length - u) or 3.0
        worst = max(worst, (b - a) / run)
        u += 0.5
    return worst


# Stage 1 and the tutorial, piece by piece. Object lists:
#   zombies: (x, kind) or (x, kind, {property: value}); stacks: (x, layout); barrels, geysers, hanging,
#   bosses: x; turbo: (left x, right x) of the turbo hint's trigger box.
# Stack layouts: ("pyramid", rows), ("wall", columns, rows), ("bridge",), ("barrel_nest",), ("barrels", n).
DESIGNS = {
    # The first drive: flat ground to learn the gas, a gentle hill, a crate stack, a kicker whose landing
    # wants the car levelled with the tilt buttons, then the turbo hint before one long climb.
    "lvl_tutorial": {
        "stage": 1, "section": 0, "length": 260,
        "terrain": [flat(40), hill(30, 1.5), flat(40), ramp(28, 4.0), flat(44), step(60, 14)],
        "zombies": [(28, "SmallZombie"), (58, "SmallZombie"), (84, "SmallZombie", {"animation": "idle"}),
                    (150, "SmallZombie"), (163, "SmallZombie", {"animation": "idle"})],
        "stacks": [(98, ("pyramid", 3))],
        "turbo": (176, 180),
        "scenery": {"every": 13, "seed": 10},
    },
    # Farmland, first section: rolling fields, one small kicker, nothing a stock car cannot climb.
    "lvl_1_1": {
        "stage": 1, "section": 1,
        "terrain": [flat(35), hill(40, 2.5), flat(12), hill(55, 5), step(35, 3), bumps(30, 0.8, 3),
                    ramp(28, 3.2), flat(18), hill(60, 6.5), dip(40, 2.5), step(30, -3), hill(45, 4)],
        "zombies": [(70, "SmallZombie"), (120, "SmallZombie"), (190, "SmallZombie", {"animation": "idle"}),
                    (230, "SmallZombie"), (300, "SmallZombie", {"animation": "Run"}), (350, "BigZombie"),
                    (410, "SmallZombie")],
        "stacks": [(150, ("pyramid", 3)), (330, ("wall", 2, 3))],
        "barrels": [260],
        "scenery": {"every": 14, "seed": 11},
    },
    # Farmland, second section: higher hills, a dip before a long climb, two kickers.
    "lvl_1_2": {
        "stage": 1, "section": 2,
        "terrain": [flat(30), hill(50, 4), ramp(30, 4), flat(15), hill(70, 9), dip(45, 4), step(50, 7),
                    bumps(40, 1.2, 4), hill(60, 6), step(40, -8), ramp(32, 4.5), flat(20), hill(80, 10),
                    dip(50, 5), hill(55, 5)],
        "zombies": [(60, "SmallZombie"), (110, "RunningZombie"), (170, "SmallZombie", {"animation": "Run"}),
                    (240, "SmallZombie"), (300, "BigZombie"), (380, "SmallZombie", {"animation": "idle"}),
                    (450, "RunningZombie"), (520, "SmallZombie"), (600, "BigZombie", {"animation": "run2"}),
                    (650, "SmallZombie")],
        "stacks": [(140, ("pyramid", 4)), (330, ("bridge",)), (560, ("wall", 3, 3))],
        "barrels": [210, 480],
        "scenery": {"every": 13, "seed": 12},
    },
    # Farmland, third section: big hills and steep climbs that want upgrades, long jumps, a boss at the end.
    "lvl_1_3": {
        "stage": 1, "section": 3,
        "terrain": [flat(30), hill(60, 6), ramp(35, 5), flat(20), hill(90, 14), dip(50, 6), step(60, 11),
                    bumps(45, 1.5, 5), ramp(40, 6, 10), flat(20), hill(80, 12), step(50, -6), hill(70, 10),
                    dip(60, 7), step(60, 9), ramp(40, 5), flat(25), hill(90, 16), step(50, -12)],
        "zombies": [(55, "SmallZombie"), (100, "SmallZombie", {"animation": "Run"}), (150, "RunningZombie"),
                    (220, "BigZombie"), (290, "SmallZombie"), (350, "SmallZombie", {"animation": "idle"}),
                    (420, "RunningZombie"), (500, "BigZombie"), (580, "SmallZombie"), (640, "SmallZombie"),
                    (720, "RunningZombie"), (800, "BigZombie", {"animation": "run2"}), (870, "SmallZombie"),
                    (940, "SmallZombie")],
        "stacks": [(130, ("pyramid", 4)), (380, ("barrel_nest",)), (610, ("bridge",)), (850, ("wall", 3, 4))],
        "barrels": [260, 540, 760],
        "bosses": [960],
        "scenery": {"every": 12, "seed": 13},
    },
}

# Scenery pictures per stage, in the same seven slots: (file name, width, height in units).
SLOT_SIZES = [(3.2, 4.6), (2.6, 3.8), (1.8, 1.1), (3.0, 1.1), (1.0, 1.6), (1.4, 0.9), (1.6, 1.2)]
SCENERY_NAMES = {
    1: ["tree_1", "tree_2", "bush", "fence", "sign", "rock", "hay"],
    2: ["cactus_1", "cactus_2", "dry_bush", "fence", "sign", "rock", "skull"],
    3: ["dead_tree_1", "dead_tree_2", "thorn_bush", "fence", "grave", "rock", "stump"],
    4: ["lamp", "wall", "rubble", "barrier", "sign", "tyres", "dumpster"],
    5: ["pylon", "tank", "pipe", "fence", "sign", "slag", "drums"],
    6: ["pine_1", "pine_2", "snow_bush", "fence", "sign", "ice_rock", "logs"],
}
SCENERY = {stage: [(name, w, h) for name, (w, h) in zip(names, SLOT_SIZES)]
           for stage, names in SCENERY_NAMES.items()}


class Lcg:
    """A tiny fixed random sequence, so that the maps come out the same on every machine."""
    def __init__(self, seed):
        self.state = seed * 2654435761 % 2**32

    def next(self):
        self.state = (1103515245 * self.state + 12345) % 2**31
        return self.state / 2**31

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def pick(self, items, weights=None):
        weights = weights or [1] * len(items)
        r = self.next() * sum(weights)
        for item, w in zip(items, weights):
            r -= w
            if r < 0:
                return item
        return items[-1]


# Tuning of single sections with the bot's campaigns (tools/balance), where a section came out harder
# than its neighbours: RELIEF scales the height of its hills and climbs, FALL tilts the whole section
# down by that many units per unit (the car gains speed instead of climbing).
RELIEF = {(4, 2): 0.9, (5, 2): 0.8}
FALL = {}


def auto_design(stage, section):
    """A section of stages 2 to 6 laid out from a fixed seed. Difficulty grows with the stage and, a little,
    with the section: taller hills and kickers, steeper climbs (stage 6 a little gentler, since it is ice),
    more zombies of the heavier kinds, hanging zombies from stage 3 on, geysers from stage 2 on and a boss
    near the end of every last section."""
    length = SECTION_LENGTHS[stage][section - 1]
    rng = Lcg(stage * 100 + section)
    d = (stage - 1) + 0.4 * (section - 1)            # 1 .. 5.8 for stages 2 to 6
    climb_limit = min(0.56 + 0.05 * d, 0.8)
    if stage == 6:
        climb_limit = min(climb_limit, 0.68)
    pieces = auto_ground(stage, section, length, rng, d, climb_limit)
    objects = auto_objects(stage, section, length, rng, d)
    return {"stage": stage, "section": section, "terrain": pieces, **objects,
            "scenery": {"every": 13, "seed": stage * 10 + section}}


def auto_ground(stage, section, length, rng, d, climb_limit):
    """The ground of an auto-designed section as pieces: hills, dips, steps, kickers, bumps and climbs no
    steeper than climb_limit, flat before the finish."""
    pieces, x, y = [flat(30)], 30.0, 0.0
    end = length - 40                                 # flat ground before the finish
    while x < end - 20:
        kind = rng.pick(["hill", "dip", "step", "ramp", "bumps", "flat", "climb"], [5, 3, 4, 3, 2, 1, 0.6 * d])
        size = 1.0 + 0.18 * d
        if kind == "hill":
            piece = hill(rng.uniform(45, 95), rng.uniform(3, 9) * size)
        elif kind == "dip":
            piece = dip(rng.uniform(40, 70), rng.uniform(2, 6) * size)
        elif kind == "step":
            dh = rng.uniform(4, 10) * size
            # Steps lead back toward the middle height, so that the road neither climbs nor sinks for ever.
            if y > 25 or (y > -5 and rng.next() < 0.45):
                dh = -dh
            piece = step(rng.uniform(35, 70), dh)
        elif kind == "ramp":
            h = rng.uniform(3, 5.5) * (1 + 0.08 * d)
            piece = ramp(rng.uniform(28, 42), h, h * rng.uniform(1.0, 1.8) if y > 0 else h)
        elif kind == "bumps":
            # At least 10 units from crest to crest, so that a car never sits trapped between two bumps.
            bl = rng.uniform(30, 50)
            piece = bumps(bl, rng.uniform(0.8, 1.4) * (1 + 0.05 * d), max(2, int(bl / rng.uniform(10, 13))))
        elif kind == "climb":
            # A long pull that wants engine and turbo upgrades; it leads toward the middle height too.
            dh = rng.uniform(12, 20) * (1 + 0.08 * d)
            if y > 15:
                dh = -dh
            piece = step(rng.uniform(60, 100), dh)
        else:
            piece = flat(rng.uniform(12, 25))
        if piece[0] > end - x:
            piece = flat(end - x)
        if steepest_climb(piece) > climb_limit:
            continue
        pieces.append(piece)
        # A kicker lands best on a short flat.
        if kind == "ramp" and x + piece[0] + 15 < end:
            pieces.append(flat(rng.uniform(10, 18)))
            x += pieces[-1][0]
        x += piece[0]
        y += piece[1](piece[0])

    relief, fall = RELIEF.get((stage, section), 1.0), FALL.get((stage, section), 0.0)
    if relief != 1.0 or fall:
        pieces = [(n, lambda u, f=f: relief * f(u) - fall * u) for n, f in pieces]
    return pieces


def auto_objects(stage, section, length, rng, d):
    """The objects of an auto-designed section: spacing like stage 1, denser and heavier with every stage."""
    zombies, kinds = [], ["SmallZombie", "BigZombie", "RunningZombie"]
    weights = [6, 1 + 0.6 * d, 0.5 + 0.7 * d]
    zx = 45.0
    while zx < length - 25:
        kind = rng.pick(kinds, weights)
        props = {}
        if kind == "SmallZombie":
            props["animation"] = rng.pick(["walk", "Run", "idle"], [5, 2, 1])
        elif kind == "BigZombie":
            props["animation"] = rng.pick(["walk", "run2", "idle"], [4, 2, 1])
        zombies.append((round(zx, 1), kind, props) if props else (round(zx, 1), kind))
        zx += rng.uniform(38, 70) * (1 - 0.05 * d)
    stacks, layouts = [], [("pyramid", 3), ("pyramid", 4), ("wall", 2, 3), ("wall", 3, 3), ("bridge",)]
    if stage >= 3:
        layouts += [("barrel_nest",), ("barrels", 3)]
    for i in range(max(2, round(length / 190))):
        sx = (i + 0.6) * length / max(2, round(length / 190))
        stacks.append((round(sx), rng.pick(layouts)))
    barrels = [round((i + 0.25) * length / max(1, round(length / 260))) for i in range(max(1, round(length / 260)))]
    geysers = [round((i + 0.85) * length / max(1, round(length / 330)))
               for i in range(round(length / 330))] if stage >= 2 else []
    hanging = [round((i + 0.45) * length / max(1, round(length / 400)))
               for i in range(round(length / 400))] if stage >= 3 else []
    bosses = [length - 55] if section == 3 else []
    return {"zombies": zombies, "stacks": stacks, "barrels": barrels, "geysers": geysers, "hanging": hanging,
            "bosses": bosses}


for _stage in range(2, 7):
    for _section in range(1, 4):
        DESIGNS[f"lvl_{_stage}_{_section}"] = auto_design(_stage, _section)


def png_size(path):
    try:
        with open(path, "rb") as f:
            head = f.read(24)
        if head[:8] == b"\x89PNG\r\n\x1a\n":
            return struct.unpack(">II", head[16:24])
    except OSError:
        pass
    return None


def section_length(design):
    return design.get("length") or SECTION_LENGTHS[design["stage"]][design["section"] - 1]


def terrain_points(name, design, length):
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
        raise SystemExit(f"{name}: terrain pieces run {base_x - START_X:.0f} units, more than the section {length}")
    while base_x <= end:
        xs.append(base_x); ys.append(base_y); base_x += STEP
    return [(round(a, 4), round(b, 4)) for a, b in zip(xs, ys)]


def height_at(points, x):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1] if x > points[-1][0] else points[0][1]


def ground_span(points, left, right):
    """Lowest and highest ground between two x positions."""
    hs = [height_at(points, left), height_at(points, right)]
    hs += [y for x, y in points if left < x < right]
    return min(hs), max(hs)


def flattest(points, x, width, reach, taken):
    """The x near x (within reach) where a footprint of width lies on the flattest ground, away from the
    footprints already taken."""
    best, best_cost = None, None
    for i in range(int(-reach), int(reach) + 1):
        cx = x + i
        left, right = cx - width / 2 - 1, cx + width / 2 + 1
        if any(left < b and a < right for a, b in taken):
            continue
        lo, hi = ground_span(points, left, right)
        cost = (hi - lo) + 0.01 * abs(i)
        if best_cost is None or cost < best_cost:
            best, best_cost = cx, cost
    return best


def px(x):
    return round(x * TILE, 2)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def stack_markers(layout):
    """The markers of a stack layout: (obstacle, name, centre x offset, centre y above the ground, w, h),
    in the order the stack is placed, bottom first."""
    kind = layout[0]
    out = []
    c = CRATE + GAP

    def crate(cx, row):
        out.append(("crate", "crate", cx, row * c + CRATE / 2 + GAP, CRATE, CRATE))

    if kind == "pyramid":
        rows = layout[1]
        for r in range(rows):
            n = rows - r
            for i in range(n):
                crate((i - (n - 1) / 2) * c, r)
    elif kind == "wall":
        cols, rows = layout[1], layout[2]
        for r in range(rows):
            for i in range(cols):
                crate((i - (cols - 1) / 2) * c, r)
    elif kind == "bridge":
        # Two crate legs under a long plank, a crate on top.
        for r in range(2):
            crate(-1.0, r)
            crate(1.0, r)
        top = 2 * c + GAP
        out.append(("woodPlank", "plank1", 0.0, top + PLANK_THICK / 2, PLANKS[1], PLANK_THICK))
        out.append(("crate", "crate", 0.0, top + PLANK_THICK + GAP + CRATE / 2, CRATE, CRATE))
    elif kind == "barrel_nest":
        # A barrel between two crates under a long plank: knocking the stack hard sets it off.
        w, h = BARREL
        crate(-(w / 2 + GAP + CRATE / 2), 0)
        out.append(("barrel", "barrel", 0.0, h / 2 + GAP, w, h))
        crate(w / 2 + GAP + CRATE / 2, 0)
        top = max(h, CRATE) + 2 * GAP
        out.append(("woodPlank", "plank1", 0.0, top + PLANK_THICK / 2, PLANKS[1], PLANK_THICK))
        out.append(("crate", "crate", 0.0, top + PLANK_THICK + GAP + CRATE / 2, CRATE, CRATE))
    elif kind == "barrels":
        w, h = BARREL
        for i in range(layout[1]):
            out.append(("barrel", "barrel", (i - (layout[1] - 1) / 2) * (w + 0.1), h / 2 + GAP, w, h))
    else:
        raise SystemExit(f"unknown stack layout {layout!r}")
    return out


def stack_width(markers):
    return max(cx + w / 2 for _, _, cx, _, w, _ in markers) - min(cx - w / 2 for _, _, cx, _, w, _ in markers)


def write_tileset(stage):
    """An image-collection tileset of the stage's scenery pictures."""
    name = f"scenery_stage{stage}"
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset version="1.8" tiledversion="1.8.2" name="{name}" tilewidth="512" tileheight="640" '
             f'tilecount="{len(SCENERY[stage])}" columns="0">',
             ' <grid orientation="orthogonal" width="1" height="1"/>']
    for i, (pic, w, h) in enumerate(SCENERY[stage]):
        rel = f"../sprites/scenery/stage{stage}/{pic}.png"
        size = png_size(os.path.join(PICTURES, rel)) or (int(w * 128), int(h * 128))
        lines.append(f' <tile id="{i}">')
        lines.append(f'  <image width="{size[0]}" height="{size[1]}" source="{rel}"/>')
        lines.append(' </tile>')
    lines.append('</tileset>')
    with open(os.path.join(MAPS, name + ".tsx"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return name + ".tsx"


class MapWriter:
    """Collects the XML of one map, converting world units (y up) to Tiled pixels (y down)."""

    def __init__(self, origin_y):
        self.origin_y = origin_y
        self.lines = []
        self.next_id = 1

    def oid(self):
        self.next_id += 1
        return self.next_id - 1

    def px(self, x):
        return fmt(px(x + LEAD_IN))   # the map's left edge is the start of the lead-in

    def py(self, y):
        return fmt(round((self.origin_y - y) * TILE, 2))

    def add(self, line):
        self.lines.append(line)

    @staticmethod
    def props_xml(props, indent):
        if not props:
            return []
        out = [indent + "<properties>"]
        for key, value in props.items():
            if isinstance(value, bool):
                kind, text = "bool", "true" if value else "false"
            elif isinstance(value, int):
                kind, text = "int", str(value)
            elif isinstance(value, float):
                kind, text = "float", fmt(value)
            elif isinstance(value, tuple) and value[0] == "object":
                kind, text = "object", str(value[1])
            else:
                kind, text = None, str(value)
            t = f' type="{kind}"' if kind else ""
            out.append(f'{indent} <property name="{key}"{t} value="{text}"/>')
        out.append(indent + "</properties>")
        return out

    def point(self, kind, name, x, y, props=None):
        i = self.oid()
        self.add(f'  <object id="{i}" name="{name}" type="{kind}" x="{self.px(x)}" y="{self.py(y)}">')
        self.lines += self.props_xml(props, "   ")
        self.add('   <point/>')
        self.add('  </object>')
        return i

    def box(self, kind, name, left, bottom, width, height, props=None):
        """A rectangle given by its bottom-left corner and size in world units."""
        i = self.oid()
        head = (f'  <object id="{i}" name="{name}" type="{kind}" x="{self.px(left)}" y="{self.py(bottom + height)}" '
                f'width="{fmt(width * TILE)}" height="{fmt(height * TILE)}"')
        body = self.props_xml(props, "   ")
        if body:
            self.add(head + ">")
            self.lines += body
            self.add('  </object>')
        else:
            self.add(head + "/>")
        return i


def write_map(scene, design):
    stage, section = design["stage"], design["section"]
    length = section_length(design)
    points = terrain_points(scene, design, length)
    tileset = write_tileset(stage)
    top = max(y for _, y in points)
    low = min(y for _, y in points)
    origin_y = math.ceil(top + SKY)
    bottom_y = math.floor(low - DEPTH)
    width_tiles = math.ceil(LEAD_IN + length + RUN_OUT + 10)
    height_tiles = int(origin_y - bottom_y)
    w = MapWriter(origin_y)

    w.add('<?xml version="1.0" encoding="UTF-8"?>')
    w.add('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
          f'width="{width_tiles}" height="{height_tiles}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
          'nextlayerid="4" nextobjectid="NEXT">')
    w.add(' <properties>')
    w.add(f'  <property name="originY" type="float" value="{fmt(origin_y)}"/>')
    w.add(f'  <property name="originX" type="float" value="{fmt(-LEAD_IN)}"/>')
    w.add(f'  <property name="stage" type="int" value="{stage}"/>')
    w.add(f'  <property name="section" type="int" value="{section}"/>')
    w.add(f'  <property name="groundBottom" type="float" value="{fmt(bottom_y + 2)}"/>')
    if section == 0:
        w.add('  <property name="tutorial" type="bool" value="true"/>')
    w.add(' </properties>')
    w.add(f' <tileset firstgid="1" source="{tileset}"/>')
    write_scenery(w, design, points, length)
    write_terrain(w, points, stage)

    # Markers and game objects.
    w.add(' <objectgroup id="3" name="objects">')
    w.point("Start", "start", START_X, height_at(points, START_X) + 1.5)
    fx = START_X + length
    fy = height_at(points, fx)
    w.box("Finish", "finish", fx, fy - 2, 2, 14)

    taken = [(START_X - 5, START_X + 8), (fx - 4, fx + 6)]   # footprints kept clear: start, finish
    if "turbo" in design:
        tl, tr = design["turbo"]
        ty = height_at(points, (tl + tr) / 2)
        w.box("TurboTutorialTrigger", "turboHint", tl, ty - 1, tr - tl, 10)
        taken.append((tl - 2, tr + 2))
    place_stacks(w, scene, design, points, taken)
    place_hazards(w, scene, design, points, taken)
    place_zombies(w, scene, design, points, taken)
    w.add(' </objectgroup>')
    w.add('</map>')
    text = "\n".join(w.lines) + "\n"
    text = text.replace('nextobjectid="NEXT"', f'nextobjectid="{w.next_id}"')
    with open(os.path.join(MAPS, scene + ".tmx"), "w") as f:
        f.write(text)
    print(f"{scene}: {len(points)} ground points, section {length} units")


def write_scenery(w, design, points, length):
    """The scenery behind the road: the stage's pictures at random sizes and spacing, some mirrored."""
    stage = design["stage"]
    w.add(' <objectgroup id="1" name="scenery">')
    rng = Lcg(design["scenery"]["seed"])
    x = START_X - LEAD_IN + 6
    pics = SCENERY[stage]
    while x < START_X + length + RUN_OUT - 8:
        i = int(rng.next() * len(pics))
        pic, sw, sh = pics[i]
        scale = 0.85 + 0.3 * rng.next()
        sw, sh = sw * scale, sh * scale
        ground = min(height_at(points, x), height_at(points, x + sw))
        gid = i + 1 + (0x80000000 if rng.next() < 0.4 else 0)
        w.add(f'  <object id="{w.oid()}" name="{pic}" gid="{gid}" x="{w.px(x)}" '
              f'y="{w.py(ground - 0.3)}" width="{fmt(sw * TILE)}" height="{fmt(sh * TILE)}"/>')
        x += design["scenery"]["every"] * (0.6 + 0.8 * rng.next())
    w.add(' </objectgroup>')


def write_terrain(w, points, stage):
    """The terrain: one polyline the wheels drive on."""
    w.add(' <objectgroup id="2" name="terrain">')
    x0, y0 = points[0]
    pts = " ".join(f"{fmt(px(x - x0))},{fmt(round((y0 - y) * TILE, 2))}" for x, y in points)
    w.add(f'  <object id="{w.oid()}" name="ground" type="Terrain" x="{w.px(x0)}" y="{w.py(y0)}">')
    terrain_props = {"layer": 9}
    if stage in FRICTION:
        terrain_props["friction"] = FRICTION[stage]
    w.lines += MapWriter.props_xml(terrain_props, "   ")
    w.add(f'   <polyline points="{pts}"/>')
    w.add('  </object>')
    w.add(' </objectgroup>')


def place_stacks(w, scene, design, points, taken):
    """Each crate stack on the flattest ground near its place, with its trigger ahead of it."""
    for sx, layout in design.get("stacks", []):
        markers = stack_markers(layout)
        width = stack_width(markers)
        cx = flattest(points, sx, width, 15, taken)
        if cx is None:
            raise SystemExit(f"{scene}: no room for the crate stack near x {sx}")
        taken.append((cx - width / 2 - 16, cx + width / 2 + 1))
        base = ground_span(points, cx - width / 2, cx + width / 2)[1]
        # The trigger stands ahead of the stack, so that the stack is real before the car reaches it.
        trig_x = cx - width / 2 - 14
        trig_y = height_at(points, trig_x + 2)
        spawner = w.box("CrateStack", "crates", trig_x, trig_y - 2, 4, 14, {"generateByLevel": True})
        for obstacle, name, mx, my, mw, mh in markers:
            w.box("ObstacleId", name, cx + mx - mw / 2, base + my - mh / 2, mw, mh,
                  {"obstacle": obstacle, "spawner": ("object", spawner)})


def place_hazards(w, scene, design, points, taken):
    """The barrels and geysers, each on flat ground near its place."""
    for bx in design.get("barrels", []):
        cx = flattest(points, bx, BARREL[0], 10, taken)
        if cx is None:
            raise SystemExit(f"{scene}: no room for the barrel near x {bx}")
        taken.append((cx - 2, cx + 2))
        w.point("Barrel", "barrel", cx, ground_span(points, cx - 0.4, cx + 0.4)[1] + GAP)

    for gx in design.get("geysers", []):
        cx = flattest(points, gx, 2.0, 20, taken)
        if cx is None:
            raise SystemExit(f"{scene}: no room for the geyser near x {gx}")
        taken.append((cx - 4, cx + 4))
        w.point("Geyser", "geyser", cx, ground_span(points, cx - 1, cx + 1)[1],
                {"force": 10000.0, "jetHeight": 7.0})


def place_zombies(w, scene, design, points, taken):
    """The hanging zombies with their triggers, the bosses, then the zombies on the ground, off the
    footprints already taken."""
    for hx in design.get("hanging", []):
        cx = flattest(points, hx, 1.0, 20, taken)
        if cx is None:
            raise SystemExit(f"{scene}: no room for the hanging zombie near x {hx}")
        taken.append((cx - 10, cx + 2))
        zid = w.point("HangingZombie", "hangingzombie", cx, height_at(points, cx) + HANG_HEIGHT)
        tx = cx - 8
        w.box("HangingZombieTrigger", "hangingTrigger", tx, height_at(points, tx) - 1, 2, 8,
              {"hangingZombie": ("object", zid)})

    for bx in design.get("bosses", []):
        cx = flattest(points, bx, 3.0, 20, taken)
        if cx is None:
            raise SystemExit(f"{scene}: no room for the boss near x {bx}")
        taken.append((cx - 3, cx + 3))
        w.point("BossZombie", "bosszombie", cx, height_at(points, cx) + 0.05,
                dict(ZOMBIE_DEFAULTS["BossZombie"]))

    for entry in design.get("zombies", []):
        zx, kind = entry[0], entry[1]
        props = dict(ZOMBIE_DEFAULTS[kind])
        if len(entry) > 2:
            props.update(entry[2])
        if any(a - 0.5 < zx < b + 0.5 for a, b in taken):
            zx = flattest(points, zx, 1.0, 12, taken) or zx
        w.point(kind, kind.lower(), zx, height_at(points, zx) + 0.05, props)


def main(argv):
    global MAPS
    args = list(argv[1:])
    if "--out" in args:
        i = args.index("--out")
        if i + 1 >= len(args):
            raise SystemExit("--out wants a folder")
        out = os.path.abspath(args[i + 1])
        del args[i:i + 2]
        # Tile pictures are still looked up beside the real maps, so that their sizes come out the same.
        global PICTURES
        PICTURES = MAPS
        MAPS = out
    os.makedirs(MAPS, exist_ok=True)
    wanted = args or list(DESIGNS)
    for scene in wanted:
        if scene not in DESIGNS:
            raise SystemExit(f"no design called {scene}")
        write_map(scene, DESIGNS[scene])


if __name__ == "__main__":
    main(sys.argv)
