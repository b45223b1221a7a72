"""Zombie bodies: one PNG per body part and skin, and the body's .skel file.

Every part is drawn upright in the bind pose, in world units (feet on y = 0, facing +x), so the joints of
the pictures and the bones come from the same numbers. A limb is a capsule whose round ends are centred
on its joints: two neighbouring parts share the joint circle and hinge cleanly when rotated.

    python3 gen_zombies.py        writes svg/zombies/... and ../../assets/sprites/zombies/<body>.skel
"""
import math
import os
import random
import zlib

import os as _os
import sys as _sys

# The SVG helpers are the art recipes' own; this folder keeps its SVG sources in tools/zombieart/svg.
_HERE = _os.path.dirname(_os.path.abspath(__file__))
_sys.path.insert(0, _os.path.join(_HERE, "..", "art"))
import svg  # noqa: E402
svg.SRC_DIR = _os.path.join(_HERE, "svg")
from svg import Canvas, INK, LINE, fmt, shade

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites"))

SKIN = "#93a783"          # green-grey zombie skin
MOUTH = "#3b1d22"
TEETH = "#ece4c2"
EYE = "#f1edbc"
SHADOW = 0.20             # opacity of the flat back-side shade
LIGHT = 0.14              # opacity of the flat front-side light
FAR = 0.22                # extra darkening of the far-side limbs


# ---------------------------------------------------------------- bodies
class Body:
    def __init__(self, name, **k):
        self.name = name
        self.__dict__.update(k)
        self.hipY = self.footH + self.shin + self.thigh
        self.neckY = self.hipY + self.torsoL
        self.shoulderY = self.neckY - self.shoulderDown

    def bones(self):
        """World bind pose: name, parent, start x, start y, rotation (deg), length."""
        b = [("hip", "-", 0.0, self.hipY, 90.0, 0.1),
             ("torso", "hip", 0.0, self.hipY, 90.0, self.torsoL),
             ("head", "torso", self.headDx, self.neckY, 90.0, self.headH)]
        for side, dx in (("L", -self.armDx), ("R", self.armDx)):
            b.append(("upperArm" + side, "torso", dx, self.shoulderY, -90.0, self.ua))
            b.append(("lowerArm" + side, "upperArm" + side, dx, self.shoulderY - self.ua, -90.0, self.la))
        for side, dx in (("L", -self.legDx), ("R", self.legDx)):
            b.append(("thigh" + side, "hip", dx, self.hipY, -90.0, self.thigh))
            b.append(("shin" + side, "thigh" + side, dx, self.hipY - self.thigh, -90.0, self.shin))
        return b


SMALL = Body("small", height=1.7, footH=0.07, shin=0.36, thigh=0.37, torsoL=0.44, headH=0.48, headW=0.50,
             headDx=0.02, torsoWb=0.34, torsoWs=0.40, belly=0.02, shoulderDown=0.07, ua=0.30, la=0.27,
             armR=0.065, foreR=0.056, handR=0.095, thighR=0.088, shinR=0.072, footL=0.25, legDx=0.03,
             armDx=0.03, neckR=0.075)
BIG = Body("big", height=2.2, footH=0.09, shin=0.43, thigh=0.44, torsoL=0.68, headH=0.52, headW=0.54,
           headDx=0.06, torsoWb=0.60, torsoWs=0.66, belly=0.16, shoulderDown=0.09, ua=0.38, la=0.35,
           armR=0.105, foreR=0.095, handR=0.135, thighR=0.135, shinR=0.11, footL=0.33, legDx=0.06,
           armDx=0.05, neckR=0.12)
BOSS = Body("boss", height=3.0, footH=0.12, shin=0.56, thigh=0.56, torsoL=1.0, headH=0.7, headW=0.74,
            headDx=0.22, torsoWb=0.92, torsoWs=1.22, belly=0.18, shoulderDown=0.16, ua=0.56, la=0.55,
            armR=0.19, foreR=0.21, handR=0.24, thighR=0.2, shinR=0.17, footL=0.48, legDx=0.1,
            armDx=0.12, neckR=0.2)

# A skin: clothes colours and which garments. Keys used by the part drawers below.
SKINS = {
    "small": [
        dict(name="farmer", shirt="#b4412f", plaid=True, sleeve=0.55, pants="#3f6fa3", overalls=True,
             hem=0.55, shoe="#6b4426", boot=True, hat="straw", hair=None),
        dict(name="office", shirt="#e6e2d3", sleeve=1.45, tie="#a3272b", pants="#4a4d57", hem=0.7,
             shoe="#2a2523", hair="#3a2f26", hairStyle="comb"),
        dict(name="hoodie", shirt="#c0622d", sleeve=1.7, hood=True, pants="#3d5a80", hem=0.45,
             shoe="#e4e1da", stripe="#c43b32", hair="#2b2420", hairStyle="spikes", pocket=True),
    ],
    "big": [
        dict(name="trucker", shirt="#e6dfca", sleeve=0.0, tank=True, pants="#4b5f86", hem=0.6,
             shoe="#5a3d27", boot=True, hat="cap", capColor="#b8322b", hair=None, belt="#3a2a20"),
        dict(name="worker", shirt="#5d6068", sleeve=0.6, vest="#f08a24", pants="#6e5a3c", hem=0.5,
             shoe="#3b2e25", boot=True, hat="hard", hair=None, belt="#2a2320"),
    ],
    "boss": [
        dict(name="brute", shirt=None, shreds="#5b4b3a", pants="#4e3f63", hem=0.55, shoe=None,
             hair="#2b2420", hairStyle="mohawk", belt="#2d2520", straps=True),
        dict(name="prisoner", shirt="#e07a2e", sleeve=0.0, tank=True, pants="#e07a2e", hem=0.5,
             shoe="#3a3533", boot=True, hair=None, number=True, belt=None),
    ],
}


