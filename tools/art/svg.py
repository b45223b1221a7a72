"""The helpers every art recipe writes its SVG with: tools/art, tools/worldart and tools/zombieart.

Every picture is drawn in world units (1 unit = 128 px for sprites) with y pointing up around an origin,
and converted to SVG pixels here, so sprite sizes, pivots and attachment points come out of the same
numbers the physics uses. Two canvases share that mapping:
- Canvas (PxCanvas in plain pixels): sprites and screen art, outlined in ink by default and measured, so
  that Canvas.around crops a picture to what it drew; saved under SRC_DIR with a pivot line.
- StageCanvas: the stage art (backdrops at 64 px per unit, ground, scenery, obstacles), without outlines
  by default, with smooth paths, gradients and seamless noise; saved under tools/worldart/out/, from
  where tools/worldart/make-all renders each to the PNG of the same path below assets/sprites.
"""
import math
import os
import random

PPU = 128                    # sprites: pixels per world unit
BG_PPU = 64                  # backdrop tiles: pixels per world unit
INK = "#1f1a17"              # outline colour of everything near
LINE = 3.0                   # outline width in px at 128 px/unit

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
SRC_DIR = os.path.join(HERE, "svg")   # where Canvas.save writes; tools/zombieart points it at its own
STAGE_OUT = os.path.join(ROOT, "tools", "worldart", "out")   # where StageCanvas.save and Registry write
PIVOTS = []                  # pivot lines recorded by Canvas.save, written by write_pivots


def write_pivots(stem):
    """Writes this recipe's pivot lines to svg/<stem>.pivots; make-all joins them into pivots.txt."""
    os.makedirs(SRC_DIR, exist_ok=True)
    with open(os.path.join(SRC_DIR, stem + ".pivots"), "w") as f:
        for line in PIVOTS:
            f.write(line + "\n")


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


# ---- colours ----
def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    """Colour a moved a fraction t towards colour b."""
    ra, rb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ra, rb)))


def tone(c, f):
    """As shade, but mixed towards white or black and rounded: the stage art's colours. The two differ by
    a level here and there, so each family of pictures keeps its own."""
    return mix(c, "#ffffff", f - 1) if f >= 1 else mix(c, "#000000", 1 - f)


def shade(hexcol, f):
    """Lighter (f > 1) or darker (f < 1) version of a #rrggbb colour, truncated: the sprites' colours."""
    h = hexcol.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f >= 1:
        t = f - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    else:
        r, g, b = (int(c * f) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)



# ---- seamless noise ----
class Wave:
    """A smooth function of x that repeats every period: a sum of sines with whole-number frequencies."""

    def __init__(self, rnd, period, terms):
        self.period = period
        self.terms = [(k, a, rnd.uniform(0, 2 * math.pi)) for k, a in terms]

    def __call__(self, x):
        return sum(a * math.sin(2 * math.pi * k * x / self.period + p) for k, a, p in self.terms)


def rng(name):
    """A random source seeded by a name, so every run of a recipe draws the same picture."""
    return random.Random(sum((i + 1) * ord(ch) for i, ch in enumerate(name)) * 7919)


# ---- the canvases ----
class Picture:
    """What both canvases share: unit space (y up) mapped to SVG pixels with the unit origin at pixel
    (ox, oy), the body and definitions of the document, and ids for its definitions."""

    def X(self, x):
        return self.ox + x * self.ppu

    def Y(self, y):
        return self.oy - y * self.ppu

    def P(self, x, y):
        return "%s,%s" % (fmt(self.X(x)), fmt(self.Y(y)))

    def uid(self, stem="d"):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def add(self, s):
        self.body.append(s)
        return s


