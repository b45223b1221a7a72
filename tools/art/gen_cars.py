"""The seven cars: body, four wheel pictures, three armour pieces, turbo and roof gun per car,
plus assets/sprites/cars/car_N.txt with the geometry the car template needs.

Every part is drawn in the car's own unit space (origin at the body centre, y up, the car faces +x),
then cropped to what it drew; the data file says where each picture's centre goes.
"""
import math
import os

from svg import Canvas, INK, PPU, shade, path_s, circle_s, line_s, text, fmt, write_pivots

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_DIR = os.path.join(HERE, "..", "..", "assets", "sprites", "cars")

TYRE = "#2b2b2e"
TYRE_SIDE = "#3b3b41"
METAL = "#a3abb3"
STEEL = "#7d868f"
CHROME = "#d5dadf"
GLASS = "#8fd0e6"
WELL = "#231d1b"
ARMOR = "#8a939b"
HAZARD = "#f2c12e"
LAMP = "#ffe27a"
TAIL = "#e2452c"


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(x + (y - x) * t) for x, y in zip(ca, cb))


def pol(r, a):
    return (r * math.cos(a), r * math.sin(a))


# ---------------------------------------------------------------- shared bits
def shell(c, pts, col, r=0.1, belt=None, wells=(), well_r=0.0, extra_inner=""):
    """A body panel with a darker lower band, a light belt-line strip and dark wheel wells."""
    d = c.rpath(pts, r)
    c.shape(d, col)
    cid = c.clip('<path d="%s"/>' % d)
    ys = [p[1] for p in pts]
    xs = [p[0] for p in pts]
    y0, y1, x0, x1 = min(ys), max(ys), min(xs) - 0.2, max(xs) + 0.2
    band = y0 + (y1 - y0) * 0.28
    with c.unmeasured():
        inner = [path_s(c.rpath([(x0, y0 - 0.1), (x1, y0 - 0.1), (x1, band), (x0, band)], 0), shade(col, 0.8))]
        if belt is not None:
            inner.append(path_s(c.rpath([(x0, belt - 0.07), (x1, belt - 0.07), (x1, belt), (x0, belt)], 0), shade(col, 1.3)))
        inner.append(extra_inner)
        for (wx, wy) in wells:
            inner.append(circle_s(c, wx, wy + 0.04, well_r * 1.13, shade(col, 0.55)))
            inner.append(circle_s(c, wx, wy + 0.04, well_r * 1.06, WELL))
        c.group("".join(inner), cid)
    c.shape(d, "none")
    return cid


def driver_markup(c, x, y, r, helmet):
    """A helmeted driver's head and shoulders facing +x, as markup for a clipped group."""
    out = [path_s(c.rpath([(x - r * 1.5, y - r * 2.6), (x + r * 1.2, y - r * 2.6), (x + r * 1.0, y - r * 0.9), (x - r * 1.2, y - r * 0.9)], r * 0.5),
                  "#3a3f45", 'stroke="%s" stroke-width="3"' % INK),
           circle_s(c, x, y, r, helmet, 'stroke="%s" stroke-width="3"' % INK),
           path_s(c.rpath([(x + r * 0.05, y - r * 0.35), (x + r * 1.0, y - r * 0.35), (x + r * 0.95, y + r * 0.35), (x + r * 0.05, y + r * 0.3)], r * 0.25),
                  "#2b2b2e", 'stroke="%s" stroke-width="2.5"' % INK),
           path_s(c.rpath([(x + r * 0.3, y + r * 0.05), (x + r * 0.8, y + r * 0.05), (x + r * 0.78, y + r * 0.18), (x + r * 0.3, y + r * 0.16)], r * 0.05),
                  "#8fd0e6"),
           path_s(c.rpath([(x - r * 0.95, y + r * 0.05), (x + r * 0.2, y + r * 0.05), (x + r * 0.2, y + r * 0.2), (x - r * 0.95, y + r * 0.2)], 0),
                  shade(helmet, 0.6) if helmet != "#e2452c" else "#ffffff"),
           circle_s(c, x - r * 0.35, y + r * 0.5, r * 0.22, "#ffffff", 'fill-opacity="0.7"')]
    return "".join(out)


def glass(c, pts, r=0.06, driver=None, helmet="#f4efe6"):
    d = c.rpath(pts, r)
    c.shape(d, GLASS)
    cid = c.clip('<path d="%s"/>' % d)
    ys = [p[1] for p in pts]
    xs = [p[0] for p in pts]
    y0, y1, x0, x1 = min(ys), max(ys), min(xs), max(xs)
    h = y1 - y0
    with c.unmeasured():
        inner = [path_s(c.rpath([(x0 - 1, y0 - 1), (x1 + 1, y0 - 1), (x1 + 1, y0 + h * 0.3), (x0 - 1, y0 + h * 0.3)], 0), "#6fb3cf")]
        if driver is not None:
            inner.append(driver_markup(c, driver, y0 + h * 0.47, h * 0.36, helmet))
        # two diagonal glints
        for off, wdt in ((0.15, 0.12), (0.36, 0.05)):
            xa = x0 + (x1 - x0) * off
            inner.append(path_s(c.rpath([(xa, y0 - 0.1), (xa + wdt, y0 - 0.1), (xa + wdt + h * 0.9, y1 + 0.1), (xa + h * 0.9, y1 + 0.1)], 0),
                                "#e6f7ff", 'fill-opacity="0.85"'))
        c.group("".join(inner), cid)
    c.shape(d, "none")


def lamp(c, x, y, w, h, col=LAMP):
    c.rect(x - w / 2, y - h / 2, x + w / 2, y + h / 2, col, r=min(w, h) * 0.45)
    c.rect(x - w / 2 + 0.025, y + h * 0.05, x + w / 2 - 0.03, y + h / 2 - 0.025, shade(col, 1.5), r=0.02, stroke=None)


def bumper(c, x0, y0, x1, y1, col=METAL):
    c.rect(x0, y0, x1, y1, col, r=0.06)
    c.rect(x0 + 0.04, y1 - 0.06, x1 - 0.04, y1 - 0.03, shade(col, 1.45), r=0.015, stroke=None)


def seam(c, pts, col, sw=2.5):
    c.line(pts, shade(col, 0.6), sw)


def handle(c, x, y, col):
    c.rect(x - 0.09, y - 0.025, x + 0.09, y + 0.025, shade(col, 0.55), r=0.02, sw=2)