# ---------------------------------------------------------------- drawing helpers
def capsule(c, x, ya, yb, ra, rb):
    """Outline of an upright capsule: round end of radius ra centred on (x, ya) above (x, yb), radius rb."""
    for y, r in ((ya, ra), (yb, rb)):
        c.grow(x, y, r + LINE / 2 / c.ppu)
    p = c.P
    return ("M%s A%s,%s 0 0 1 %s L%s A%s,%s 0 0 1 %s Z"
            % (p(x - ra, ya), fmt(ra * c.ppu), fmt(ra * c.ppu), p(x + ra, ya), p(x + rb, yb),
               fmt(rb * c.ppu), fmt(rb * c.ppu), p(x - rb, yb)))


def zig(rnd, x0, x1, y, amp, n):
    """A ragged edge from x0 to x1 around height y."""
    pts = []
    for i in range(n + 1):
        t = i / n
        dy = 0 if i in (0, n) else (amp if i % 2 else -amp * 0.4) * (0.6 + 0.8 * rnd.random())
        pts.append((x0 + (x1 - x0) * t, y - dy, 0.0))
    return pts


class Part:
    """Collects the layers of one part: everything is clipped to the outline, then the outline is inked."""

    def __init__(self, c, outline, far=False):
        self.c, self.outline, self.far = c, outline, far
        self.cid = c.clip('<path d="%s"/>' % outline)
        self.inner = []

    def fill(self, d, col, stroke=None, sw=2.0, extra=""):
        st = (' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
              % (stroke, fmt(sw))) if stroke else ""
        self.inner.append('<path d="%s" fill="%s"%s %s/>' % (d, col, st, extra))

    def poly(self, pts, col, r=0.02, stroke=INK, sw=2.0):
        with self.c.unmeasured():
            self.fill(self.c.rpath(pts, r), col, stroke, sw)

    def line(self, pts, col=INK, sw=2.0, extra=""):
        d = "M" + " L".join(self.c.P(x, y) for x, y in pts)
        self.inner.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                          'stroke-linejoin="round" %s/>' % (d, col, fmt(sw), extra))

    def circle(self, x, y, r, col, stroke=None, sw=2.0):
        st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ""
        self.inner.append('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>'
                          % (fmt(self.c.X(x)), fmt(self.c.Y(y)), fmt(r * self.c.ppu), col, st))

    def shades(self, x0, x1, back=0.3, front=0.18):
        """Flat back-side shade and front-side light across the part's width x0..x1."""
        w = x1 - x0
        big = 50
        self.poly([(x0 - 1, -big), (x0 + w * back, -big), (x0 + w * back, big), (x0 - 1, big)],
                  "#000000", 0, None)
        self.inner[-1] = self.inner[-1].replace("/>", ' opacity="%s"/>' % SHADOW)
        self.poly([(x1 - w * front, -big), (x1 + 1, -big), (x1 + 1, big), (x1 - w * front, big)],
                  "#ffffff", 0, None)
        self.inner[-1] = self.inner[-1].replace("/>", ' opacity="%s"/>' % LIGHT)

    def done(self):
        c = self.c
        if self.far:
            self.inner.append('<rect x="0" y="0" width="%d" height="%d" fill="#000" opacity="%s"/>'
                              % (c.w, c.h, FAR))
        c.add('<path d="%s" fill="%s"/>' % (self.outline, shade(SKIN, 0.8) if self.far else SKIN))
        c.group("".join(self.inner), self.cid)
        c.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
              % (self.outline, INK, fmt(LINE)))


def plaid(part, x0, y0, x1, y1, col, step):
    """Darker criss-cross lines over a shirt."""
    dark = shade(col, 0.7)
    x = x0
    while x < x1:
        part.line([(x, y0), (x, y1)], dark, step * 0.25 * 128)
        x += step
    y = y0
    while y < y1:
        part.line([(x0, y), (x1, y)], dark, step * 0.18 * 128)
        y += step


