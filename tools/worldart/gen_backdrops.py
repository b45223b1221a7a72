"""Backdrop tiles per stage: sky.png (screen background), far.png and near.png (parallax layers).

Every tile is 32 units wide at 64 px per unit (2048 px) and seamless: its left edge continues its right
edge. The sky is 22 units high (the whole screen); far and near are 12 and 10 units high with a transparent
top and a solid bottom 3.5 units deep below the drawn land (15.5 and 13.5 units in all), meant to stand with
their bottom edge at the bottom of the screen.
"""
import copy
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG helpers
from svg import BG_PPU, Registry, StageCanvas, Wave, mix, rng, tone, wrapped  # noqa: E402
from parts import building, cactus, cloud, dead_tree, mesas, pine, ridge, round_tree  # noqa: E402

W = 32.0          # tile width in units
SKY_H = 22.0
FAR_H = 12.0
NEAR_H = 10.0


LIFT = 3.5        # far and near: solid ground below the drawing's y = 0, so the drawn skyline stands higher


def tile(h):
    if h == SKY_H:
        return StageCanvas(W * BG_PPU, h * BG_PPU, BG_PPU, 0, h * BG_PPU)
    return StageCanvas(W * BG_PPU, (h + LIFT) * BG_PPU, BG_PPU, 0, h * BG_PPU)


def sky_base(c, stops):
    c.rect(-0.1, -0.1, W + 0.1, SKY_H + 0.1, c.lin_grad(stops))


def glow_disc(c, x, y, r, core, halo, rings=4):
    """A sun or moon with flat rings of glow around it."""
    for i in range(rings, 0, -1):
        c.circle(x, y, r * (1 + 0.45 * i), halo, extra='opacity="%s"' % fmt_op(0.10 + 0.02 * (rings - i)))
    c.circle(x, y, r, core)


def fmt_op(v):
    return "%.2f" % v


def clouds(c, rnd, n, y0, y1, fill, lit, shadow, wmin=3.0, wmax=7.0, stroke=None, flat=0.24):
    for i in range(n):
        x = (i + rnd.uniform(0.1, 0.9)) * W / n
        y = rnd.uniform(y0, y1)
        w = rnd.uniform(wmin, wmax)
        h = w * rnd.uniform(flat * 0.85, flat * 1.15)
        seed = rnd.random()
        wrapped(W, x, w, lambda dx: cloud(c, x + dx, y, w, h, fill, lit, shadow, rng("cl%f" % seed), stroke))


def first_tile(c, stage, draw, x, y):
    """near_first.png: the near tile with a landmark in its middle, for the first tile a run starts on.
    Its edges are those of near.png, so it sits seamlessly between two near tiles."""
    f = copy.deepcopy(c)
    draw(f, x, y)
    save(f, stage, "near_first", NEAR_H)


def save(c, stage, name, hu):
    rel = "backdrop/stage%d/%s" % (stage, name)
    c.save(rel)
    note = "seamless along x, 64 px/unit"
    if name == "sky":
        note += ", fills the screen (may be stretched)"
    elif name == "near_first":
        note += ", near.png with a landmark in the middle, for the first tile"
    else:
        note += ", transparent top; bottom edge at the bottom of the screen"
    Registry.add("backdrop", rel, W, c.hu, "bottom" if name != "sky" else "centre", note)