def rust(c, x, y, s):
    pts = [(x - 0.16 * s, y - 0.04 * s), (x - 0.05 * s, y - 0.12 * s), (x + 0.12 * s, y - 0.08 * s),
           (x + 0.17 * s, y + 0.03 * s), (x + 0.06 * s, y + 0.11 * s), (x - 0.1 * s, y + 0.08 * s)]
    c.poly(pts, "#9a5127", r=0.05 * s, stroke="#5a2c14", sw=2)
    c.poly([(p[0] * 0.6 + x * 0.4, p[1] * 0.6 + y * 0.4) for p in pts], "#c0702f", r=0.03 * s, stroke=None)


def tube(c, pts, col=METAL, w=7):
    c.line(pts, INK, w + 5)
    c.line(pts, col, w)
    c.line([(x - 0.012, y + 0.012) for x, y in pts], shade(col, 1.5), max(1.5, w * 0.3))


def spike(c, x, y, ang, length, base, col=CHROME):
    a = math.radians(ang)
    n = (-math.sin(a), math.cos(a))
    tip = (x + math.cos(a) * length, y + math.sin(a) * length)
    p0 = (x + n[0] * base / 2, y + n[1] * base / 2)
    p1 = (x - n[0] * base / 2, y - n[1] * base / 2)
    c.poly([p0, tip, p1], col, r=0.012, sw=2.5)
    c.poly([p0, tip, (x, y)], shade(col, 0.72), r=0.01, stroke=None)


# ---------------------------------------------------------------- wheels
def wheel(c, r, level, rim, accent):
    n = (11, 12, 10, 9)[level]
    out = r * (1.0, 1.02, 1.05, 1.06)[level]
    core = r * (0.93, 0.89, 0.86, 0.84)[level]
    wb = (0.14, 0.16, 0.2, 0.22)[level]
    wt = (0.10, 0.11, 0.15, 0.15)[level]
    for i in range(n):
        a = 2 * math.pi * i / n
        pts = [pol(core * 0.98, a - wb), pol(out, a - wt), pol(out, a + wt), pol(core * 0.98, a + wb)]
        c.poly(pts, TYRE, r=0.02 * r / 0.5)
        if level == 3:
            sx, sy = pol(out - 0.01, a)
            spike(c, sx, sy, math.degrees(a), r * 0.13, r * 0.12)
    c.circle(0, 0, core, TYRE)
    c.circle(0, 0, core * 0.86, TYRE_SIDE, stroke=None)
    # sidewall sheen on the upper left
    a0, a1 = math.radians(100), math.radians(170)
    rs = core * 0.78
    c.add('<path d="M%s A%s,%s 0 0 1 %s" fill="none" stroke="#5a5a62" stroke-width="%s" stroke-linecap="round"/>'
          % (c.P(*pol(rs, a1)), fmt(rs * PPU), fmt(rs * PPU), c.P(*pol(rs, a0)), fmt(r * 0.07 * PPU)))
    rr = r * (0.5, 0.56, 0.6, 0.6)[level]
    # upgraded rims get brighter metal, so the level reads even on dark cars
    rim = (rim, shade(rim, 1.3), mix(rim, CHROME, 0.6), CHROME)[level]
    c.circle(0, 0, rr, rim)
    c.circle(0, 0.0, rr * 0.8, shade(rim, 0.72), stroke=shade(rim, 0.5), sw=2)
    if level == 0:
        c.circle(0, 0, rr * 0.42, rim, sw=2.5)
        for i in range(5):
            x, y = pol(rr * 0.6, 2 * math.pi * i / 5 + 0.3)
            c.circle(x, y, rr * 0.09, shade(rim, 1.3), sw=2)
    elif level == 1:
        for i in range(5):
            a = 2 * math.pi * i / 5 + 0.3
            c.poly([pol(rr * 0.3, a - 0.35), pol(rr * 0.78, a - 0.16), pol(rr * 0.78, a + 0.16), pol(rr * 0.3, a + 0.35)],
                   shade(rim, 1.15), r=0.02, sw=2.5)
        c.circle(0, 0, rr * 0.32, accent, sw=2.5)
    elif level == 2:
        for i in range(6):
            a = 2 * math.pi * i / 6
            c.poly([pol(rr * 0.28, a - 0.3), pol(rr * 0.75, a - 0.12), pol(rr * 0.75, a + 0.12), pol(rr * 0.28, a + 0.3)],
                   shade(rim, 1.15), r=0.02, sw=2.5)
        for i in range(12):
            x, y = pol(rr * 0.9, 2 * math.pi * i / 12)
            c.circle(x, y, rr * 0.055, CHROME, sw=1.5)
        c.circle(0, 0, rr * 0.3, accent, sw=2.5)
    else:
        star = []
        for i in range(10):
            a = 2 * math.pi * i / 10 + math.pi / 2
            star.append(pol(rr * (0.78 if i % 2 == 0 else 0.36), a))
        c.poly(star, accent, r=0.02, sw=2.5)
        for i in range(12):
            x, y = pol(rr * 0.9, 2 * math.pi * i / 12)
            c.circle(x, y, rr * 0.055, CHROME, sw=1.5)
        c.circle(0, 0, rr * 0.24, CHROME, sw=2.5)
        c.circle(0, 0, rr * 0.1, "#5d646b", sw=2)
    # glint on the rim
    c.add('<path d="M%s A%s,%s 0 0 1 %s" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="%s" stroke-linecap="round"/>'
          % (c.P(*pol(rr * 0.88, math.radians(165))), fmt(rr * 0.88 * PPU), fmt(rr * 0.88 * PPU),
             c.P(*pol(rr * 0.88, math.radians(115))), fmt(max(2.5, rr * 0.08 * PPU))))