# ---------------------------------------------------------------- parts
def draw_head(c, B, s):
    rnd = random.Random(zlib.crc32((B.name + s["name"] + "head").encode()))
    hx, hy = B.headDx, B.neckY
    H, W = B.headH, B.headW
    cx, cy = hx + 0.02 * W, hy + H * 0.48          # skull centre
    # the neck stub reaches down into the collar so the head hinges on it
    neck = capsule(c, hx, cy - H * 0.2, hy - B.neckR * 0.6, B.neckR, B.neckR)
    p = Part(c, neck)
    p.shades(hx - B.neckR, hx + B.neckR)
    if s.get("hood"):
        p.poly([(hx - B.neckR * 2, hy - 0.2), (hx + B.neckR * 2, hy - 0.2), (hx + B.neckR * 2, hy + 0.03),
                (hx - B.neckR * 2, hy + 0.06)], s["shirt"], 0.01)
    p.done()

    def U(u, v, r=None):
        return (cx + u * W, cy + v * H) if r is None else (cx + u * W, cy + v * H, r * W)
    skull = [U(-0.46, 0.0), U(-0.40, 0.36), U(-0.12, 0.52), U(0.26, 0.47), U(0.47, 0.22), U(0.50, 0.02, 0.04),
             U(0.58, -0.06, 0.05), U(0.49, -0.14, 0.03), U(0.47, -0.34), U(0.24, -0.50), U(-0.10, -0.46),
             U(-0.38, -0.30)]
    d = c.rpath(skull, 0.12 * W)
    p = Part(c, d)
    p.shades(cx - 0.5 * W, cx + 0.55 * W, 0.22, 0.14)
    # patch of darker rot and a stitched scar
    p.circle(*U(-0.18, 0.22), 0.07 * W, shade(SKIN, 0.85))
    p.circle(*U(0.08, -0.3), 0.05 * W, shade(SKIN, 0.88))
    p.line([U(-0.30, 0.05), U(-0.05, 0.30)], INK, 2.0)
    for t in (0.2, 0.5, 0.8):
        mx, my = -0.30 + 0.25 * t, 0.05 + 0.25 * t
        p.line([U(mx - 0.04, my + 0.04), U(mx + 0.04, my - 0.04)], INK, 1.6)
    # ear
    p.circle(*U(-0.10, -0.02), 0.10 * W, shade(SKIN, 0.9), INK, 2.2)
    p.circle(*U(-0.09, -0.02), 0.045 * W, shade(SKIN, 0.7))
    # open mouth with a few crooked teeth
    mouth = [U(0.16, -0.20), U(0.50, -0.16), U(0.46, -0.36), U(0.26, -0.40)]
    p.poly(mouth, MOUTH, 0.03 * W, INK, 2.2)
    for u, v, w_, h_ in ((0.30, -0.17, 0.06, -0.07), (0.40, -0.165, 0.05, -0.06), (0.33, -0.39, 0.05, 0.06)):
        p.poly([U(u, v), U(u + w_, v + 0.005), U(u + w_ * 0.8, v + h_), U(u + w_ * 0.1, v + h_)],
               TEETH, 0.01 * W, INK, 1.4)
    # nose hole and a sunken eye with a tiny pupil
    p.circle(*U(0.50, -0.06), 0.02 * W, INK)
    p.circle(*U(0.27, 0.10), 0.15 * W, shade(SKIN, 0.72))
    p.circle(*U(0.29, 0.10), 0.115 * W, EYE, INK, 2.2)
    p.circle(*U(0.33, 0.08), 0.035 * W, INK)
    p.line([U(0.13, 0.25), U(0.30, 0.22), U(0.45, 0.27)], INK, max(3.0, W * 9))
    p.done()
    draw_hair(c, U, W, s, rnd)
    draw_hat(c, U, W, s)


def draw_hair(c, U, W, s, rnd):
    """The hair over the skull: combed over, spiked or a mohawk; U places a point of the head."""
    hs = s.get("hairStyle")
    if s.get("hair") and hs == "comb":
        c.poly([U(-0.5, 0.25), U(-0.3, 0.50), U(0.05, 0.60), U(0.35, 0.52), U(0.40, 0.42), U(0.1, 0.43),
                U(-0.15, 0.36), U(-0.38, 0.12)], s["hair"], 0.05 * W, INK, 2.0)
        c.line([U(0.0, 0.45), U(0.2, 0.62), U(0.32, 0.58)], INK, 2.2)
    elif s.get("hair") and hs == "spikes":
        pts = [U(-0.5, 0.05)]
        for i in range(7):
            u = -0.45 + i * 0.13
            pts.append(U(u, 0.50 + 0.1 * rnd.random() - 0.05 * (i == 0)))
            pts.append(U(u + 0.07, 0.62 + 0.08 * rnd.random()))
        pts += [U(0.45, 0.35), U(0.25, 0.38), U(-0.05, 0.34), U(-0.30, 0.20), U(-0.40, 0.05)]
        c.poly(pts, s["hair"], 0.01 * W, INK, 2.0)
    elif s.get("hair") and hs == "mohawk":
        pts = []
        for i in range(6):
            a = math.radians(160 - i * 24)
            pts.append(U(0.5 * math.cos(a) - 0.05, 0.45 * math.sin(a) + 0.02))
            a2 = math.radians(160 - i * 24 - 12)
            pts.append(U(0.62 * math.cos(a2) - 0.05, 0.62 * math.sin(a2) + 0.02))
        pts += [U(0.3, 0.38), U(-0.35, 0.35)]
        c.poly(pts, s["hair"], 0.01 * W, INK, 2.0)