# ---------------------------------------------------------------- stage 1: farmland at dusk
def stage1():
    r = rng("s1")
    c = tile(SKY_H)
    sky_base(c, [(0, "#2f3163"), (0.35, "#6b4f86"), (0.62, "#d46f7c"), (0.8, "#f4a262"), (1, "#ffd68a")])
    glow_disc(c, 21.0, 8.6, 1.7, "#fff0b8", "#ffd27a")
    for i in range(40):
        c.circle(r.uniform(0, W), r.uniform(15, 21.8), r.uniform(0.03, 0.07), "#fff6dd",
                 extra='opacity="%s"' % fmt_op(r.uniform(0.4, 0.9)))
    clouds(c, r, 7, 11.0, 18.5, "#a8668c", "#bd7894", "#f2a27f", 3, 7, flat=0.14)
    save(c, 1, "sky", SKY_H)

    haze = "#e8a07c"
    c = tile(FAR_H)
    w1 = Wave(r, W, [(1, 0.8), (2, 0.9), (3, 0.45), (5, 0.2)])
    ridge(c, W, 7.4, w1, mix("#8a6f92", haze, 0.35))
    # a far windmill and a barn on the back hills
    w2 = Wave(r, W, [(1, 0.6), (2, 0.5), (4, 0.35), (7, 0.12)])
    back = mix("#6f6a86", haze, 0.2)
    for x in (6.0, 19.5):
        y = 5.2 + w2(x) - 0.1
        c.rect(x - 0.08, y, x + 0.08, y + 2.6, back)
        for k in range(4):
            a = math.radians(20 + 90 * k)
            c.line([(x, y + 2.6), (x + 1.2 * math.cos(a), y + 2.6 + 1.2 * math.sin(a))], back, 7)
    ridge(c, W, 5.2, w2, back)
    for x in (12.0, 27.0):
        y = 5.2 + w2(x) - 0.3
        c.poly([(x - 1.0, y), (x - 1.0, y + 1.0), (x, y + 1.7), (x + 1.0, y + 1.0), (x + 1.0, y)], tone(back, 0.93))
        c.poly([(x + 1.0, y), (x + 1.0, y + 0.7), (x + 2.0, y + 0.7), (x + 2.0, y)], tone(back, 0.93))
        c.rect(x - 0.25, y + 0.9, x + 0.25, y + 1.15, "#f2c27a")
    w3 = Wave(r, W, [(1, 0.4), (3, 0.35), (6, 0.15)])
    mid = mix("#5e6f5a", haze, 0.12)
    # rows of hazy round trees along the middle hills
    for i in range(18):
        x = r.uniform(0, W)
        y = 3.0 + w3(x)
        s = r.uniform(0.5, 0.9)
        wrapped(W, x, 1, lambda dx, x=x, y=y, s=s: (c.rect(x + dx - 0.06, y, x + dx + 0.06, y + s * 1.2, mid),
                                                     c.circle(x + dx, y + s * 1.3, s * 0.55, mid)))
    ridge(c, W, 3.0, w3, mid)
    # crop lines on the middle field
    for i in range(6):
        yy = 2.6 - i * 0.42
        c.line([(x, yy + w3(x) * (0.9 - i * 0.12)) for x in [k * 0.5 for k in range(-1, 67)]],
               tone(mid, 0.92), 3, extra='opacity="0.6"')
    save(c, 1, "far", FAR_H)

    c = tile(NEAR_H)
    w4 = Wave(r, W, [(1, 0.7), (2, 0.5), (4, 0.3), (8, 0.08)])
    grass = "#3f6a35"
    dark = "#2b4a2c"
    xs = [(i + r.uniform(0.15, 0.85)) * W / 8 for i in range(8)]
    for i, x in enumerate(xs):
        y = 3.2 + w4(x) - 0.15
        hh = r.uniform(2.0, 3.4)
        ww = hh * r.uniform(0.6, 0.8)
        seed = r.random()
        leaf = mix(["#4a7a3a", "#5a8236", "#437034"][i % 3], "#b07a8a", 0.18)
        wrapped(W, x, 1.8, lambda dx, x=x, y=y, hh=hh, ww=ww, seed=seed, leaf=leaf: round_tree(
            c, x + dx, y, ww, hh, leaf, "#3b2a26", rng("t%f" % seed), outline=dark, sw=2,
            lit=mix("#8aa84e", "#e0a080", 0.2), dark=mix("#2f5a2e", "#b07a8a", 0.15)))
    # a post and rail fence along the near hill
    fx = [k * 0.25 for k in range(-1, 130)]
    for yy in (0.35, 0.6):
        c.line([(x, 3.2 + w4(x) - 0.1 + yy) for x in fx], "#5a3d2e", 3)
    for i in range(0, 64):
        x = i * 0.5
        y = 3.2 + w4(x) - 0.1
        c.rect(x - 0.05, y, x + 0.05, y + 0.75, "#5a3d2e")
    ridge(c, W, 3.2, w4, grass, stroke=dark, sw=2)
    # warm light from the low sun along the hill tops
    c.line([(x, 3.2 + w4(x) - 0.09) for x in fx], "#9fae4a", 5)
    for i in range(3):
        band = Wave(r, W, [(2, 0.25), (5, 0.1)])
        c.line([(x, 3.2 + w4(x) - 0.7 - i * 0.6 + band(x) * 0.3) for x in [k * 0.5 for k in range(-1, 67)]],
               tone(grass, 0.88), 4, smooth=True)
    save(c, 1, "near", NEAR_H)
    first_tile(c, 1, LANDMARKS[1], 16.0, 3.2 + w4(16.0) - 0.2)


# ---------------------------------------------------------------- stage 2: desert canyon
def stage2():
    r = rng("s2")
    c = tile(SKY_H)
    sky_base(c, [(0, "#3f7fc0"), (0.45, "#7fb6da"), (0.75, "#f2d7a2"), (1, "#f7c27e")])
    glow_disc(c, 9.0, 15.5, 1.1, "#fffbe6", "#fff3c0", 3)
    clouds(c, r, 4, 13.0, 19.0, "#fbf1dc", "#ffffff", "#e9c9a0", 3, 6, flat=0.12)
    # two vultures circling
    for x, y in ((24.0, 16.0), (25.6, 16.8)):
        c.line([(x - 0.45, y + 0.12), (x - 0.2, y + 0.02), (x, y - 0.08), (x + 0.2, y + 0.02), (x + 0.45, y + 0.12)],
               "#5a4030", 3, smooth=True)
    save(c, 2, "sky", SKY_H)

    c = tile(FAR_H)
    haze = "#f2c89a"
    mesas(c, W, r, 5.0, 6, 2.8, 5.2, mix("#c98867", haze, 0.45), lit=mix("#e8b08a", haze, 0.4))
    mesas(c, W, r, 3.2, 5, 1.8, 3.4, mix("#b8683f", haze, 0.2), band=mix("#a65a36", haze, 0.2),
          lit=mix("#d99060", haze, 0.2))
    w = Wave(r, W, [(2, 0.3), (5, 0.15)])
    ridge(c, W, 2.2, w, mix("#c07a48", haze, 0.1))
    save(c, 2, "far", FAR_H)

    c = tile(NEAR_H)
    rockc, dark, lit = "#a84f2b", "#6d2f1a", "#cf7442"
    w4 = Wave(r, W, [(1, 0.8), (3, 0.5), (6, 0.25), (11, 0.1)])
    # hoodoos: stacked rounded pillars with a cap stone
    for i in range(5):
        x = (i + r.uniform(0.2, 0.8)) * W / 5
        hh = r.uniform(2.5, 4.5)
        ww = r.uniform(0.6, 1.1)
        base = 2.8 + w4(x)

        def hoodoo(dx, x=x, hh=hh, ww=ww, base=base):
            X = x + dx
            c.poly([(X - ww, base - 0.5), (X - ww * 0.8, base + hh * 0.4), (X - ww * 0.55, base + hh * 0.55),
                    (X - ww * 0.7, base + hh * 0.8), (X - ww * 0.45, base + hh), (X + ww * 0.45, base + hh),
                    (X + ww * 0.7, base + hh * 0.8), (X + ww * 0.55, base + hh * 0.55), (X + ww * 0.8, base + hh * 0.4),
                    (X + ww, base - 0.5)], rockc, dark, 2, r=0.12)
            c.poly([(X + ww * 0.2, base - 0.4), (X + ww * 0.35, base + hh * 0.45), (X + ww * 0.3, base + hh * 0.95),
                    (X + ww * 0.6, base + hh * 0.8), (X + ww * 0.45, base + hh * 0.55), (X + ww * 0.7, base + hh * 0.4),
                    (X + ww * 0.85, base - 0.4)], tone(rockc, 0.82), r=0.08)
            c.ellipse(X, base + hh + 0.12, ww * 0.75, 0.2, tone(rockc, 0.9), dark, 2)
            for k in range(1, 4):
                yy = base + hh * k / 4.5
                c.line([(X - ww * 0.75, yy), (X + ww * 0.75, yy)], dark, 2, extra='opacity="0.5"')
        wrapped(W, x, ww + 0.3, hoodoo)
    ridge(c, W, 2.8, w4, rockc, stroke=dark, sw=2)
    c.line([(k * 0.25, 2.8 + w4(k * 0.25) - 0.08) for k in range(-1, 130)], lit, 5)
    for k in range(4):
        band = Wave(r, W, [(2, 0.2), (4, 0.1)])
        c.line([(x * 0.5, 2.8 + w4(x * 0.5) * (0.8 - 0.15 * k) - 0.6 - k * 0.55 + band(x * 0.5))
                for x in range(-1, 67)], tone(rockc, 0.8), 4, smooth=True)
    # cacti on the near rim
    for i in range(6):
        x = (i + r.uniform(0.1, 0.9)) * W / 6
        hh = r.uniform(1.0, 1.8)
        y = 2.8 + w4(x) - 0.1
        wrapped(W, x, 0.6, lambda dx, x=x, hh=hh, y=y: cactus(c, x + dx, y, hh * 0.6, hh, "#5f8a3a", dark, 2))
    save(c, 2, "near", NEAR_H)
    first_tile(c, 2, LANDMARKS[2], 16.0, 2.8 + w4(16.0) - 0.2)


