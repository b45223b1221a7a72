#!/usr/bin/env python3
"""Draws a stage map as a PNG overview for review: the ground filled, the scenery pictures (or boxes where a
picture is missing), and every game object as a labelled marker. A long map is cut into stacked strips.

    python3 tools/levels/render_map.py assets/maps/lvl_1_1.tmx            # -> build/maps/lvl_1_1.png
    python3 tools/levels/render_map.py assets/maps/*.tmx --out /tmp/maps  # several maps
    options: --out DIR, --scale PX_PER_UNIT (6), --strips N (1 per 520 units, at most 3), --boxes (no pictures),
             --svg (keep the SVG next to the PNG), --range FROM:TO (units from the start, for a close look)

Writes an SVG and turns it into a PNG with rsvg-convert (Debian package librsvg2-bin).
"""
import argparse
import base64
import math
import os
import shutil
import subprocess
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmx  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GROUND = {1: "#6f9a3c", 2: "#c9953f", 3: "#5b5a49", 4: "#6c6c70", 5: "#5c6b3a", 6: "#cfe3ef"}
SKY = {1: "#f4d9b0", 2: "#f7e0b5", 3: "#cfc8d8", 4: "#d9d3c7", 5: "#d3dcc0", 6: "#e6f1f8"}
MARKS = {  # type -> (colour, short label)
    "SmallZombie": ("#3d8b37", "S"), "BigZombie": ("#23601f", "B"), "RunningZombie": ("#8bbd2a", "R"),
    "HangingZombie": ("#7b3fa0", "H"), "BossZombie": ("#b0202a", "BOSS"),
}
TOP_ROOM, BOTTOM_ROOM = 14.0, 5.0     # units drawn above the highest and below the lowest ground of a strip
STRIP_GAP = 30                        # px between strips


class Svg:
    def __init__(self):
        self.parts = []

    def add(self, text):
        self.parts.append(text)


def picture_symbols(tiled, svg, use_pictures):
    """One symbol per tile picture that exists: its id, or None to draw a box."""
    ids = {}
    if not use_pictures:
        return ids
    for gid, (image, w, h) in sorted(tiled.tiles.items()):
        path = os.path.join(tiled.folder, image)
        if not os.path.isfile(path) or w <= 0 or h <= 0:
            continue
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        sid = f"tile{gid}"
        svg.add(f'<symbol id="{sid}" viewBox="0 0 {w:g} {h:g}" preserveAspectRatio="none">'
                f'<image width="{w:g}" height="{h:g}" href="data:image/png;base64,{data}"/></symbol>')
        ids[gid] = sid
    return ids