def draw_hat(c, U, W, s):
    """A straw hat, a cap or a hard hat; U places a point of the head."""
    hat = s.get("hat")
    if hat == "straw":
        col = "#d9b45a"
        c.poly([U(-0.72, 0.34), U(0.70, 0.44), U(0.72, 0.50), U(-0.70, 0.42)], col, 0.03 * W)
        c.poly([U(-0.38, 0.40), U(-0.30, 0.74), U(0.20, 0.78), U(0.36, 0.46)], col, 0.08 * W)
        c.poly([U(-0.36, 0.44), U(0.36, 0.50), U(0.35, 0.58), U(-0.35, 0.53)], "#8f3b2a", 0.02 * W, INK, 2.0)
        for u in (-0.2, 0.05, 0.45):
            c.line([U(u, 0.43), U(u - 0.05, 0.35)], INK, 1.6)
    elif hat == "cap":
        col = s["capColor"]
        c.poly([U(-0.48, 0.26), U(-0.38, 0.58), U(0.05, 0.68), U(0.38, 0.52), U(0.80, 0.40), U(0.78, 0.34),
                U(0.40, 0.34), U(-0.48, 0.20)], col, 0.08 * W)
        c.line([U(0.36, 0.36), U(0.38, 0.50)], INK, 2.0)
        c.poly([U(-0.20, 0.45), U(0.10, 0.50), U(0.08, 0.60), U(-0.18, 0.57)], "#f2efe6", 0.03 * W, INK, 2.0)
    elif hat == "hard":
        col = "#f2c230"
        c.poly([U(-0.58, 0.26), U(-0.45, 0.62), U(0.0, 0.76), U(0.42, 0.60), U(0.56, 0.30), U(0.72, 0.28),
                U(0.70, 0.22), U(-0.60, 0.20)], col, 0.1 * W)
        c.poly([U(-0.06, 0.30), U(0.06, 0.30), U(0.04, 0.74), U(-0.06, 0.74)], shade(col, 0.8), 0.02 * W,
               INK, 2.0)


def shirt_extras(p, s, wb, ws, bl, y0, y1, mid, X1):
    """What is worn over a shirt: overalls, a tie, a pocket, a vest, a race number."""
    if s.get("overalls"):
        p.poly([(-wb * 0.6, y0 - 0.1), (X1, y0 - 0.1), (X1, mid + 0.06), (wb * 0.9, mid + 0.08),
                (-wb * 0.4, mid + 0.03)], s["pants"], 0.03)
        p.line([(wb * 0.2, mid + 0.06), (ws * 0.15, y1 + 0.05)], shade(s["pants"], 0.8), 5)
        p.circle(wb * 0.25, mid + 0.02, 0.025, "#d8c27a", INK, 1.6)
        p.poly([(wb * 0.2, mid - 0.05), (wb * 0.75, mid - 0.05), (wb * 0.7, mid - 0.17), (wb * 0.25, mid - 0.17)],
               shade(s["pants"], 0.85), 0.02)
    if s.get("tie"):
        p.poly([(ws * 0.55, y1 - 0.02), (ws * 0.9, y1 - 0.02), (ws * 0.75, y1 - 0.1)], "#ffffff", 0.01)
        p.poly([(ws * 0.62, y1 - 0.06), (ws * 0.82, y1 - 0.06), (ws * 0.8, y1 - 0.11), (ws * 0.64, y1 - 0.11)],
               s["tie"], 0.01)
        p.poly([(ws * 0.66, y1 - 0.1), (ws * 0.8, y1 - 0.1), (wb + bl * 0.5 + 0.04, mid - 0.02),
                (wb + bl * 0.5 - 0.02, mid - 0.07), (ws * 0.55, mid + 0.02)], s["tie"], 0.01)
        p.line([(ws * 0.5, y1 - 0.12), (wb * 0.7, y0 + 0.05)], shade(s["shirt"], 0.75), 1.8)
        for k in range(3):
            p.circle(wb * 0.7 - 0.01 * k, y1 - 0.22 - 0.1 * k, 0.012, shade(s["shirt"], 0.6))
    if s.get("pocket"):
        p.poly([(-wb * 0.2, y0 + 0.06), (wb + bl, y0 + 0.06), (wb + bl, mid - 0.02), (wb * 0.1, mid - 0.02)],
               shade(s["shirt"], 0.88), 0.04)
        p.line([(ws * 0.6, y1 - 0.02), (ws * 0.7, y1 - 0.16)], "#e8e2d0", 2.5)
    if s.get("vest"):
        v = s["vest"]
        p.poly([(-wb * 0.7, y0 - 0.1), (X1, y0 - 0.1), (X1, y1 - 0.2), (ws * 0.55, y1 + 0.1), (ws * 0.1, y1 + 0.1),
                (wb * 0.35, mid)], v, 0.04)
        for yy in (mid - 0.12, mid + 0.08):
            p.poly([(wb * 0.35 - 0.03, yy), (X1, yy + 0.01), (X1, yy - 0.05), (wb * 0.35 - 0.05, yy - 0.06)],
                   "#dfe3e6", 0.0, INK, 1.6)
    if s.get("number"):
        p.poly([(wb * 0.0, mid - 0.02), (wb * 0.75, mid - 0.02), (wb * 0.75, mid + 0.2), (wb * 0.0, mid + 0.2)],
               "#f2efe6", 0.03)
        for k, (a, b_) in enumerate(((0.1, 0.2), (0.3, 0.45), (0.52, 0.66))):
            p.line([(wb * a, mid + 0.15), (wb * b_, mid + 0.04)], INK, 3)