# ---------------------------------------------------------------- equipment
def plate(c, x0, y0, x1, y1, spiky=False, col=ARMOR, style="plain"):
    ch = min(x1 - x0, y1 - y0) * 0.18
    pts = [(x0, y0 + ch), (x0 + ch, y0), (x1 - ch, y0), (x1, y0 + ch), (x1, y1 - ch), (x1 - ch, y1), (x0 + ch, y1), (x0, y1 - ch)]
    if spiky:
        for i in range(4):
            x = x0 + (x1 - x0) * (i + 0.5) / 4
            spike(c, x, y1 - 0.01, 90, 0.16, 0.12)
    d = c.rpath(pts, 0.03)
    c.shape(d, col)
    cid = c.clip('<path d="%s"/>' % d)
    with c.unmeasured():
        inner = [path_s(c.rpath([(x0 - 1, y0 - 1), (x1 + 1, y0 - 1), (x1 + 1, y0 + 0.07), (x0 - 1, y0 + 0.07)], 0), shade(col, 0.72)),
                 path_s(c.rpath([(x0 - 1, y1 - 0.06), (x1 + 1, y1 - 0.06), (x1 + 1, y1 + 1), (x0 - 1, y1 + 1)], 0), shade(col, 1.35)),
                 line_s(c, [(x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.55), (x0 + (x1 - x0) * 0.45, y0 + (y1 - y0) * 0.42)], shade(col, 0.65), 2),
                 line_s(c, [(x0 + (x1 - x0) * 0.62, y0 + (y1 - y0) * 0.35), (x0 + (x1 - x0) * 0.7, y0 + (y1 - y0) * 0.3)], shade(col, 0.65), 2)]
        if style == "stripe":
            # a hazard band along the bottom edge
            for i in range(-2, int((x1 - x0) / 0.14) + 3):
                xa = x0 + i * 0.14
                inner.append(path_s(c.rpath([(xa, y0 - 0.1), (xa + 0.07, y0 - 0.1), (xa + 0.17, y0 + 0.2), (xa + 0.1, y0 + 0.2)], 0), INK))
            inner.append(path_s(c.rpath([(x0 - 1, y0 + 0.2), (x1 + 1, y0 + 0.2), (x1 + 1, y0 + 0.23), (x0 - 1, y0 + 0.23)], 0), INK))
            inner.insert(2, path_s(c.rpath([(x0 - 1, y0 - 1), (x1 + 1, y0 - 1), (x1 + 1, y0 + 0.2), (x0 - 1, y0 + 0.2)], 0), HAZARD))
        c.group("".join(inner), cid)
    c.shape(d, "none")
    if style == "patch":
        # a smaller scrap plate welded over a hole, with a weld seam
        px0, py0 = x0 + (x1 - x0) * 0.52, y0 + (y1 - y0) * 0.18
        px1, py1 = x0 + (x1 - x0) * 0.86, y0 + (y1 - y0) * 0.62
        c.poly([(px0, py0), (px1, py0 + 0.02), (px1 - 0.02, py1), (px0 + 0.03, py1 - 0.02)], shade(col, 0.88), r=0.02, sw=2.5)
        c.line([(px0 + 0.02, py1 + 0.005), (px1 - 0.02, py1 + 0.02)], "#c9793a", 2.5, extra='stroke-dasharray="3 3"')
        for (bx, by) in ((px0 + 0.05, py0 + 0.05), (px1 - 0.05, py0 + 0.06), (px1 - 0.06, py1 - 0.05), (px0 + 0.07, py1 - 0.06)):
            c.circle(bx, by, 0.022, shade(col, 1.3), sw=1.5)
    elif style == "star":
        text(c, (x0 + x1) / 2, y0 + (y1 - y0) * 0.28, (y1 - y0) * 0.55, "\u2605", shade(col, 1.45))
    elif style == "vents":
        for i in range(3):
            vx = x0 + (x1 - x0) * (0.6 + i * 0.1)
            c.rect(vx, y0 + (y1 - y0) * 0.3, vx + 0.045, y0 + (y1 - y0) * 0.7, INK, r=0.02, stroke=None)
    inset = 0.07
    for (bx, by) in ((x0 + inset, y0 + inset), (x1 - inset, y0 + inset), (x0 + inset, y1 - inset), (x1 - inset, y1 - inset),
                     ((x0 + x1) / 2, y0 + inset), ((x0 + x1) / 2, y1 - inset)):
        c.bolt(bx, by, 0.035)


def ram(c, fx, y0, y1, spiky=False):
    """A front ram: a hazard-striped wedge with two push bars, fx is the nose of the car."""
    ym = (y0 + y1) / 2
    tube(c, [(fx - 0.35, y1 - 0.05), (fx + 0.18, y1 - 0.05), (fx + 0.3, ym + 0.08)], STEEL, 8)
    tube(c, [(fx - 0.35, y0 + 0.05), (fx + 0.2, y0 + 0.05), (fx + 0.32, ym - 0.06)], STEEL, 8)
    pts = [(fx - 0.2, y0 - 0.04), (fx + 0.2, y0 - 0.02), (fx + 0.36, ym), (fx + 0.2, y1 + 0.02), (fx - 0.2, y1 + 0.04)]
    if spiky:
        for t in (0.15, 0.5, 0.85):
            yy = y0 + (y1 - y0) * t
            spike(c, fx + 0.36 - abs(yy - ym) * 0.8, yy, 0, 0.24, 0.13)
    d = c.rpath(pts, 0.04)
    c.shape(d, HAZARD)
    cid = c.clip('<path d="%s"/>' % d)
    with c.unmeasured():
        inner = []
        for i in range(-3, 8):
            yy = y0 - 0.2 + i * 0.16
            inner.append(path_s(c.rpath([(fx - 0.4, yy), (fx + 0.5, yy + 0.5), (fx + 0.5, yy + 0.58), (fx - 0.4, yy + 0.08)], 0), "#2b2622"))
        inner.append(path_s(c.rpath([(fx - 1, y0 - 1), (fx + 1, y0 - 1), (fx + 1, y0 + 0.05), (fx - 1, y0 + 0.05)], 0), "#000000", 'fill-opacity="0.25"'))
        c.group("".join(inner), cid)
    c.shape(d, "none")
    c.bolt(fx - 0.12, y0 + 0.06, 0.035)
    c.bolt(fx - 0.12, y1 - 0.06, 0.035)
    c.bolt(fx + 0.12, ym, 0.035)


def cage(c, win):
    """Window bars over a window outline, with a tube frame."""
    xs = [p[0] for p in win]
    ys = [p[1] for p in win]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    d = c.rpath(win, 0.05)
    cid = c.clip('<path d="%s"/>' % d)
    with c.unmeasured():
        bars = []
        n = max(3, int((x1 - x0) / 0.17))
        for i in range(1, n):
            x = x0 + (x1 - x0) * i / n
            bars.append(line_s(c, [(x, y0 - 0.1), (x, y1 + 0.1)], INK, 9))
            bars.append(line_s(c, [(x, y0 - 0.1), (x, y1 + 0.1)], STEEL, 5))
            bars.append(line_s(c, [(x - 0.01, y0 - 0.1), (x - 0.01, y1 + 0.1)], CHROME, 1.5))
        ym = (y0 + y1) / 2
        bars.append(line_s(c, [(x0 - 0.1, ym), (x1 + 0.1, ym)], INK, 9))
        bars.append(line_s(c, [(x0 - 0.1, ym), (x1 + 0.1, ym)], STEEL, 5))
        c.group("".join(bars), cid)
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="12" stroke-linejoin="round"/>' % (d, INK))
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (d, STEEL))
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round" transform="translate(-1,-1.5)"/>' % (d, CHROME))
    c.grow(x0, y0, 0.06)
    c.grow(x1, y1, 0.06)
    for (bx, by) in win:
        c.bolt(bx + (0.04 if bx < (x0 + x1) / 2 else -0.04), by + (0.04 if by < ym else -0.04), 0.035)


