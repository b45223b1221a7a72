#!/usr/bin/env python3
"""Checks the stage maps before the game loads them.

    python3 tools/levels/validate_maps.py                 # every assets/maps/*.tmx
    python3 tools/levels/validate_maps.py path/to/a.tmx   # the maps given

Prints one "file: problem" line for every problem found and exits with 1 when there is any, 0 when every
map is fine. The rules are the map conventions of assets/maps/README.md: an orthogonal map of 32 px tiles,
one Terrain polyline running left to right with no climb steeper than 40 degrees over 3 units, a Start
point and a Finish box above the ground exactly one section length apart, known object types with sound
properties, and every scenery picture present.
"""
import glob
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmx  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MAPS = os.path.join(ROOT, "assets", "maps")

SECTION_LENGTHS = {1: [448, 691, 984], 2: [456, 793, 1161], 3: [515, 940, 1262],
                   4: [585, 942, 1250], 5: [670, 1023, 1299], 6: [670, 980, 1440]}
TUTORIAL_LENGTH = (220.0, 300.0)
LENGTH_TOLERANCE = 0.01
MAX_CLIMB_DEGREES = 40.0
CLIMB_RUN = 3.0                 # units over which a climb is measured
START_HEIGHT = (0.0, 5.0)       # the start point stands this far above the ground (units)
FINISH_REACH = 3.0              # the finish box reaches at least this far above the ground
ON_GROUND = (-0.3, 1.0)         # points that stand on the ground: allowed height above it
HANG_MIN = 2.5                  # a hanging zombie's hold is at least this far above the ground
TERRAIN_LAYERS = {9, 20, 22}

# Every object type a map may hold, with the properties it may carry: name -> kind.
# Kinds: float, nonneg (float >= 0), positive (float > 0), int, bool, anim:<kind>, weights, ints, object,
# obstacle, layer.
ZOMBIE = {"skinWeights": "weights", "setRandomSkin": "bool", "isInBonusLevel": "bool",
          "collisionForce": "float", "killForce": "nonneg"}
ANIMATIONS = {
    "SmallZombie": {"Run", "walk", "idle"},
    "BigZombie": {"run2", "walk", "idle"},
    "RunningZombie": {"run", "Stand"},
}
KNOWN = {
    "Start": {},
    "Finish": {},
    "Terrain": {"layer": "layer", "friction": "positive"},
    "SmallZombie": dict(ZOMBIE, animation="anim", walkSpeed="nonneg", runSpeed="nonneg"),
    "BigZombie": dict(ZOMBIE, animation="anim", walkSpeed="nonneg", runSpeed="nonneg"),
    "RunningZombie": dict(ZOMBIE, animation="anim", runSpeed="nonneg"),
    "HangingZombie": dict(ZOMBIE),
    "HangingZombieTrigger": {"hangingZombie": "object"},
    "BossZombie": dict(ZOMBIE, animation="text"),
    "CrateStack": {"generateByLevel": "bool", "createIdxs": "ints"},
    "ObstacleId": {"obstacle": "obstacle", "spawner": "object"},
    "Barrel": {},
    "Geyser": {"force": "nonneg", "jetHeight": "positive"},
    "TurboTutorialTrigger": {},
}
SHAPES = {  # the shape each type must have
    "Start": {"point"}, "Finish": {"rect"}, "Terrain": {"polyline"},
    "SmallZombie": {"point"}, "BigZombie": {"point"}, "RunningZombie": {"point"}, "HangingZombie": {"point"},
    "BossZombie": {"point"}, "Barrel": {"point"}, "Geyser": {"point"},
    "HangingZombieTrigger": {"rect"}, "CrateStack": {"rect"}, "ObstacleId": {"rect"},
    "TurboTutorialTrigger": {"rect"},
}
STANDING = {"SmallZombie", "BigZombie", "RunningZombie", "BossZombie", "Barrel", "Geyser"}
OBSTACLES = {"crate", "woodPlank", "barrel"}
MAP_PROPS = {"originX": "float", "originY": "float", "stage": "int", "section": "int",
             "groundBottom": "float", "tutorial": "bool"}