def fog(c, y0, y1, col, op, x0=-0.1, x1=W + 0.1):
    """A flat band of fog fading upward, across the whole tile unless x0, x1 say otherwise."""
    c.rect(x0, y0, x1, y1, c.lin_grad([(0, col, 0), (0.6, col, op), (1, col, op)]))


def moon(c, x, y, r, col):
    glow_disc(c, x, y, r, col, "#d8d0e8", 3)
    for dx, dy, rr in ((-0.3, 0.2, 0.22), (0.35, -0.25, 0.16), (0.1, 0.45, 0.1)):
        c.circle(x + dx * r, y + dy * r, rr * r, tone(col, 0.9))


# ---------------------------------------------------------------- stage 3: dead forest
def stage3():
    r = rng("s3")
    c = tile(SKY_H)
    sky_base(c, [(0, "#231f33"), (0.4, "#463d5c"), (0.75, "#7d7192"), (1, "#a99cb2")])
    for i in range(30):
        c.circle(r.uniform(0, W), r.uniform(12, 21.8), r.uniform(0.03, 0.06), "#e8e2f0",
                 extra='opacity="%s"' % fmt_op(r.uniform(0.3, 0.8)))
    moon(c, 24.0, 15.0, 1.6, "#ece6d2")
    clouds(c, r, 5, 11.0, 18.0, "#51476a", "#6b6088", "#3a3250", 4, 8, flat=0.12)
    for x, y in ((8.0, 16.5), (9.0, 17.2), (7.2, 17.4)):
        c.path(c.d_poly([(x - 0.3, y + 0.1), (x - 0.12, y), (x - 0.06, y + 0.06), (x, y - 0.04), (x + 0.06, y + 0.06),
                         (x + 0.12, y), (x + 0.3, y + 0.1), (x + 0.15, y - 0.08), (x, y - 0.12), (x - 0.15, y - 0.08)]),
               "#1c1826")
    save(c, 3, "sky", SKY_H)

    c = tile(FAR_H)
    haze = "#a99cb2"
    w1 = Wave(r, W, [(1, 0.6), (2, 0.5), (5, 0.2)])
    back = mix("#5d5474", haze, 0.5)
    for i in range(22):
        x = r.uniform(0, W)
        hh = r.uniform(2.0, 3.4)
        seed = r.random()
        y = 5.4 + w1(x) - 0.2
        wrapped(W, x, 1.5, lambda dx, x=x, y=y, hh=hh, seed=seed: dead_tree(
            c, x + dx, y, hh * 0.7, hh, back, rng("ft%f" % seed), outline=None, depth=3))
    ridge(c, W, 5.4, w1, back)
    fog(c, -LIFT - 0.1, 6.4, "#c9bfd2", 0.55)
    w2 = Wave(r, W, [(1, 0.5), (3, 0.4), (7, 0.15)])
    mid = mix("#463d5a", haze, 0.25)
    for i in range(16):
        x = r.uniform(0, W)
        hh = r.uniform(2.4, 4.0)
        seed = r.random()
        y = 3.2 + w2(x) - 0.2
        wrapped(W, x, 1.8, lambda dx, x=x, y=y, hh=hh, seed=seed: dead_tree(
            c, x + dx, y, hh * 0.7, hh, mid, rng("mt%f" % seed), outline=None, depth=4))
    ridge(c, W, 3.2, w2, mid)
    fog(c, -LIFT - 0.1, 3.8, "#b8adc4", 0.45)
    save(c, 3, "far", FAR_H)

    c = tile(NEAR_H)
    bark, dark = "#3a3145", "#1d1824"
    w4 = Wave(r, W, [(1, 0.6), (2, 0.5), (4, 0.3), (9, 0.1)])
    for i in range(6):
        x = (i + r.uniform(0.15, 0.85)) * W / 6
        hh = r.uniform(4.0, 6.0)
        seed = r.random()
        y = 2.8 + w4(x) - 0.2
        wrapped(W, x, 2.5, lambda dx, x=x, y=y, hh=hh, seed=seed: dead_tree(
            c, x + dx, y, hh * 0.75, hh, bark, rng("nt%f" % seed), outline=dark, sw=2, depth=4, lit="#564a63"))
    # gravestones on the hill
    for i in range(7):
        x = (i + r.uniform(0.1, 0.9)) * W / 7
        y = 2.8 + w4(x) - 0.25
        tilt = r.uniform(-8, 8)
        wrapped(W, x, 0.5, lambda dx, x=x, y=y, tilt=tilt: c.path(
            c.d_round([(x + dx - 0.28, y), (x + dx - 0.28, y + 0.6), (x + dx, y + 0.85, 0.3), (x + dx + 0.28, y + 0.6),
                       (x + dx + 0.28, y)], 0.05), "#6d6578", dark, 2,
            extra='transform="rotate(%s %s %s)"' % (fmt_op(tilt), fmt_op(c.X(x + dx)), fmt_op(c.Y(y)))))
    ridge(c, W, 2.8, w4, "#352d40", stroke=dark, sw=2)
    c.line([(k * 0.25, 2.8 + w4(k * 0.25) - 0.07) for k in range(-1, 130)], "#5c6a48", 5)
    fog(c, -LIFT - 0.1, 2.2, "#9a8fae", 0.4)
    save(c, 3, "near", NEAR_H)
    first_tile(c, 3, LANDMARKS[3], 16.0, 2.8 + w4(16.0) - 0.2)


