"""Obstacles at 128 px per unit: crates, planks and barrels with their pre-cut fragments, geyser vents and
the particle pictures of explosions, geysers and breaks.

A fragment is the whole picture cut along a jagged line and cropped to the piece; the pieces of one object
fit together into the whole picture. obstacles/parts.txt gives each fragment's offset from the centre of
its whole picture (units, y up).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG helpers
from svg import INK, PPU, STAGE_OUT, Registry, StageCanvas, blob_ring, rng, tone  # noqa: E402

LW = 3.0
PARTS = []        # (part rel, whole rel, offset x, offset y, w units, h units)


def canvas(wu, hu):
    w, h = round(wu * PPU), round(hu * PPU)
    return StageCanvas(w, h, PPU, w / 2, h / 2)


def save(c, name, wu, hu, note="", pivot="centre"):
    rel = "obstacles/" + name
    c.save(rel)
    Registry.add("obstacles", rel, wu, hu, pivot, note)
    return rel


# ---------------------------------------------------------------- cutting into fragments
def jag(a, b, rnd, n=3, amp=0.05):
    """Points from a to b (both left out) with a zig-zag across the line, like split wood or cracked ice."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy) or 1
    nx, ny = -dy / L, dx / L
    out = []
    for i in range(1, n + 1):
        t = i / (n + 1) + rnd.uniform(-0.06, 0.06)
        o = amp * (1 if i % 2 else -1) * rnd.uniform(0.5, 1.2)
        out.append((a[0] + dx * t + nx * o, a[1] + dy * t + ny * o))
    return out


def square_point(ang, hw, hh):
    c, s = math.cos(ang), math.sin(ang)
    t = min(hw / abs(c) if abs(c) > 1e-9 else 1e9, hh / abs(s) if abs(s) > 1e-9 else 1e9)
    return (t * c, t * s)


def pie_cuts(hw, hh, n, rnd, amp=0.05):
    """n pieces of the box |x| <= hw, |y| <= hh, cut along jagged spokes from a point near the centre."""
    cx, cy = rnd.uniform(-0.15, 0.15) * hw, rnd.uniform(-0.15, 0.15) * hh
    ph = rnd.uniform(0, 2 * math.pi)
    angs = [ph + 2 * math.pi * (i + rnd.uniform(-0.15, 0.15)) / n for i in range(n)]
    bps = [square_point(a, hw, hh) for a in angs]
    spokes = [jag((cx, cy), b, rnd, 2, amp) for b in bps]
    corners = [(hw, hh), (-hw, hh), (-hw, -hh), (hw, -hh)]
    pieces = []
    for i in range(n):
        a0, a1 = angs[i], angs[(i + 1) % n]
        if a1 < a0:
            a1 += 2 * math.pi
        mids = []
        for k in range(-1, 3):
            for cc in corners:
                ca = math.atan2(cc[1], cc[0]) + 2 * math.pi * k
                if a0 < ca < a1:
                    mids.append((ca, cc))
        mids.sort()
        poly = [(cx, cy)] + spokes[i] + [bps[i]] + [m[1] for m in mids] + [bps[(i + 1) % n]] + \
            list(reversed(spokes[(i + 1) % n]))
        pieces.append(poly)
    return pieces


def strip_cuts(hw, hh, n, rnd, amp=0.06):
    """n pieces of a long box cut across by jagged lines (planks)."""
    xs = [-hw + 2 * hw * (i + rnd.uniform(-0.12, 0.12)) / n for i in range(1, n)]
    lines = []
    for x in xs:
        tilt = rnd.uniform(-0.06, 0.06)
        a, b = (x - tilt, -hh), (x + tilt, hh)
        lines.append([a] + jag(a, b, rnd, 3, amp) + [b])
    pieces = []
    for i in range(n):
        left = [(-hw, hh), (-hw, -hh)] if i == 0 else list(reversed(lines[i - 1]))
        right = [(hw, -hh), (hw, hh)] if i == n - 1 else lines[i]
        pieces.append(left + right)
    return pieces