def render(path, out_dir, scale, strips, use_pictures, keep_svg, part=None):
    tiled = tmx.TiledMap(path)
    terrains = tiled.of_type("Terrain")
    ground = terrains[0].points if terrains and terrains[0].points else [(0.0, 0.0), (100.0, 0.0)]
    stage = tmx._int(tiled.props.get("stage", ("", "1"))[1], 1)
    start = (tiled.of_type("Start") or [None])[0]
    start_x = start.x if start else 0.0
    left, right = ground[0][0], ground[-1][0]
    if part:
        left, right = max(left, start_x + part[0]), min(right, start_x + part[1])
        if right <= left:
            raise tmx.MapError(f"the range {part[0]:g}:{part[1]:g} holds no ground")
    n = strips or min(3, max(1, math.ceil((right - left) / 520)))
    span = (right - left) / n

    # Each strip's height follows its own ground.
    rows = []
    for i in range(n):
        a, b = left + i * span, left + (i + 1) * span
        hs = [tmx.ground_height(ground, a), tmx.ground_height(ground, b)] + [y for x, y in ground if a < x < b]
        tops = [o.y + o.h + 1 for o in tiled.objects if a <= o.x <= b and o.type != "Terrain"]
        rows.append((a, b, min(hs) - BOTTOM_ROOM, max([max(hs) + TOP_ROOM] + tops)))
    width = int(span * scale) + 20
    header = 40
    heights = [int((top - bottom) * scale) for _, _, bottom, top in rows]
    total = header + sum(heights) + STRIP_GAP * (n - 1) + 10

    svg = Svg()
    svg.add(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{total}" font-family="DejaVu Sans, sans-serif">')
    svg.add(f'<rect width="{width}" height="{total}" fill="#fafafa"/>')
    symbols = picture_symbols(tiled, svg, use_pictures)
    finish = (tiled.of_type("Finish") or [None])[0]
    length = f", finish x - start x = {finish.x - start.x:.2f}" if finish and start else ""
    title = (f"{os.path.basename(path)}  stage {stage} section {tiled.props.get('section', ('', '?'))[1]}"
             f"{length}  ({len(tiled.objects)} objects)")
    svg.add(f'<text x="10" y="26" font-size="18" font-weight="bold" fill="#222">{escape(title)}</text>')

    y0 = header
    for (a, b, bottom, top), h in zip(rows, heights):
        draw_strip(svg, tiled, symbols, ground, stage, start_x, (a, b, bottom, top), y0, width, h, scale)
        y0 += h + STRIP_GAP
    svg.add('</svg>')

    os.makedirs(out_dir, exist_ok=True)
    base = os.path.join(out_dir, os.path.splitext(os.path.basename(path))[0])
    if part:
        base += f"_{part[0]:g}_{part[1]:g}"
    with open(base + ".svg", "w") as f:
        f.write("\n".join(svg.parts))
    subprocess.run(["rsvg-convert", "-o", base + ".png", base + ".svg"], check=True)
    if not keep_svg:
        os.remove(base + ".svg")
    return base + ".png"


def draw_strip(svg, tiled, symbols, ground, stage, start_x, row, y0, width, h, scale):
    """One strip of the overview, from x a to b and y bottom to top, drawn h px high at y0: the scenery,
    the ground, distance ticks and the game objects."""
    a, b, bottom, top = row

    def X(x):
        return 10 + (x - a) * scale

    def Y(y):
        return y0 + (top - y) * scale

    svg.add(f'<svg x="0" y="{y0}" width="{width}" height="{h}" overflow="hidden">')
    svg.add(f'<g transform="translate(0,{-y0})">')
    svg.add(f'<rect x="0" y="{y0}" width="{width}" height="{h}" fill="{SKY.get(stage, "#eee")}"/>')

    # Scenery behind the road.
    for o in tiled.objects:
        if o.shape != "tile" or o.x + o.w < a - 1 or o.x > b + 1:
            continue
        x, y, w, hh = X(o.x), Y(o.y + o.h), o.w * scale, o.h * scale
        sid = symbols.get(o.gid)
        if sid:
            flip = f' transform="translate({2 * x + w:.1f},0) scale(-1,1)"' if o.flipped else ""
            svg.add(f'<use href="#{sid}" xlink:href="#{sid}" x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" '
                    f'height="{hh:.1f}"{flip}/>')
        else:
            svg.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{hh:.1f}" fill="none" '
                    f'stroke="#8a7a5a" stroke-dasharray="3,2"/>')
            svg.add(f'<text x="{x + 1:.1f}" y="{y - 2:.1f}" font-size="8" fill="#6a5a3a">{escape(o.name)}</text>')

    # The ground.
    pts = [(x, y) for x, y in ground if a - 2 <= x <= b + 2]
    if pts:
        poly = " ".join(f"{X(x):.1f},{Y(y):.1f}" for x, y in pts)
        base = Y(bottom - 5)
        svg.add(f'<polygon points="{X(pts[0][0]):.1f},{base:.1f} {poly} {X(pts[-1][0]):.1f},{base:.1f}" '
                f'fill="{GROUND.get(stage, "#777")}" stroke="#2b2418" stroke-width="1.5"/>')

    # Distance ticks from the start, every 50 units.
    d = math.ceil((a - start_x) / 50) * 50
    while start_x + d <= b:
        tx = X(start_x + d)
        svg.add(f'<line x1="{tx:.1f}" y1="{Y(bottom) - 6:.1f}" x2="{tx:.1f}" y2="{Y(bottom):.1f}" stroke="#222"/>')
        svg.add(f'<text x="{tx + 2:.1f}" y="{Y(bottom) - 1:.1f}" font-size="10" fill="#111">{d:g}</text>')
        d += 50

    for o in tiled.objects:
        if o.shape == "tile" or o.type == "Terrain":
            continue
        if o.x + o.w < a - 1 or o.x > b + 1:
            continue
        draw_object(svg, o, X, Y, scale)
    svg.add('</g></svg>')
    svg.add(f'<rect x="0.5" y="{y0 + 0.5}" width="{width - 1}" height="{h - 1}" fill="none" stroke="#555"/>')


def label(svg, x, y, text, colour="#111", size=10):
    svg.add(f'<text x="{x:.1f}" y="{y:.1f}" font-size="{size}" fill="{colour}" text-anchor="middle" '
            f'stroke="#fff" stroke-width="2.5" paint-order="stroke">{escape(text)}</text>')