def check_value(kind, text):
    """None when text is a sound value of the kind, else what is wrong with it."""
    def number():
        try:
            v = float(text)
        except ValueError:
            return None
        return v if math.isfinite(v) else None

    if kind in ("float", "nonneg", "positive"):
        v = number()
        if v is None:
            return f"'{text}' is not a number"
        if kind == "nonneg" and v < 0:
            return f"{text} is negative"
        if kind == "positive" and v <= 0:
            return f"{text} is not above 0"
    elif kind in ("int", "layer"):
        if not re.fullmatch(r"-?\d+", text.strip()):
            return f"'{text}' is not a whole number"
        if kind == "layer" and int(text) not in TERRAIN_LAYERS:
            return f"{text} is not a ground layer (9, 20 or 22)"
    elif kind == "bool":
        if text not in ("true", "false", "1", "0"):
            return f"'{text}' is not true or false"
    elif kind in ("weights", "ints"):
        parts = [p.strip() for p in text.split(",") if p.strip()]
        if not parts or not all(re.fullmatch(r"\d+", p) for p in parts):
            return f"'{text}' is not a list of whole numbers 0 or more, split by commas"
        if kind == "weights" and sum(int(p) for p in parts) < 1:
            return f"'{text}' adds up to 0; at least one weight must be above 0"
    elif kind == "object":
        if not re.fullmatch(r"\d+", text.strip()) or int(text) == 0:
            return f"'{text}' does not name an object"
    elif kind == "obstacle":
        if text not in OBSTACLES:
            return f"'{text}' is none of crate, woodPlank, barrel"
    return None


def expected_length(path, tiled, problems):
    """The section length the map must have, or a (low, high) range for the tutorial."""
    base = os.path.splitext(os.path.basename(path))[0]
    stage = tiled.props.get("stage", ("", ""))[1]
    section = tiled.props.get("section", ("", ""))[1]
    m = re.fullmatch(r"lvl_(\d)_(\d)", base)
    if base == "lvl_tutorial":
        return TUTORIAL_LENGTH
    if m:
        s, t = int(m.group(1)), int(m.group(2))
        if s not in SECTION_LENGTHS or not 1 <= t <= 3:
            problems.append(f"the name says stage {s} section {t}, which the stage tables do not have")
            return None
        if stage and stage != str(s) or section and section != str(t):
            problems.append(f"map properties stage {stage or '-'} / section {section or '-'} do not match "
                            f"the file name (stage {s}, section {t})")
        return float(SECTION_LENGTHS[s][t - 1])
    try:
        s, t = int(stage), int(section)
        return float(SECTION_LENGTHS[s][t - 1])
    except (ValueError, KeyError, IndexError):
        problems.append("the file name is not lvl_<stage>_<section> and the map properties stage/section "
                        "name no section of the stage tables")
        return None