def smoke_column(c, x, y, h, col, rnd, op=0.6):
    """A leaning column of flat smoke puffs rising from (x, y)."""
    for k in range(9):
        t = k / 8
        px = x + t * t * h * 0.5
        py = y + t * h
        rr = 0.35 + t * 1.1
        c.circle(px + rnd.uniform(-0.2, 0.2), py, rr, col, extra='opacity="%s"' % fmt_op(op * (1 - t * 0.6)))


def lamp_post(c, x, y, h, col, glow, outline=None, sw=2, bent=0.0):
    """A street lamp: a pole, an arm over the road and a sodium glow under the head."""
    hx = x + 0.9 + bent
    hy = y + h
    c.poly([(x - 1.1, y - 0.2), (hx - 0.1, y - 0.2), (hx + 0.3, hy - 0.2), (hx - 0.5, hy - 0.2)], glow,
           extra='opacity="0.14"')
    c.line([(x, y - 0.3), (x, y + h - 0.4), (x + 0.3, y + h), (hx, hy + bent * 0.2)], outline or col, 9 if outline else 5)
    if outline:
        c.line([(x, y - 0.3), (x, y + h - 0.4), (x + 0.3, y + h), (hx, hy + bent * 0.2)], col, 5)
    c.ellipse(hx, hy - 0.05 + bent * 0.2, 0.28, 0.1, col, outline, sw if outline else None)
    c.ellipse(hx, hy - 0.12 + bent * 0.2, 0.18, 0.05, "#ffd27a")


# ---------------------------------------------------------------- stage 4: ruined city
def stage4():
    r = rng("s4")
    c = tile(SKY_H)
    sky_base(c, [(0, "#1a1c2c"), (0.4, "#3a3148"), (0.72, "#8c4e3a"), (1, "#e0883f")])
    for i in range(25):
        c.circle(r.uniform(0, W), r.uniform(14, 21.8), r.uniform(0.03, 0.05), "#f0e0d0",
                 extra='opacity="%s"' % fmt_op(r.uniform(0.3, 0.7)))
    clouds(c, r, 5, 10.0, 17.0, "#5a3f48", "#7a5058", "#b0603f", 4, 9, flat=0.12)
    save(c, 4, "sky", SKY_H)

    c = tile(FAR_H)
    haze = "#d4834a"
    back = mix("#4b4358", haze, 0.35)
    for k in range(3):
        x = (k + r.uniform(0.2, 0.8)) * W / 3
        smoke_column(c, x, 5.0, 6.5, mix("#3a3340", haze, 0.25), rng("sm%d" % k), 0.5)
    x = 0.0
    while x < W - 0.8:
        w = r.uniform(1.2, 2.6)
        h = r.uniform(2.5, 6.5)
        bx = x + w / 2
        seed = r.random()
        wrapped(W, bx, w / 2 + 0.1, lambda dx, bx=bx, w=w, h=h, seed=seed: building(
            c, bx + dx, 2.6, w, h, back, rng("fb%f" % seed), window=tone(back, 0.9), lit_window=mix("#f2b04a", back, 0.2),
            lit_frac=0.2))
        x += w + r.uniform(-0.2, 0.4)
    # a radio mast and a crane
    c.line([(9.0, 8.0), (9.0, 12.4)], back, 4)
    c.line([(8.6, 8.0), (9.0, 12.0), (9.4, 8.0)], back, 3)
    c.circle(9.0, 12.5, 0.1, "#ff5a3a")
    c.line([(22.0, 7.5), (22.0, 12.0), (26.0, 12.0)], back, 10)
    c.line([(20.8, 12.0), (22.0, 12.0), (22.0, 12.9), (25.0, 12.0)], back, 4)
    c.line([(25.2, 12.0), (25.2, 10.4)], back, 2)
    c.rect(24.9, 10.1, 25.5, 10.4, back)
    w2 = Wave(r, W, [(2, 0.2), (5, 0.1)])
    ridge(c, W, 2.8, w2, mix("#3d3646", haze, 0.25))
    save(c, 4, "far", FAR_H)

    c = tile(NEAR_H)
    wall, dark, rust = "#4a4246", "#1f1a1d", "#7a3f2a"
    x = 0.0
    while x < W - 1.0:
        w = r.uniform(2.0, 4.0)
        h = r.uniform(2.0, 5.0)
        bx = x + w / 2
        seed = r.random()
        wrapped(W, bx, w / 2 + 0.1, lambda dx, bx=bx, w=w, h=h, seed=seed: building(
            c, bx + dx, 2.4, w, h, wall, rng("nb%f" % seed), window="#2a2428", lit_window="#f0a844", outline=dark, sw=2,
            lit_frac=0.08, rim=tone(wall, 0.85)))
        x += w + r.uniform(0.6, 2.2)
    # rebar sticking out of broken tops, rust streaks
    for i in range(10):
        x = r.uniform(0, W)
        r.uniform(4.0, 6.0)  # a height the streaks no longer use, still taken so later draws stay the same
        c.line([(x, 2.6), (x, 2.6 + r.uniform(0.5, 1.4))], rust, 3, extra='opacity="0.5"')
    w4 = Wave(r, W, [(2, 0.3), (5, 0.15), (9, 0.08)])
    for i in range(4):
        x = (i + 0.5) * W / 4
        wrapped(W, x, 2.2, lambda dx, x=x: lamp_post(c, x + dx, 2.4 + w4(x), 3.6, "#2b2628", "#f2a23a", dark, 2,
                                                    bent=0.0 if i % 2 else -0.3))
    ridge(c, W, 2.4, w4, "#3a3336", stroke=dark, sw=2)
    # rubble heaps along the street
    for i in range(12):
        x = r.uniform(0, W)
        rr = r.uniform(0.3, 0.7)
        col = r.choice(["#5a5250", "#6a4a3e", "#4e4848"])
        wrapped(W, x, rr, lambda dx, x=x, rr=rr, col=col: c.ellipse(x + dx, 2.4 + w4(x) - 0.05, rr, rr * 0.5, col, dark, 2))
    c.line([(k * 0.25, 2.4 + w4(k * 0.25) - 0.07) for k in range(-1, 130)], "#9a6a44", 4)
    save(c, 4, "near", NEAR_H)
    first_tile(c, 4, LANDMARKS[4], 16.0, 2.4 + w4(16.0) - 0.15)