def draw_object(svg, o, X, Y, scale):
    t = o.type
    if t == "Start":
        x, y = X(o.x), Y(o.y)
        svg.add(f'<line x1="{x:.1f}" y1="{y - 40:.1f}" x2="{x:.1f}" y2="{y + 8:.1f}" stroke="#0a7d24" stroke-width="2"/>')
        svg.add(f'<polygon points="{x:.1f},{y - 40:.1f} {x + 16:.1f},{y - 34:.1f} {x:.1f},{y - 28:.1f}" fill="#0a7d24"/>')
        label(svg, x, y - 44, "START", "#0a7d24", 11)
    elif t == "Finish":
        x, y, w, h = X(o.x), Y(o.y + o.h), o.w * scale, o.h * scale
        svg.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" fill="#ffffff" fill-opacity="0.5" '
                f'stroke="#111" stroke-width="1.5" stroke-dasharray="4,4"/>')
        label(svg, x + w / 2, y - 3, "FINISH", "#111", 11)
    elif t in ("CrateStack", "HangingZombieTrigger", "TurboTutorialTrigger"):
        colour = {"CrateStack": "#d9822b", "HangingZombieTrigger": "#7b3fa0", "TurboTutorialTrigger": "#0a8fb0"}[t]
        text = {"CrateStack": "stack trigger", "HangingZombieTrigger": "drop", "TurboTutorialTrigger": "TURBO HINT"}[t]
        x, y, w, h = X(o.x), Y(o.y + o.h), o.w * scale, o.h * scale
        svg.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" fill="{colour}" fill-opacity="0.15" '
                f'stroke="{colour}" stroke-dasharray="3,3"/>')
        label(svg, x + w / 2, y - 2, text, colour, 9)
    elif t == "ObstacleId":
        colour = {"crate": "#a0692c", "woodPlank": "#c8a060", "barrel": "#d0302a"}.get(o.prop("obstacle"), "#999")
        x, y, w, h = X(o.x), Y(o.y + o.h), o.w * scale, o.h * scale
        svg.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" fill="{colour}" stroke="#3a2410" '
                f'stroke-width="0.8"/>')
    elif t == "Barrel":
        x, y = X(o.x), Y(o.y)
        svg.add(f'<rect x="{x - 0.4 * scale:.1f}" y="{y - 1.1 * scale:.1f}" width="{0.8 * scale:.1f}" '
                f'height="{1.1 * scale:.1f}" fill="#d0302a" stroke="#3a1010"/>')
        label(svg, x, y - 1.1 * scale - 3, "barrel", "#a01010", 9)
    elif t == "Geyser":
        x, y = X(o.x), Y(o.y)
        jet = tmx._float(o.prop("jetHeight"), 7.0) * scale
        svg.add(f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{x:.1f}" y2="{y - jet:.1f}" stroke="#3a8fd8" stroke-width="3" '
                f'stroke-dasharray="5,3"/>')
        svg.add(f'<polygon points="{x - scale:.1f},{y:.1f} {x + scale:.1f},{y:.1f} {x:.1f},{y - 0.6 * scale:.1f}" '
                f'fill="#555"/>')
        label(svg, x, y - jet - 3, "geyser", "#1f5f98", 9)
    elif t in MARKS:
        colour, text = MARKS[t]
        x, y = X(o.x), Y(o.y)
        r = 1.5 * scale if t == "BossZombie" else (1.0 * scale if t == "BigZombie" else 0.8 * scale)
        cy = y + r if t == "HangingZombie" else y - r
        if t == "HangingZombie":
            svg.add(f'<line x1="{x:.1f}" y1="{y - 8:.1f}" x2="{x:.1f}" y2="{y:.1f}" stroke="#333"/>')
        svg.add(f'<circle cx="{x:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{colour}" stroke="#111"/>')
        anim = o.prop("animation")
        text = text + (f" {anim}" if anim and t != "BossZombie" else "")
        label(svg, x, cy - r - 3, text, colour, 9)
    else:
        x, y = X(o.x), Y(o.y)
        svg.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="4" fill="#f0f" stroke="#000"/>')
        label(svg, x, y - 6, f"? {o.type or o.name}", "#a000a0", 9)


def main(argv):
    ap = argparse.ArgumentParser(description="Draw stage maps as PNG overviews.")
    ap.add_argument("maps", nargs="+")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "maps"))
    ap.add_argument("--scale", type=float, default=6.0, help="pixels per world unit")
    ap.add_argument("--strips", type=int, default=0)
    ap.add_argument("--boxes", action="store_true", help="draw scenery as boxes, not pictures")
    ap.add_argument("--svg", action="store_true", help="keep the SVG")
    ap.add_argument("--range", help="draw only FROM:TO, in units from the start (for a close look)")
    args = ap.parse_args(argv[1:])
    if not shutil.which("rsvg-convert"):
        print("render_map: rsvg-convert is missing (apt-get install librsvg2-bin)")
        return 1
    part = None
    if args.range:
        try:
            a, b = (float(v) for v in args.range.split(":"))
            part = (a, b)
        except ValueError:
            print(f"render_map: --range wants FROM:TO in units, not '{args.range}'")
            return 1
    failed = 0
    for path in args.maps:
        try:
            print(render(path, args.out, args.scale, args.strips, not args.boxes, args.svg, part))
        except (tmx.MapError, subprocess.CalledProcessError, OSError) as e:
            print(f"{path}: cannot draw: {e}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