def check_terrain(tiled, problems):
    """The ground polyline (world points) when there is exactly one usable Terrain object."""
    terrains = tiled.of_type("Terrain")
    if not terrains:
        problems.append("no Terrain object: the ground is one polyline of type Terrain in the 'terrain' layer")
        return None
    if len(terrains) > 1:
        problems.append(f"{len(terrains)} Terrain objects (ids {', '.join(str(t.id) for t in terrains)}); "
                        "the ground must be one polyline")
    t = terrains[0]
    if t.shape != "polyline":
        problems.append(f"{t.label()}: the ground must be a polyline, this is a {t.shape}")
        return None
    if t.layer != "terrain":
        problems.append(f"{t.label()}: the ground belongs in the layer called 'terrain', not '{t.layer}'")
    pts = t.points
    if len(pts) < 2 or any(not (math.isfinite(x) and math.isfinite(y)) for x, y in pts):
        problems.append(f"{t.label()}: the polyline needs at least two points with numeric x,y")
        return None
    if abs(t.rotation) > 1e-6:
        problems.append(f"{t.label()}: the ground polyline must not be rotated")
    back = [i for i in range(1, len(pts)) if pts[i][0] <= pts[i - 1][0]]
    if back:
        i = back[0]
        problems.append(f"{t.label()}: the ground goes back or straight up at x {pts[i][0]:.2f} "
                        f"(point {i + 1} of {len(pts)}; {len(back)} such point(s)): it must run left to right "
                        "with no overhang")
        return None
    # Climbs: the rise over every 3-unit stretch.
    limit = math.tan(math.radians(MAX_CLIMB_DEGREES))
    steep = []
    for x, _ in pts:
        if x + CLIMB_RUN > pts[-1][0]:
            break
        rise = tmx.ground_height(pts, x + CLIMB_RUN) - tmx.ground_height(pts, x)
        if rise / CLIMB_RUN > limit + 1e-9:
            steep.append((x, math.degrees(math.atan(rise / CLIMB_RUN))))
    if steep:
        worst = max(steep, key=lambda s: s[1])
        problems.append(f"{t.label()}: climb steeper than {MAX_CLIMB_DEGREES:g} degrees over {CLIMB_RUN:g} units "
                        f"from x {steep[0][0]:.1f} ({len(steep)} stretch(es); steepest {worst[1]:.1f} degrees at "
                        f"x {worst[0]:.1f})")
    for key, (_, text) in t.props.items():
        kind = KNOWN["Terrain"].get(key)
        if kind:
            bad = check_value(kind, text)
            if bad:
                problems.append(f"{t.label()}: property {key}: {bad}")
    return pts


def check_header(tiled, problems):
    """The map's own settings and properties, and its tilesets."""
    if tiled.orientation != "orthogonal":
        problems.append(f"orientation is '{tiled.orientation}'; maps must be orthogonal")
    if tiled.tile_w != 32 or tiled.tile_h != 32:
        problems.append(f"tiles are {tiled.tile_w}x{tiled.tile_h} px; maps use 32x32 px tiles (32 px = 1 unit)")
    for key, kind in MAP_PROPS.items():
        if key in tiled.props:
            bad = check_value(kind, tiled.props[key][1])
            if bad:
                problems.append(f"map property {key}: {bad}")
    for key in ("stage", "section"):
        if key not in tiled.props:
            problems.append(f"map property {key} is missing")
    if "originX" not in tiled.props or "originY" not in tiled.props:
        problems.append("map properties originX and originY (world position of the map's top-left corner) "
                        "are missing")
    problems += tiled.tileset_problems
    for gid, (image, _, _) in sorted(tiled.tiles.items()):
        if not os.path.isfile(os.path.join(tiled.folder, image)):
            problems.append(f"tile {gid}: picture {image} does not exist")


def check_object(tiled, o, problems):
    """The problems of one object on its own: its place, type, shape and properties."""
    if o.bad_position:
        problems.append(f"{o.label()}: x/y are not numbers")
    if o.shape == "tile":
        # A missing picture is reported once, with its tile, above.
        if o.gid not in tiled.tiles:
            problems.append(f"{o.label()}: uses tile {o.gid}, which no tileset defines")
        if o.type and o.type not in KNOWN:
            problems.append(f"{o.label()}: unknown type '{o.type}'")
        return
    if not o.type:
        problems.append(f"{o.label()} ('{o.name}'): has no type; see assets/maps/README.md for the types")
        return
    if o.type not in KNOWN:
        problems.append(f"{o.label()}: unknown type '{o.type}'; see assets/maps/README.md for the types")
        return
    if o.shape not in SHAPES[o.type]:
        want = " or ".join(sorted(SHAPES[o.type]))
        problems.append(f"{o.label()}: must be a {want}, this is a {o.shape}")
    if o.shape == "rect" and (o.w <= 0 or o.h <= 0):
        problems.append(f"{o.label()}: the box has no area ({o.w:g} x {o.h:g} units)")
    if o.type == "Terrain":
        return
    allowed = KNOWN[o.type]
    for key, (_, text) in o.props.items():
        if key not in allowed:
            problems.append(f"{o.label()}: unknown property '{key}'")
            continue
        kind = allowed[key]
        if kind == "anim":
            if text not in ANIMATIONS[o.type]:
                problems.append(f"{o.label()}: animation '{text}' is none of "
                                f"{', '.join(sorted(ANIMATIONS[o.type]))} (names are case-sensitive)")
            continue
        if kind == "text":
            continue
        bad = check_value(kind, text)
        if bad:
            problems.append(f"{o.label()}: property {key}: {bad}")