def cooling_tower(c, x, y, w, h, col, lit=None, outline=None, sw=2):
    """A waisted cooling tower."""
    pts = [(x - w / 2, y - 5), (x - w / 2, y), (x - w * 0.3, y + h * 0.7), (x - w * 0.34, y + h),
           (x + w * 0.34, y + h), (x + w * 0.3, y + h * 0.7), (x + w / 2, y), (x + w / 2, y - 5)]
    c.path(c.d_smooth(pts, True, 0.3), col, outline, sw if outline else None)
    if lit:
        c.rect(x - w * 0.33, y + h * 0.72, x + w * 0.33, y + h * 0.78, lit)


def chimney(c, x, y, w, h, col, band=None, outline=None, sw=2):
    c.poly([(x - w / 2, y - 5), (x - w * 0.35, y + h), (x + w * 0.35, y + h), (x + w / 2, y - 5)], col,
           outline, sw if outline else None)
    if band:
        for k in (0.82, 0.9):
            c.poly([(x - w * 0.38, y + h * k), (x + w * 0.38, y + h * k), (x + w * 0.37, y + h * (k + 0.04)),
                    (x - w * 0.37, y + h * (k + 0.04))], band)


def tank_shape(c, x, y, w, h, col, outline=None, sw=2, lit=None):
    c.rect(x - w / 2, y - 5, x + w / 2, y + h, col, outline, sw if outline else None, r=0.1)
    c.ellipse(x, y + h, w / 2, w * 0.12, tone(col, 1.1), outline, sw if outline else None)
    if lit:
        c.rect(x - w / 2 + 0.1, y, x - w / 2 + 0.25, y + h - 0.1, lit)


# ---------------------------------------------------------------- stage 5: industrial wasteland
def stage5():
    r = rng("s5")
    c = tile(SKY_H)
    sky_base(c, [(0, "#1e2822"), (0.4, "#3b4a34"), (0.75, "#8a9a44"), (1, "#cfd46a")])
    glow_disc(c, 12.0, 10.5, 1.3, "#eef0a0", "#d8e070", 3)
    clouds(c, r, 6, 9.5, 18.0, "#4a4a34", "#5e5e40", "#8a8a48", 4, 9, flat=0.13)
    save(c, 5, "sky", SKY_H)

    c = tile(FAR_H)
    haze = "#b8c060"
    back = mix("#3e4a3e", haze, 0.4)
    for k in range(4):
        x = (k + r.uniform(0.2, 0.8)) * W / 4
        smoke_column(c, x, 7.3, 2.6, mix("#4a4a3a", haze, 0.3), rng("sm5%d" % k), 0.55)
        chimney(c, x, 2.5, 0.8, 5.0, back, band=mix("#c84a2a", haze, 0.4))
    for k in range(2):
        x = (k + 0.3) * W / 2
        wrapped(W, x, 2.0, lambda dx, x=x: cooling_tower(c, x + dx, 2.5, 3.2, 4.5, mix("#36403a", haze, 0.3),
                                                         lit=mix("#5a6450", haze, 0.3)))
    for i in range(7):
        x = r.uniform(0, W)
        w, h = r.uniform(1.5, 3.5), r.uniform(1.2, 3.0)
        wrapped(W, x, w, lambda dx, x=x, w=w, h=h: c.rect(x + dx - w / 2, 1.0, x + dx + w / 2, 2.5 + h, tone(back, 0.95)))
    w2 = Wave(r, W, [(2, 0.25), (5, 0.12)])
    ridge(c, W, 2.6, w2, mix("#353f36", haze, 0.3))
    save(c, 5, "far", FAR_H)

    c = tile(NEAR_H)
    steel, dark, glow = "#3a4246", "#171c1e", "#9ee04a"
    w4 = Wave(r, W, [(1, 0.5), (3, 0.3), (7, 0.1)])
    # factory halls with sawtooth roofs, tanks and a pipe run on trestles
    for i in range(3):
        x = (i + r.uniform(0.1, 0.5)) * W / 3
        w = r.uniform(4.0, 6.0)
        h = r.uniform(2.6, 3.6)

        def hall(dx, x=x, w=w, h=h):
            X = x + dx
            n = int(w / 1.0)
            pts = [(X - w / 2, -3.0), (X - w / 2, 2.4 + h)]
            for k in range(n):
                x0 = X - w / 2 + k * w / n
                pts += [(x0 + w / n * 0.7, 2.4 + h + 0.6), (x0 + w / n, 2.4 + h)]
            pts.append((X + w / 2, -3.0))
            c.poly(pts, "#2f373a", dark, 2)
            for k in range(n):
                x0 = X - w / 2 + (k + 0.5) * w / n
                c.rect(x0 - 0.25, 2.4 + h - 1.0, x0 + 0.25, 2.4 + h - 0.4, "#c8d870" if (k + i) % 3 == 0 else "#222a2c")
        wrapped(W, x, w / 2 + 0.2, hall)
    for i in range(4):
        x = (i + r.uniform(0.2, 0.8)) * W / 4
        w, h = r.uniform(1.8, 2.8), r.uniform(2.0, 3.5)
        wrapped(W, x, w, lambda dx, x=x, w=w, h=h: tank_shape(c, x + dx, 2.4, w, h, steel, dark, 2, lit="#4f595e"))
    for k in range(2):
        yy = 4.3 + k * 0.45
        c.line([(-0.5, yy), (W + 0.5, yy)], dark, 18)
        c.line([(-0.5, yy), (W + 0.5, yy)], ["#5a4a3a", "#4a5a50"][k], 13)
        c.line([(-0.5, yy + 0.05), (W + 0.5, yy + 0.05)], "#7a6a5a" if k == 0 else "#6a7a70", 3)
    for i in range(16):
        x = i * 2.0 + 0.5
        c.line([(x, 2.4), (x, 4.3)], dark, 10)
        c.line([(x - 0.5, 2.5), (x, 4.2), (x + 0.5, 2.5)], dark, 6)
        c.rect(x - 0.15, 4.55, x + 0.15, 4.75, "#5a6468", dark, 2)
    # warning lights and toxic pools
    for i in range(6):
        x = (i + 0.5) * W / 6
        c.circle(x, 5.0, 0.09, "#ff5a3a", dark, 1.5)
    ridge(c, W, 2.4, w4, "#2e3430", stroke=dark, sw=2)
    for i in range(5):
        x = (i + r.uniform(0.2, 0.8)) * W / 5
        rr = r.uniform(0.8, 1.6)
        wrapped(W, x, rr, lambda dx, x=x, rr=rr: (c.ellipse(x + dx, 2.4 + w4(x) - 0.12, rr, 0.12, glow, dark, 2),
                                                  c.ellipse(x + dx - rr * 0.3, 2.4 + w4(x) - 0.1, rr * 0.3, 0.04, "#d8ff8a")))
    c.line([(k * 0.25, 2.4 + w4(k * 0.25) - 0.07) for k in range(-1, 130)], "#6a7050", 4)
    save(c, 5, "near", NEAR_H)
    first_tile(c, 5, LANDMARKS[5], 16.0, 2.4 + w4(16.0) - 0.15)