def draw_torso(c, B, s):
    rnd = random.Random(zlib.crc32((B.name + s["name"] + "torso").encode()))
    y0, y1 = B.hipY - 0.06 * B.height / 1.7, B.neckY + 0.03
    wb, ws, bl = B.torsoWb / 2, B.torsoWs / 2, B.belly
    mid = (y0 + y1) / 2
    hump = 0.16 * (B.name == "boss")
    pts = [(-wb, y0), (wb, y0), (wb + bl, y0 + (y1 - y0) * 0.35, 0.2), (ws + 0.02, y1 - (y1 - y0) * 0.3, 0.15),
           (ws - 0.03, y1, 0.12), (-ws + 0.04, y1 + hump, 0.12), (-ws - hump, y1 - (y1 - y0) * 0.25, 0.1),
           (-wb - 0.02, mid - 0.05)]
    d = c.rpath(pts, 0.08)
    p = Part(c, d)
    X0, X1 = -ws - hump - 0.1, ws + bl + 0.1
    if s.get("shirt"):
        top = y1 + 0.5
        if s.get("tank"):
            # a sleeveless undershirt: arm holes show the shoulders
            p.poly(zig(rnd, X0, X1, y0 + 0.04, 0.05 * B.height / 1.7, 11) + [
                   (X1, y1 - 0.25), (ws * 0.45, y1 - 0.22), (ws * 0.15, y1 + 0.1), (-ws * 0.55, y1 + 0.1),
                   (X0, y1 - 0.15)], s["shirt"], 0.05)
            p.poly([(ws * 0.05, y1 + 0.1), (ws * 0.2, y1 - 0.05), (ws * 0.35, y1 - 0.05), (ws * 0.45, y1 + 0.1)],
                   SKIN, 0.03)
        else:
            hem = zig(rnd, X1, X0, y0 + 0.03, 0.05 * B.height / 1.7, 9)
            p.poly([(X0, top), (X1, top)] + hem, s["shirt"], 0.0)
        if s.get("plaid"):
            plaid(p, X0, y0, X1, y1 + 0.1, s["shirt"], 0.09)
        shirt_extras(p, s, wb, ws, bl, y0, y1, mid, X1)
    else:
        # bare chest with the shreds of a shirt
        p.line([(-wb * 0.1, mid + 0.15), (wb * 0.6, mid + 0.2)], shade(SKIN, 0.75), 3)
        p.line([(wb * 0.3, mid - 0.05), (wb + bl * 0.7, mid - 0.02)], shade(SKIN, 0.75), 3)
        p.circle(wb * 0.7, mid + 0.32, 0.035, shade(SKIN, 0.6))
        p.poly([(X0, y0 - 0.1), (X1, y0 - 0.1), (X1, y0 + 0.16)] + zig(rnd, X1, X0, y0 + 0.14, 0.06, 12),
               s["shreds"], 0.0)
    if s.get("straps"):
        p.line([(-ws * 0.6, y1), (wb + bl * 0.6, y0 + 0.1)], "#3b2f27", 14)
        p.line([(-ws * 0.6, y1), (wb + bl * 0.6, y0 + 0.1)], "#6b5645", 8)
        for k in range(4):
            t = 0.15 + 0.22 * k
            p.circle(-ws * 0.6 + (wb + bl * 0.6 + ws * 0.6) * t, y1 + (y0 + 0.1 - y1) * t, 0.03, "#c9c3b5", INK, 1.5)
    # a few holes torn in the clothes
    if s.get("shirt"):
        for hx_, hy_ in ((-wb * 0.5, mid + 0.12), (wb * 0.4, y1 - 0.22)):
            r = 0.045 * B.height / 1.7
            pts2 = [(hx_ + r * math.cos(a) * (0.7 + 0.5 * rnd.random()), hy_ + r * math.sin(a) * (0.6 + 0.5 * rnd.random()))
                    for a in [k * math.pi / 3.5 for k in range(7)]]
            p.poly(pts2, shade(SKIN, 0.92), 0.0, INK, 1.8)
    if s.get("hood"):
        hx = B.headDx
        p.poly([(hx - 0.24, y1 + 0.2), (hx + 0.16, y1 + 0.2), (hx + 0.10, y1 - 0.08), (-ws, y1 - 0.12)],
               shade(s["shirt"], 0.85), 0.05)
    p.shades(X0 + 0.1, X1 - 0.1, 0.2, 0.14)
    p.done()
    if s.get("hood"):
        # the hood lies folded on the upper back
        c.poly([(-ws - 0.06, y1 - 0.16), (-ws * 0.2, y1 + 0.02), (B.headDx - 0.02, y1 + 0.04), (-ws * 0.3, y1 - 0.2)],
               shade(s["shirt"], 0.8), 0.05)


def draw_pelvis(c, B, s):
    k = B.height / 1.7
    y = B.hipY
    w = B.torsoWb / 2 + 0.005 * k
    d = c.rpath([(-w - 0.01, y - 0.12 * k), (w + 0.02, y - 0.12 * k), (w + 0.04, y + 0.07 * k),
                 (-w - 0.02, y + 0.07 * k)], 0.08 * k)
    p = Part(c, d)
    p.poly([(-1, y - 1), (1, y - 1), (1, y + 1), (-1, y + 1)], s["pants"], 0, None)
    if s.get("belt"):
        p.poly([(-1, y + 0.0), (1, y + 0.0), (1, y + 0.07 * k), (-1, y + 0.07 * k)], s["belt"], 0, INK, 2)
        p.poly([(w * 0.35, y - 0.005), (w * 0.75, y - 0.005), (w * 0.75, y + 0.075 * k), (w * 0.35, y + 0.075 * k)],
               "#c9b070", 0.01, INK, 1.8)
    p.line([(w * 0.55, y - 0.02), (w * 0.8, y - 0.11 * k)], shade(s["pants"], 0.7), 2)
    p.shades(-w, w + 0.04)
    p.done()