def check_start_finish(tiled, length, problems):
    """One start and one finish, as far apart as the section is long; returns them (None where missing)."""
    starts, finishes = tiled.of_type("Start"), tiled.of_type("Finish")
    for kind, found in (("Start", starts), ("Finish", finishes)):
        if not found:
            problems.append(f"no {kind} object")
        elif len(found) > 1:
            problems.append(f"{len(found)} {kind} objects (ids {', '.join(str(o.id) for o in found)}); one only")
    start = starts[0] if starts else None
    finish = finishes[0] if finishes else None

    if start and finish and length is not None:
        run = finish.x - start.x
        if isinstance(length, tuple):
            if not length[0] - LENGTH_TOLERANCE <= run <= length[1] + LENGTH_TOLERANCE:
                problems.append(f"finish x - start x is {run:.2f}; the tutorial runs {length[0]:g} to "
                                f"{length[1]:g} units")
        elif abs(run - length) > LENGTH_TOLERANCE:
            problems.append(f"finish x - start x is {run:.2f}; the section is {length:g} units")
    return start, finish


def check_ground_fit(tiled, ground, start, finish, problems):
    """The start, the finish and the standing objects where the ground is."""
    left, right = ground[0][0], ground[-1][0]
    if start:
        h = tmx.ground_height(ground, start.x)
        if not START_HEIGHT[0] < start.y - h <= START_HEIGHT[1]:
            problems.append(f"{start.label()}: stands {start.y - h:.2f} units above the ground at x "
                            f"{start.x:.2f}; it must be above it by at most {START_HEIGHT[1]:g}")
        if left > start.x - 5:
            problems.append(f"the ground starts at x {left:.1f}, less than 5 units behind the start")
    if finish:
        h = tmx.ground_height(ground, finish.x)
        if finish.y + finish.h < h + FINISH_REACH:
            problems.append(f"{finish.label()}: the box must reach at least {FINISH_REACH:g} units above the "
                            f"ground at its left edge (x {finish.x:.2f})")
        if finish.y > h + 0.5:
            problems.append(f"{finish.label()}: the box floats {finish.y - h:.2f} units above the ground; "
                            "the car could pass under it")
        if right < finish.x + finish.w + 20:
            problems.append(f"the ground ends at x {right:.1f}, less than 20 units after the finish box")
    for o in tiled.objects:
        if o.type in STANDING and o.shape == "point":
            above = o.y - tmx.ground_height(ground, o.x)
            if not ON_GROUND[0] <= above <= ON_GROUND[1]:
                problems.append(f"{o.label()}: stands {above:.2f} units above the ground at x {o.x:.2f}; it "
                                f"must stand on it ({ON_GROUND[0]:g} to {ON_GROUND[1]:g})")
        elif o.type == "HangingZombie" and o.shape == "point":
            above = o.y - tmx.ground_height(ground, o.x)
            if above < HANG_MIN:
                problems.append(f"{o.label()}: hangs {above:.2f} units above the ground; at least "
                                f"{HANG_MIN:g} leaves room for its body")
        elif o.type == "ObstacleId" and o.shape == "rect" and abs(o.rotation) < 1e-6:
            xs = [o.x, o.x + o.w] + [x for x, _ in ground if o.x < x < o.x + o.w]
            top = max(tmx.ground_height(ground, x) for x in xs)
            if o.y < top - 0.05:
                problems.append(f"{o.label()}: the marker reaches {top - o.y:.2f} units into the ground")
        if o.shape == "point" and not left <= o.x <= right:
            problems.append(f"{o.label()}: x {o.x:.1f} lies beyond the ground ({left:.1f} to {right:.1f})")