def turbo(c, x, y, length, col):
    """A booster can lying along x with its bell nozzle at the back; returns the nozzle mouth."""
    h = length * 0.2
    xb = x - length / 2 + length * 0.24     # where the can meets the bell
    xf = x + length / 2
    # strap down to the mount
    c.rect(x - length * 0.18, y - h - 0.1, x + length * 0.22, y - h + 0.02, STEEL, r=0.03)
    c.bolt(x - length * 0.12, y - h - 0.045, 0.03)
    c.bolt(x + length * 0.16, y - h - 0.045, 0.03)
    # bell
    xn = x - length / 2
    c.poly([(xb + 0.02, y - h * 0.55), (xn, y - h * 1.05), (xn, y + h * 1.05), (xb + 0.02, y + h * 0.55)], "#5d646b", r=0.03)
    c.poly([(xb, y + h * 0.3), (xn + 0.02, y + h * 0.85), (xn + 0.02, y + h * 0.98), (xb, y + h * 0.5)], "#9aa2a9", r=0.01, stroke=None)
    c.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ff8a1f" stroke="%s" stroke-width="3"/>'
          % (fmt(c.X(xn)), fmt(c.Y(y)), fmt(0.05 * PPU), fmt(h * 1.02 * PPU), INK))
    c.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffe27a"/>' % (fmt(c.X(xn + 0.01)), fmt(c.Y(y)), fmt(0.025 * PPU), fmt(h * 0.6 * PPU)))
    c.grow(xn - 0.05, y, h * 1.05)
    # can
    body = [(xb, y - h), (xf - h * 0.6, y - h), (xf, y - h * 0.3, 0.08), (xf, y + h * 0.3, 0.08), (xf - h * 0.6, y + h), (xb, y + h)]
    d = c.rpath(body, 0.05)
    c.shape(d, CHROME)
    cid = c.clip('<path d="%s"/>' % d)
    with c.unmeasured():
        inner = [path_s(c.rpath([(xb - 1, y - h - 1), (xf + 1, y - h - 1), (xf + 1, y - h * 0.35), (xb - 1, y - h * 0.35)], 0), "#9aa2a9"),
                 path_s(c.rpath([(xb - 1, y + h * 0.45), (xf + 1, y + h * 0.45), (xf + 1, y + h * 0.72), (xb - 1, y + h * 0.72)], 0), "#ffffff")]
        for bx in (xb + length * 0.12, xf - length * 0.3):
            inner.append(path_s(c.rpath([(bx, y - h - 1), (bx + length * 0.1, y - h - 1), (bx + length * 0.1, y + h + 1), (bx, y + h + 1)], 0), col))
            inner.append(path_s(c.rpath([(bx, y + h * 0.45), (bx + length * 0.1, y + h * 0.45), (bx + length * 0.1, y + h * 0.72), (bx, y + h * 0.72)], 0), shade(col, 1.4)))
        c.group("".join(inner), cid)
    c.shape(d, "none")
    # intake fins on the nose
    for k in (-0.4, 0.0, 0.4):
        c.line([(xf - h * 0.55, y + k * h), (xf - h * 0.15, y + k * h)], INK, 3)
    return (xn, y)


def gun(c, x, y, s, col):
    """A roof gun standing on (x, y), barrel along +x; returns the muzzle point."""
    # mount
    c.poly([(x - 0.28 * s, y - 0.02), (x + 0.28 * s, y - 0.02), (x + 0.18 * s, y + 0.12 * s), (x - 0.18 * s, y + 0.12 * s)], STEEL, r=0.03)
    c.bolt(x - 0.18 * s, y + 0.04 * s, 0.03)
    c.bolt(x + 0.18 * s, y + 0.04 * s, 0.03)
    c.rect(x - 0.06 * s, y + 0.1 * s, x + 0.06 * s, y + 0.26 * s, "#5d646b", r=0.02)
    # ammo box and belt
    c.rect(x - 0.5 * s, y + 0.2 * s, x - 0.18 * s, y + 0.46 * s, "#6f7d3a", r=0.03)
    c.rect(x - 0.46 * s, y + 0.38 * s, x - 0.22 * s, y + 0.43 * s, shade("#6f7d3a", 1.4), r=0.01, stroke=None)
    for i in range(4):
        bx = x - 0.2 * s + i * 0.07 * s
        c.rect(bx, y + 0.3 * s, bx + 0.05 * s, y + 0.42 * s, "#e0a526", r=0.015, sw=2)
    # receiver
    rec = [(x - 0.22 * s, y + 0.22 * s), (x + 0.3 * s, y + 0.22 * s), (x + 0.36 * s, y + 0.3 * s), (x + 0.36 * s, y + 0.5 * s),
           (x - 0.1 * s, y + 0.56 * s), (x - 0.22 * s, y + 0.48 * s)]
    d = c.rpath(rec, 0.04)
    c.shape(d, col)
    cid = c.clip('<path d="%s"/>' % d)
    with c.unmeasured():
        c.group(path_s(c.rpath([(x - 1, y + 0.2 * s), (x + 1, y + 0.2 * s), (x + 1, y + 0.3 * s), (x - 1, y + 0.3 * s)], 0), shade(col, 0.7))
                + path_s(c.rpath([(x - 1, y + 0.46 * s), (x + 1, y + 0.46 * s), (x + 1, y + 0.6 * s), (x - 1, y + 0.6 * s)], 0), shade(col, 1.35)), cid)
    c.shape(d, "none")
    # barrel with a cooling jacket and a muzzle brake
    by = y + 0.38 * s
    xe = x + 1.0 * s
    c.rect(x + 0.3 * s, by - 0.05 * s, xe - 0.06 * s, by + 0.05 * s, "#4a5057", r=0.02)
    c.rect(x + 0.34 * s, by - 0.09 * s, x + 0.7 * s, by + 0.09 * s, STEEL, r=0.03)
    for i in range(4):
        hx = x + (0.4 + i * 0.08) * s
        c.rect(hx, by - 0.03 * s, hx + 0.04 * s, by + 0.03 * s, INK, r=0.01, stroke=None)
    c.line([(x + 0.36 * s, by + 0.06 * s), (x + 0.68 * s, by + 0.06 * s)], CHROME, 2)
    c.rect(xe - 0.12 * s, by - 0.08 * s, xe, by + 0.08 * s, "#5d646b", r=0.02)
    c.line([(xe - 0.06 * s, by - 0.08 * s), (xe - 0.06 * s, by + 0.08 * s)], INK, 2.5)
    # sight
    c.poly([(x + 0.02 * s, y + 0.55 * s), (x + 0.12 * s, y + 0.55 * s), (x + 0.1 * s, y + 0.66 * s), (x + 0.04 * s, y + 0.66 * s)], STEEL, r=0.01, sw=2)
    return (xe, by)