def draw_upper_arm(c, B, s, side):
    rnd = random.Random(zlib.crc32((B.name + s["name"] + "ua" + side).encode()))
    x = B.armDx if side == "R" else -B.armDx
    ya, yb = B.shoulderY, B.shoulderY - B.ua
    d = capsule(c, x, ya, yb, B.armR, B.foreR)
    p = Part(c, d, far=side == "L")
    sl = s.get("sleeve", 0)
    if s.get("shirt") and sl > 0 and not s.get("tank"):
        cut = ya - min(sl * B.ua, B.ua + B.foreR * 0.5)
        top = ya + 1
        pts = [(x - 1, top), (x + 1, top)] + zig(rnd, x + 0.3, x - 0.3, cut, 0.035 * B.height / 1.7, 6)
        p.poly(pts, s["shirt"], 0.0)
        if s.get("plaid"):
            plaid(p, x - 0.2, cut, x + 0.2, ya + 0.2, s["shirt"], 0.09)
        if s.get("vest") is None and s.get("overalls"):
            pass
    elif B.name == "boss":
        # a spiked band and a tattoo on the bare arm
        p.poly([(x - 1, ya - 0.24), (x + 1, ya - 0.24), (x + 1, ya - 0.32), (x - 1, ya - 0.32)], "#2d2520", 0, INK, 2)
        p.line([(x + 0.05, ya - 0.05), (x + 0.1, ya - 0.12), (x + 0.04, ya - 0.18)], "#3d5a80", 3)
    if s.get("tank") and B.name != "boss":
        p.circle(x + 0.02, ya - B.ua * 0.55, 0.022 * B.height / 1.7, shade(SKIN, 0.8))
    p.shades(x - B.armR, x + B.armR)
    p.done()


def draw_lower_arm(c, B, s, side):
    rnd = random.Random(zlib.crc32((B.name + s["name"] + "la" + side).encode()))
    x = B.armDx if side == "R" else -B.armDx
    ya = B.shoulderY - B.ua
    yb = ya - B.la
    hr = B.handR
    # forearm and a big clawed hand in one outline: fingers hang down and curl slightly forward
    fore = capsule(c, x, ya, yb + hr * 0.3, B.foreR, B.foreR * 0.9)
    p = Part(c, fore, far=side == "L")
    sl = s.get("sleeve", 0)
    if s.get("shirt") and sl > 1 and not s.get("tank"):
        cut = ya - (sl - 1) * B.la
        pts = [(x - 1, ya + 1), (x + 1, ya + 1)] + zig(rnd, x + 0.3, x - 0.3, cut, 0.03 * B.height / 1.7, 6)
        p.poly(pts, s["shirt"], 0.0)
        if s.get("hood"):
            p.poly([(x - 1, cut + 0.06), (x + 1, cut + 0.06), (x + 1, cut + 0.02), (x - 1, cut + 0.02)],
                   shade(s["shirt"], 0.8), 0, None)
    if B.name == "boss":
        p.poly([(x - 1, yb + 0.18), (x + 1, yb + 0.18), (x + 1, yb + 0.05), (x - 1, yb + 0.05)], "#2d2520", 0, INK, 2)
        for k in range(3):
            p.circle(x - 0.12 + 0.12 * k, yb + 0.115, 0.025, "#c9c3b5", INK, 1.4)
    p.shades(x - B.foreR, x + B.foreR)
    p.done()
    hy = yb - hr * 0.1
    palm = [(x - hr * 0.85, hy + hr * 0.7), (x + hr * 0.8, hy + hr * 0.75), (x + hr * 1.05, hy - hr * 0.2),
            (x + hr * 0.75, hy - hr * 0.6), (x - hr * 0.8, hy - hr * 0.6)]
    hand_parts = []
    # fingers: three long ones and a thumb in front
    for i, fx in enumerate((-0.62, -0.12, 0.38)):
        fl = hr * (1.05 + 0.15 * (i == 1))
        x0 = x + fx * hr
        hand_parts.append(capsule(c, x0 + hr * 0.12, hy - hr * 0.3, hy - hr * 0.3 - fl, hr * 0.27, hr * 0.22))
    hand_parts.append(capsule(c, x + hr * 0.95, hy + hr * 0.1, hy - hr * 0.55, hr * 0.26, hr * 0.22))
    col = shade(SKIN, 0.8) if side == "L" else SKIN
    for f in hand_parts[:3]:
        c.shape(f, shade(col, 0.9))
    c.poly(palm, col, hr * 0.35)
    c.shape(hand_parts[3], col)
    # knuckle creases and dark nails
    for i, fx in enumerate((-0.62, -0.12, 0.38)):
        x0 = x + fx * hr + hr * 0.12
        fl = hr * (1.05 + 0.15 * (i == 1))
        c.circle(x0, hy - hr * 0.3 - fl + hr * 0.02, hr * 0.12, "#4b4036", None)


def draw_thigh(c, B, s, side):
    rnd = random.Random(zlib.crc32((B.name + s["name"] + "th" + side).encode()))
    x = B.legDx if side == "R" else -B.legDx
    ya, yb = B.hipY, B.hipY - B.thigh
    d = capsule(c, x, ya, yb, B.thighR, B.shinR * 1.05)
    p = Part(c, d, far=side == "L")
    p.poly([(x - 1, ya + 1), (x + 1, ya + 1), (x + 1, yb - 1), (x - 1, yb - 1)], s["pants"], 0, None)
    # a torn knee and a patch
    r = B.shinR * 0.55
    p.poly([(x + B.thighR * 0.1 + r * math.cos(a) * (0.7 + 0.5 * rnd.random()),
             yb + 0.03 + r * math.sin(a) * (0.7 + 0.5 * rnd.random())) for a in [k * math.pi / 3 for k in range(6)]],
           SKIN, 0.0, INK, 1.8)
    if side == "R":
        pw = B.thighR * 0.8
        p.poly([(x - pw, ya - B.thigh * 0.3), (x + pw * 0.2, ya - B.thigh * 0.28), (x + pw * 0.1, ya - B.thigh * 0.55),
                (x - pw, ya - B.thigh * 0.55)], shade(s["pants"], 1.25), 0.01, INK, 1.6)
    p.shades(x - B.thighR, x + B.thighR)
    p.done()