def check_links(path, tiled, ids, problems):
    """Links between objects: markers and their stacks, triggers and their zombies."""
    tutorial = os.path.basename(path) == "lvl_tutorial.tmx" or tiled.props.get("tutorial", ("", ""))[1] == "true"
    for o in tiled.of_type("TurboTutorialTrigger"):
        if not tutorial:
            problems.append(f"{o.label()}: the turbo hint belongs in the tutorial map only")
    markers = tiled.of_type("ObstacleId")
    for o in markers:
        ref = o.prop("spawner")
        target = ids.get(int(ref)) if ref and ref.isdigit() else None
        if target is None or target.type != "CrateStack":
            problems.append(f"{o.label()}: property spawner must name a CrateStack object")
        if o.prop("obstacle") is None:
            problems.append(f"{o.label()}: property obstacle (crate, woodPlank or barrel) is missing")
        elif o.prop("obstacle") == "woodPlank":
            m = re.search(r"\d+", o.name)
            if not m or int(m.group()) < 1:
                problems.append(f"{o.label()}: a plank marker's name carries its plank number (plank1, plank2)")
    for s in tiled.of_type("CrateStack"):
        mine = [m for m in markers if m.prop("spawner") == str(s.id)]
        if not mine:
            problems.append(f"{s.label()}: no ObstacleId marker names this stack")
        boxes = [m for m in mine if m.shape == "rect" and abs(m.rotation) < 1e-6]
        for i, m in enumerate(boxes):
            for n in boxes[i + 1:]:
                if min(m.x + m.w, n.x + n.w) - max(m.x, n.x) > 0.01 and min(m.y + m.h, n.y + n.h) - max(m.y, n.y) > 0.01:
                    problems.append(f"{m.label()}: overlaps marker {n.id} of the same stack; the objects would "
                                    "start inside each other")
        if s.prop("generateByLevel") == "false" and s.prop("createIdxs") is None:
            problems.append(f"{s.label()}: generateByLevel is false, so createIdxs must list the crate kinds")
    hanging = {o.id for o in tiled.of_type("HangingZombie")}
    dropped = set()
    for t in tiled.of_type("HangingZombieTrigger"):
        ref = t.prop("hangingZombie")
        if not ref or not ref.isdigit() or int(ref) not in hanging:
            problems.append(f"{t.label()}: property hangingZombie must name a HangingZombie object")
        else:
            dropped.add(int(ref))
    for zid in sorted(hanging - dropped):
        problems.append(f"object {zid} (HangingZombie): no HangingZombieTrigger drops it")


def check_map(path):
    """Every problem of one map, as text without the file name."""
    problems = []
    try:
        tiled = tmx.TiledMap(path)
    except tmx.MapError as e:
        return [str(e)]
    check_header(tiled, problems)
    length = expected_length(path, tiled, problems)
    ground = check_terrain(tiled, problems)
    ids = {}
    for o in tiled.objects:
        if o.id in ids:
            problems.append(f"{o.label()}: the id {o.id} is used twice")
        ids[o.id] = o
        check_object(tiled, o, problems)
    start, finish = check_start_finish(tiled, length, problems)
    if ground:
        check_ground_fit(tiled, ground, start, finish, problems)
    check_links(path, tiled, ids, problems)
    return problems

def main(argv):
    paths = argv[1:] or sorted(glob.glob(os.path.join(MAPS, "*.tmx")))
    if not paths:
        print(f"{MAPS}: no maps found")
        return 1
    count = 0
    for path in paths:
        shown = os.path.relpath(path, ROOT) if os.path.abspath(path).startswith(ROOT + os.sep) else path
        for problem in check_map(path):
            print(f"{shown}: {problem}")
            count += 1
    print(f"{len(paths)} map(s) checked, {count} problem(s)")
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
