"""Shapes shared by the backdrops, the scenery and the sheets: ridges, clouds, trees, rocks, buildings."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG helpers
from svg import INK, tone  # noqa: E402

def ridge(c, period, base, wave, fill, bottom=-5.0, step=0.25, stroke=None, sw=None, dx=0.0):
    """A seamless band of land: top edge at base + wave(x), filled down to bottom."""
    n = int(round(period / step))
    pts = [(i * step + dx, base + wave(i * step)) for i in range(-1, n + 2)]
    pts += [(pts[-1][0], bottom), (pts[0][0], bottom)]
    c.poly(pts, fill, stroke, sw)
    return pts


def ridge_line(c, period, base, wave, stroke, sw, step=0.25):
    n = int(round(period / step))
    c.line([(i * step, base + wave(i * step)) for i in range(-1, n + 2)], stroke, sw)


def cloud(c, x, y, w, h, fill, lit=None, shadow=None, rnd=None, stroke=None):
    """A flat cartoon cloud: a row of puffs on a flat bottom, a lit top and a shaded underside."""
    puffs = []
    n = max(3, int(w / h * 0.85))
    for i in range(n):
        t = (i + 0.5) / n
        px = x - w / 2 + t * w
        r = h * (0.5 + 0.6 * math.sin(math.pi * t)) * (0.75 + 0.45 * rnd.random())
        puffs.append((px, y + r * 0.35, r))

    def body(col, grow=0.0, dy=0.0):
        for px, py, r in puffs:
            c.circle(px, py + dy, r + grow, col)
        c.rect(x - w / 2 - grow, y - h * 0.25 - grow + dy, x + w / 2 + grow, y + h * 0.3 + dy, col,
               r=h * 0.25)
    if stroke:
        body(stroke, grow=c.lw / c.ppu)
    body(shadow or fill)
    body(fill, dy=h * 0.12)
    if lit:
        for px, py, r in puffs:
            c.circle(px - r * 0.15, py + h * 0.12 + r * 0.18, r * 0.7, lit)


def round_tree(c, x, y, w, h, leaf, trunk, rnd, outline=INK, lit=None, dark=None, sw=None, fruit=None):
    """A cartoon broadleaf tree standing at (x, y): trunk, a crown of puffs with one outline round all."""
    lw = (c.lw if sw is None else sw) / c.ppu
    tw = w * 0.13
    th = h * 0.45
    # trunk with two branches into the crown
    tr = [(x - tw * 0.9, y), (x - tw * 0.45, y + th * 0.35), (x - tw * 0.5, y + th), (x + tw * 0.5, y + th),
          (x + tw * 0.45, y + th * 0.35), (x + tw * 0.9, y)]
    cr_cx, cr_cy = x, y + h - (h - th * 0.7) / 2 - lw
    rx, ry = w / 2 - lw, (h - th * 0.7) / 2 - lw
    puffs = []
    for i in range(9):
        a = 2 * math.pi * i / 9 + rnd.uniform(-0.2, 0.2)
        r = min(rx, ry) * rnd.uniform(0.42, 0.52)
        puffs.append((cr_cx + (rx - r) * math.cos(a), cr_cy + (ry - r) * math.sin(a), r))
    puffs.append((cr_cx, cr_cy, min(rx, ry) * 0.7))
    if outline:
        c.poly(tr, outline, outline, 2 * lw * c.ppu)
    c.poly(tr, trunk)
    c.line([(x + tw * 0.1, y + th * 0.15), (x + tw * 0.15, y + th * 0.8)], tone(trunk, 0.75), lw * c.ppu * 0.8)
    c.line([(x, y + th * 0.85), (x - w * 0.18, y + th * 1.15)], trunk, tw * 0.6 * c.ppu)
    c.line([(x, y + th * 0.8), (x + w * 0.2, y + th * 1.2)], trunk, tw * 0.55 * c.ppu)
    if outline:
        for px, py, r in puffs:
            c.circle(px, py, r + lw, outline)
    for px, py, r in puffs:
        c.circle(px, py, r, dark or tone(leaf, 0.78))
    for px, py, r in puffs:
        c.circle(px - r * 0.08, py + r * 0.12, r * 0.86, leaf)
    for px, py, r in puffs[:-1]:
        if py > cr_cy + ry * 0.05:
            c.circle(px - r * 0.3, py + r * 0.38, r * 0.3, lit or tone(leaf, 1.18))
            c.circle(px - r * 0.02, py + r * 0.55, r * 0.14, lit or tone(leaf, 1.18))
    if fruit:
        for i in range(7):
            a = rnd.uniform(0, 2 * math.pi)
            rr = rnd.uniform(0.2, 0.75)
            fx, fy = cr_cx + rx * rr * math.cos(a), cr_cy + ry * rr * math.sin(a)
            c.circle(fx, fy, w * 0.035, fruit, outline, lw * c.ppu * 0.7)


def pine(c, x, y, w, h, leaf, trunk, outline=INK, snow=None, tiers=4, sw=None, lit=None):
    """A cartoon fir: a short trunk and stacked jagged tiers, optionally with snow on each tier."""
    lw = (c.lw if sw is None else sw) / c.ppu
    th = h * 0.12
    c.rect(x - w * 0.07, y, x + w * 0.07, y + th + h * 0.1, trunk, outline, lw * c.ppu)
    top = y + h - lw
    for i in range(tiers):
        t0 = i / tiers
        yb = y + th + (h - th - lw) * t0 * 0.82
        yt = top - (h - th) * (1 - (i + 1) / tiers) * 0.0 if i == tiers - 1 else yb + (h - th) * 0.42
        hw = (w / 2 - lw) * (1 - t0 * 0.62)
        if i == tiers - 1:
            yt = top
        pts = [(x - hw, yb), (x - hw * 0.55, yb + (yt - yb) * 0.12), (x - hw * 0.62, yb - (yt - yb) * 0.02)]
        pts = [(x - hw, yb), (x - hw * 0.5, yb + (yt - yb) * 0.1), (x - hw * 0.25, yb - (yt - yb) * 0.05),
               (x, yb + (yt - yb) * 0.08), (x + hw * 0.25, yb - (yt - yb) * 0.05),
               (x + hw * 0.5, yb + (yt - yb) * 0.1), (x + hw, yb), (x, yt)]
        c.poly(pts, leaf, outline, lw * c.ppu, r=0.04)
        c.poly([(x, yt), (x + hw * 0.95, yb + 0.02), (x + hw * 0.5, yb + (yt - yb) * 0.12), (x + hw * 0.2, yb + (yt - yb) * 0.3)],
               tone(leaf, 0.8), r=0.02)
        if lit:
            c.poly([(x, yt - 0.03), (x - hw * 0.5, yb + (yt - yb) * 0.35), (x - hw * 0.15, yb + (yt - yb) * 0.45)], lit, r=0.02)
        if snow:
            sy = yb + (yt - yb) * 0.55
            sx = hw * 0.45
            c.poly([(x, yt), (x - sx, sy), (x - sx * 0.6, sy - 0.04), (x - sx * 0.2, sy + 0.01), (x + sx * 0.2, sy - 0.05),
                    (x + sx * 0.55, sy), (x + sx, sy - 0.02)], snow, outline, lw * c.ppu * 0.8, r=0.03)


def dead_tree(c, x, y, w, h, bark, rnd, outline=INK, sw=None, depth=4, lit=None):
    """A leafless twisted tree: a tapering trunk that forks into crooked branches."""
    lw = (c.lw if sw is None else sw) / c.ppu
    segs = []

    def branch(x0, y0, ang, length, thick, d):
        x1 = x0 + length * math.cos(ang)
        y1 = y0 + length * math.sin(ang)
        segs.append((x0, y0, x1, y1, thick))
        if d == 0:
            return
        n = 2 if d < depth else 2
        for k in range(n):
            na = ang + (k - 0.5) * rnd.uniform(0.6, 1.1) + rnd.uniform(-0.2, 0.2)
            branch(x1, y1, na, length * rnd.uniform(0.55, 0.75), thick * 0.62, d - 1)

    branch(x, y, math.pi / 2 + rnd.uniform(-0.1, 0.1), h * 0.36, w * 0.14, depth)
    # scale to fit the box
    xs = [s[0] for s in segs] + [s[2] for s in segs]
    ys = [s[1] for s in segs] + [s[3] for s in segs]
    x0, x1, y1 = min(xs), max(xs), max(ys)
    sx = min(1.0, (w / 2 - lw * 3) / max(x - x0, x1 - x, 1e-6))
    sy = (h - lw * 3) / (y1 - y) if y1 > y else 1
    segs = [(x + (a - x) * sx, y + (b - y) * sy, x + (cc - x) * sx, y + (d - y) * sy, t) for a, b, cc, d, t in segs]

    def draw(col, grow):
        for a, b, cc, d, t in segs:
            c.line([(a, b), (cc, d)], col, (t + grow) * c.ppu)
        c.poly([(x - w * 0.16 - grow / 2, y), (x - w * 0.07, y + h * 0.12), (x + w * 0.07, y + h * 0.12),
                (x + w * 0.16 + grow / 2, y)], col)
    if outline:
        draw(outline, 2 * lw)
    draw(bark, 0)
    if lit:
        for a, b, cc, d, t in segs[:6]:
            c.line([(a - t * 0.2, b), (cc - t * 0.2, d)], lit, t * 0.3 * c.ppu)


def rock(c, x, y, w, h, col, rnd, outline=INK, sw=None, moss=None, snow=None):
    """A chunky faceted rock whose flat bottom stands at y."""
    lw = (c.lw if sw is None else sw) / c.ppu
    hw, hh = w / 2 - lw, h - lw
    pts = [(x - hw, y), (x - hw * 0.98, y + hh * 0.35), (x - hw * 0.7, y + hh * 0.8), (x - hw * 0.2, y + hh),
           (x + hw * 0.35, y + hh * 0.93), (x + hw * 0.85, y + hh * 0.55), (x + hw, y + hh * 0.15), (x + hw * 0.95, y)]
    pts = [(px + rnd.uniform(-0.04, 0.04) * w, py + (rnd.uniform(-0.05, 0.03) * h if py > y else 0)) for px, py in pts]
    pts = [(max(x - hw, min(x + hw, px)), min(y + hh, py)) for px, py in pts]
    c.poly(pts, col, outline, lw * c.ppu, r=0.1 * min(w, h))
    # a shaded right face and a lit top facet
    c.poly([(x + hw * 0.15, y + hh * 0.05 + 0.02), (x + hw * 0.3, y + hh * 0.78), (x + hw * 0.82, y + hh * 0.5),
            (x + hw * 0.92, y + 0.02)], tone(col, 0.8), r=0.05 * min(w, h))
    c.poly([(x - hw * 0.6, y + hh * 0.72), (x - hw * 0.2, y + hh * 0.92), (x + hw * 0.25, y + hh * 0.82),
            (x - hw * 0.1, y + hh * 0.62)], tone(col, 1.2), r=0.05 * min(w, h))
    c.line([(x + hw * 0.15, y + hh * 0.1), (x + hw * 0.3, y + hh * 0.75)], tone(col, 0.6), lw * c.ppu * 0.6)
    if moss:
        c.blob([(x - hw * 0.9, y + hh * 0.3), (x - hw * 0.7, y + hh * 0.78), (x - hw * 0.2, y + hh * 0.97),
                (x + hw * 0.3, y + hh * 0.9), (x + hw * 0.1, y + hh * 0.75), (x - hw * 0.4, y + hh * 0.65)], moss)
    if snow:
        c.blob([(x - hw * 0.72, y + hh * 0.78), (x - hw * 0.2, y + hh * 1.0), (x + hw * 0.38, y + hh * 0.95),
                (x + hw * 0.8, y + hh * 0.6), (x + hw * 0.3, y + hh * 0.7), (x - hw * 0.3, y + hh * 0.68)],
               snow, outline, lw * c.ppu * 0.8)


def bush(c, x, y, w, h, leaf, rnd, outline=INK, sw=None, flowers=None, dark=None, lit=None):
    """A low rounded bush: puffs on the ground with one outline, cut flat at the ground line."""
    lw = (c.lw if sw is None else sw) / c.ppu
    base = [(-0.62, 0.3, 0.3), (-0.3, 0.5, 0.42), (0.12, 0.58, 0.45), (0.5, 0.42, 0.36), (0.72, 0.26, 0.26),
            (-0.05, 0.25, 0.3), (0.35, 0.22, 0.3)]
    base = [(px + rnd.uniform(-0.04, 0.04), py + rnd.uniform(-0.03, 0.03), pr * rnd.uniform(0.95, 1.05))
            for px, py, pr in base]
    # fit: widest reach to w/2 and top to h, leaving room for the outline
    ext_x = max(abs(px) + pr for px, py, pr in base)
    ext_y = max(py + pr for px, py, pr in base)
    sx, sy = (w / 2 - lw) / ext_x, (h - lw) / ext_y
    puffs = [(x + px * sx, y + py * sy, pr * min(sx, sy)) for px, py, pr in base]
    # the puff radius uses the smaller scale; stretch x positions so the ends still reach the edges
    puffs = [(x + (px - x) * 1.0, py, pr) for px, py, pr in puffs]
    ground = [(x - w * 0.4, y - 0.2), (x + w * 0.4, y - 0.2), (x + w * 0.4, y + h * 0.3), (x - w * 0.4, y + h * 0.3)]
    if outline:
        for px, py, r in puffs:
            c.circle(px, py, r + lw, outline)
        c.poly(ground, outline, outline, lw * 2 * c.ppu)
    for px, py, r in puffs:
        c.circle(px, py, r, dark or tone(leaf, 0.78))
    c.poly(ground, dark or tone(leaf, 0.78))
    for px, py, r in puffs:
        c.circle(px - r * 0.06, py + r * 0.1, r * 0.86, leaf)
    for px, py, r in puffs:
        if py > y + h * 0.35:
            c.circle(px - r * 0.32, py + r * 0.38, r * 0.3, lit or tone(leaf, 1.2))
    if flowers:
        for i in range(6):
            px = x + rnd.uniform(-0.36, 0.36) * w
            py = y + rnd.uniform(0.3, 0.75) * h
            c.circle(px, py, 0.04, flowers, outline, 1.5)


def building(c, x, y, w, h, wall, rnd, window=None, lit_window=None, outline=None, sw=None, broken=True,
             lit_frac=0.15, rim=None):
    """A ruined block: a box with a broken top and a grid of windows, some lit."""
    lw = (c.lw if sw is None else sw) / c.ppu
    top = []
    n = 6
    for i in range(n + 1):
        t = i / n
        dy = -rnd.uniform(0, h * 0.18) if broken and 0 < i < n else 0
        top.append((x - w / 2 + w * t, y + h + dy))
    pts = [(x - w / 2, y - 5)] + top + [(x + w / 2, y - 5)]
    c.poly(pts, wall, outline, lw * c.ppu if outline else None)
    if rim:
        c.rect(x + w * 0.32, y - 5, x + w / 2, y + h * 0.8, rim)
    if window:
        cols = max(2, int(w / 0.9))
        rows = max(2, int(h / 1.1))
        for i in range(cols):
            for j in range(rows):
                wx = x - w / 2 + (i + 0.5) * w / cols
                wy = y + 0.4 + j * (h - 0.8) / rows
                if wy + 0.5 > min(p[1] for p in top):
                    continue
                col = lit_window if rnd.random() < lit_frac else window
                c.rect(wx - 0.18, wy, wx + 0.18, wy + 0.42, col)


def mesas(c, period, rnd, base, count, hmin, hmax, fill, stroke=None, sw=None, band=None, bottom=-5.0, lit=None):
    """A seamless row of flat-topped buttes with steep, slightly stepped sides on a common base."""
    xs = sorted(rnd.uniform(0, period) for _ in range(count))
    segs = []
    for i, x in enumerate(xs):
        w = rnd.uniform(1.5, 4.5)
        h = rnd.uniform(hmin, hmax)
        segs.append((x, w, h))
    for dx in (-period, 0, period):
        for x, w, h in segs:
            x0 = x + dx
            if x0 + w + 1.5 < -0.5 or x0 - 1.5 > period + 0.5:
                continue
            top = base + h
            step = h * 0.35
            shape = [(x0 - 1.4, base - 0.3), (x0 - 0.6, base + step), (x0 - 0.45, base + step + 0.1),
                     (x0 - 0.15, top - 0.15), (x0, top), (x0 + w, top), (x0 + w + 0.2, top - 0.25),
                     (x0 + w + 0.45, base + step + 0.1), (x0 + w + 0.6, base + step), (x0 + w + 1.4, base - 0.3)]
            c.poly(shape, fill, stroke, sw)
            if band:
                for k in range(1, 4):
                    yy = base + h * k / 4.2
                    c.line([(x0 - 0.35 + (yy - base) * 0.05, yy), (x0 + w + 0.35, yy)], band, 2.5)
            if lit:
                c.poly([(x0, top), (x0 + w, top), (x0 + w - 0.1, top - 0.18), (x0 + 0.1, top - 0.18)], lit)
    c.rect(-0.5, bottom, period + 0.5, base, fill)


def cactus(c, x, y, w, h, col, outline=INK, sw=None, arms=((0.45, -1, 0.3), (0.6, 1, 0.25)), lit=None):
    """A saguaro: a rounded trunk with arms that bend upward."""
    lw = (c.lw if sw is None else sw) / c.ppu
    tw = w * 0.26
    top = y + h - lw

    def trunk_shape(col, grow):
        c.rect(x - tw / 2 - grow, y - 0.1, x + tw / 2 + grow, top + grow, col, r=tw / 2 + grow)
        for at, side, rise in arms:
            ay = y + h * at
            ax = x + side * (w / 2 - lw - tw * 0.38)
            aw = tw * 0.75
            ah = h * rise
            c.line([(x, ay), (ax, ay)], col, (aw + 2 * grow) * c.ppu)
            c.rect(ax - aw / 2 - grow, ay - aw / 2 - grow, ax + aw / 2 + grow, min(top, ay + ah) + grow, col,
                   r=aw / 2 + grow)
    if outline:
        trunk_shape(outline, lw)
    trunk_shape(col, 0)
    # ribs
    for k in (-0.22, 0.0, 0.22):
        c.line([(x + tw * k, y + 0.05), (x + tw * k, top - tw * 0.35)], tone(col, 0.8), 2.5)
    if lit:
        c.line([(x - tw * 0.32, y + h * 0.1), (x - tw * 0.32, top - tw * 0.4)], lit, 4)
    for at, side, rise in arms:
        ay = y + h * at
        ax = x + side * (w / 2 - lw - tw * 0.38)
        c.line([(ax, ay), (ax, min(top, ay + h * rise) - tw * 0.3)], tone(col, 0.8), 2.5)