def cut(c, whole_rel, pieces, cut_col, stem, outline=None):
    """Writes one SVG per piece: the whole picture clipped to the piece, a darker rim along its cut edges,
    cropped to the piece's whole-pixel box. Records each piece's offset from the picture's centre."""
    for i, poly in enumerate(pieces):
        xs = [c.X(x) for x, y in poly]
        ys = [c.Y(y) for x, y in poly]
        x0, x1 = max(0, math.floor(min(xs))), min(c.w, math.ceil(max(xs)))
        y0, y1 = max(0, math.floor(min(ys))), min(c.h, math.ceil(max(ys)))
        f = StageCanvas(c.w, c.h, c.ppu, c.ox, c.oy)
        f.defs = list(c.defs)
        f._ids = c._ids
        d = f.d_poly(poly)
        cid = f.clip(d)
        f.add('<g clip-path="url(#%s)">' % cid)
        f.body += c.body
        # the rim along the cut stays inside the whole picture's outline (outline: its path, in unit points)
        inner = '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (d, cut_col)
        if outline:
            oid = f.clip(f.d_round(outline[0], outline[1]))
            inner = '<g clip-path="url(#%s)">%s</g>' % (oid, inner)
        f.add(inner)
        f.add("</g>")
        rel = "%s_%d" % (stem, i + 1)
        f.save(rel, view=(x0, y0, x1 - x0, y1 - y0))
        ox = ((x0 + x1) / 2 - c.ox) / c.ppu
        oy = (c.oy - (y0 + y1) / 2) / c.ppu
        PARTS.append((rel, whole_rel, ox, oy, (x1 - x0) / c.ppu, (y1 - y0) / c.ppu))
        Registry.add("fragments", rel, (x1 - x0) / c.ppu, (y1 - y0) / c.ppu, "centre",
                     "piece of %s at offset (%.4f, %.4f)" % (os.path.basename(whole_rel), ox, oy))


# ---------------------------------------------------------------- crates
CRATES = {
    # kind: (wood, frame, style, extra)
    "crate_wood": ("#c98d4e", "#a36a34", "brace", None),
    "crate_plank": ("#b97f46", "#8d5a2e", "planks", None),
    "crate_desert": ("#dcb77a", "#b38850", "brace", "stencil"),
    "crate_dark": ("#7d5e4c", "#5a4035", "planks", "moss"),
    "crate_metal": ("#a9774a", "#7b5232", "brace", "brackets"),
    "crate_steel": ("#6f7c82", "#4c575c", "steel", "rust"),
    "crate_ice": ("#a9dcf0", "#72b8d8", "ice", None),
}


def ice_crate(c, r, h, wood):
    """A block of ice with a wooden crate frozen inside; returns the colour of its cut faces."""
    c.rect(-h, -h, h, h, wood, "#2f6f8f", LW, r=0.08)
    c.rect(-h + 0.06, -h + 0.06, h - 0.06, h - 0.06, tone(wood, 1.12), r=0.06)
    c.poly([(-h + 0.06, h - 0.06), (h - 0.06, h - 0.06), (h - 0.2, h - 0.2), (-h + 0.2, h - 0.2)], "#e6f7fd")
    c.poly([(h - 0.06, -h + 0.06), (h - 0.06, h - 0.06), (h - 0.2, h - 0.2), (h - 0.2, -h + 0.2)], tone(wood, 0.9))
    # a wooden crate frozen inside
    c.rect(-0.24, -0.24, 0.24, 0.24, "#9fb7c0", "#5f8ea3", 2.5, r=0.03)
    c.line([(-0.2, -0.2), (0.2, 0.2)], "#5f8ea3", 5)
    for k in range(5):
        x0, y0 = r.uniform(-0.35, 0.35), r.uniform(-0.35, 0.35)
        c.line([(x0, y0), (x0 + r.uniform(-0.15, 0.15), y0 + r.uniform(-0.15, 0.15))], "#ffffff", 2.5,
               extra='opacity="0.8"')
    c.poly([(-0.38, 0.3), (-0.3, 0.38), (-0.12, 0.38), (-0.38, 0.12)], "#ffffff", extra='opacity="0.85"')
    c.rect(-h, -h, h, h, "none", "#2f6f8f", LW, r=0.08)
    return "#5aa6c8"