# ---------------------------------------------------------------- the cars
class Car:
    def __init__(self, **kw):
        self.__dict__.update(kw)


def body_tutorial(c, k):
    col = k.col
    tube(c, [(-0.95, 0.28), (-0.68, 1.0), (0.05, 1.0), (0.32, 0.3)], "#3a3f45", 8)
    c.rect(-0.82, 0.25, -0.48, 0.78, "#3a3f45", r=0.08)
    c.rect(-0.78, 0.6, -0.52, 0.74, "#585f67", r=0.05, stroke=None)
    c.add(driver_markup(c, k.driver, 0.58, 0.14, k.helmet))
    c.line([(0.3, 0.32), (0.1, 0.52)], INK, 6)
    c.circle(0.08, 0.55, 0.09, "#3a3f45", sw=2.5)
    with c.unmeasured():
        stripes = (path_s(c.rpath([(-1.8, -0.2), (1.8, -0.2), (1.8, -0.12), (-1.8, -0.12)], 0), INK)
                   + path_s(c.rpath([(-1.8, -0.26), (1.8, -0.26), (1.8, -0.23), (-1.8, -0.23)], 0), shade(col, 0.6)))
    shell(c, k.sil, col, 0.1, belt=0.12, wells=k.wheels, well_r=k.r, extra_inner=stripes)
    lamp(c, 1.6, 0.05, 0.12, 0.12)
    lamp(c, -1.68, 0.08, 0.07, 0.14, TAIL)
    bumper(c, 1.45, -0.38, 1.8, -0.2)
    text(c, -0.1, -0.07, 0.26, "1", "#ffffff", stroke=INK, sw=5)


def body_pickup(c, k):
    col = k.col
    shell(c, k.sil, col, 0.09, belt=0.22, wells=k.wheels, well_r=k.r)
    c.poly([(-1.98, 0.16), (-0.4, 0.16), (-0.4, 0.24), (-1.98, 0.24)], shade(col, 0.55), r=0.02, stroke=None)
    glass(c, k.win, driver=k.driver, helmet=k.helmet)
    c.rect(0.06, 0.34, 0.14, 0.78, shade(col, 0.7), r=0.02, sw=2.5)
    # a primer-grey replacement door
    c.poly([(-0.3, -0.34), (0.74, -0.34), (0.74, 0.23), (-0.3, 0.23)], "#b3a78f", r=0.02, stroke=None)
    c.poly([(-0.3, -0.34), (0.74, -0.34), (0.74, -0.18), (-0.3, -0.18)], "#978b74", r=0.02, stroke=None)
    seam(c, [(-0.3, -0.34), (-0.3, 0.24)], col)
    seam(c, [(0.74, -0.34), (0.74, 0.23)], col)
    seam(c, [(-1.88, -0.3), (-1.88, 0.14)], col)
    handle(c, 0.0, 0.14, col)
    for (x, y, s) in ((-1.5, -0.12, 1.3), (0.45, -0.22, 0.9), (1.6, 0.02, 0.8), (-0.85, 0.05, 0.7)):
        rust(c, x, y, s)
    lamp(c, 1.95, 0.04, 0.09, 0.14)
    lamp(c, -1.98, 0.05, 0.07, 0.16, TAIL)
    bumper(c, 1.7, -0.44, 2.07, -0.22, "#8d857a")
    bumper(c, -2.07, -0.44, -1.82, -0.24, "#8d857a")
    c.line([(-0.2, 0.9), (-0.2, 1.12)], INK, 3)   # bent aerial
    c.line([(-0.2, 1.12), (-0.1, 1.2)], INK, 3)


def body_muscle(c, k):
    col = k.col
    tube(c, [(-1.98, 0.25), (-1.9, 0.5)], "#2b2b2e", 6)
    tube(c, [(-1.66, 0.3), (-1.66, 0.5)], "#2b2b2e", 6)
    c.poly([(-2.22, 0.47), (-1.52, 0.5), (-1.52, 0.58), (-2.16, 0.62)], "#2b2b2e", r=0.03)
    c.line([(-2.14, 0.57), (-1.58, 0.55)], "#5a5a62", 2.5)
    tube(c, [(-2.2, -0.24), (-1.95, -0.24)], CHROME, 6)
    with c.unmeasured():
        stripes = (path_s(c.rpath([(-2.3, 0.02), (2.3, 0.06), (2.3, 0.13), (-2.3, 0.1)], 0), "#ffffff")
                   + path_s(c.rpath([(-2.3, -0.04), (2.3, 0.0), (2.3, 0.03), (-2.3, -0.01)], 0), "#ffffff"))
    shell(c, k.sil, col, 0.1, belt=0.26, wells=k.wheels, well_r=k.r, extra_inner=stripes)
    glass(c, k.win, driver=k.driver, helmet=k.helmet)
    c.rect(-0.3, 0.34, -0.22, 0.64, shade(col, 0.7), r=0.02, sw=2.5)
    c.poly([(0.9, 0.25), (1.05, 0.4), (1.45, 0.38), (1.52, 0.22)], shade(col, 0.85), r=0.04)
    c.poly([(1.05, 0.27), (1.12, 0.34), (1.4, 0.33), (1.42, 0.25)], INK, r=0.02, stroke=None)
    seam(c, [(-0.9, -0.25), (-0.9, 0.3)], col)
    seam(c, [(0.68, -0.25), (0.68, 0.25)], col)
    handle(c, -0.7, 0.18, col)
    lamp(c, 2.1, 0.06, 0.1, 0.1)
    lamp(c, -2.12, 0.12, 0.07, 0.14, TAIL)
    bumper(c, 1.85, -0.36, 2.2, -0.2, CHROME)
    bumper(c, -2.2, -0.36, -1.9, -0.2, CHROME)