def peaks(c, period, rnd, base, count, hmin, hmax, rockc, snow, bottom=-5.0, outline=None, sw=2):
    """A seamless row of jagged snow-capped peaks."""
    xs = [(i + rnd.uniform(0.1, 0.9)) * period / count for i in range(count)]
    pk = [(x, rnd.uniform(hmin, hmax), rnd.uniform(2.2, 3.6)) for x in xs]
    for dx in (-period, 0, period):
        for x, h, w in pk:
            X = x + dx
            if X + w < -0.5 or X - w > period + 0.5:
                continue
            top = base + h
            pts = [(X - w, base - 0.5), (X - w * 0.45, base + h * 0.55), (X - w * 0.3, base + h * 0.6),
                   (X - 0.1, top), (X + 0.15, top - 0.15), (X + w * 0.35, base + h * 0.62), (X + w * 0.5, base + h * 0.5),
                   (X + w, base - 0.5)]
            c.poly(pts, rockc, outline, sw if outline else None)
            c.poly([(X + 0.1, top - 0.1), (X + w * 0.35, base + h * 0.62), (X + w * 0.5, base + h * 0.5), (X + w, base - 0.5),
                    (X + w * 0.2, base - 0.5)], tone(rockc, 0.88))
            sc = [(X - w * 0.36, base + h * 0.62), (X - 0.1, top), (X + 0.15, top - 0.15), (X + w * 0.3, base + h * 0.66),
                  (X + w * 0.12, base + h * 0.58), (X - 0.05, base + h * 0.7), (X - w * 0.18, base + h * 0.56)]
            c.poly(sc, snow, outline, sw if outline else None)
    c.rect(-0.5, bottom, period + 0.5, base, rockc)


def aurora(c, rnd, y, col1, col2):
    w = Wave(rnd, W, [(1, 0.8), (2, 0.5), (3, 0.3)])
    for k, (col, op) in enumerate(((col1, 0.16), (col2, 0.13), (col1, 0.1))):
        pts = [(i * 0.5, y + k * 0.6 + w(i * 0.5 + k)) for i in range(-1, 67)]
        top = [(x, yy + 1.6 + 0.4 * math.sin(x * 0.7 + k)) for x, yy in pts]
        c.path(c.d_smooth(top + list(reversed(pts)), True, 0.3), col, extra='opacity="%s"' % fmt_op(op))


# ---------------------------------------------------------------- stage 6: frozen north
def stage6():
    r = rng("s6")
    c = tile(SKY_H)
    sky_base(c, [(0, "#1f3a66"), (0.4, "#3f74aa"), (0.75, "#9cc8e6"), (1, "#e2f2fa")])
    for i in range(30):
        c.circle(r.uniform(0, W), r.uniform(15, 21.8), r.uniform(0.03, 0.06), "#ffffff",
                 extra='opacity="%s"' % fmt_op(r.uniform(0.3, 0.8)))
    aurora(c, r, 15.0, "#6af2c0", "#9a8af2")
    glow_disc(c, 6.0, 9.5, 1.0, "#fffdf0", "#ffffff", 3)
    clouds(c, r, 5, 10.0, 14.5, "#dcecf6", "#ffffff", "#a8c8de", 4, 8, flat=0.12)
    save(c, 6, "sky", SKY_H)

    c = tile(FAR_H)
    haze = "#cfe6f4"
    peaks(c, W, r, 3.5, 6, 4.0, 7.0, mix("#7d9ab8", haze, 0.45), mix("#ffffff", haze, 0.2))
    peaks(c, W, r, 2.2, 7, 2.5, 4.5, mix("#5f7f9e", haze, 0.3), "#f4fafd")
    w2 = Wave(r, W, [(2, 0.3), (5, 0.15)])
    ridge(c, W, 2.4, w2, mix("#e8f2f8", haze, 0.1))
    save(c, 6, "far", FAR_H)

    c = tile(NEAR_H)
    snow, shadow, dark = "#f4f9fc", "#bcd6e8", "#4a6f8a"
    w4 = Wave(r, W, [(1, 0.6), (2, 0.5), (4, 0.3), (9, 0.1)])
    for i in range(11):
        x = (i + r.uniform(0.1, 0.9)) * W / 11
        hh = r.uniform(2.0, 3.6)
        y = 2.6 + w4(x) - 0.3
        wrapped(W, x, 1.4, lambda dx, x=x, hh=hh, y=y: pine(c, x + dx, y, hh * 0.55, hh, "#4a7a88", "#5a4a42", "#2f5468",
                                                           snow=snow, sw=2))
    ridge(c, W, 2.6, w4, snow, stroke=dark, sw=2)
    for k in range(3):
        band = Wave(r, W, [(2, 0.2), (5, 0.1)])
        c.line([(x * 0.5, 2.6 + w4(x * 0.5) * (0.8 - 0.15 * k) - 0.6 - k * 0.6 + band(x * 0.5)) for x in range(-1, 67)],
               shadow, 5, smooth=True)
    save(c, 6, "near", NEAR_H)
    first_tile(c, 6, LANDMARKS[6], 16.0, 2.6 + w4(16.0) - 0.2)