def steel_crate(c, r, h, fw, wood, frame):
    """A riveted steel crate, rusty here and there; returns the colour of its cut faces."""
    c.rect(-h, -h, h, h, wood, INK, LW, r=0.05)
    for k in range(3):
        y = -h + fw + k * (2 * h - 2 * fw) / 3
        c.rect(-h + fw, y + 0.01, h - fw, y + (2 * h - 2 * fw) / 3 - 0.01, tone(wood, 0.92 if k % 2 else 1.0))
        c.line([(-h + fw, y + 0.03), (h - fw, y + 0.03)], tone(wood, 1.2), 2.5)
    c.rect(-h, -h, h, h, "none", frame, fw * PPU * 0.9, r=0.05)
    c.rect(-h, -h, h, h, "none", INK, LW, r=0.05)
    c.rect(-h + fw, -h + fw, h - fw, h - fw, "none", INK, 2.5)
    for x in (-h + fw / 2, h - fw / 2):
        for y in (-h + fw / 2, h - fw / 2, 0):
            c.circle(x, y, 0.025, tone(wood, 1.35), INK, 1.5)
    for k in range(4):
        x, y = r.uniform(-0.35, 0.35), r.uniform(-0.35, 0.35)
        c.blob(blob_ring(x, y, 0.07, 0.05, r, 8, 0.3), "#a0522d", extra='opacity="0.8"')
    c.poly([(-0.12, -0.12), (0.12, -0.12), (0, 0.12)], "#f2c531", INK, 2.5, r=0.02)
    return tone(wood, 0.6)


def wooden_crate(c, r, h, fw, wood, frame, style, extra):
    """A crate of planks in a frame, braced, bracketed, stencilled or mossy; returns the colour of its cut faces."""
    c.rect(-h, -h, h, h, wood, INK, LW, r=0.05)
    n = 4
    ph = (2 * h - 2 * fw) / n
    for k in range(n):
        y = -h + fw + k * ph
        col = tone(wood, [1.0, 0.94, 1.04, 0.97][k])
        c.rect(-h + fw, y, h - fw, y + ph, col)
        c.line([(-h + fw, y), (h - fw, y)], tone(wood, 0.7), 2.5)
        # grain
        gx = r.uniform(-0.25, 0.2)
        c.line([(gx, y + ph * 0.45), (gx + 0.15, y + ph * 0.5)], tone(wood, 0.8), 2)
    if style == "brace":
        c.poly([(-h + fw, -h + fw), (-h + fw + 0.14, -h + fw), (h - fw, h - fw - 0.14 + 0.0), (h - fw, h - fw),
                (h - fw - 0.14, h - fw), (-h + fw, -h + fw + 0.14)], tone(frame, 1.1), INK, 2.5)
    # the frame
    for (x0, y0, x1, y1) in ((-h, h - fw, h, h), (-h, -h, h, -h + fw), (-h, -h, -h + fw, h), (h - fw, -h, h, h)):
        c.rect(x0, y0, x1, y1, frame, INK, 2.5)
    c.line([(-h + 0.04, h - 0.035), (h - 0.04, h - 0.035)], tone(frame, 1.3), 3)
    for x in (-h + fw / 2, h - fw / 2):
        for y in (-h + fw / 2, h - fw / 2):
            if extra == "brackets":
                c.rect(x - 0.09, y - 0.09, x + 0.09, y + 0.09, "#8f969a", INK, 2.5, r=0.02)
                c.circle(x, y, 0.025, "#d8dde0", INK, 1.5)
            else:
                c.circle(x, y, 0.022, "#5b5550", INK, 1.5)
    if extra == "stencil":
        # "this way up" arrows, stencilled
        for ax in (-0.13, 0.13):
            c.poly([(ax - 0.035, -0.2), (ax + 0.035, -0.2), (ax + 0.035, 0.02), (ax + 0.08, 0.02), (ax, 0.14),
                    (ax - 0.08, 0.02), (ax - 0.035, 0.02)], "#8a4d2a", extra='opacity="0.75"')
        c.rect(-0.24, -0.26, 0.24, -0.22, "#8a4d2a", extra='opacity="0.75"')
    if extra == "moss":
        for k in range(3):
            x = r.uniform(-0.35, 0.35)
            c.blob(blob_ring(x, h - 0.03, 0.12, 0.05, r, 8, 0.25), "#6f8f3c", "#3d5421", 2)
        c.blob(blob_ring(-0.38, -0.4, 0.1, 0.07, r, 8, 0.25), "#6f8f3c", "#3d5421", 2)
    c.rect(-h, -h, h, h, "none", INK, LW, r=0.05)
    return tone(wood, 0.55)


