"""Ground textures per stage at 128 px per unit.

stage<N>_fill.png: 4 x 4 units, seamless both ways, for the filled ground body.
stage<N>_top.png: 4 units long, 0.8 units high, seamless along x, laid along the road's top edge. The road
surface line runs 0.25 units (32 px) below the strip's top edge: above it only tufts, stones or snow lumps
stick up (transparent between them); below it a band of grass, sand, moss, asphalt, slag or snow ends in a
wavy lower edge, transparent beneath, so the fill shows through.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG helpers
from svg import INK, PPU, Registry, StageCanvas, blob_ring, fmt, rng, tone, wrapped, wrapped2  # noqa: E402

FILL = 4.0
TOP_W = 4.0
TOP_H = 0.8
ROAD = 0.25       # road surface line below the strip's top edge (units)


def fill_canvas():
    return StageCanvas(FILL * PPU, FILL * PPU, PPU, 0, FILL * PPU)


def top_canvas():
    h = round(TOP_H * PPU)
    return StageCanvas(TOP_W * PPU, h, PPU, 0, h)


def road_y(c):
    return c.hu - ROAD


def save_fill(c, stage, what):
    rel = "ground/stage%d_fill" % stage
    c.save(rel)
    Registry.add("ground", rel, FILL, FILL, "centre", "%s; seamless both ways" % what)


def save_top(c, stage, what):
    rel = "ground/stage%d_top" % stage
    c.save(rel)
    Registry.add("ground", rel, TOP_W, round(TOP_H * PPU) / PPU, "road line 0.25 below top",
                 "%s; seamless along x; road surface 32 px below the top edge" % what)


# ---- fill pieces ----
def stones(c, rnd, n, cols, rmin, rmax, outline=None, flat=0.7, lit=True):
    for i in range(n):
        x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
        rx = rnd.uniform(rmin, rmax)
        ry = rx * rnd.uniform(flat * 0.8, flat * 1.1)
        col = rnd.choice(cols)
        pts = blob_ring(0, 0, rx, ry, rnd, 10, 0.15)

        def draw(dx, dy, pts=pts, x=x, y=y, col=col, rx=rx, ry=ry):
            c.blob([(px + x + dx, py + y + dy) for px, py in pts], col, outline or tone(col, 0.6), 2.5)
            if lit:
                c.ellipse(x + dx - rx * 0.25, y + dy + ry * 0.3, rx * 0.4, ry * 0.28, tone(col, 1.25))
        wrapped2(FILL, FILL, x, y, rx + 0.05, draw)


def specks(c, rnd, n, cols, rmin=0.015, rmax=0.04):
    for i in range(n):
        x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
        r = rnd.uniform(rmin, rmax)
        col = rnd.choice(cols)
        wrapped2(FILL, FILL, x, y, r, lambda dx, dy, x=x, y=y, r=r, col=col: c.circle(x + dx, y + dy, r, col))


def strata(c, rnd, n, col, sw=4, amp=0.08):
    """Wavy layer lines across the tile, each one periodic along x and placed at its own height."""
    for i in range(n):
        y0 = (i + rnd.uniform(0.2, 0.8)) * FILL / n
        ph = rnd.uniform(0, 6.3)
        k = rnd.choice((1, 2))
        pts = [(x * 0.1, y0 + amp * math.sin(2 * math.pi * k * x * 0.1 / FILL + ph)) for x in range(-1, 42)]
        c.line(pts, col, sw, smooth=True)


def cracks(c, rnd, n, col, sw=2.5, length=0.6):
    for i in range(n):
        x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
        pts = [(0.0, 0.0)]
        a = rnd.uniform(0, 2 * math.pi)
        for k in range(4):
            a += rnd.uniform(-0.8, 0.8)
            l = length / 4 * rnd.uniform(0.6, 1.3)
            pts.append((pts[-1][0] + l * math.cos(a), pts[-1][1] + l * math.sin(a)))
        wrapped2(FILL, FILL, x, y, length + 0.05,
                 lambda dx, dy, x=x, y=y, pts=pts: c.line([(px + x + dx, py + y + dy) for px, py in pts], col, sw))


def base(c, col):
    c.rect(-0.1, -0.1, FILL + 0.1, FILL + 0.1, col)


# ---- top strip pieces ----
def edge_points(c, rnd, y, amp, k_terms, step=0.05):
    """A wavy lower edge that repeats along the strip."""
    terms = [(k, a, rnd.uniform(0, 6.3)) for k, a in k_terms]
    n = int(TOP_W / step)
    return [(i * step, y + amp * sum(a * math.sin(2 * math.pi * k * i * step / TOP_W + p) for k, a, p in terms))
            for i in range(-1, n + 2)]


def band(c, top_y, lower, fill, stroke=None, sw=3):
    pts = [(-0.1, top_y)] + [(TOP_W + 0.1, top_y)] + list(reversed(lower))
    c.poly(pts, fill, stroke, sw)


def tufts(c, rnd, n, cols, y, hmin, hmax, outline, blades=(3, 5), wmin=0.08, wmax=0.16):
    for i in range(n):
        x = (i + rnd.uniform(0, 1)) * TOP_W / n
        h = rnd.uniform(hmin, hmax)
        wd = rnd.uniform(wmin, wmax)
        nb = rnd.randint(*blades)
        col = rnd.choice(cols)
        lean = rnd.uniform(-0.3, 0.3)

        def draw(dx, x=x, h=h, wd=wd, nb=nb, col=col, lean=lean):
            pts = []
            for b in range(nb):
                t = b / (nb - 1) if nb > 1 else 0.5
                bx = x + dx - wd / 2 + wd * t
                hh = h * (0.6 + 0.4 * math.sin(math.pi * t))
                pts += [(bx - wd / (2 * nb), y - 0.02), (bx + (t - 0.5) * wd * 0.6 + lean * hh * 0.5, y + hh)]
            pts.append((x + dx + wd / 2, y - 0.02))
            c.poly(pts, col, outline, 2.5, r=0.012)
        wrapped(TOP_W, x, wd + 0.2, draw)


def top_outline(c, y, col, sw=3):
    c.line([(-0.1, y), (TOP_W + 0.1, y)], col, sw)


# ---------------------------------------------------------------- stage 1: soil and grass
def stage1():
    r = rng("g1")
    soil = "#7a4a2c"
    c = fill_canvas()
    base(c, soil)
    strata(c, r, 4, tone(soil, 0.9), 10, 0.12)
    specks(c, r, 90, [tone(soil, 0.8), tone(soil, 1.15)])
    stones(c, r, 14, ["#8c7a6b", "#a08b74", "#6f625a"], 0.08, 0.2, INK)
    # roots: thin wavy lines
    for i in range(5):
        x, y = r.uniform(0, FILL), r.uniform(0, FILL)
        pts = [(x + k * 0.08, y - 0.04 * math.sin(k * 0.9) - k * 0.03) for k in range(8)]
        wrapped2(FILL, FILL, x, y, 0.7, lambda dx, dy, pts=pts: c.line([(px + dx, py + dy) for px, py in pts],
                                                                         "#5c3620", 3, smooth=True))
    save_fill(c, 1, "soil with stones and roots")

    c = top_canvas()
    ry = road_y(c)
    grass, dark, lit = "#5c9a32", "#3e7326", "#86c24a"
    lip = edge_points(c, r, ry - 0.42, 0.05, [(3, 1), (7, 0.6), (13, 0.3)])
    band(c, ry - 0.02, lip, tone(soil, 0.8))
    lower = edge_points(c, r, ry - 0.26, 0.05, [(4, 1), (9, 0.7), (17, 0.4)])
    tufts(c, r, 16, [dark], ry, 0.08, 0.18, "#2a4f1b")
    band(c, ry, lower, grass, INK, 3)
    band(c, ry - 0.02, [(x, y + 0.13) for x, y in lower], lit)
    band(c, ry - 0.02, [(x, y + 0.2) for x, y in lower], grass)
    tufts(c, r, 14, [grass, lit], ry + 0.01, 0.1, 0.2, "#2a4f1b")
    # a few flowers above the grass
    for i in range(5):
        x = (i + r.uniform(0.2, 0.8)) * TOP_W / 5
        h = r.uniform(0.08, 0.17)
        fc = r.choice(["#f4d24a", "#f6f1e8"])
        wrapped(TOP_W, x, 0.1, lambda dx, x=x, h=h, fc=fc: (c.line([(x + dx, ry), (x + dx, ry + h)], dark, 2.5),
                                                           c.circle(x + dx, ry + h, 0.03, fc, INK, 2)))
    save_top(c, 1, "grass")


# ---------------------------------------------------------------- stage 2: sandstone and sand
def stage2():
    r = rng("g2")
    stone = "#c27a3e"
    c = fill_canvas()
    base(c, stone)
    for i, col in enumerate(["#b56c36", "#cf8a4a", "#a95f31", "#d9975a"]):
        y0 = i * 1.0 + r.uniform(0.1, 0.5)
        ph = r.uniform(0, 6.3)
        top = [(x * 0.1, y0 + 0.35 + 0.1 * math.sin(2 * math.pi * x * 0.1 / FILL + ph)) for x in range(-1, 42)]
        bot = [(x * 0.1, y0 + 0.1 * math.sin(2 * math.pi * 2 * x * 0.1 / FILL + ph)) for x in range(-1, 42)]
        c.poly(top + list(reversed(bot)), col)
    strata(c, r, 6, tone(stone, 0.78), 3, 0.1)
    specks(c, r, 70, [tone(stone, 0.8), tone(stone, 1.2)])
    stones(c, r, 9, ["#9c5a32", "#d8a36a", "#8a4c2a"], 0.07, 0.16, INK, 0.6)
    save_fill(c, 2, "layered sandstone")

    c = top_canvas()
    ry = road_y(c)
    sand, dark, lit = "#e7b96b", "#c9964e", "#f6d89a"
    lower = edge_points(c, r, ry - 0.3, 0.06, [(3, 1), (8, 0.6), (15, 0.3)])
    band(c, ry - 0.02, [(x, y - 0.08) for x, y in lower], tone(stone, 0.85))
    band(c, ry, lower, sand, INK, 3)
    band(c, ry - 0.02, [(x, y + 0.16) for x, y in lower], lit)
    band(c, ry - 0.02, [(x, y + 0.22) for x, y in lower], sand)
    # ripples and pebbles in the sand, a few dry tufts above it
    for i in range(10):
        x = (i + r.uniform(0, 1)) * TOP_W / 10
        y = ry - r.uniform(0.08, 0.2)
        wrapped(TOP_W, x, 0.2, lambda dx, x=x, y=y: c.line([(x + dx - 0.12, y), (x + dx, y + 0.02), (x + dx + 0.12, y)],
                                                          dark, 2.5, smooth=True))
    for i in range(7):
        x = (i + r.uniform(0, 1)) * TOP_W / 7
        rr = r.uniform(0.03, 0.06)
        col = r.choice(["#a8643a", "#8f5a3a", "#d59a5a"])
        wrapped(TOP_W, x, 0.1, lambda dx, x=x, rr=rr, col=col: c.ellipse(x + dx, ry + rr * 0.4, rr * 1.3, rr, col, INK, 2))
    tufts(c, r, 6, ["#b39a4a", "#9a8440"], ry, 0.08, 0.16, "#5a4a22", blades=(3, 4))
    save_top(c, 2, "sand")


# ---------------------------------------------------------------- stage 3: dark earth and moss
def stage3():
    r = rng("g3")
    earth = "#4d3d43"
    c = fill_canvas()
    base(c, earth)
    strata(c, r, 3, tone(earth, 0.88), 12, 0.14)
    specks(c, r, 80, [tone(earth, 0.78), tone(earth, 1.2)])
    stones(c, r, 10, ["#6e6474", "#5a5262", "#80768a"], 0.08, 0.18, INK)
    # roots, and now and then an old bone
    for i in range(7):
        x, y = r.uniform(0, FILL), r.uniform(0, FILL)
        pts = [(x + k * 0.09, y - 0.05 * math.sin(k * 1.1) - k * 0.02) for k in range(9)]
        wrapped2(FILL, FILL, x, y, 0.9, lambda dx, dy, pts=pts: c.line([(px + dx, py + dy) for px, py in pts],
                                                                         "#2f2429", 3.5, smooth=True))
    for i in range(3):
        x, y = r.uniform(0.3, FILL - 0.3), r.uniform(0.3, FILL - 0.3)
        a = r.uniform(-0.5, 0.5)
        ex, ey = 0.14 * math.cos(a), 0.14 * math.sin(a)
        c.line([(x - ex, y - ey), (x + ex, y + ey)], INK, 9)
        c.line([(x - ex, y - ey), (x + ex, y + ey)], "#ddd3bd", 5)
        for sx in (-1, 1):
            c.circle(x + sx * ex, y + sx * ey + 0.025, 0.035, "#ddd3bd", INK, 2)
            c.circle(x + sx * ex, y + sx * ey - 0.025, 0.035, "#ddd3bd", INK, 2)
    save_fill(c, 3, "dark earth with roots and bones")

    c = top_canvas()
    ry = road_y(c)
    moss, dark, lit = "#6c8448", "#485c2f", "#8ea45c"
    lip = edge_points(c, r, ry - 0.4, 0.05, [(3, 1), (7, 0.6), (13, 0.3)])
    band(c, ry - 0.02, lip, tone(earth, 0.75))
    lower = edge_points(c, r, ry - 0.24, 0.06, [(5, 1), (9, 0.7), (19, 0.4)])
    tufts(c, r, 14, [dark], ry, 0.07, 0.16, "#26301a")
    band(c, ry, lower, moss, INK, 3)
    band(c, ry - 0.02, [(x, y + 0.14) for x, y in lower], lit)
    band(c, ry - 0.02, [(x, y + 0.19) for x, y in lower], moss)
    tufts(c, r, 10, [moss, lit], ry + 0.01, 0.08, 0.16, "#26301a")
    # toadstools
    for i in range(4):
        x = (i + r.uniform(0.2, 0.8)) * TOP_W / 4
        h = r.uniform(0.08, 0.14)
        cap = r.choice(["#b8433a", "#9a7ab8"])
        wrapped(TOP_W, x, 0.12, lambda dx, x=x, h=h, cap=cap: (
            c.rect(x + dx - 0.018, ry - 0.02, x + dx + 0.018, ry + h, "#e8dfcc", INK, 2),
            c.path(c.d_smooth([(x + dx - 0.07, ry + h - 0.01), (x + dx, ry + h + 0.06), (x + dx + 0.07, ry + h - 0.01)], True),
                   cap, INK, 2),
            c.circle(x + dx - 0.02, ry + h + 0.025, 0.01, "#f4eee0")))
    save_top(c, 3, "moss")


# ---------------------------------------------------------------- stage 4: rubble and asphalt
def stage4():
    r = rng("g4")
    fillc = "#5a524e"
    c = fill_canvas()
    base(c, fillc)
    specks(c, r, 90, [tone(fillc, 0.8), tone(fillc, 1.2)])
    # bricks and concrete chunks, some with rebar
    for i in range(22):
        x, y = r.uniform(0, FILL), r.uniform(0, FILL)
        w, h = r.uniform(0.18, 0.4), r.uniform(0.1, 0.2)
        a = r.uniform(-35, 35)
        brick = r.random() < 0.45
        col = r.choice(["#9a4a32", "#8a3f2c"]) if brick else r.choice(["#7a7470", "#8a8580", "#6a6460"])
        rebar = (not brick) and r.random() < 0.4

        def draw(dx, dy, x=x, y=y, w=w, h=h, a=a, col=col, brick=brick, rebar=rebar):
            X, Y = c.X(x + dx), c.Y(y + dy)
            c.group_start('transform="rotate(%s %s %s)"' % (fmt(a), fmt(X), fmt(Y)))
            if rebar:
                c.line([(x + dx - w * 0.2, y + dy), (x + dx + w * 0.9, y + dy + 0.05)], "#6e3a22", 4)
            c.rect(x + dx - w / 2, y + dy - h / 2, x + dx + w / 2, y + dy + h / 2, col, INK, 2.5, r=0.02)
            c.rect(x + dx - w / 2 + 0.02, y + dy + h / 2 - 0.04, x + dx + w / 2 - 0.02, y + dy + h / 2 - 0.02, tone(col, 1.2))
            if brick:
                c.line([(x + dx, y + dy - h / 2), (x + dx, y + dy + h / 2)], tone(col, 0.7), 2)
            c.group_end()
        wrapped2(FILL, FILL, x, y, 0.6, draw)
    cracks(c, r, 6, tone(fillc, 0.65), 2.5, 0.5)
    save_fill(c, 4, "rubble: concrete, bricks and rebar")

    c = top_canvas()
    ry = road_y(c)
    asph, dark, lit = "#3b3a3f", "#2a292d", "#57565c"
    lower = edge_points(c, r, ry - 0.24, 0.04, [(3, 1), (7, 0.7), (17, 0.5)])
    band(c, ry - 0.02, [(x, y - 0.1) for x, y in lower], "#7a746e")
    band(c, ry, lower, asph, INK, 3)
    band(c, ry - 0.02, [(x, ry - 0.05) for x, y in lower], lit)
    # cracks in the asphalt's edge and gravel on the road
    for i in range(8):
        x = (i + r.uniform(0, 1)) * TOP_W / 8
        wrapped(TOP_W, x, 0.1, lambda dx, x=x: c.line([(x + dx, ry - 0.04), (x + dx + 0.03, ry - 0.11), (x + dx - 0.01, ry - 0.18)],
                                                     dark, 2.5))
    for i in range(9):
        x = (i + r.uniform(0, 1)) * TOP_W / 9
        rr = r.uniform(0.02, 0.05)
        col = r.choice(["#8a8580", "#9a4a32", "#6a6460"])
        wrapped(TOP_W, x, 0.1, lambda dx, x=x, rr=rr, col=col: c.poly(
            [(x + dx - rr, ry - 0.01), (x + dx - rr * 0.6, ry + rr), (x + dx + rr * 0.8, ry + rr * 0.8), (x + dx + rr, ry - 0.01)],
            col, INK, 2, r=0.008))
    tufts(c, r, 4, ["#6a7a3a"], ry, 0.06, 0.12, "#2a3018", blades=(3, 4))
    save_top(c, 4, "cracked asphalt")


# ---------------------------------------------------------------- stage 5: slag and a toxic crust
def stage5():
    r = rng("g5")
    slag = "#3b3633"
    c = fill_canvas()
    base(c, slag)
    strata(c, r, 4, tone(slag, 0.8), 8, 0.12)
    specks(c, r, 90, [tone(slag, 0.75), tone(slag, 1.3)])
    stones(c, r, 16, ["#4f4844", "#5a524c", "#2e2a28"], 0.08, 0.2, INK, 0.65)
    # rusty scrap and toxic green crystals
    for i in range(8):
        x, y = r.uniform(0, FILL), r.uniform(0, FILL)
        a = r.uniform(-40, 40)
        w = r.uniform(0.25, 0.5)

        def scrap(dx, dy, x=x, y=y, a=a, w=w):
            X, Y = c.X(x + dx), c.Y(y + dy)
            c.group_start('transform="rotate(%s %s %s)"' % (fmt(a), fmt(X), fmt(Y)))
            c.rect(x + dx - w / 2, y + dy - 0.035, x + dx + w / 2, y + dy + 0.035, "#7a4a2a", INK, 2.5, r=0.01)
            c.circle(x + dx - w / 2 + 0.05, y + dy, 0.015, "#3a2418")
            c.group_end()
        wrapped2(FILL, FILL, x, y, 0.3, scrap)
    for i in range(10):
        x, y = r.uniform(0, FILL), r.uniform(0, FILL)
        s_ = r.uniform(0.05, 0.1)
        wrapped2(FILL, FILL, x, y, 0.15, lambda dx, dy, x=x, y=y, s_=s_: (
            c.poly([(x + dx - s_ * 0.6, y + dy - s_), (x + dx, y + dy + s_ * 1.2), (x + dx + s_ * 0.6, y + dy - s_)],
                   "#8fd43a", "#2a4a12", 2),
            c.poly([(x + dx - s_ * 0.15, y + dy - s_ * 0.5), (x + dx, y + dy + s_ * 0.8), (x + dx + s_ * 0.2, y + dy - s_ * 0.4)],
                   "#d8ff8a")))
    save_fill(c, 5, "slag with scrap and toxic crystals")

    c = top_canvas()
    ry = road_y(c)
    crust, lit = "#4e4843", "#6a625a"
    lower = edge_points(c, r, ry - 0.28, 0.05, [(3, 1), (6, 0.7), (14, 0.4)])
    band(c, ry, lower, crust, INK, 3)
    band(c, ry - 0.02, [(x, ry - 0.06) for x, y in lower], lit)
    # toxic green seeping through the crust, drips along its lower edge
    for i in range(6):
        x = (i + r.uniform(0.1, 0.9)) * TOP_W / 6
        w = r.uniform(0.15, 0.35)
        wrapped(TOP_W, x, w, lambda dx, x=x, w=w: (
            c.ellipse(x + dx, ry - 0.015, w, 0.03, "#8fd43a", "#2a4a12", 2),
            c.ellipse(x + dx - w * 0.3, ry - 0.01, w * 0.3, 0.01, "#d8ff8a")))
    for i in range(8):
        x = (i + r.uniform(0, 1)) * TOP_W / 8
        i0 = int(round((x + 0.05) / 0.05))
        y = lower[min(len(lower) - 1, max(0, i0))][1]
        h = r.uniform(0.04, 0.1)
        wrapped(TOP_W, x, 0.05, lambda dx, x=x, y=y, h=h: c.path(
            c.d_smooth([(x + dx - 0.025, y + 0.02), (x + dx, y - h), (x + dx + 0.025, y + 0.02)], True), "#8fd43a", "#2a4a12", 2))
    for i in range(7):
        x = (i + r.uniform(0, 1)) * TOP_W / 7
        rr = r.uniform(0.03, 0.06)
        wrapped(TOP_W, x, 0.1, lambda dx, x=x, rr=rr: c.poly(
            [(x + dx - rr, ry - 0.01), (x + dx - rr * 0.5, ry + rr), (x + dx + rr * 0.7, ry + rr * 0.7), (x + dx + rr, ry - 0.01)],
            "#5a524c", INK, 2, r=0.008))
    save_top(c, 5, "slag crust with toxic seep")


# ---------------------------------------------------------------- stage 6: ice and snow
def stage6():
    r = rng("g6")
    ice = "#86bcd8"
    c = fill_canvas()
    base(c, ice)
    # deeper blue patches, white cracks, frozen bubbles and pebbles caught in the ice
    for i in range(7):
        x, y = r.uniform(0, FILL), r.uniform(0, FILL)
        rx = r.uniform(0.4, 0.8)
        pts = blob_ring(0, 0, rx, rx * 0.6, r, 10, 0.2)
        wrapped2(FILL, FILL, x, y, rx + 0.1, lambda dx, dy, pts=pts, x=x, y=y: c.blob(
            [(px + x + dx, py + y + dy) for px, py in pts], "#6fa6c8", extra='opacity="0.6"'))
    cracks(c, r, 12, "#e6f6fc", 3, 0.7)
    cracks(c, r, 8, "#5a90b4", 2.5, 0.4)
    for i in range(25):
        x, y = r.uniform(0, FILL), r.uniform(0, FILL)
        rr = r.uniform(0.02, 0.05)
        wrapped2(FILL, FILL, x, y, rr, lambda dx, dy, x=x, y=y, rr=rr: (
            c.circle(x + dx, y + dy, rr, "#bfe4f4", "#5a90b4", 1.5),
            c.circle(x + dx - rr * 0.3, y + dy + rr * 0.3, rr * 0.3, "#ffffff")))
    stones(c, r, 6, ["#7a8a96", "#8a9aa6"], 0.06, 0.12, "#3a5a70", 0.7)
    save_fill(c, 6, "ice with cracks and bubbles")

    c = top_canvas()
    ry = road_y(c)
    snow, shadow, lit = "#f4f9fc", "#c4dcec", "#ffffff"
    lower = edge_points(c, r, ry - 0.3, 0.06, [(3, 1), (7, 0.6), (13, 0.4)])
    # icicles hanging from the snow's lower edge
    for i in range(14):
        x = (i + r.uniform(0, 1)) * TOP_W / 14
        i0 = int(round((x + 0.05) / 0.05))
        y = lower[min(len(lower) - 1, max(0, i0))][1]
        h = r.uniform(0.06, 0.16)
        wrapped(TOP_W, x, 0.06, lambda dx, x=x, y=y, h=h: c.poly([(x + dx - 0.03, y + 0.03), (x + dx, y - h), (x + dx + 0.03, y + 0.03)],
                                                              "#d4eef8", "#4a7fa6", 2))
    band(c, ry, lower, shadow, "#4a7fa6", 3)
    band(c, ry - 0.02, [(x, y + 0.06) for x, y in lower], snow)
    # lumps of snow above the road line
    for i in range(9):
        x = (i + r.uniform(0, 1)) * TOP_W / 9
        w = r.uniform(0.12, 0.3)
        h = r.uniform(0.04, 0.1)
        wrapped(TOP_W, x, w, lambda dx, x=x, w=w, h=h: c.path(
            c.d_smooth([(x + dx - w, ry - 0.02), (x + dx - w * 0.4, ry + h), (x + dx + w * 0.3, ry + h * 0.9),
                        (x + dx + w, ry - 0.02)], False) + " Z", snow, "#4a7fa6", 2.5))
    c.line([(-0.1, ry - 0.03), (TOP_W + 0.1, ry - 0.03)], lit, 3)
    save_top(c, 6, "snow")


STAGES = {1: stage1, 2: stage2, 3: stage3, 4: stage4, 5: stage5, 6: stage6}

if __name__ == "__main__":
    which = [int(a) for a in sys.argv[1:]] or sorted(STAGES)
    for s in which:
        STAGES[s]()
    Registry.write("ground")
