"""Writes assets/sprites/worldart.md from the rows the recipes recorded and the PNGs on disk."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG helpers
from svg import SPRITES, STAGE_OUT  # noqa: E402

HEAD = """# Stage art

Drawn by the python recipes in tools/worldart/ (`tools/worldart/make-all` regenerates everything). The SVG
sources are committed under tools/worldart/out/, at the same path as each PNG below assets/sprites/.
Straight-alpha PNG at 128 px per world unit, except the backdrop tiles, which are 64 px per unit.
Sizes are in world units (width x height); the pivot is the centre unless the table says otherwise.

## Placing the pictures
- Backdrop, per stage (backdrop/stage<N>/): `sky.png` (32 x 22 units, seamless along x too) fills the
  whole screen behind everything and may be stretched; `far.png` (32 x 15.5) and `near.png` (32 x 13.5)
  are parallax tiles, seamless along x (the left edge continues the right edge), transparent at the top,
  solid at the bottom: stand them with their bottom edge at the bottom of the screen (camera y - 11), far
  behind near; far moves slower than near. The skyline of far rises about 8 to 13 units above its bottom
  edge, the land of near about 5.5 to 7 units with trees or buildings up to 11, so both show above a road
  a few units below the screen's centre. Place neighbouring tiles exactly 32 units apart; with smooth
  filtering, clamp the texture at its edges (or overlap by one pixel) so no hairline shows between them.
  `near_first.png` is near.png with a landmark in its middle (a barn, a water tower, a chapel, a gas
  station, a factory gate, a cabin): a picture of its own for the backdrop's tile 1 at the start of a
  run, which later takes near.png like the others; its edges match near.png.
- Ground, per stage (ground/): `stage<N>_fill.png` is a 4 x 4 unit texture that tiles both ways for the
  filled ground body; `stage<N>_top.png` is a 4 x 0.8 unit strip that tiles along x and is laid along the
  road edge, u along the road's length. The road surface line is 0.25 units (32 px) below the strip's top
  edge: put that line on the terrain polyline. Above it only tufts, stones or snow lumps stick up; below it
  the strip ends in a wavy edge over the fill.
- Scenery, per stage (scenery/stage<N>/): each picture stands on the ground, pivot bottom centre. Every
  stage has seven pieces in the same slots and at the same sizes as stage 1 (see the slot table).
- Obstacles (obstacles/): crates, planks and barrels, each with fragments `<name>_<i>.png` that fit
  together into the whole picture; `obstacles/parts.txt` lists each fragment's offset from the whole
  picture's centre (units, y up) and its size, and so does the fragment table below.
- Geyser vents stand on the ground (pivot bottom centre); the jet leaves from (0, 0.22) above the pivot.

## Scenery slots
The map generator can treat each stage's scenery as the same seven slots (ids 0 to 6 of the stage 1
tileset, same pixel sizes):

| slot | size | stage 1 | stage 2 | stage 3 | stage 4 | stage 5 | stage 6 |
|---|---|---|---|---|---|---|---|
"""

SLOTS = [
    ("0", "3.2 x 4.6", ["tree_1", "cactus_1", "dead_tree_1", "lamp", "pylon", "pine_1"]),
    ("1", "2.6 x 3.8", ["tree_2", "cactus_2", "dead_tree_2", "wall", "tank", "pine_2"]),
    ("2", "1.8 x 1.1", ["bush", "dry_bush", "thorn_bush", "rubble", "pipe", "snow_bush"]),
    ("3", "3.0 x 1.1", ["fence", "fence", "fence", "barrier", "fence", "fence"]),
    ("4", "1.0 x 1.6", ["sign", "sign", "grave", "sign", "sign", "sign"]),
    ("5", "1.4 x 0.9", ["rock", "rock", "rock", "tyres", "slag", "ice_rock"]),
    ("6", "1.6 x 1.2", ["hay", "skull", "stump", "dumpster", "drums", "logs"]),
]

CRATE_KINDS = """
## Crate kinds
Suggested crate kinds (index into the pooler's crate sprites and pools) and per-stage crate lists:

| kind | picture | look |
|---|---|---|
| 0 | obstacles/crate_wood.png | pine crate with a diagonal brace |
| 1 | obstacles/crate_plank.png | plank crate |
| 2 | obstacles/crate_desert.png | sun-bleached crate, stencilled |
| 3 | obstacles/crate_dark.png | dark, mossy crate |
| 4 | obstacles/crate_metal.png | crate with steel corner brackets |
| 5 | obstacles/crate_steel.png | riveted steel box, rusty |
| 6 | obstacles/crate_ice.png | ice block with a crate frozen inside |

Stage lists: 1: {0, 1}; 2: {2, 0}; 3: {3, 1}; 4: {4, 0}; 5: {5, 4}; 6: {6}. Planks: plank 1 =
plank_long, plank 2 = plank_short (stages 4 and 5 may use plank_long_steel, plank_short_steel; stage 6
plank_long_ice, plank_short_ice). Barrels: barrel.png for
stages 1 to 4, barrel_toxic.png for stage 5 and later. Geyser vents: geyser_vent.png (stages 1, 3, 4),
geyser_vent_sand.png (stage 2), geyser_vent_slag.png (stage 5), geyser_vent_ice.png (stage 6).

Particle pictures (obstacles/fx_*.png): fireball, flash and smoke for explosions; steam and water for the
geyser jet; splinter for broken wooden crates and planks; ice_shard for ice crates and planks. They are
drawn in full colour; tint and scale them over a particle's life as the effect needs.

Fully transparent pixels carry the colour of their nearest drawn neighbours (`bleed.py`), so smooth
filtering at small sizes leaves no dark seams along the edges; alpha is as drawn.

## Checking the art
`tools/worldart/make-all` ends by running `check.py`: every tile's wrap-around edges meet, the road line
of every top strip is solid, and each object's fragments laid at their offsets cover exactly its whole
picture. Contact sheets (a game-like screen per stage, every obstacle with its fragments pulled apart,
every scenery piece) are written to tools/worldart/sheets/.
"""


def main():
    rows = []
    for name in sorted(os.listdir(STAGE_OUT)):
        if name.endswith(".rows"):
            with open(os.path.join(STAGE_OUT, name)) as f:
                rows += [line.rstrip("\n").split("\t") for line in f if line.strip()]
    out = [HEAD]
    for slot, size, names in SLOTS:
        out.append("| %s | %s | %s |\n" % (slot, size, " | ".join(names)))
    out.append(CRATE_KINDS)
    groups = [("backdrop", "Backdrop tiles"), ("ground", "Ground"), ("scenery", "Scenery"),
              ("obstacles", "Obstacles"), ("fragments", "Fragments"), ("particles", "Particle pictures")]
    for g, title in groups:
        sel = [r for r in rows if r[0] == g]
        if not sel:
            continue
        out.append("\n## %s\n\n| file | size (units) | pixels | pivot | notes |\n|---|---|---|---|---|\n" % title)
        for _, rel, wu, hu, pv, note in sorted(sel, key=lambda r: r[1]):
            png = os.path.join(SPRITES, rel)
            px = ""
            if os.path.exists(png):
                with open(png, "rb") as f:
                    head = f.read(24)
                px = "%d x %d" % (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"))
            out.append("| %s | %s x %s | %s | %s | %s |\n" % (rel, wu, hu, px, pv, note))
    with open(os.path.join(SPRITES, "worldart.md"), "w") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
