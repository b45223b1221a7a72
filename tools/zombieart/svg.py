"""Small SVG helpers for the zombie art (a copy of tools/art/svg.py).

Every picture is drawn in world units (1 unit = 128 px) with y pointing up, and converted to SVG pixels
here, so picture sizes and joint points come out of the same numbers the skeleton uses.
"""
import math
import os

PPU = 128                    # pixels per world unit
INK = "#1f1a17"              # outline colour of everything
LINE = 3.0                   # outline width in px at 128 px/unit

SRC_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg")
PIVOTS = []                  # pivot lines recorded by Canvas.save, written by write_pivots


def write_pivots(stem):
    """Writes this recipe's pivot lines to svg/<stem>.pivots; make-all joins them into pivots.txt."""
    os.makedirs(SRC_DIR, exist_ok=True)
    with open(os.path.join(SRC_DIR, stem + ".pivots"), "w") as f:
        for line in PIVOTS:
            f.write(line + "\n")


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Canvas:
    """An SVG document of w x h px whose unit space has its origin at (px, py)."""

    ppu = PPU                # pixels per unit; PxCanvas draws in plain pixels

    def __init__(self, w, h, px=None, py=None):
        self.w, self.h = int(w), int(h)
        self.px = self.w / 2 if px is None else px
        self.py = self.h / 2 if py is None else py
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

    # unit space -> pixel space
    def X(self, x):
        return self.px + x * self.ppu

    def Y(self, y):
        return self.py - y * self.ppu

    def P(self, x, y):
        return "%s,%s" % (fmt(self.X(x)), fmt(self.Y(y)))

    def uid(self, stem="d"):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def add(self, s):
        self.body.append(s)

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


def shade(hexcol, f):
    """Lighter (f > 1) or darker (f < 1) version of a #rrggbb colour."""
    h = hexcol.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f >= 1:
        t = f - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    else:
        r, g, b = (int(c * f) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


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


class PxCanvas(Canvas):
    """A canvas for screen art whose units are pixels (y up from the origin)."""
    ppu = 1