def crate(name):
    wood, frame, style, extra = CRATES[name]
    r = rng(name)
    c = canvas(1.0, 1.0)
    lw = LW / PPU
    h = 0.5 - lw / 2
    fw = 0.13
    if style == "ice":
        cut_col = ice_crate(c, r, h, wood)
    elif style == "steel":
        cut_col = steel_crate(c, r, h, fw, wood, frame)
    else:
        cut_col = wooden_crate(c, r, h, fw, wood, frame, style, extra)
    rel = save(c, name, 1.0, 1.0, "whole crate")
    box = [(-h, -h), (h, -h), (h, h), (-h, h)]
    cut(c, rel, pie_cuts(0.5, 0.5, 5, r, 0.05), cut_col, rel, (box, 0.08 if style == "ice" else 0.05))


def plank(name, wu, n, wood, grain, cut_col):
    r = rng(name)
    hu = 0.35
    c = canvas(wu, hu)
    lw = LW / PPU
    hw, hh = wu / 2 - lw / 2, hu / 2 - lw / 2
    c.rect(-hw, -hh, hw, hh, wood, INK, LW, r=0.04)
    c.rect(-hw + 0.02, -hh + 0.02, hw - 0.02, -hh + 0.07, tone(wood, 0.82))
    c.line([(-hw + 0.05, hh - 0.045), (hw - 0.05, hh - 0.045)], tone(wood, 1.2), 3)
    for k in range(int(wu * 2)):
        x = -hw + 0.2 + r.uniform(0, 2 * hw - 0.4)
        y = r.uniform(-0.06, 0.06)
        c.line([(x, y), (x + r.uniform(0.2, 0.45), y + r.uniform(-0.02, 0.02))], grain, 2.2)
    for x in (-hw + 0.12, hw - 0.12):
        for y in (-0.06, 0.06):
            c.circle(x, y, 0.02, "#5b5550", INK, 1.2)
    c.rect(-hw, -hh, hw, hh, "none", INK, LW, r=0.04)
    rel = save(c, name, wu, hu, "whole plank")
    cut(c, rel, strip_cuts(wu / 2, hu / 2, n, r, 0.06), cut_col, rel, ([(-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh)], 0.04))


def barrel(name, body, dark, lit, mark):
    r = rng(name)
    c = canvas(0.8, 1.1)
    lw = LW / PPU
    hw, hh = 0.4 - lw / 2, 0.55 - lw / 2
    c.rect(-hw, -hh, hw, hh, body, INK, LW, r=0.1)
    c.rect(hw - 0.2, -hh + 0.03, hw - 0.03, hh - 0.03, dark, r=0.07)
    c.rect(-hw + 0.08, -hh + 0.1, -hw + 0.16, hh - 0.1, lit, r=0.04)
    # hazard band: black and yellow stripes
    by0, by1 = -0.12, 0.12
    cid = c.clip(c.d_poly([(-hw, by0), (hw, by0), (hw, by1), (-hw, by1)]))
    c.add('<g clip-path="url(#%s)">' % cid)
    c.rect(-hw, by0, hw, by1, "#f2c531")
    for k in range(-4, 6):
        x = k * 0.16
        c.poly([(x, by0), (x + 0.08, by0), (x + 0.08 + 0.24, by1), (x + 0.24, by1)], INK)
    c.add("</g>")
    c.line([(-hw, by0), (hw, by0)], INK, LW)
    c.line([(-hw, by1), (hw, by1)], INK, LW)
    # ribs and rims
    for y in (-hh + 0.08, hh - 0.08):
        c.rect(-hw, y - 0.035, hw, y + 0.035, tone(body, 0.8), INK, 2.5, r=0.02)
    c.rect(-hw + 0.05, hh - 0.02, hw - 0.05, hh + 0.0, tone(body, 0.7))
    # warning sign above the band
    cy = 0.3
    c.poly([(0, cy + 0.14), (0.15, cy - 0.11), (-0.15, cy - 0.11)], "#f2c531", INK, 2.5, r=0.02)
    if mark == "flame":
        c.blob([(0, cy + 0.07), (0.055, cy - 0.02), (0.04, cy - 0.08), (-0.04, cy - 0.08), (-0.055, cy - 0.02)], INK)
    else:
        c.circle(0, cy - 0.02, 0.045, INK)
        c.circle(0, cy - 0.02, 0.018, "#f2c531")
    c.rect(-0.18, -0.34, 0.18, -0.22, tone(body, 0.85), r=0.03)
    for k in range(3):
        c.circle(-0.1 + k * 0.1, -0.28, 0.022, lit)
    c.rect(-hw, -hh, hw, hh, "none", INK, LW, r=0.1)
    rel = save(c, name, 0.8, 1.1, "whole barrel")
    cut(c, rel, pie_cuts(0.4, 0.55, 4, r, 0.05), tone(body, 0.5), rel, ([(-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh)], 0.1))