class Canvas(Picture):
    """A sprite: an SVG of w x h px whose unit space has its origin at pixel (px, py). Shapes are
    outlined in ink unless told otherwise, and what is drawn is measured (see around)."""

    ppu = PPU                # pixels per unit; PxCanvas draws in plain pixels

    def __init__(self, w, h, px=None, py=None):
        self.w, self.h = int(w), int(h)
        self.ox = self.w / 2 if px is None else px
        self.oy = self.h / 2 if py is None else py
        self.defs = []
        self.body = []
        self._ids = 0
        self.ext = [1e9, 1e9, -1e9, -1e9]   # unit-space extents of what was drawn

    def grow(self, x, y, pad=0.0):
        e = self.ext
        e[0] = min(e[0], x - pad); e[1] = min(e[1], y - pad)
        e[2] = max(e[2], x + pad); e[3] = max(e[3], y + pad)

    def unmeasured(self):
        """Context in which drawing does not grow the extents (for shapes that are clipped anyway)."""
        canvas = self

        class _Keep:
            def __enter__(self):
                self.saved = list(canvas.ext)

            def __exit__(self, *a):
                canvas.ext[:] = self.saved
        return _Keep()

    @classmethod
    def around(cls, draw, margin=4, square_at=None):
        """Runs draw(canvas) once to measure it, then again on a canvas cropped to what it drew.

        Returns (canvas, (cx, cy)): cx, cy is the image centre in the drawing's unit space.
        With square_at=(x, y) the canvas is square and centred on that point instead."""
        probe = cls(16, 16)
        ppu = cls.ppu
        draw(probe)
        x0, y0, x1, y1 = probe.ext
        if square_at is not None:
            sx, sy = square_at
            h = max(abs(x0 - sx), abs(x1 - sx), abs(y0 - sy), abs(y1 - sy))
            x0, x1, y0, y1 = sx - h, sx + h, sy - h, sy + h
        w = int(math.ceil((x1 - x0) * ppu + 2 * margin))
        hgt = int(math.ceil((y1 - y0) * ppu + 2 * margin))
        # centre the drawing in the rounded-up pixel size
        px = (w - (x1 - x0) * ppu) / 2 - x0 * ppu
        py = (hgt - (y1 - y0) * ppu) / 2 + y1 * ppu
        c = cls(w, hgt, px, py)
        draw(c)
        return c, ((w / 2 - px) / ppu, (py - hgt / 2) / ppu)

    def defn(self, s):
        self.defs.append(s)

    def clip(self, inner_svg):
        cid = self.uid("c")
        self.defn('<clipPath id="%s">%s</clipPath>' % (cid, inner_svg))
        return cid

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, "".join(self.defs), "\n".join(self.body)))

    def pivot_of(self, x, y):
        """Pivot of unit point (x, y) as fractions from the left and from the bottom."""
        return (self.X(x) / self.w, 1 - self.Y(y) / self.h)

    def save(self, rel, pivot=None, ppu=None):
        """Writes svg/<rel>; pivot=(x, y) in unit space records a pivot line for that point."""
        if pivot is not None or ppu is not None:
            fx, fy = self.pivot_of(*pivot) if pivot is not None else (0.5, 0.5)
            line = "%s %.4f %.4f" % (rel[:-4] + ".png", fx, fy)
            if ppu is not None:
                line += " %s" % fmt(ppu)
            PIVOTS.append(line)
        path = os.path.join(SRC_DIR, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.svg())
        return path

    # ---- shapes in unit space ----
    def rpath(self, pts, r=0.08, closed=True):
        """Path through unit points with every corner rounded by r units.

        A point may be (x, y) or (x, y, r) to give that corner its own radius."""
        n = len(pts)
        for p in pts:
            self.grow(p[0], p[1], LINE / 2 / self.ppu)
        out = []
        for i in range(n):
            p = pts[i]
            rr = p[2] if len(p) > 2 else r
            if not closed and (i == 0 or i == n - 1):
                out.append(("L" if out else "M") + self.P(p[0], p[1]))
                continue
            a = pts[i - 1]
            b = pts[(i + 1) % n]
            la = math.hypot(a[0] - p[0], a[1] - p[1])
            lb = math.hypot(b[0] - p[0], b[1] - p[1])
            k = min(rr, la / 2.01, lb / 2.01)
            if k <= 1e-6:
                out.append(("L" if out else "M") + self.P(p[0], p[1]))
                continue
            s = (p[0] + (a[0] - p[0]) * k / la, p[1] + (a[1] - p[1]) * k / la)
            e = (p[0] + (b[0] - p[0]) * k / lb, p[1] + (b[1] - p[1]) * k / lb)
            out.append(("L" if out else "M") + self.P(*s))
            out.append("Q" + self.P(p[0], p[1]) + " " + self.P(*e))
        return " ".join(out) + (" Z" if closed else "")

    def shape(self, d, fill, stroke=INK, sw=LINE, extra=""):
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(sw)) if stroke else ""
        self.add('<path d="%s" fill="%s"%s %s/>' % (d, fill, st, extra))

    def poly(self, pts, fill, r=0.08, stroke=INK, sw=LINE, extra=""):
        self.shape(self.rpath(pts, r), fill, stroke, sw, extra)

    def circle(self, x, y, rad, fill, stroke=INK, sw=LINE, extra=""):
        self.grow(x, y, rad + (sw / 2 / self.ppu if stroke else 0))
        st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ""
        self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"%s %s/>'
                 % (fmt(self.X(x)), fmt(self.Y(y)), fmt(rad * self.ppu), fill, st, extra))

    def rect(self, x0, y0, x1, y1, fill, r=0.06, stroke=INK, sw=LINE, extra=""):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill, r, stroke, sw, extra)

    def line(self, pts, stroke=INK, sw=LINE, extra=""):
        for x, y in pts:
            self.grow(x, y, sw / 2 / self.ppu)
        d = "M" + " L".join(self.P(x, y) for x, y in pts)
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                 'stroke-linejoin="round" %s/>' % (d, stroke, fmt(sw), extra))

    def bolt(self, x, y, rad=0.045, fill="#d9d4c7"):
        self.circle(x, y, rad, fill, INK, 2)

    def group(self, inner, clip_id=None, extra=""):
        c = ' clip-path="url(#%s)"' % clip_id if clip_id else ""
        self.add('<g%s %s>%s</g>' % (c, extra, inner))