# ---------------------------------------------------------------- landmarks of the first near tile
def barn(c, x, y):
    dark = "#2b1a18"
    red, trim = "#a8362c", "#efe6d6"
    # silo behind, then the barn
    c.rect(x + 2.2, y, x + 3.4, y + 4.2, "#9a9a92", dark, 2, r=0.1)
    c.path(c.d_smooth([(x + 2.2, y + 4.1), (x + 2.8, y + 4.7), (x + 3.4, y + 4.1)], True), "#7a7a74", dark, 2)
    for k in range(5):
        c.line([(x + 2.25, y + 0.7 + k * 0.75), (x + 3.35, y + 0.7 + k * 0.75)], "#7a7a74", 2)
    body = [(x - 2.4, y), (x - 2.4, y + 2.4), (x - 1.6, y + 3.6), (x, y + 4.3), (x + 1.6, y + 3.6), (x + 2.4, y + 2.4),
            (x + 2.4, y)]
    c.poly(body, red, dark, 2)
    c.poly([(x + 0.6, y), (x + 0.6, y + 4.0), (x + 1.6, y + 3.6), (x + 2.4, y + 2.4), (x + 2.4, y)], tone(red, 0.82))
    c.poly([(x - 2.6, y + 2.3), (x - 1.7, y + 3.7), (x, y + 4.45), (x + 1.7, y + 3.7), (x + 2.6, y + 2.3)], "none", "#4a4644", 2)
    c.line([(x - 2.55, y + 2.35), (x - 1.65, y + 3.68), (x, y + 4.42), (x + 1.65, y + 3.68), (x + 2.55, y + 2.35)], "#4a4644", 10)
    c.rect(x - 0.9, y, x + 0.9, y + 1.9, "#7a2620", dark, 2)
    for a, b in (((x - 0.9, y), (x + 0.9, y + 1.9)), ((x + 0.9, y), (x - 0.9, y + 1.9))):
        c.line([a, b], trim, 6)
    c.rect(x - 0.9, y, x + 0.9, y + 1.9, "none", trim, 6)
    c.rect(x - 0.45, y + 2.5, x + 0.45, y + 3.2, "#f2c27a", dark, 2)
    c.line([(x, y + 2.5), (x, y + 3.2)], dark, 2)


def water_tower(c, x, y):
    dark = "#4a2a18"
    wood = "#9a6a42"
    for lx in (-1.0, 1.0):
        c.line([(x + lx * 1.3, y - 0.2), (x + lx * 0.9, y + 3.2)], dark, 12)
        c.line([(x + lx * 1.3, y - 0.2), (x + lx * 0.9, y + 3.2)], wood, 7)
    c.line([(x - 1.2, y + 0.6), (x + 1.05, y + 2.6)], wood, 4)
    c.line([(x + 1.2, y + 0.6), (x - 1.05, y + 2.6)], wood, 4)
    c.rect(x - 1.3, y + 3.1, x + 1.3, y + 5.2, wood, dark, 2, r=0.08)
    for k in range(1, 6):
        c.line([(x - 1.3 + k * 0.43, y + 3.15), (x - 1.3 + k * 0.43, y + 5.15)], tone(wood, 0.8), 2)
    for yy in (3.5, 4.8):
        c.line([(x - 1.35, y + yy), (x + 1.35, y + yy)], "#4a4f55", 5)
    c.poly([(x - 1.5, y + 5.2), (x, y + 6.2), (x + 1.5, y + 5.2)], "#7a4a2a", dark, 2)
    c.rect(x + 0.6, y + 3.2, x + 1.3, y + 5.1, "#000000", extra='opacity="0.15"')


def chapel(c, x, y):
    dark = "#1d1824"
    stone = "#4a4256"
    c.rect(x - 2.0, y - 0.3, x + 1.6, y + 2.6, stone, dark, 2)
    c.poly([(x - 2.2, y + 2.5), (x - 0.2, y + 3.9), (x + 1.8, y + 2.5)], "#3a3345", dark, 2)
    # a hole in the roof
    c.poly([(x + 0.4, y + 3.3), (x + 0.9, y + 3.0), (x + 0.7, y + 2.8), (x + 0.2, y + 3.05)], "#231f30")
    c.rect(x + 1.2, y - 0.3, x + 2.4, y + 4.2, stone, dark, 2)
    c.poly([(x + 1.05, y + 4.1), (x + 1.8, y + 6.0), (x + 2.55, y + 4.1)], "#3a3345", dark, 2)
    c.line([(x + 1.8, y + 6.0), (x + 1.8, y + 6.6)], dark, 4)
    c.line([(x + 1.6, y + 6.4), (x + 2.0, y + 6.4)], dark, 4)
    for wx in (-1.4, -0.4, 0.6):
        c.path(c.d_round([(wx - 0.22, y + 0.9), (wx + 0.22, y + 0.9), (wx + 0.22, y + 1.7), (wx, y + 2.0, 0.2),
                          (wx - 0.22, y + 1.7)], 0.05), "#9a86b8" if wx == -0.4 else "#231f30", dark, 2)
    c.path(c.d_round([(x + 1.6, y - 0.3), (x + 2.0, y - 0.3), (x + 2.0, y + 0.9), (x + 1.8, y + 1.15, 0.2),
                      (x + 1.6, y + 0.9)], 0.05), "#231f30", dark, 2)
    fog(c, y - 0.4, y + 1.2, "#9a8fae", 0.4, x - 2.3, x + 2.7)