def draw_shin(c, B, s, side):
    rnd = random.Random(zlib.crc32((B.name + s["name"] + "sh" + side).encode()))
    x = B.legDx if side == "R" else -B.legDx
    ya, yb = B.hipY - B.thigh, B.footH
    k = B.height / 1.7
    d = capsule(c, x, ya, yb, B.shinR * 1.05, B.shinR * 0.85)
    p = Part(c, d, far=side == "L")
    cut = ya - s.get("hem", 0.5) * B.shin
    p.poly([(x - 1, ya + 1), (x + 1, ya + 1)] + zig(rnd, x + 0.4, x - 0.4, cut, 0.03 * k, 6), s["pants"], 0.0)
    if s.get("boot"):
        p.poly([(x - 1, yb + B.shin * 0.35), (x + 1, yb + B.shin * 0.38), (x + 1, yb - 1), (x - 1, yb - 1)],
               s["shoe"], 0.0, INK, 2.2)
    p.shades(x - B.shinR, x + B.shinR)
    p.done()
    fl = B.footL
    far = side == "L"
    if s.get("shoe"):
        col = s["shoe"]
        pts = [(x - B.shinR * 1.1, B.footH + 0.07 * k), (x + B.shinR * 0.9, B.footH + 0.06 * k),
               (x + fl * 0.85, 0.07 * k), (x + fl, 0.035 * k), (x + fl * 0.95, 0.0), (x - B.shinR * 1.1, 0.0)]
        c.poly(pts, shade(col, 0.8) if far else col, 0.04 * k)
        c.poly([(x - B.shinR * 1.1, 0.0), (x + fl * 0.95, 0.0), (x + fl * 0.98, 0.022 * k),
                (x - B.shinR * 1.1, 0.022 * k)], shade(col, 0.55 if far else 0.7), 0.01, INK, 2)
        if s.get("stripe"):
            c.line([(x, 0.05 * k), (x + fl * 0.5, 0.085 * k)], s["stripe"], 4)
    else:
        # a bare clawed foot
        col = shade(SKIN, 0.8) if far else SKIN
        pts = [(x - B.shinR * 1.0, B.footH + 0.06 * k), (x + B.shinR * 0.8, B.footH + 0.05 * k),
               (x + fl * 0.9, 0.06 * k), (x + fl, 0.02 * k), (x + fl * 0.9, 0.0), (x - B.shinR * 1.0, 0.0)]
        c.poly(pts, col, 0.05 * k)
        for t in (0.55, 0.75, 0.92):
            c.circle(x + fl * t, 0.015 * k, 0.025 * k, "#4b4036", INK, 1.5)


# ---------------------------------------------------------------- slots and output
# slot name, bone, draw order, drawer
def part_list():
    return [
        ("lowerArmL", "lowerArmL", 0, lambda c, B, s: draw_lower_arm(c, B, s, "L")),
        ("upperArmL", "upperArmL", 1, lambda c, B, s: draw_upper_arm(c, B, s, "L")),
        ("shinL", "shinL", 2, lambda c, B, s: draw_shin(c, B, s, "L")),
        ("thighL", "thighL", 3, lambda c, B, s: draw_thigh(c, B, s, "L")),
        ("shinR", "shinR", 4, lambda c, B, s: draw_shin(c, B, s, "R")),
        ("thighR", "thighR", 5, lambda c, B, s: draw_thigh(c, B, s, "R")),
        ("pelvis", "hip", 6, draw_pelvis),
        ("torso", "torso", 7, draw_torso),
        ("head", "head", 8, draw_head),
        ("upperArmR", "upperArmR", 9, lambda c, B, s: draw_upper_arm(c, B, s, "R")),
        ("lowerArmR", "lowerArmR", 10, lambda c, B, s: draw_lower_arm(c, B, s, "R")),
    ]