class PxCanvas(Canvas):
    """A canvas for screen art whose units are pixels (y up from the origin)."""
    ppu = 1


# ---- markup strings for use inside groups and clips (not added to the canvas) ----
def path_s(d, fill, extra=""):
    return '<path d="%s" fill="%s" %s/>' % (d, fill, extra)


def circle_s(c, x, y, rad, fill, extra=""):
    c.grow(x, y, rad)
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (fmt(c.X(x)), fmt(c.Y(y)), fmt(rad * c.ppu), fill, extra)


def line_s(c, pts, stroke, sw, extra=""):
    d = "M" + " L".join(c.P(x, y) for x, y in pts)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round" %s/>' % (d, stroke, fmt(sw), extra))


def text(c, x, y, size, s, fill, anchor="middle", stroke=None, sw=0, extra=""):
    """Bold display text; x, y, size in unit space (y is the baseline)."""
    c.grow(x, y + size * 0.75, size * 0.3)
    c.grow(x, y - size * 0.2, size * 0.3)
    st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, fmt(sw)) if stroke else ""
    c.add('<text x="%s" y="%s" font-family="DejaVu Sans" font-weight="bold" font-size="%s" '
          'text-anchor="%s" fill="%s"%s %s>%s</text>'
          % (fmt(c.X(x)), fmt(c.Y(y)), fmt(size * c.ppu), anchor, fill, st, extra, s))