def gas_station(c, x, y):
    dark = "#1f1a1d"
    c.rect(x - 2.6, y + 2.4, x + 1.6, y + 2.8, "#b8402f", dark, 2)
    c.rect(x - 2.6, y + 2.4, x + 1.6, y + 2.5, "#f2c27a")
    for px in (-2.3, 1.3):
        c.rect(x + px - 0.08, y - 0.2, x + px + 0.08, y + 2.4, "#6a6460", dark, 2)
    c.rect(x - 1.1, y - 0.2, x - 0.6, y + 1.0, "#b8402f", dark, 2, r=0.05)
    c.rect(x - 1.0, y + 0.55, x - 0.7, y + 0.85, "#f2e6c8")
    c.rect(x + 0.0, y - 0.2, x + 0.5, y + 1.0, "#b8402f", dark, 2, r=0.05)
    c.rect(x + 0.1, y + 0.55, x + 0.4, y + 0.85, "#f2e6c8")
    c.poly([(x + 1.8, y - 0.2), (x + 1.8, y + 1.9), (x + 3.4, y + 1.9), (x + 3.4, y - 0.2)], "#4a4246", dark, 2)
    c.rect(x + 2.0, y + 0.6, x + 2.9, y + 1.5, "#f0a844", dark, 2)
    c.rect(x + 3.0, y - 0.2, x + 3.3, y + 1.2, "#2a2428", dark, 2)
    # a tall price sign on a pole with a fuel drop
    c.rect(x - 3.6, y - 0.2, x - 3.45, y + 4.0, "#6a6460", dark, 2)
    c.rect(x - 4.1, y + 3.7, x - 2.95, y + 4.7, "#e8dccc", dark, 2, r=0.08)
    c.path(c.d_smooth([(x - 3.52, y + 4.5), (x - 3.3, y + 4.1), (x - 3.52, y + 3.88), (x - 3.74, y + 4.1)], True), "#b8402f")


def factory_gate(c, x, y):
    dark = "#171c1e"
    for px in (-2.2, 2.2):
        c.rect(x + px - 0.3, y - 0.2, x + px + 0.3, y + 3.4, "#4a5257", dark, 2)
        c.circle(x + px, y + 3.6, 0.18, "#ff5a3a", dark, 2)
    c.rect(x - 2.5, y + 2.7, x + 2.5, y + 3.3, "#3a4246", dark, 2)
    c.rect(x - 1.1, y + 2.8, x + 1.1, y + 3.2, "#f2c531", dark, 1.5)
    for k in range(-3, 3):
        xx = x + k * 0.35
        c.poly([(xx, y + 2.8), (xx + 0.15, y + 2.8), (xx + 0.3, y + 3.2), (xx + 0.15, y + 3.2)], dark)
    for k in range(9):
        xx = x - 1.9 + k * 0.475
        c.line([(xx, y - 0.1), (xx, y + 2.6)], "#6a7278", 4)
    c.line([(x - 1.9, y + 1.3), (x + 1.9, y + 1.3)], "#6a7278", 4)
    c.line([(x - 1.9, y + 2.5), (x + 1.9, y + 2.5)], "#6a7278", 4)
    # the guard booth with a lit window
    c.rect(x + 2.8, y - 0.2, x + 4.0, y + 2.2, "#3a4246", dark, 2)
    c.rect(x + 2.7, y + 2.2, x + 4.1, y + 2.45, "#2a3034", dark, 2)
    c.rect(x + 3.0, y + 1.1, x + 3.8, y + 1.8, "#c8d870", dark, 2)


def cabin(c, x, y):
    dark = "#2f3a44"
    wood = "#7a5038"
    c.rect(x + 0.9, y + 2.4, x + 1.4, y + 4.0, "#6a6460", dark, 2)
    for k in range(4):
        c.circle(x + 1.3 + k * 0.3, y + 4.3 + k * 0.55, 0.25 + k * 0.1, "#e8eef2", extra='opacity="%.2f"' % (0.7 - k * 0.15))
    c.rect(x - 2.0, y - 0.2, x + 2.0, y + 2.3, wood, dark, 2)
    for k in range(6):
        yy = y + 0.15 + k * 0.38
        c.line([(x - 2.0, yy), (x + 2.0, yy)], tone(wood, 0.75), 3)
    c.poly([(x - 2.5, y + 2.2), (x, y + 3.8), (x + 2.5, y + 2.2)], "#5a3a2a", dark, 2)
    c.path(c.d_smooth([(x - 2.7, y + 2.1), (x - 1.2, y + 3.1), (x, y + 4.05), (x + 1.2, y + 3.1), (x + 2.7, y + 2.1),
                       (x + 1.4, y + 2.55), (x, y + 3.5), (x - 1.4, y + 2.55)], True, 0.3), "#f4f9fc", dark, 2)
    c.rect(x - 1.4, y + 0.7, x - 0.5, y + 1.6, "#f2c27a", dark, 2)
    c.line([(x - 0.95, y + 0.7), (x - 0.95, y + 1.6)], dark, 2)
    c.rect(x + 0.3, y - 0.2, x + 1.1, y + 1.6, "#4a3020", dark, 2)


LANDMARKS = {1: barn, 2: water_tower, 3: chapel, 4: gas_station, 5: factory_gate, 6: cabin}


STAGES = {1: stage1, 2: stage2, 3: stage3, 4: stage4, 5: stage5, 6: stage6}


if __name__ == "__main__":
    which = [int(a) for a in sys.argv[1:]] or sorted(STAGES)
    for s in which:
        STAGES[s]()
    Registry.write("backdrops")