# ---------------------------------------------------------------- geyser vents
def vent(name, rockc, wet, hole, snow=None):
    r = rng(name)
    c = StageCanvas(round(2 * PPU), round(0.6 * PPU), PPU, PPU, round(0.6 * PPU))
    # a wet stain on the road, then a ring of rocks round a dark mouth
    c.ellipse(0, 0.1, 0.98, 0.1, wet, extra='opacity="0.7"')
    c.ellipse(0, 0.2, 0.5, 0.14, hole, INK, LW)
    c.ellipse(0, 0.22, 0.32, 0.07, tone(hole, 0.5))
    stones = [(-0.78, 0.16, 0.2, 0.15), (-0.52, 0.26, 0.18, 0.2), (-0.3, 0.1, 0.16, 0.1), (0.55, 0.26, 0.17, 0.21),
              (0.8, 0.15, 0.18, 0.14), (0.3, 0.09, 0.17, 0.09), (0.02, 0.06, 0.2, 0.07)]
    for x, y, rx, ry in stones:
        pts = blob_ring(x, y, rx, ry, r, 9, 0.12)
        pts = [(px, max(0.013, py)) for px, py in pts]
        col = tone(rockc, r.uniform(0.9, 1.08))
        c.blob(pts, col, INK, LW)
        c.ellipse(x - rx * 0.25, y + ry * 0.35, rx * 0.4, ry * 0.25, tone(col, 1.2))
        if snow:
            c.ellipse(x - rx * 0.1, y + ry * 0.6, rx * 0.6, ry * 0.32, snow, INK, 2)
    rel = "obstacles/" + name
    c.save(rel)
    Registry.add("obstacles", rel, 2.0, 0.6, "bottom centre", "geyser vent; the jet leaves from (0, 0.22)")


# ---------------------------------------------------------------- particles
def puff(name, size, fill, dark, lit, n=7, stroke=INK, note="", lobes=None):
    r = rng(name)
    c = canvas(size, size)
    lw = (LW if stroke else 0) / PPU
    R = size / 2 - lw * 1.5
    lobes = lobes or []
    if not lobes:
        for i in range(n):
            a = 2 * math.pi * i / n + r.uniform(-0.2, 0.2)
            rr = R * r.uniform(0.36, 0.44)
            lobes.append(((R - rr) * math.cos(a), (R - rr) * math.sin(a), rr))
        lobes.append((0, 0, R * 0.6))
    if stroke:
        for x, y, rr in lobes:
            c.circle(x, y, rr + lw, stroke)
    for x, y, rr in lobes:
        c.circle(x, y, rr, dark)
    for x, y, rr in lobes:
        c.circle(x - rr * 0.1, y + rr * 0.12, rr * 0.85, fill)
    if lit:
        for x, y, rr in lobes[:-1]:
            if y > -R * 0.1:
                c.circle(x - rr * 0.25, y + rr * 0.3, rr * 0.35, lit)
        c.circle(-R * 0.15, R * 0.15, R * 0.28, lit)
    rel = "obstacles/" + name
    c.save(rel)
    Registry.add("particles", rel, size, size, "centre", note)


def fireball():
    r = rng("fireball")
    c = canvas(1.0, 1.0)
    pts = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        rr = (0.46 if i % 2 == 0 else 0.34) * r.uniform(0.92, 1.05)
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    c.blob(pts, "#e8491d", "#8f1f0e", LW)
    c.blob([(x * 0.72, y * 0.72 + 0.02) for x, y in pts], "#f7951e")
    c.blob([(x * 0.45, y * 0.45 + 0.04) for x, y in pts], "#ffd54a")
    c.circle(-0.03, 0.07, 0.1, "#fff6c8")
    rel = "obstacles/fx_fireball"
    c.save(rel)
    Registry.add("particles", rel, 1.0, 1.0, "centre", "explosion fire, tint and scale over its life")