def body_jeep(c, k):
    col = k.col
    # spare wheel on the tailgate, behind the body edge
    c.circle(-2.08, 0.3, 0.38, TYRE)
    c.circle(-2.08, 0.3, 0.22, "#5d646b")
    c.circle(-2.08, 0.3, 0.08, STEEL, sw=2)
    shell(c, k.sil, col, 0.08, belt=0.34, wells=k.wheels, well_r=k.r)
    for w in k.wins:
        glass(c, w, driver=k.driver if w is k.wins[-1] else None, helmet=k.helmet)
    seam(c, [(-0.6, -0.28), (-0.6, 0.32)], col)
    seam(c, [(0.62, -0.28), (0.62, 0.3)], col)
    handle(c, -0.4, 0.2, col)
    # fender flares
    for (wx, wy) in k.wheels:
        a0, a1 = math.radians(20), math.radians(160)
        rr = k.r * 1.16
        c.add('<path d="M%s A%s,%s 0 0 0 %s" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"/>'
              % (c.P(wx + rr * math.cos(a0), wy + rr * math.sin(a0)), fmt(rr * PPU), fmt(rr * PPU),
                 c.P(wx + rr * math.cos(a1), wy + rr * math.sin(a1)), INK))
        c.add('<path d="M%s A%s,%s 0 0 0 %s" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
              % (c.P(wx + rr * math.cos(a0), wy + rr * math.sin(a0)), fmt(rr * PPU), fmt(rr * PPU),
                 c.P(wx + rr * math.cos(a1), wy + rr * math.sin(a1)), "#3d4232"))
    tube(c, [(1.05, 0.3), (0.78, 0.5), (0.6, 1.0), (0.6, 1.12)], "#2b2b2e", 6)   # snorkel
    tube(c, [(-1.9, 1.04), (0.4, 1.04)], "#3a3f45", 5)                          # roof rail
    for x in (-1.7, -0.7, 0.3):
        c.line([(x, 0.98), (x, 1.04)], INK, 4)
    lamp(c, 2.04, 0.18, 0.1, 0.14)
    lamp(c, -1.98, -0.05, 0.06, 0.16, TAIL)
    bumper(c, 1.8, -0.42, 2.18, -0.18, "#3a3f45")
    bumper(c, -2.1, -0.42, -1.85, -0.2, "#3a3f45")
    text(c, 0.02, -0.2, 0.3, "\u2605", "#e8e2c4")


def body_truck(c, k):
    col = k.col
    box = "#e4e0d4"
    c.rect(-2.2, -0.62, 1.2, -0.38, "#2e2a28", r=0.04)   # chassis rail
    shell(c, k.box, box, 0.07, belt=None, wells=k.wheels[:2], well_r=k.r)
    c.poly([(-2.35, 0.55), (0.82, 0.55), (0.82, 0.78), (-2.35, 0.78)], col, r=0.0, stroke=None)
    c.line([(-2.3, 0.55), (0.8, 0.55)], INK, 2.5)
    c.line([(-2.3, 0.78), (0.8, 0.78)], INK, 2.5)
    c.circle(-0.75, 0.66, 0.3, "#ffffff")
    c.poly([(-0.72, 0.88), (-0.92, 0.62), (-0.76, 0.64), (-0.8, 0.44), (-0.58, 0.72), (-0.74, 0.7)], HAZARD, r=0.01, sw=2.5)
    for x in (-1.9, -1.2, -0.2, 0.45):
        for y in (1.26, -0.28):
            c.bolt(x, y, 0.03, "#b9b4a6")
    seam(c, [(-2.2, -0.3), (-2.2, 1.3)], box)
    c.rect(-2.36, 1.3, 0.84, 1.4, "#b9b4a6", r=0.03)
    shell(c, k.sil, col, 0.08, belt=0.55, wells=k.wheels[2:], well_r=k.r)
    glass(c, k.win, driver=k.driver, helmet=k.helmet)
    seam(c, [(0.95, -0.3), (0.95, 0.5)], col)
    handle(c, 1.12, 0.42, col)
    c.line([(2.28, 0.45), (2.35, 0.7)], INK, 4)     # mirror arm
    c.rect(2.28, 0.6, 2.42, 0.85, "#3a3f45", r=0.03)
    lamp(c, 2.33, 0.16, 0.1, 0.16)
    lamp(c, -2.33, 0.0, 0.06, 0.16, TAIL)
    bumper(c, 2.0, -0.48, 2.44, -0.22, "#3a3f45")
    c.rect(1.95, 0.02, 2.28, 0.36, shade(col, 0.7), r=0.04, sw=2.5)
    for y in (0.1, 0.19, 0.28):
        c.line([(2.0, y), (2.24, y)], INK, 2.5)


def body_raider(c, k):
    col = k.col
    tube(c, [(-0.85, 0.92), (-2.0, 0.42)], "#3a3f45", 6)
    tube(c, [(-0.85, 0.92), (-1.4, 0.4)], "#3a3f45", 6)
    c.circle(-1.75, 0.62, 0.33, TYRE)               # spare in the bed
    c.circle(-1.75, 0.62, 0.18, "#c9cdd2")
    with c.unmeasured():
        line = (path_s(c.rpath([(-2.4, -0.42), (2.4, -0.42), (2.4, 0.12), (-2.4, 0.1)], 0), "#f4efe6")
                + path_s(c.rpath([(-2.4, 0.1), (2.4, 0.12), (2.4, 0.19), (-2.4, 0.17)], 0), "#2f6fb3"))
    shell(c, k.sil, col, 0.1, belt=0.4, wells=k.wheels, well_r=k.r, extra_inner=line)
    glass(c, k.win, driver=k.driver, helmet=k.helmet)
    c.circle(0.1, -0.06, 0.2, "#ffffff", sw=3)
    text(c, 0.1, -0.15, 0.26, "7", INK)
    seam(c, [(-0.55, -0.35), (-0.55, 0.4)], col)
    seam(c, [(0.78, -0.35), (0.78, 0.36)], col)
    handle(c, -0.35, 0.3, col)
    # light bar
    c.rect(0.02, 0.97, 0.5, 1.1, "#2b2b2e", r=0.03)
    for x in (0.1, 0.22, 0.34, 0.46):
        c.circle(x - 0.02, 1.035, 0.045, LAMP, sw=2)
    lamp(c, 2.22, 0.12, 0.12, 0.12)
    lamp(c, -2.22, 0.2, 0.07, 0.14, TAIL)
    c.rect(1.9, -0.5, 2.38, -0.3, "#3a3f45", r=0.05)
    c.rect(-2.35, -0.3, -2.05, -0.1, "#3a3f45", r=0.05)