class StageCanvas(Picture):
    """A picture of the stage art: an SVG of w x h px at ppu pixels per unit, world point (0, 0) at pixel
    (ox, oy). Shapes have no outline unless given one; saved under tools/worldart/out/."""

    def __init__(self, w, h, ppu=PPU, ox=0.0, oy=None):
        self.w, self.h, self.ppu = int(round(w)), int(round(h)), ppu
        self.ox = ox
        self.oy = self.h if oy is None else oy
        self.defs, self.body = [], []
        self._ids = 0
        self.lw = LINE * ppu / PPU

    @classmethod
    def units(cls, wu, hu, ppu=PPU, pivot="bottom"):
        """A canvas of wu x hu world units with its origin at the bottom centre, centre or bottom left."""
        w, h = round(wu * ppu), round(hu * ppu)
        if pivot == "bottom":
            return cls(w, h, ppu, w / 2, h)
        if pivot == "centre":
            return cls(w, h, ppu, w / 2, h / 2)
        return cls(w, h, ppu, 0, h)

    @property
    def wu(self):
        return self.w / self.ppu

    @property
    def hu(self):
        return self.h / self.ppu

    # ---- path text ----
    def d_poly(self, pts, closed=True):
        return "M" + " L".join(self.P(x, y) for x, y in pts) + (" Z" if closed else "")

    def d_smooth(self, pts, closed=True, k=0.5):
        """A Catmull-Rom curve through the points as cubic Bezier path text."""
        n = len(pts)
        if n < 3:
            return self.d_poly(pts, closed)
        out = ["M" + self.P(*pts[0])]
        last = n if closed else n - 1
        for i in range(last):
            p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
            p1 = pts[i]
            p2 = pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
            c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
            c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
            out.append("C" + self.P(*c1) + " " + self.P(*c2) + " " + self.P(*p2))
        return " ".join(out) + (" Z" if closed else "")

    def d_round(self, pts, r=0.06):
        """A closed path through the points with each corner rounded by r units (or a point's third value)."""
        n = len(pts)
        out = []
        for i in range(n):
            p = pts[i]
            rr = p[2] if len(p) > 2 else r
            a, b = pts[i - 1], pts[(i + 1) % n]
            la = math.hypot(a[0] - p[0], a[1] - p[1]) or 1e-9
            lb = math.hypot(b[0] - p[0], b[1] - p[1]) or 1e-9
            kk = min(rr, la / 2.01, lb / 2.01)
            s = (p[0] + (a[0] - p[0]) * kk / la, p[1] + (a[1] - p[1]) * kk / la)
            e = (p[0] + (b[0] - p[0]) * kk / lb, p[1] + (b[1] - p[1]) * kk / lb)
            out.append(("L" if out else "M") + self.P(*s))
            out.append("Q" + self.P(p[0], p[1]) + " " + self.P(*e))
        return " ".join(out) + " Z"

    # ---- drawing ----
    def _st(self, stroke, sw):
        if not stroke:
            return ""
        return (' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                % (stroke, fmt(self.lw if sw is None else sw)))

    def path(self, d, fill, stroke=None, sw=None, extra=""):
        return self.add('<path d="%s" fill="%s"%s %s/>' % (d, fill, self._st(stroke, sw), extra))

    def poly(self, pts, fill, stroke=None, sw=None, r=0.0, extra=""):
        d = self.d_round(pts, r) if r > 0 else self.d_poly(pts)
        return self.path(d, fill, stroke, sw, extra)

    def blob(self, pts, fill, stroke=None, sw=None, extra=""):
        return self.path(self.d_smooth(pts), fill, stroke, sw, extra)

    def circle(self, x, y, r, fill, stroke=None, sw=None, extra=""):
        return self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"%s %s/>'
                        % (fmt(self.X(x)), fmt(self.Y(y)), fmt(r * self.ppu), fill, self._st(stroke, sw), extra))

    def ellipse(self, x, y, rx, ry, fill, stroke=None, sw=None, extra=""):
        return self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s %s/>'
                        % (fmt(self.X(x)), fmt(self.Y(y)), fmt(rx * self.ppu), fmt(ry * self.ppu), fill,
                           self._st(stroke, sw), extra))

    def rect(self, x0, y0, x1, y1, fill, stroke=None, sw=None, r=0.0, extra=""):
        return self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill, stroke, sw, r, extra)

    def line(self, pts, stroke=INK, sw=None, extra="", smooth=False):
        d = self.d_smooth(pts, False) if smooth else self.d_poly(pts, False)
        return self.add('<path d="%s" fill="none"%s %s/>' % (d, self._st(stroke, sw), extra))

    def outlined(self, draw_fill, stroke=INK, sw=None):
        """Draws a union of shapes with one outline round the whole: the shapes, stroked twice as wide,
        behind, then the fills on top, so seams between them do not show. draw_fill(fill, stroke, sw)
        adds the shapes."""
        w = (self.lw if sw is None else sw) * 2
        draw_fill(stroke, stroke, w)

    def group_start(self, extra=""):
        self.add("<g %s>" % extra)

    def group_end(self):
        self.add("</g>")

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return cid

    def lin_grad(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A gradient in object-box fractions; stops are (offset 0..1, colour[, opacity])."""
        gid = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                    % (fmt(o), c, fmt(rest[0] if rest else 1)) for o, c, *rest in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))
        return "url(#%s)" % gid

    def rad_grad(self, stops):
        gid = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                    % (fmt(o), c, fmt(rest[0] if rest else 1)) for o, c, *rest in stops)
        self.defs.append('<radialGradient id="%s">%s</radialGradient>' % (gid, s))
        return "url(#%s)" % gid

    def svg(self, view=None):
        vb = view or (0, 0, self.w, self.h)
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="%s %s %s %s">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (vb[2], vb[3], fmt(vb[0]), fmt(vb[1]), vb[2], vb[3], "\n".join(self.defs),
                   "\n".join(self.body)))

    def save(self, rel, view=None):
        """Writes out/<rel>.svg; rel is the sprite path below assets/sprites without .png."""
        path = os.path.join(STAGE_OUT, rel + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.svg(view))
        return path


def wrapped(period, x, reach, fn):
    """Calls fn(dx) for the copies of a thing at x needed so that a tile of the period shows it seamlessly:
    the thing itself and, near an edge, its copy one period over."""
    fn(0.0)
    if x - reach < 0:
        fn(period)
    if x + reach > period:
        fn(-period)


def wrapped2(period_x, period_y, x, y, reach, fn):
    """As wrapped, in both directions, for textures that tile both ways."""
    for dx in (0.0, period_x, -period_x):
        if dx > 0 and x - reach >= 0:
            continue
        if dx < 0 and x + reach <= period_x:
            continue
        for dy in (0.0, period_y, -period_y):
            if dy > 0 and y - reach >= 0:
                continue
            if dy < 0 and y + reach <= period_y:
                continue
            fn(dx, dy)


def blob_ring(cx, cy, rx, ry, rnd, n=14, jitter=0.12):
    """Points round a lumpy ellipse, for rocks, bushes and clouds."""
    pts = []
    ph = rnd.uniform(0, 6.3)
    for i in range(n):
        a = 2 * math.pi * i / n + ph
        f = 1 + rnd.uniform(-jitter, jitter)
        pts.append((cx + rx * f * math.cos(a), cy + ry * f * math.sin(a)))
    return pts


class Registry:
    """Collects the lines of the file list: path, size in units, pivot, notes."""
    rows = []

    @classmethod
    def add(cls, group, rel, wu, hu, pivot="centre", note=""):
        cls.rows.append((group, rel + ".png", wu, hu, pivot, note))

    @classmethod
    def write(cls, stem):
        os.makedirs(STAGE_OUT, exist_ok=True)
        with open(os.path.join(STAGE_OUT, stem + ".rows"), "w") as f:
            for g, rel, wu, hu, pv, note in cls.rows:
                f.write("%s\t%s\t%s\t%s\t%s\t%s\n" % (g, rel, fmt(wu), fmt(hu), pv, note))