def num(v):
    """A number for the .skel file: up to 4 decimals, no trailing zeros, never "-0"."""
    s = ("%.4f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def rot(x, y, deg):
    a = math.radians(deg)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def sample(ks, t):
    """(rotation, x, y) of a bone's keys at time t, straight lines between keys."""
    if not ks:
        return 0.0, 0.0, 0.0
    ks = [kk if len(kk) > 2 else (kk[0], kk[1], 0.0, 0.0) for kk in ks]
    if t <= ks[0][0]:
        return ks[0][1:]
    for a, b in zip(ks, ks[1:]):
        if t <= b[0]:
            u = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 1.0
            return tuple(x + (y - x) * u for x, y in zip(a[1:], b[1:]))
    return ks[-1][1:]


def ends(bones, keys, t):
    """World end points of every bone at time t, with the hip unmoved."""
    world, out = {}, {}
    for name, parent, x, y, r, length in bones:
        dr = sample(keys.get(name), t)[0]
        if parent == "-":
            world[name] = (x, y, r + dr)
            continue
        px, py, pr = world[parent]
        _, _, bx, by, br, _ = next(b for b in bones if b[0] == parent)
        lx, ly = rot(x - bx, y - by, -br)
        lr = r - br + dr
        wx, wy = rot(lx, ly, pr)
        world[name] = (px + wx, py + wy, pr + lr)
        ex, ey = rot(length, 0, pr + lr)
        out[name] = (px + wx + ex, py + wy + ey)
    return out


def ankles(B, bones, keys, t):
    """Lowest world height of the two ankles (shin ends) at time t, with the hip unmoved."""
    e = ends(bones, keys, t)
    return min(e["shinL"][1], e["shinR"][1])


def hold(bones, keys):
    """Hip keys that keep the middle of the two wrists in one place: the body swings from its hands."""
    times = sorted({round(kk[0], 4) for ks in keys.values() for kk in ks})
    hip = keys.get("hip", [])

    def grip(t):
        e = ends(bones, keys, t)
        return ((e["lowerArmL"][0] + e["lowerArmR"][0]) / 2, (e["lowerArmL"][1] + e["lowerArmR"][1]) / 2)
    gx, gy = grip(times[0])
    gx = 0.0                      # the grip sits right above the feet origin
    out = []
    for t in times:
        r, x, y = sample(hip, t)
        hx, hy = grip(t)
        out.append((t, r, x + gx - hx, y + gy - hy))
    return out


def plant(B, bones, keys):
    """Hip keys that keep the lower foot on the ground at every key time, on top of the authored hip bob."""
    times = sorted({round(kk[0], 4) for ks in keys.values() for kk in ks})
    hip = keys.get("hip", [])
    out = []
    for t in times:
        r, x, y = sample(hip, t)
        drop = B.footH - ankles(B, bones, keys, t)
        out.append((t, r, x, y + drop))
    return out


def write_body(B, anims):
    skins = SKINS[B.name]
    bones = B.bones()
    world = {b[0]: b for b in bones}
    lines = ["# %s zombie: %s units tall, feet on (0, 0), facing +x. Written by tools/zombieart/gen_zombies.py."
             % (B.name, fmt(B.height)),
             "skins " + " ".join(s["name"] for s in skins), ""]
    for name, parent, x, y, r, length in bones:
        if parent == "-":
            lx, ly, lr = x, y, r
        else:
            _, _, px, py, pr, _ = world[parent]
            lx, ly = rot(x - px, y - py, -pr)
            lr = r - pr
        lines.append("bone %s %s %s %s %s %s" % (name, parent, num(lx), num(ly), num(lr), num(length)))
    lines.append("")
    slots = {}
    for slot, bone, order, draw in part_list():
        # one canvas for all skins of a part, so a skin change never moves a picture
        ext = [1e9, 1e9, -1e9, -1e9]
        for s in skins:
            probe = Canvas(16, 16)
            draw(probe, B, s)
            e = probe.ext
            ext = [min(ext[0], e[0]), min(ext[1], e[1]), max(ext[2], e[2]), max(ext[3], e[3])]
        x0, y0, x1, y1 = ext
        m = 3
        w = int(math.ceil((x1 - x0) * svg.PPU + 2 * m))
        h = int(math.ceil((y1 - y0) * svg.PPU + 2 * m))
        px = (w - (x1 - x0) * svg.PPU) / 2 - x0 * svg.PPU
        py = (h - (y1 - y0) * svg.PPU) / 2 + y1 * svg.PPU
        cx, cy = (w / 2 - px) / svg.PPU, (py - h / 2) / svg.PPU
        for s in skins:
            c = Canvas(w, h, px, py)
            draw(c, B, s)
            c.save("zombies/%s/%s/%s.svg" % (B.name, s["name"], slot))
        slots[slot] = (bone, order, cx, cy, w, h)
        bone, order, cx, cy, w, h = slots[slot]
        _, _, bx, by, br, _ = world[bone]
        lx, ly = rot(cx - bx, cy - by, -br)
        lines.append("slot %s %s %d zombies/%s/{skin}/%s.png %s %s %s %s %s"
                     % (slot, bone, order, B.name, slot, num(lx), num(ly), num(-br), num(w / svg.PPU),
                        num(h / svg.PPU)))
    lines.append("")
    k = B.height / 1.7
    for name, secs, loop, keys, events in anims:
        keys = {b: [(kk[0], kk[1], kk[2] * k, kk[3] * k) if len(kk) > 2 else kk for kk in ks] for b, ks in keys.items()}
        keys["hip"] = hold(bones, keys) if name == "hang" else plant(B, bones, keys)
        lines.append("anim %s %s %d" % (name, num(secs), loop))
        for bone, ks in keys.items():
            for key in ks:
                t, r = key[0], key[1]
                if len(key) > 2:
                    lines.append("key %s %s %s %s %s %s" % (name, bone, num(t), num(r), num(key[2]), num(key[3])))
                else:
                    lines.append("key %s %s %s %s" % (name, bone, num(t), num(r)))
        for t, ev in events:
            lines.append("event %s %s %s" % (name, num(t), ev))
        lines.append("")
    os.makedirs(os.path.join(SPRITES, "zombies"), exist_ok=True)
    with open(os.path.join(SPRITES, "zombies", B.name + ".skel"), "w") as f:
        f.write("\n".join(lines))


def main():
    import anims
    for B in (SMALL, BIG, BOSS):
        write_body(B, anims.for_body(B.name))


if __name__ == "__main__":
    main()