def body_monster(c, k):
    col = k.col
    # frame and shocks behind everything
    c.rect(-2.35, -0.62, 2.25, -0.42, "#2e2a28", r=0.05)
    for (wx, wy) in k.wheels:
        tube(c, [(wx - 0.1, wy + 0.05), (wx - 0.3, -0.3)], HAZARD, 9)
        tube(c, [(wx + 0.1, wy + 0.05), (wx + 0.3, -0.3)], "#3a3f45", 6)
    tube(c, [(-1.0, 0.5), (-1.0, 1.3)], CHROME, 9)
    tube(c, [(-1.22, 0.5), (-1.22, 1.18)], CHROME, 9)
    for x in [-0.42 + i * 0.24 for i in range(5)]:
        spike(c, x, 1.16, 90, 0.2, 0.14)
    for x in [-2.35 + i * 0.28 for i in range(5)]:
        spike(c, x, 0.55, 90, 0.18, 0.13)
    shell(c, k.sil, col, 0.1, belt=0.55, wells=[], well_r=k.r)
    glass(c, k.win, driver=k.driver, helmet=k.helmet)
    # lime flames along the flank
    flame = [(2.35, 0.3), (1.2, 0.36), (0.6, 0.2), (0.95, 0.16), (0.2, 0.02), (0.75, -0.0), (-0.2, -0.12), (0.85, -0.12), (2.35, -0.05)]
    c.poly(flame, "#8fd13a", r=0.06, stroke=shade("#8fd13a", 0.5), sw=2.5)
    c.poly([(2.3, 0.2), (1.5, 0.22), (1.1, 0.1), (1.5, 0.05), (1.0, -0.05), (2.3, 0.02)], "#d8f06a", r=0.05, stroke=None)
    seam(c, [(-0.75, -0.15), (-0.75, 0.55)], col)
    seam(c, [(0.98, -0.15), (0.98, 0.5)], col)
    handle(c, -0.55, 0.45, col)
    lamp(c, 2.45, 0.25, 0.1, 0.12)
    lamp(c, -2.45, 0.3, 0.07, 0.16, TAIL)
    c.rect(2.2, -0.32, 2.65, -0.1, "#2b2b2e", r=0.05)
    for y in (-0.28, -0.14):
        spike(c, 2.62, y, 0, 0.2, 0.1)
    c.rect(-2.6, -0.3, -2.3, -0.1, "#2b2b2e", r=0.05)


CARS = [
    Car(id="car_tutorial", plate="vents", driver=-0.4, helmet="#e2452c", name="buggy", col="#f2c12e", rim="#c9cdd2", accent="#e2452c", body=body_tutorial, r=0.45,
        wheels=[(-1.15, -0.42), (1.2, -0.42)],
        sil=[(-1.72, -0.3), (1.5, -0.32), (1.75, -0.05), (1.62, 0.12), (0.65, 0.18), (0.3, 0.32), (-0.85, 0.32), (-1.2, 0.2), (-1.72, 0.18)],
        win=[(-0.86, 0.36), (0.3, 0.36), (0.06, 0.94), (-0.64, 0.94)],
        door=(-0.78, -0.24, 0.46, 0.24), ramy=(-0.32, 0.12), fx=1.72, gunpos=(-0.32, 1.04), gs=0.85,
        turbopos=(-1.3, 0.42, 0.8, 2), exhaust=(-1.75, -0.2)),
    Car(id="car_0", plate="patch", driver=0.34, helmet="#f2c12e", armor="#8f7d66", name="rusty pickup", col="#5f9aa0", rim="#b0a898", accent="#9a5127", body=body_pickup, r=0.46,
        wheels=[(-1.3, -0.45), (1.3, -0.45)],
        sil=[(-2.0, -0.38), (1.92, -0.38), (2.02, -0.08), (1.95, 0.16), (0.85, 0.24), (0.52, 0.86), (-0.32, 0.88), (-0.38, 0.24), (-2.0, 0.24)],
        win=[(-0.22, 0.34), (0.7, 0.34), (0.46, 0.78), (-0.22, 0.78)],
        door=(-0.26, -0.3, 0.78, 0.3), ramy=(-0.4, 0.16), fx=2.0, gunpos=(0.08, 0.88), gs=0.9,
        turbopos=(-1.2, 0.4, 1.0, -1), exhaust=(-2.0, -0.36)),
    Car(id="car_1", plate="vents", driver=0.0, helmet="#ffffff", name="muscle car", col="#d23c2a", rim="#d5dadf", accent="#2b2b2e", body=body_muscle, r=0.5,
        wheels=[(-1.42, -0.4), (1.42, -0.4)],
        sil=[(-2.15, -0.3), (2.08, -0.3), (2.18, -0.02), (2.08, 0.18), (0.72, 0.26), (0.22, 0.7), (-0.78, 0.7), (-1.38, 0.32), (-2.08, 0.28), (-2.18, 0.0)],
        win=[(-1.15, 0.34), (0.58, 0.34), (0.18, 0.64), (-0.72, 0.64)],
        door=(-0.88, -0.24, 0.62, 0.28), ramy=(-0.32, 0.12), fx=2.15, gunpos=(-0.3, 0.7), gs=0.9,
        turbopos=(-1.05, 0.42, 0.9, -1), exhaust=(-2.2, -0.24)),
    Car(id="car_2", plate="star", driver=0.12, helmet="#e2452c", armor="#66703f", name="jeep", col="#74843a", rim="#4a5057", accent="#f2c12e", body=body_jeep, r=0.58,
        wheels=[(-1.35, -0.52), (1.38, -0.52)],
        sil=[(-2.0, -0.35), (2.02, -0.35), (2.1, 0.12), (1.98, 0.28), (0.8, 0.32), (0.56, 0.98), (-1.92, 0.98), (-2.02, 0.32)],
        wins=[[(-1.8, 0.44), (-0.68, 0.44), (-0.68, 0.88), (-1.8, 0.88)], [(-0.54, 0.44), (0.72, 0.44), (0.5, 0.88), (-0.54, 0.88)]],
        win=[(-0.54, 0.44), (0.72, 0.44), (0.5, 0.88), (-0.54, 0.88)],
        door=(-0.58, -0.28, 0.62, 0.36), ramy=(-0.38, 0.2), fx=2.1, gunpos=(0.0, 1.08), gs=1.0,
        turbopos=(-1.25, 1.22, 1.0, 2), exhaust=(-2.05, -0.36)),
    Car(id="car_3", plate="stripe", driver=1.32, helmet="#f2c12e", armor="#7f8c99", name="box truck", col="#2f6fb3", rim="#c9cdd2", accent="#e2452c", body=body_truck, r=0.6,
        wheels=[(-1.75, -0.55), (-0.45, -0.55), (1.58, -0.55)],
        sil=[(0.8, -0.4), (2.3, -0.4), (2.38, -0.02), (2.3, 0.4), (1.95, 0.48), (1.62, 1.02), (0.8, 1.06)],
        box=[(-2.35, -0.4), (0.82, -0.4), (0.82, 1.38), (-2.35, 1.38)],
        win=[(0.95, 0.58), (1.82, 0.58), (1.56, 0.94), (0.95, 0.94)],
        door=(0.9, -0.3, 1.92, 0.5), ramy=(-0.42, 0.3), fx=2.4, gunpos=(0.2, 1.4), gs=1.0,
        turbopos=(-1.55, 1.55, 1.1, 2), exhaust=(-2.3, -0.55)),
    Car(id="car_4", plate="stripe", driver=0.12, helmet="#2f6fb3", name="desert raider", col="#ee7b1e", rim="#f4efe6", accent="#2f6fb3", body=body_raider, r=0.7,
        wheels=[(-1.48, -0.55), (1.5, -0.55)],
        sil=[(-2.3, -0.12), (-2.05, -0.42), (2.05, -0.42), (2.32, -0.1), (2.25, 0.22), (0.92, 0.36), (0.48, 0.96), (-0.62, 0.98), (-0.98, 0.42), (-2.25, 0.38)],
        win=[(-0.52, 0.46), (0.8, 0.46), (0.42, 0.88), (-0.52, 0.88)],
        door=(-0.5, -0.32, 0.74, 0.4), ramy=(-0.44, 0.18), fx=2.32, gunpos=(-0.35, 0.98), gs=1.05,
        turbopos=(-1.6, 0.55, 1.0, 2), exhaust=(-2.3, -0.3)),
    Car(id="car_5", driver=0.22, helmet="#8fd13a", armor="#5d5866", name="spiked monster truck", col="#6b3fa0", rim="#2b2b2e", accent="#8fd13a", body=body_monster, r=0.8,
        wheels=[(-1.95, -0.78), (-0.2, -0.78), (1.8, -0.78)],
        sil=[(-2.5, -0.2), (2.42, -0.2), (2.55, 0.12), (2.42, 0.42), (1.12, 0.52), (0.72, 1.16), (-0.55, 1.18), (-0.85, 0.58), (-2.45, 0.56)],
        win=[(-0.45, 0.64), (0.95, 0.64), (0.62, 1.06), (-0.45, 1.06)],
        door=(-0.68, -0.12, 0.95, 0.56), ramy=(-0.25, 0.38), fx=2.55, gunpos=(0.05, 1.36), gs=1.1, spiky=True,
        turbopos=(-1.7, 0.76, 1.1, -1), exhaust=(-1.1, 1.3)),
]