def flash():
    c = canvas(1.6, 1.6)
    pts = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        rr = 0.78 if i % 2 == 0 else 0.36
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    c.poly(pts, "#ffe27a", "#f08a1e", LW)
    c.poly([(x * 0.6, y * 0.6) for x, y in pts], "#fff7d2")
    rel = "obstacles/fx_flash"
    c.save(rel)
    Registry.add("particles", rel, 1.6, 1.6, "centre", "explosion flash, first frames only")


def splinter(name, wood):
    c = canvas(0.4, 0.12)
    c.poly([(-0.18, -0.02), (-0.05, -0.045), (0.18, 0.0), (0.04, 0.045), (-0.16, 0.03)], wood, INK, 2.5, r=0.01)
    c.line([(-0.1, 0.0), (0.1, 0.005)], tone(wood, 0.75), 2)
    rel = "obstacles/" + name
    c.save(rel)
    Registry.add("particles", rel, 0.4, 0.12, "centre", "splinter of a broken crate or plank")


def shard():
    c = canvas(0.3, 0.3)
    c.poly([(-0.05, 0.13), (0.12, 0.02), (0.05, -0.13), (-0.12, -0.05)], "#bfe8f7", "#2f6f8f", 2.5)
    c.poly([(-0.05, 0.13), (0.12, 0.02), (0.0, 0.0)], "#eefaff")
    rel = "obstacles/fx_ice_shard"
    c.save(rel)
    Registry.add("particles", rel, 0.3, 0.3, "centre", "shard of a broken ice crate")


def droplet():
    c = canvas(0.2, 0.2)
    c.blob([(0, 0.09), (0.06, -0.02), (0.0, -0.085), (-0.06, -0.02)], "#9fd8f0", "#2f6f8f", 2)
    c.circle(-0.02, -0.02, 0.018, "#ffffff")
    rel = "obstacles/fx_water"
    c.save(rel)
    Registry.add("particles", rel, 0.2, 0.2, "centre", "geyser water drop")


def main():
    for name in CRATES:
        crate(name)
    plank("plank_long", 3.0, 3, "#c08a52", "#8f5e33", "#6e4424")
    plank("plank_short", 1.5, 2, "#c08a52", "#8f5e33", "#6e4424")
    plank("plank_long_ice", 3.0, 3, "#aee0f2", "#72b8d8", "#4f9fc2")
    plank("plank_long_steel", 3.0, 3, "#7f8b91", "#5d686e", "#3a4246")
    plank("plank_short_steel", 1.5, 2, "#7f8b91", "#5d686e", "#3a4246")
    plank("plank_short_ice", 1.5, 2, "#aee0f2", "#72b8d8", "#4f9fc2")
    barrel("barrel", "#d3382c", "#a5261f", "#ef6a55", "flame")
    barrel("barrel_toxic", "#5f9a2c", "#3f6f1c", "#93c74a", "ring")
    vent("geyser_vent", "#8b8179", "#4f4a46", "#2a2523")
    vent("geyser_vent_ice", "#9fb8c8", "#6f9ab8", "#24384a", snow="#f4f9fc")
    vent("geyser_vent_sand", "#b8683a", "#8a5a3a", "#2e1c14")
    vent("geyser_vent_slag", "#4e4843", "#5f9a2c", "#141210")
    fireball()
    flash()
    puff("fx_smoke", 1.0, "#6e6863", "#4f4a46", "#8c8680", note="explosion smoke, grey, tint freely")
    puff("fx_steam", 0.8, "#eef5f8", "#c5d5de", "#ffffff", stroke="#9bb0bd", note="geyser steam puff")
    splinter("fx_splinter", "#c08a52")
    shard()
    droplet()
    with open(os.path.join(STAGE_OUT, "obstacles", "parts.txt"), "w") as f:
        f.write("# <fragment> <whole picture> <offset x> <offset y> <width> <height>\n")
        f.write("# Offsets and sizes in world units, y up, from the centre of the whole picture to the\n")
        f.write("# fragment's centre; placed so, the fragments make up the whole picture exactly.\n")
        for rel, whole, ox, oy, w, h in PARTS:
            f.write("%s.png %s.png %.4f %.4f %.4f %.4f\n" % (rel[len("obstacles/"):], whole[len("obstacles/"):],
                                                           ox, oy, w, h))
    Registry.write("obstacles")


if __name__ == "__main__":
    main()
