"""Scenery sprites per stage at 128 px per unit; each one stands on the ground (pivot bottom centre).

Sizes are truncated to whole pixels (3.2 units -> 409 px), as the map tileset expects.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG helpers
from svg import INK, PPU, Registry, StageCanvas, fmt, rng, tone  # noqa: E402
from parts import bush, cactus, dead_tree, pine, rock, round_tree  # noqa: E402

LW = 3.0


def canvas(wu, hu):
    w, h = int(wu * PPU), int(hu * PPU)
    return StageCanvas(w, h, PPU, w / 2, h)


def save(c, stage, name, wu, hu, note=""):
    rel = "scenery/stage%d/%s" % (stage, name)
    c.save(rel)
    Registry.add("scenery", rel, wu, hu, "bottom centre", note)


def post(c, x, y0, y1, w, col, cap=True):
    c.rect(x - w / 2, y0, x + w / 2, y1, col, INK, LW, r=0.03)
    c.rect(x + w * 0.1, y0 + 0.03, x + w / 2 - 0.02, y1 - 0.04, tone(col, 0.8))
    if cap:
        c.poly([(x - w / 2, y1 - 0.02), (x, y1 + w * 0.35), (x + w / 2, y1 - 0.02)], col, INK, LW, r=0.02)


def rail_fence(c, wu, hu, wood, rnd, broken=False, snow=None):
    lw = LW / PPU
    for yy in (0.38, 0.74):
        y0, y1 = hu * yy - 0.07, hu * yy + 0.07
        if broken and yy > 0.5:
            c.poly([(-wu / 2, y0), (0.3, y0 - 0.1), (0.35, y1 - 0.1), (-wu / 2, y1)], wood, INK, LW, r=0.02)
            continue
        c.rect(-wu / 2, y0, wu / 2, y1, wood, INK, LW, r=0.02)
        c.line([(-wu / 2 + 0.05, y0 + 0.04), (wu / 2 - 0.05, y0 + 0.04)], tone(wood, 0.8), 3)
        if snow:
            c.rect(-wu / 2, y1 - 0.01, wu / 2, y1 + 0.05, snow, INK, 2, r=0.03)
    for x in (-wu / 2 + 0.2, 0.0, wu / 2 - 0.2):
        top = hu - lw - 0.09 - (rnd.uniform(0, 0.15) if broken else 0)
        post(c, x, 0.0, top, 0.16, tone(wood, 0.92))
        if snow:
            c.ellipse(x, top + 0.04, 0.11, 0.05, snow, INK, 2)


def sign_board(c, wu, hu, wood, paint, icon):
    lw = LW / PPU
    post(c, 0, 0, hu * 0.72, 0.14, tone(wood, 0.9), cap=False)
    bw, bh = wu / 2 - lw, 0.5
    y0 = hu - lw - bh
    c.rect(-bw, y0, bw, y0 + bh, wood, INK, LW, r=0.05)
    c.line([(-bw + 0.06, y0 + bh * 0.5), (bw - 0.06, y0 + bh * 0.5)], tone(wood, 0.8), 2.5)
    c.circle(-bw + 0.08, y0 + bh - 0.08, 0.025, "#cfc7b8", INK, 1.5)
    c.circle(bw - 0.08, y0 + bh - 0.08, 0.025, "#cfc7b8", INK, 1.5)
    cy = y0 + bh / 2
    icon(c, cy, paint)


def arrow_icon(c, cy, paint):
    c.poly([(-0.3, cy - 0.07), (0.08, cy - 0.07), (0.08, cy - 0.16), (0.32, cy), (0.08, cy + 0.16),
            (0.08, cy + 0.07), (-0.3, cy + 0.07)], paint, INK, 2.5, r=0.015)


def skull_icon(c, cy, paint):
    c.circle(0, cy + 0.03, 0.15, paint, INK, 2.5)
    c.rect(-0.08, cy - 0.16, 0.08, cy - 0.05, paint, INK, 2.5, r=0.02)
    c.circle(-0.06, cy + 0.03, 0.04, INK)
    c.circle(0.06, cy + 0.03, 0.04, INK)


def hazard_icon(c, cy, paint):
    c.poly([(0, cy + 0.2), (0.22, cy - 0.17), (-0.22, cy - 0.17)], paint, INK, 2.5, r=0.03)
    c.rect(-0.02, cy - 0.05, 0.02, cy + 0.09, INK)
    c.circle(0, cy - 0.1, 0.025, INK)


def hay_bale(c, wu, hu):
    lw = LW / PPU
    hay, dark, lit = "#e3b64a", "#b8862e", "#f4d57a"
    h = hu - 2 * lw
    rr = h / 2
    x0, x1 = -wu / 2 + lw + rr * 0.55, wu / 2 - lw - rr * 0.55
    # the rolled body seen from the side, its round face at the left
    c.rect(x0, lw, x1 + rr * 0.55 - 0.0, lw + h, hay, INK, LW, r=rr * 0.5)
    for k in range(5):
        y = lw + h * (0.15 + 0.17 * k)
        c.line([(x0 + 0.3, y), (x1 + 0.2, y + 0.02)], dark, 3)
    for f in (0.4, 0.75):
        sx = x0 + (x1 + rr * 0.55 - x0) * f
        c.rect(sx - 0.06, lw, sx + 0.06, lw + h, "#b9473a", INK, 2, r=0.02)
    c.ellipse(x0, lw + rr, rr * 0.55, rr, dark, INK, LW)
    c.ellipse(x0, lw + rr, rr * 0.45, rr * 0.86, hay)
    for k in range(4):
        f = 0.75 - 0.18 * k
        c.ellipse(x0 + 0.01, lw + rr, rr * 0.45 * f, rr * 0.86 * f, "none", dark, 2.5)
    c.line([(x0 + 0.7, lw + h * 0.93), (x1 - 0.1, lw + h * 0.93)], lit, 5)


# ---------------------------------------------------------------- stage 1: farmland
def stage1():
    r = rng("sc1")
    c = canvas(3.2, 4.6)
    round_tree(c, 0, 0, 3.2, 4.6, "#5b9a3c", "#6b4630", r, lit="#84bd52", dark="#3f7430")
    save(c, 1, "tree_1", 3.2, 4.6, "broadleaf tree")

    c = canvas(2.6, 3.8)
    round_tree(c, 0, 0, 2.6, 3.8, "#4d8c3a", "#5e3d2a", r, lit="#73ad4c", dark="#356a2c", fruit="#d8402f")
    save(c, 1, "tree_2", 2.6, 3.8, "apple tree")

    c = canvas(1.8, 1.1)
    bush(c, 0, 0, 1.8, 1.1, "#5d9c3e", r, flowers="#f2d64b", dark="#3f7430", lit="#86bf55")
    save(c, 1, "bush", 1.8, 1.1)

    c = canvas(3.0, 1.1)
    rail_fence(c, 3.0, 1.1, "#9a6a42", r)
    save(c, 1, "fence", 3.0, 1.1, "rails reach both edges, so fences placed side by side join")

    c = canvas(1.0, 1.6)
    sign_board(c, 1.0, 1.6, "#a87448", "#f2e6c8", arrow_icon)
    save(c, 1, "sign", 1.0, 1.6, "arrow pointing right")

    c = canvas(1.4, 0.9)
    rock(c, 0, 0, 1.4, 0.9, "#8e8a84", r, moss="#6c9a44")
    save(c, 1, "rock", 1.4, 0.9)

    c = canvas(1.6, 1.2)
    hay_bale(c, 1.6, 1.2)
    save(c, 1, "hay", 1.6, 1.2, "round hay bale")


def skull(c, wu, hu, bone="#efe6cf"):
    """A cattle skull lying on the ground, horns up."""
    lw = LW / PPU
    dark = tone(bone, 0.78)
    # horns
    for side in (-1, 1):
        c.path(c.d_smooth([(side * 0.15, 0.55), (side * 0.45, 0.62), (side * 0.7, 0.8), (side * (wu / 2 - lw), hu - lw),
                           (side * 0.72, 0.92), (side * 0.5, 0.8), (side * 0.2, 0.75)]), "#d9c9a0", INK, LW)
    c.poly([(-0.32, 0.78), (0.32, 0.78), (0.36, 0.5), (0.2, 0.12), (0.18, lw), (-0.18, lw), (-0.2, 0.12), (-0.36, 0.5)],
           bone, INK, LW, r=0.1)
    c.poly([(0.1, 0.75), (0.3, 0.76), (0.33, 0.5), (0.17, 0.14), (0.1, 0.12)], dark, r=0.05)
    for side in (-1, 1):
        c.ellipse(side * 0.15, 0.5, 0.09, 0.11, "#3a2e26", INK, 2)
    c.ellipse(-0.05, 0.16, 0.03, 0.05, "#3a2e26")
    c.ellipse(0.05, 0.16, 0.03, 0.05, "#3a2e26")
    c.line([(-0.05, 0.32), (0.0, 0.28), (0.04, 0.33)], dark, 2.5)


def stage2():
    r = rng("sc2")
    c = canvas(3.2, 4.6)
    cactus(c, 0, 0, 3.2, 4.6, "#5f9a3c", lit="#8cc25a", arms=((0.42, -1, 0.32), (0.56, 1, 0.28)))
    save(c, 2, "cactus_1", 3.2, 4.6, "saguaro with two arms")

    c = canvas(2.6, 3.8)
    cactus(c, 0, 0, 2.6, 3.8, "#6aa243", lit="#94c866", arms=((0.5, 1, 0.3),))
    save(c, 2, "cactus_2", 2.6, 3.8, "saguaro with one arm")

    c = canvas(1.8, 1.1)
    bush(c, 0, 0, 1.8, 1.1, "#b39a58", r, dark="#8a7340", lit="#d2bb78")
    for k in range(9):
        x0, y0 = r.uniform(-0.7, 0.7), r.uniform(0.15, 0.8)
        c.line([(x0, y0), (x0 + r.uniform(-0.2, 0.2), y0 + r.uniform(-0.15, 0.15))], "#6b5430", 2.5)
    save(c, 2, "dry_bush", 1.8, 1.1, "dry scrub")

    c = canvas(3.0, 1.1)
    rail_fence(c, 3.0, 1.1, "#b59a7a", r, broken=True)
    save(c, 2, "fence", 3.0, 1.1, "sun-bleached broken fence")

    c = canvas(1.0, 1.6)
    sign_board(c, 1.0, 1.6, "#c49a6a", "#f2e6c8", skull_icon)
    save(c, 2, "sign", 1.0, 1.6, "sign with a skull")

    c = canvas(1.4, 0.9)
    rock(c, 0, 0, 1.4, 0.9, "#b5623a", r)
    save(c, 2, "rock", 1.4, 0.9, "red sandstone")

    c = canvas(1.6, 1.2)
    skull(c, 1.6, 1.2)
    save(c, 2, "skull", 1.6, 1.2, "cattle skull")


def grave(c, wu, hu, stonec):
    """A leaning stone cross on a small mound."""
    lw = LW / PPU
    c.ellipse(0, 0.02, wu / 2 - lw, 0.16, "#4d3d43", INK, LW)
    c.group_start('transform="rotate(-6 %s %s)"' % (fmt(c.X(0)), fmt(c.Y(0.1))))
    pts = [(-0.1, 0.05), (-0.1, 0.95), (-0.34, 0.95), (-0.34, 1.17), (-0.1, 1.17), (-0.1, hu - 0.1), (0.1, hu - 0.1),
           (0.1, 1.17), (0.34, 1.17), (0.34, 0.95), (0.1, 0.95), (0.1, 0.05)]
    c.poly(pts, stonec, INK, LW, r=0.03)
    c.poly([(0.03, 0.06), (0.03, 0.93), (0.1, 0.93), (0.1, 0.06)], tone(stonec, 0.8))
    c.line([(-0.05, 0.5), (0.02, 0.42), (-0.02, 0.3)], tone(stonec, 0.6), 2.5)
    c.blob([(-0.1, 0.1), (-0.12, 0.35), (-0.02, 0.3), (0.05, 0.12)], "#6c8448")
    c.group_end()


def stump(c, wu, hu, bark):
    lw = LW / PPU
    top = 0.75
    c.poly([(-wu / 2 + lw, 0), (-0.5, 0.2), (-0.45, top), (0.45, top), (0.5, 0.2), (wu / 2 - lw, 0)], bark, INK, LW, r=0.06)
    c.poly([(0.15, 0.02), (0.25, top - 0.05), (0.43, top - 0.05), (0.48, 0.2), (0.62, 0.02)], tone(bark, 0.8), r=0.04)
    for x in (-0.28, -0.05, 0.2):
        c.line([(x, 0.08), (x + 0.02, top - 0.1)], tone(bark, 0.7), 2.5)
    c.ellipse(0, top, 0.45, 0.12, "#b08a62", INK, LW)
    for f in (0.7, 0.45, 0.2):
        c.ellipse(0, top, 0.45 * f, 0.12 * f, "none", "#8a6644", 2)
    # a broken splinter and mushrooms
    c.poly([(-0.3, top), (-0.2, hu - lw), (-0.1, top + 0.1), (0.0, top)], bark, INK, LW, r=0.01)
    for x, h, s in ((0.55, 0.3, 0.13), (0.68, 0.2, 0.09)):
        c.rect(x - 0.025, 0.0, x + 0.025, h, "#e8dfcc", INK, 2)
        c.path(c.d_smooth([(x - s, h - 0.01), (x, h + s * 0.8), (x + s, h - 0.01)], True), "#9a7ab8", INK, 2)


def stage3():
    r = rng("sc3")
    c = canvas(3.2, 4.6)
    dead_tree(c, 0, 0, 3.2, 4.6, "#5a4a5e", r, lit="#7a6a80")
    save(c, 3, "dead_tree_1", 3.2, 4.6, "leafless twisted tree")

    c = canvas(2.6, 3.8)
    dead_tree(c, 0, 0, 2.6, 3.8, "#4e4452", rng("sc3b"), depth=3, lit="#6e6272")
    save(c, 3, "dead_tree_2", 2.6, 3.8, "leafless tree")

    c = canvas(1.8, 1.1)
    bush(c, 0, 0, 1.8, 1.1, "#4e5a3a", r, dark="#363f28", lit="#687850")
    for k in range(10):
        x0, y0 = r.uniform(-0.75, 0.75), r.uniform(0.2, 0.85)
        a = r.uniform(0, 2 * math.pi)
        c.poly([(x0, y0), (x0 + 0.12 * math.cos(a) - 0.02, y0 + 0.12 * math.sin(a)), (x0 + 0.02, y0 - 0.02)], "#2a2a22")
    save(c, 3, "thorn_bush", 1.8, 1.1, "thorny bush")

    c = canvas(3.0, 1.1)
    rail_fence(c, 3.0, 1.1, "#6a5a5a", r, broken=True)
    save(c, 3, "fence", 3.0, 1.1, "rotten broken fence")

    c = canvas(1.0, 1.6)
    grave(c, 1.0, 1.6, "#8a8494")
    save(c, 3, "grave", 1.0, 1.6, "stone cross on a mound")

    c = canvas(1.4, 0.9)
    rock(c, 0, 0, 1.4, 0.9, "#6f6878", r, moss="#6c8448")
    save(c, 3, "rock", 1.4, 0.9, "mossy rock")

    c = canvas(1.6, 1.2)
    stump(c, 1.6, 1.2, "#5e4a48")
    save(c, 3, "stump", 1.6, 1.2, "stump with toadstools")


def street_lamp(c, wu, hu):
    lw = LW / PPU
    pole = "#4a4f55"
    hx, hy = 0.9, hu - lw - 0.25
    # light falling from the head, a flat sodium cone
    c.poly([(hx - 0.15, hy - 0.1), (hx + 0.15, hy - 0.1), (hx + 0.75, 0.0), (hx - 0.75, 0.0)], "#ffc45a",
           extra='opacity="0.22"')
    c.rect(-0.75, 0, -0.35, 0.25, "#5a5f66", INK, LW, r=0.04)
    c.path(c.d_smooth([(-0.55, 0.2), (-0.55, hu * 0.7), (-0.45, hy + 0.05), (-0.1, hy + 0.2), (hx - 0.2, hy + 0.05)],
                      False), "none", INK, 0.16 * PPU + 2 * LW)
    c.path(c.d_smooth([(-0.55, 0.2), (-0.55, hu * 0.7), (-0.45, hy + 0.05), (-0.1, hy + 0.2), (hx - 0.2, hy + 0.05)],
                      False), "none", pole, 0.16 * PPU)
    c.line([(-0.6, 0.3), (-0.6, hu * 0.65)], tone(pole, 1.3), 3)
    c.poly([(hx - 0.45, hy + 0.12), (hx + 0.4, hy + 0.12), (hx + 0.25, hy - 0.08), (hx - 0.3, hy - 0.08)], pole, INK, LW, r=0.05)
    c.ellipse(hx - 0.02, hy - 0.08, 0.25, 0.06, "#ffe08a", INK, 2.5)


def broken_wall(c, wu, hu, rnd):
    lw = LW / PPU
    brick, mortar = "#9a4a32", "#6e3424"
    top = [(-wu / 2 + lw, hu - 0.6), (-0.7, hu - lw), (-0.3, hu - 0.5), (0.05, hu - 0.9), (0.4, hu - 1.6),
           (0.8, hu - 1.9), (wu / 2 - lw, hu - 2.6)]
    pts = [(-wu / 2 + lw, 0)] + top + [(wu / 2 - lw, 0)]
    d = c.d_poly(pts)
    cid = c.clip(d)
    c.path(d, brick, INK, LW)
    c.add('<g clip-path="url(#%s)">' % cid)
    rows = int(hu / 0.2)
    for j in range(rows):
        y = j * 0.2
        c.line([(-wu / 2, y), (wu / 2, y)], mortar, 2.5)
        off = 0.2 if j % 2 else 0.0
        for k in range(8):
            x = -wu / 2 + off + k * 0.4
            c.line([(x, y), (x, y + 0.2)], mortar, 2.5)
            if rnd.random() < 0.15:
                c.rect(x + 0.02, y + 0.02, x + 0.38, y + 0.18, tone(brick, 1.15))
    c.rect(0.5, -0.1, wu / 2, hu, "#000000", extra='opacity="0.18"')
    c.add("</g>")
    # a window hole with a broken frame
    c.rect(-0.75, 1.3, -0.05, 2.3, "#2a2230", INK, LW, r=0.02)
    c.rect(-0.75, 1.3, -0.05, 1.42, "#8a8580", INK, 2.5)
    c.line([(-0.4, 2.3), (-0.4, 1.42)], "#6a5040", 5)
    c.line([(-0.75, 1.86), (-0.2, 1.86)], "#6a5040", 5)
    c.poly([(-0.05, 2.3), (-0.3, 2.3), (-0.05, 1.9)], "#cfe3ea", INK, 2)
    # rebar from the broken top
    for x, y in ((0.2, hu - 1.25), (0.6, hu - 1.75)):
        c.line([(x, y - 0.1), (x + 0.05, y + 0.35), (x + 0.15, y + 0.45)], "#6e3a22", 4)


def rubble(c, wu, hu, rnd):
    lw = LW / PPU
    pile = [(-wu / 2 + lw, 0), (-0.6, 0.35), (-0.3, 0.6), (0.0, hu - lw - 0.25), (0.3, 0.7), (0.65, 0.4), (wu / 2 - lw, 0)]
    c.blob(pile, "#6a6460", INK, LW)
    for i in range(9):
        x = rnd.uniform(-0.6, 0.6)
        y = rnd.uniform(0.1, 0.55 - abs(x) * 0.5)
        w, h = rnd.uniform(0.18, 0.34), rnd.uniform(0.1, 0.18)
        col = rnd.choice(["#9a4a32", "#8a8580", "#7a7470", "#a85a40"])
        c.rect(x - w / 2, y, x + w / 2, y + h, col, INK, 2.5, r=0.02,
               extra='transform="rotate(%s %s %s)"' % (fmt(rnd.uniform(-25, 25)), fmt(c.X(x)), fmt(c.Y(y))))
    c.line([(0.05, 0.7), (0.1, hu - lw - 0.02), (0.25, hu - lw - 0.1)], "#6e3a22", 4)


def jersey_barrier(c, wu, hu):
    lw = LW / PPU
    conc = "#b3aca4"
    pts = [(-wu / 2 + lw, 0), (-wu / 2 + lw, 0.15), (-wu / 2 + 0.25, 0.35), (-wu / 2 + 0.35, hu - lw),
           (wu / 2 - 0.35, hu - lw), (wu / 2 - 0.25, 0.35), (wu / 2 - lw, 0.15), (wu / 2 - lw, 0)]
    d = c.d_poly(pts)
    cid = c.clip(d)
    c.path(d, conc, INK, LW)
    c.add('<g clip-path="url(#%s)">' % cid)
    for k in range(-6, 8):
        x = k * 0.5
        c.poly([(x, 0.45), (x + 0.25, 0.45), (x + 0.5, 0.8), (x + 0.25, 0.8)], "#d84a2a")
    c.rect(-wu / 2, 0.42, wu / 2, 0.47, INK)
    c.rect(-wu / 2, 0.8, wu / 2, 0.84, INK)
    c.rect(-wu / 2, hu - 0.16, wu / 2, hu, tone(conc, 1.15))
    c.rect(-wu / 2, 0, wu / 2, 0.12, tone(conc, 0.8))
    c.add("</g>")
    c.path(d, "none", INK, LW)
    c.line([(0.9, 0.2), (0.98, 0.34), (0.93, 0.44)], tone(conc, 0.6), 2.5)


def road_sign(c, wu, hu):
    c.rect(-0.05, 0, 0.05, hu - 0.5, "#8a9096", INK, LW, r=0.02)
    c.group_start('transform="rotate(12 %s %s)"' % (fmt(c.X(0)), fmt(c.Y(hu - 0.5))))
    cy = hu - 0.46
    c.poly([(0, cy + 0.38), (0.42, cy - 0.33), (-0.42, cy - 0.33)], "#d8402f", INK, LW, r=0.05)
    c.poly([(0, cy + 0.22), (0.27, cy - 0.24), (-0.27, cy - 0.24)], "#f4efe4", r=0.02)
    c.rect(-0.03, cy - 0.1, 0.03, cy + 0.1, INK)
    c.circle(0, cy - 0.17, 0.035, INK)
    c.group_end()


def tyres(c, wu, hu):
    lw = LW / PPU
    rubber = "#2e2c2e"
    for x, y, rx in ((-0.32, 0.0, 0.36), (0.32, 0.0, 0.36)):
        c.rect(x - rx, y + lw, x + rx, y + 0.3, rubber, INK, LW, r=0.08)
        c.line([(x - rx + 0.08, y + 0.16), (x + rx - 0.08, y + 0.16)], "#4a484a", 3)
    c.rect(-0.34, 0.3, 0.34, 0.58, rubber, INK, LW, r=0.08)
    c.line([(-0.26, 0.44), (0.26, 0.44)], "#4a484a", 3)
    # the top tyre leans, its hole showing
    c.ellipse(0.05, hu - 0.18, 0.4, 0.15, rubber, INK, LW)
    c.ellipse(0.05, hu - 0.18, 0.2, 0.07, "#151415")
    c.line([(-0.25, hu - 0.12), (-0.05, hu - 0.06)], "#5a585a", 3)


def dumpster(c, wu, hu):
    lw = LW / PPU
    green = "#3f6f4a"
    c.poly([(-wu / 2 + 0.1, 0.12), (-wu / 2 + lw, hu - 0.3), (wu / 2 - lw, hu - 0.3), (wu / 2 - 0.1, 0.12)], green, INK, LW, r=0.04)
    c.poly([(0.35, 0.14), (0.45, hu - 0.32), (wu / 2 - lw - 0.02, hu - 0.32), (wu / 2 - 0.12, 0.14)], tone(green, 0.8), r=0.03)
    for x in (-0.35, 0.0, 0.35):
        c.line([(x, 0.2), (x, hu - 0.4)], tone(green, 0.7), 3)
    c.rect(-wu / 2 + lw, hu - 0.34, wu / 2 - lw, hu - 0.24, tone(green, 1.2), INK, 2.5, r=0.02)
    # the lid propped open, trash peeking out
    c.poly([(-wu / 2 + 0.05, hu - 0.25), (wu / 2 - 0.2, hu - lw - 0.0), (wu / 2 - 0.16, hu - lw - 0.08),
            (-wu / 2 + 0.08, hu - 0.33)], "#2f4f38", INK, 2.5)
    c.blob([(-0.4, hu - 0.3), (-0.25, hu - 0.14), (0.0, hu - 0.18), (0.2, hu - 0.12), (0.35, hu - 0.3)], "#7a6a50", INK, 2)
    for x in (-0.55, 0.55):
        c.circle(x, 0.08, 0.07, "#2e2c2e", INK, 2.5)
    c.rect(-0.68, 0.45, -0.55, 0.52, "#c8c0a8", INK, 2)


def stage4():
    r = rng("sc4")
    c = canvas(3.2, 4.6)
    street_lamp(c, 3.2, 4.6)
    save(c, 4, "lamp", 3.2, 4.6, "street lamp with its light cone; the pole stands left of the centre")

    c = canvas(2.6, 3.8)
    broken_wall(c, 2.6, 3.8, r)
    save(c, 4, "wall", 2.6, 3.8, "broken brick wall with a window hole")

    c = canvas(1.8, 1.1)
    rubble(c, 1.8, 1.1, r)
    save(c, 4, "rubble", 1.8, 1.1, "heap of rubble")

    c = canvas(3.0, 1.1)
    jersey_barrier(c, 3.0, 1.1)
    save(c, 4, "barrier", 3.0, 1.1, "concrete road barrier")

    c = canvas(1.0, 1.6)
    road_sign(c, 1.0, 1.6)
    save(c, 4, "sign", 1.0, 1.6, "bent warning sign")

    c = canvas(1.4, 0.9)
    tyres(c, 1.4, 0.9)
    save(c, 4, "tyres", 1.4, 0.9, "stacked old tyres")

    c = canvas(1.6, 1.2)
    dumpster(c, 1.6, 1.2)
    save(c, 4, "dumpster", 1.6, 1.2, "dumpster with its lid open")


def pylon(c, wu, hu):
    """A lattice power pylon with insulators and sagging cables cut at the edges."""
    steel = "#59636a"
    lw = LW / PPU
    top = hu - lw - 0.05
    legs = [(-1.0, 0.0), (-0.25, top - 0.6), (0.25, top - 0.6), (1.0, 0.0)]
    for a, b in ((legs[0], legs[1]), (legs[3], legs[2])):
        c.line([a, b], INK, 0.12 * PPU + 2 * LW)
    c.line([(-0.25, top - 0.6), (0.0, top), (0.25, top - 0.6)], INK, 0.1 * PPU + 2 * LW)
    for a, b in ((legs[0], legs[1]), (legs[3], legs[2])):
        c.line([a, b], steel, 0.12 * PPU)
    c.line([(-0.25, top - 0.6), (0.0, top), (0.25, top - 0.6)], steel, 0.1 * PPU)
    # cross bracing
    n = 6
    for k in range(n):
        t0, t1 = k / n, (k + 1) / n
        xa = -1.0 + 0.75 * t0
        xb = -1.0 + 0.75 * t1
        ya, yb = (top - 0.6) * t0, (top - 0.6) * t1
        c.line([(xa, ya), (-xb, yb)], steel, 5)
        c.line([(-xa, ya), (xb, yb)], steel, 5)
        c.line([(xb, yb), (-xb, yb)], steel, 4)
    # arms with insulators
    for y, half in ((top - 1.0, wu / 2 - lw - 0.05), (top - 1.7, wu / 2 - 0.35)):
        c.rect(-half, y - 0.06, half, y + 0.06, steel, INK, LW, r=0.02)
        for x in (-half + 0.1, half - 0.1):
            c.rect(x - 0.04, y - 0.35, x + 0.04, y - 0.06, "#c8d0d6", INK, 2, r=0.02)
            for k in range(3):
                c.ellipse(x, y - 0.12 - k * 0.08, 0.07, 0.025, "#e8eef2", INK, 1.5)


def chem_tank(c, wu, hu):
    lw = LW / PPU
    body, dark = "#8a969c", "#5d686e"
    x0, x1 = -wu / 2 + 0.3, wu / 2 - 0.3
    for x in (x0 + 0.2, x1 - 0.2):
        c.rect(x - 0.07, 0, x + 0.07, 1.0, "#4a5257", INK, LW)
    c.line([(x0 + 0.2, 0.1), (x1 - 0.2, 0.9)], "#4a5257", 5)
    c.line([(x1 - 0.2, 0.1), (x0 + 0.2, 0.9)], "#4a5257", 5)
    c.rect(x0, 0.85, x1, hu - 0.35, body, INK, LW, r=0.5)
    c.rect(x1 - 0.45, 0.95, x1 - 0.1, hu - 0.5, dark, r=0.18)
    c.rect(x0 + 0.15, 1.1, x0 + 0.3, hu - 0.7, "#b8c2c6", r=0.06)
    cid = c.clip(c.d_poly([(x0, 1.9), (x1, 1.9), (x1, 2.3), (x0, 2.3)]))
    c.add('<g clip-path="url(#%s)">' % cid)
    c.rect(x0, 1.9, x1, 2.3, "#f2c531")
    for k in range(-4, 5):
        x = k * 0.36
        c.poly([(x, 1.9), (x + 0.16, 1.9), (x + 0.28, 2.3), (x + 0.12, 2.3)], INK)
    c.add("</g>")
    c.rect(x0, 1.9, x1, 2.3, "none", INK, LW)
    # a biohazard-ish warning disc and a ladder
    c.circle(-0.1, 2.85, 0.28, "#8fd43a", INK, LW)
    for a in range(3):
        ang = math.radians(90 + 120 * a)
        c.circle(-0.1 + 0.12 * math.cos(ang), 2.85 + 0.12 * math.sin(ang), 0.08, INK)
    c.circle(-0.1, 2.85, 0.05, "#8fd43a")
    for x in (x1 - 0.3, x1 - 0.05):
        c.line([(x, 0.9), (x, hu - 0.4)], "#3a4246", 4)
    for k in range(9):
        y = 1.0 + k * 0.28
        if y < hu - 0.45:
            c.line([(x1 - 0.3, y), (x1 - 0.05, y)], "#3a4246", 3)
    c.rect(-0.15, hu - 0.42, 0.15, hu - lw, "#5d686e", INK, LW, r=0.03)


def pipe_piece(c, wu, hu):
    lw = LW / PPU
    metal = "#7a6a5a"
    c.rect(-wu / 2 + 0.15, 0, -wu / 2 + 0.35, 0.5, "#3a4246", INK, LW)
    c.rect(wu / 2 - 0.35, 0, wu / 2 - 0.15, 0.5, "#3a4246", INK, LW)
    c.rect(-wu / 2 + lw, 0.45, wu / 2 - lw, 0.85, metal, INK, LW, r=0.06)
    c.rect(-wu / 2 + 0.05, 0.5, wu / 2 - 0.05, 0.57, tone(metal, 0.75))
    c.line([(-wu / 2 + 0.1, 0.77), (wu / 2 - 0.1, 0.77)], tone(metal, 1.3), 4)
    for x in (-0.45, 0.45):
        c.rect(x - 0.08, 0.4, x + 0.08, 0.9, tone(metal, 0.85), INK, LW, r=0.03)
    # a valve wheel on top
    c.rect(-0.04, 0.85, 0.04, 0.98, "#3a4246", INK, 2)
    c.ellipse(0, hu - 0.1, 0.25, 0.07, "none", INK, 9)
    c.ellipse(0, hu - 0.1, 0.25, 0.07, "none", "#c8402f", 5)
    # a green drip
    c.path(c.d_smooth([(0.7, 0.45), (0.66, 0.32), (0.7, 0.24), (0.74, 0.32)], True), "#8fd43a", INK, 2)


def chain_fence(c, wu, hu):
    lw = LW / PPU
    d = c.d_poly([(-wu / 2, 0.05), (wu / 2, 0.05), (wu / 2, hu - 0.15), (-wu / 2, hu - 0.15)])
    cid = c.clip(d)
    c.add('<g clip-path="url(#%s)" opacity="0.85">' % cid)
    for k in range(-12, 14):
        x = k * 0.14
        c.line([(x, 0.0), (x + 1.0, hu)], "#8a9298", 2.5)
        c.line([(x, 0.0), (x - 1.0, hu)], "#8a9298", 2.5)
    c.add("</g>")
    c.line([(-wu / 2, hu - 0.15), (wu / 2, hu - 0.15)], INK, 9)
    c.line([(-wu / 2, hu - 0.15), (wu / 2, hu - 0.15)], "#9aa2a8", 5)
    for x in (-wu / 2 + 0.1, 0.0, wu / 2 - 0.1):
        c.rect(x - 0.05, 0, x + 0.05, hu - lw, "#6a7278", INK, LW, r=0.02)
    # barbed wire along the top
    for k in range(12):
        x = -wu / 2 + 0.12 + k * 0.25
        c.line([(x - 0.05, hu - lw - 0.1), (x + 0.05, hu - lw - 0.02)], INK, 2)
        c.line([(x - 0.05, hu - lw - 0.02), (x + 0.05, hu - lw - 0.1)], INK, 2)
    c.line([(-wu / 2, hu - lw - 0.06), (wu / 2, hu - lw - 0.06)], INK, 2)


def drums(c, wu, hu):
    lw = LW / PPU
    for x, y, col, ang in ((-0.38, 0.0, "#5f9a2c", 0), (0.38, 0.0, "#3f6fa0", 0)):
        c.rect(x - 0.34, y + lw, x + 0.34, y + 0.9, col, INK, LW, r=0.06)
        c.rect(x + 0.12, y + 0.05, x + 0.3, y + 0.85, tone(col, 0.8), r=0.04)
        for yy in (0.25, 0.62):
            c.rect(x - 0.34, y + yy, x + 0.34, y + yy + 0.06, tone(col, 0.75), INK, 2)
        c.ellipse(x, 0.9, 0.34, 0.07, tone(col, 1.15), INK, 2.5)
    # a drum lying on top, leaking
    c.rect(-0.45, 0.92, 0.35, hu - lw, "#b8a03a", INK, LW, r=0.06)
    c.ellipse(0.35, (0.92 + hu - lw) / 2, 0.07, (hu - lw - 0.92) / 2, tone("#b8a03a", 1.2), INK, 2.5)
    c.circle(-0.05, 1.06, 0.06, INK)
    c.circle(-0.05, 1.06, 0.025, "#b8a03a")
    c.path(c.d_smooth([(0.7, 0.9), (0.62, 0.5), (0.7, 0.2), (0.78, 0.5)], True), "#8fd43a", INK, 2)


def stage5():
    r = rng("sc5")
    c = canvas(3.2, 4.6)
    pylon(c, 3.2, 4.6)
    save(c, 5, "pylon", 3.2, 4.6, "power pylon")

    c = canvas(2.6, 3.8)
    chem_tank(c, 2.6, 3.8)
    save(c, 5, "tank", 2.6, 3.8, "chemical tank on legs")

    c = canvas(1.8, 1.1)
    pipe_piece(c, 1.8, 1.1)
    save(c, 5, "pipe", 1.8, 1.1, "pipe run with a valve")

    c = canvas(3.0, 1.1)
    chain_fence(c, 3.0, 1.1)
    save(c, 5, "fence", 3.0, 1.1, "chain-link fence with barbed wire")

    c = canvas(1.0, 1.6)
    sign_board(c, 1.0, 1.6, "#c8ccd0", "#f2c531", hazard_icon)
    save(c, 5, "sign", 1.0, 1.6, "hazard sign")

    c = canvas(1.4, 0.9)
    rock(c, 0, 0, 1.4, 0.9, "#4a4440", r, moss="#8fd43a")
    save(c, 5, "slag", 1.4, 0.9, "slag lump with toxic crust")

    c = canvas(1.6, 1.2)
    drums(c, 1.6, 1.2)
    save(c, 5, "drums", 1.6, 1.2, "chemical drums, one leaking")


def log_pile(c, wu, hu, snow):
    lw = LW / PPU
    bark, cutc = "#6a4a34", "#d8b07a"
    r0 = 0.19
    rows = [(-0.6, -0.2, 0.2, 0.6), (-0.4, 0.0, 0.4), (-0.2, 0.2)]
    for j, row in enumerate(rows):
        y = r0 + lw + j * r0 * 1.75
        for x in row:
            c.rect(x - 0.05, y - r0, x + 0.55, y + r0, bark, INK, LW, r=0.06) if False else None
    for j, row in enumerate(rows):
        y = r0 + lw + j * r0 * 1.75
        for x in row:
            c.circle(x, y, r0, cutc, INK, LW)
            c.circle(x, y, r0 * 0.6, "none", "#a8804a", 2)
            c.circle(x, y, r0 * 0.25, "none", "#a8804a", 2)
    top = r0 + lw + 2 * r0 * 1.75
    c.path(c.d_smooth([(-0.45, top + 0.05), (-0.3, hu - lw - 0.05), (0.0, hu - lw), (0.3, hu - lw - 0.05), (0.45, top + 0.05),
                       (0.0, top + 0.1)], True), snow, "#4a7fa6", LW)
    c.path(c.d_smooth([(-0.8, 0.55), (-0.6, 0.72), (-0.4, 0.55), (-0.6, 0.5)], True), snow, "#4a7fa6", 2.5)
    c.path(c.d_smooth([(0.4, 0.55), (0.6, 0.72), (0.8, 0.55), (0.6, 0.5)], True), snow, "#4a7fa6", 2.5)


def stage6():
    r = rng("sc6")
    snow = "#f4f9fc"
    c = canvas(3.2, 4.6)
    pine(c, 0, 0, 3.2, 4.6, "#2f6470", "#5a4032", snow=snow, tiers=4, lit="#3f7a86")
    save(c, 6, "pine_1", 3.2, 4.6, "snowy fir")

    c = canvas(2.6, 3.8)
    pine(c, 0, 0, 2.6, 3.8, "#3a6f66", "#5a4032", snow=snow, tiers=3, lit="#4c8a7e")
    save(c, 6, "pine_2", 2.6, 3.8, "small snowy fir")

    c = canvas(1.8, 1.1)
    bush(c, 0, 0, 1.8, 1.1, "#e6f1f8", r, outline="#4a7fa6", dark="#b8d2e4", lit="#ffffff")
    for k in range(5):
        x0 = r.uniform(-0.6, 0.6)
        c.line([(x0, 0.55), (x0 + r.uniform(-0.15, 0.15), 0.85)], "#5a4032", 3)
    save(c, 6, "snow_bush", 1.8, 1.1, "bush under snow")

    c = canvas(3.0, 1.1)
    rail_fence(c, 3.0, 1.1, "#8a6a52", r, snow=snow)
    save(c, 6, "fence", 3.0, 1.1, "fence with snow on the rails")

    c = canvas(1.0, 1.6)
    sign_board(c, 1.0, 1.6, "#9a7452", "#f2e6c8", arrow_icon)
    c.path(c.d_smooth([(-0.45, 1.52), (-0.2, 1.6 - 0.04), (0.2, 1.6 - 0.05), (0.45, 1.52), (0.0, 1.5)], True), snow,
           "#4a7fa6", 2.5)
    save(c, 6, "sign", 1.0, 1.6, "snowy arrow sign")

    c = canvas(1.4, 0.9)
    rock(c, 0, 0, 1.4, 0.9, "#9ec8de", r, outline="#2f6f8f", snow=snow)
    save(c, 6, "ice_rock", 1.4, 0.9, "ice boulder")

    c = canvas(1.6, 1.2)
    log_pile(c, 1.6, 1.2, snow)
    save(c, 6, "logs", 1.6, 1.2, "snowy log pile")


STAGES = {1: stage1, 2: stage2, 3: stage3, 4: stage4, 5: stage5, 6: stage6}

if __name__ == "__main__":
    which = [int(a) for a in sys.argv[1:]] or sorted(STAGES)
    for s in which:
        STAGES[s]()
    Registry.write("scenery")