# ---------------------------------------------------------------- geometry helpers
def hull(pts):
    pts = sorted(set((round(x, 4), round(y, 4)) for x, y in pts))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 1e-9:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 1e-9:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]     # counter-clockwise


def area(poly):
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1] for i in range(len(poly)))


def collider(k):
    """Convex outline of the body, at most 8 corners (what a physics polygon takes), counter-clockwise."""
    pts = [(p[0], p[1]) for p in k.sil] + ([(p[0], p[1]) for p in k.box] if hasattr(k, "box") else [])
    h = hull(pts)
    while len(h) > 8:
        # drop the corner whose removal loses the least area
        best = min(range(len(h)), key=lambda i: area(h) - area(h[:i] + h[i + 1:]))
        h = h[:best] + h[best + 1:]
    return h


# ---------------------------------------------------------------- output
def part(rel, draw):
    c, centre = Canvas.around(draw)
    c.save(rel)
    return centre


def build(k):
    d = "cars/%s/" % k.id
    lines = ["# %s (%s): where each picture of this car goes, in world units from the body centre, y up," % (k.id, k.name),
             "# the car facing +x. Picture lines give the picture's centre and a draw layer relative to the body",
             "# (negative behind it). Every picture is 128 px per unit. Format: tools/art/README.md."]
    bx = part(d + "body.svg", lambda c: k.body(c, k))
    lines.append("body %s.png %s %s 0" % (d + "body", fmt3(bx[0]), fmt3(bx[1])))
    lines.append("collider " + " ".join("%s %s" % (fmt3(x), fmt3(y)) for x, y in collider(k)))
    for (wx, wy) in k.wheels:
        lines.append("wheel %s %s %s" % (fmt3(wx), fmt3(wy), fmt3(k.r)))
    for lv in range(4):
        c, _ = Canvas.around(lambda c, lv=lv: wheel(c, k.r, lv, k.rim, k.accent), square_at=(0, 0))
        c.save(d + "wheel_%d.svg" % lv)
        lines.append("wheel_sprite %d %swheel_%d.png 1" % (lv, d, lv))
    spiky = getattr(k, "spiky", False)
    pieces = [lambda c: plate(c, *k.door, spiky=spiky, col=getattr(k, 'armor', ARMOR), style=getattr(k, 'plate', 'plain')),
              lambda c: ram(c, k.fx, k.ramy[0], k.ramy[1], spiky),
              lambda c: cage(c, k.win)]
    for i, f in enumerate(pieces):
        cx, cy = part(d + "armor_%d.svg" % (i + 1), f)
        lines.append("armor %d %sarmor_%d.png %s %s 2" % (i + 1, d, i + 1, fmt3(cx), fmt3(cy)))
    tx, ty, tl, tlayer = k.turbopos
    box = {}
    cx, cy = part(d + "turbo.svg", lambda c: box.__setitem__("n", turbo(c, tx, ty, tl, k.accent if k.accent != "#2b2b2e" else TAIL)))
    lines.append("turbo %sturbo.png %s %s %d" % (d, fmt3(cx), fmt3(cy), tlayer))
    lines.append("turbo_nozzle %s %s 180" % (fmt3(box["n"][0]), fmt3(box["n"][1])))
    gx, gy = k.gunpos
    cx, cy = part(d + "gun.svg", lambda c: box.__setitem__("m", gun(c, gx, gy, k.gs, "#4a5057")))
    lines.append("gun %sgun.png %s %s 1" % (d, fmt3(cx), fmt3(cy)))
    lines.append("muzzle %s %s 0" % (fmt3(box["m"][0]), fmt3(box["m"][1])))
    lines.append("exhaust %s %s" % (fmt3(k.exhaust[0]), fmt3(k.exhaust[1])))
    os.makedirs(DATA_DIR, exist_ok=True)
    with open(os.path.join(DATA_DIR, k.id + ".txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def fmt3(v):
    s = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


if __name__ == "__main__":
    for k in CARS:
        build(k)
    write_pivots("cars")
