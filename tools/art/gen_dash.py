"""In-level interface art: gauges and hands, distance bar and markers, bullet icon, touch buttons,
pause button and warning icons. Screen sprites drawn in pixels for a 1280 x 720 canvas."""
import math
import os

from svg import PxCanvas, INK, shade, path_s, circle_s, text, fmt, write_pivots

HERE = os.path.dirname(os.path.abspath(__file__))
UI_DIR = os.path.join(HERE, "..", "..", "assets", "sprites", "ui")

FACE = "#1d2430"
FACE_HI = "#27313f"
TICK = "#f4f1e8"
BEZEL = "#aeb6be"
NEEDLE = "#ff5a1f"

# hand end angles in degrees, counter-clockwise from straight up: (left = empty or 0, right = full or top)
GAUGES = {"speed": (130, 120, -120), "fuel": (88, 65, -65), "turbo": (88, 65, -65)}   # face radius px, L, R


def direction(theta):
    t = math.radians(theta)
    return (-math.sin(t), math.cos(t))


def at(theta, r):
    dx, dy = direction(theta)
    return (dx * r, dy * r)


def arc_d(c, r, th0, th1):
    """SVG arc path from hand angle th0 to th1 (going clockwise on screen when th0 > th1)."""
    p0, p1 = at(th0, r), at(th1, r)
    large = 1 if abs(th0 - th1) > 180 else 0
    sweep = 1 if th0 > th1 else 0
    return "M%s A%s,%s 0 %d %d %s" % (c.P(*p0), fmt(r), fmt(r), large, sweep, c.P(*p1))


def band(c, r, th0, th1, width, col):
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="butt"/>' % (arc_d(c, r, th0, th1), col, fmt(width)))


# ---------------------------------------------------------------- icons
def flame_icon(c, x, y, s, outer="#ff8a1f", inner="#ffe27a", sw=3):
    pts = [(0, -0.5), (0.36, -0.3), (0.42, 0.05), (0.25, 0.28), (0.22, 0.1), (0.08, 0.52), (-0.12, 0.3),
           (-0.2, 0.45), (-0.4, 0.1), (-0.38, -0.28)]
    c.poly([(x + px * s, y + py * s) for px, py in pts], outer, r=0.12 * s, sw=sw)
    ins = [(0, -0.42), (0.2, -0.28), (0.22, -0.05), (0.06, 0.16), (-0.04, 0.02), (-0.16, 0.1), (-0.22, -0.22)]
    c.poly([(x + px * s, y + py * s) for px, py in ins], inner, r=0.08 * s, stroke=None)


def pump_icon(c, x, y, s, col=TICK):
    c.rect(x - 0.3 * s, y - 0.45 * s, x + 0.2 * s, y + 0.4 * s, col, r=0.08 * s, stroke=None)
    c.rect(x - 0.2 * s, y + 0.05 * s, x + 0.1 * s, y + 0.3 * s, FACE, r=0.04 * s, stroke=None)
    c.rect(x - 0.38 * s, y - 0.5 * s, x + 0.28 * s, y - 0.38 * s, col, r=0.03 * s, stroke=None)
    c.line([(x + 0.2 * s, y + 0.2 * s), (x + 0.38 * s, y + 0.1 * s), (x + 0.38 * s, y - 0.25 * s), (x + 0.46 * s, y - 0.3 * s)],
           col, 0.09 * s)


def can_icon(c, x, y, s):
    """A jerry can, for the empty-fuel warning."""
    body = [(x - 0.32 * s, y - 0.45 * s), (x + 0.32 * s, y - 0.45 * s), (x + 0.32 * s, y + 0.3 * s),
            (x + 0.12 * s, y + 0.45 * s), (x - 0.32 * s, y + 0.45 * s)]
    c.poly([(x + 0.12 * s, y + 0.38 * s), (x + 0.26 * s, y + 0.58 * s), (x + 0.38 * s, y + 0.5 * s), (x + 0.28 * s, y + 0.3 * s)],
           "#5d646b", r=0.03 * s)
    c.poly(body, "#d8402c", r=0.08 * s)
    c.rect(x - 0.26 * s, y + 0.25 * s, x - 0.02 * s, y + 0.38 * s, shade("#d8402c", 0.6), r=0.04 * s, sw=2)
    c.line([(x - 0.2 * s, y - 0.3 * s), (x + 0.2 * s, y + 0.12 * s)], shade("#d8402c", 0.6), 0.08 * s)
    c.line([(x + 0.2 * s, y - 0.3 * s), (x - 0.2 * s, y + 0.12 * s)], shade("#d8402c", 0.6), 0.08 * s)
    c.line([(x - 0.26 * s, y - 0.05 * s), (x - 0.26 * s, y + 0.15 * s)], shade("#d8402c", 1.5), 0.06 * s)


# ---------------------------------------------------------------- gauges
def gauge(name):
    R, L, Rt = GAUGES[name]
    c = PxCanvas(2 * R + 12, 2 * R + 12)
    c.circle(0, -4, R, "#000000", stroke=None, extra='fill-opacity="0.3"')
    c.circle(0, 0, R, BEZEL)
    c.circle(0, 0, R - 6, shade(BEZEL, 0.65), stroke=None)
    c.add('<path d="%s" fill="none" stroke="#eef1f4" stroke-width="4" stroke-linecap="round"/>' % arc_d(c, R - 3.5, 75, 15))
    c.circle(0, 0, R - 11, FACE, sw=3)
    c.circle(-R * 0.08, R * 0.1, R * 0.78, FACE_HI, stroke=None)
    rt = R - 24
    span = L - Rt

    def th(t):
        return L - span * t
    if name == "speed":
        band(c, rt - 2, th(100 / 120), th(1.0), 10, "#e2452c")
        band(c, rt - 2, th(80 / 120), th(100 / 120), 10, "#f2c12e")
        for v in range(0, 121, 5):
            major = v % 20 == 0
            mid = v % 10 == 0
            ln = 18 if major else (11 if mid else 6)
            w = 5 if major else (3 if mid else 2)
            c.line([at(th(v / 120), rt + 6), at(th(v / 120), rt + 6 - ln)], TICK, w)
            if major:
                x, y = at(th(v / 120), rt - 36)
                text(c, x, y - 8, 22, str(v), TICK)
        text(c, 0, -R * 0.5, 20, "KM/H", "#9fb8d0")
    else:
        if name == "fuel":
            band(c, rt - 2, th(0), th(0.2), 10, "#e2452c")
        else:
            band(c, rt - 2, th(0.75), th(1.0), 10, "#ff8a1f")
            band(c, rt - 2, th(0), th(0.75), 10, "#2f8fd8")
        for i in range(9):
            t = i / 8
            major = i % 2 == 0
            ln = 16 if major else 9
            c.line([at(th(t), rt + 6), at(th(t), rt + 6 - ln)], TICK, 5 if major else 3)
        if name == "fuel":
            x, y = at(th(0), rt - 30)
            text(c, x, y - 9, 24, "E", "#ff7a5c")
            x, y = at(th(1), rt - 30)
            text(c, x, y - 9, 24, "F", TICK)
            pump_icon(c, 0, -R * 0.42, 34)
        else:
            flame_icon(c, 0, -R * 0.42, 40, sw=2.5)
    c.save("ui/gauge_%s.svg" % name)


def hand(name):
    R = GAUGES[name][0]
    ln = R - 30
    tail = R * 0.2

    def draw(c):
        c.poly([(-9, -tail), (9, -tail), (3.5, ln), (-3.5, ln)], NEEDLE, r=2, sw=3)
        c.poly([(-2, 0), (0.5, 0), (1.2, ln - 6), (-0.8, ln - 6)], shade(NEEDLE, 1.45), r=1, stroke=None)
        c.circle(0, 0, 15 if name == "speed" else 12, "#3a3f45", sw=3)
        c.circle(-3, 3, 6 if name == "speed" else 5, "#8d949c", stroke=None)
    cc, _ = PxCanvas.around(draw, margin=3)
    cc.save("ui/hand_%s.svg" % name, pivot=(0, 0))


# ---------------------------------------------------------------- distance bar
BAR_W, BAR_H = 600, 40


def distance_bar():
    c = PxCanvas(BAR_W, BAR_H)
    hw, hh = BAR_W / 2, BAR_H / 2
    c.rect(-hw + 1.5, -hh + 1.5, hw - 1.5, hh - 1.5, "#2a2f38", r=hh - 1.5)
    c.add('<rect x="5" y="5" width="%d" height="%d" rx="%d" fill="none" stroke="#7f8ea3" stroke-width="3"/>' % (BAR_W - 10, BAR_H - 10, hh - 5))
    c.rect(-hw + 9, -hh + 9, hw - 9, hh - 9, "#141820", r=hh - 9, stroke=None)
    c.save("ui/distance_track.svg")
    fw, fh = BAR_W - 18, BAR_H - 18
    f = PxCanvas(fw, fh)
    cid = f.clip('<rect x="0" y="0" width="%d" height="%d" rx="%d"/>' % (fw, fh, fh / 2))
    inner = ['<rect x="0" y="0" width="%d" height="%d" fill="#5fb83a"/>' % (fw, fh)]
    for i in range(-2, fw // 20 + 2):
        x = i * 20
        inner.append('<path d="M%d,%d L%d,0 L%d,0 L%d,%d Z" fill="#7ccf4e"/>' % (x, fh, x + 14, x + 24, x + 10, fh))
    inner.append('<rect x="0" y="%d" width="%d" height="6" fill="#3f8a22"/>' % (fh - 6, fw))
    inner.append('<rect x="8" y="4" width="%d" height="4" rx="2" fill="#c8f0a0"/>' % (fw - 16))
    f.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
    f.save("ui/distance_fill.svg")


def pennant(c, col, chequer=False):
    """A flag on a pole whose foot is the origin."""
    c.rect(-2.5, 0, 2.5, 52, "#5d646b", r=2.5, sw=2.5)
    flag = [(2, 50), (32, 43), (2, 30)] if not chequer else [(2, 50), (34, 50), (34, 30), (2, 30)]
    d = c.rpath(flag, 2)
    c.shape(d, col)
    if chequer:
        cid = c.clip('<path d="%s"/>' % d)
        with c.unmeasured():
            sq = []
            for i in range(4):
                for j in range(3):
                    if (i + j) % 2 == 0:
                        sq.append(path_s(c.rpath([(2 + i * 8, 30 + j * 6.7), (10 + i * 8, 30 + j * 6.7), (10 + i * 8, 36.7 + j * 6.7), (2 + i * 8, 36.7 + j * 6.7)], 0), INK))
            c.group("".join(sq), cid)
        c.shape(d, "none")
    else:
        c.poly([(4, 46), (18, 43.5), (4, 40)], shade(col, 1.4), r=1, stroke=None)
    c.circle(0, 53, 4, "#f2c12e", sw=2)
    c.circle(0, 0, 6, "#3a3f45", sw=2.5)


def marker_sprites():
    c, _ = PxCanvas.around(lambda c: pennant(c, "#e2452c"), margin=3)
    c.save("ui/distance_tent.svg", pivot=(0, 0))
    c, _ = PxCanvas.around(lambda c: pennant(c, "#ffffff", chequer=True), margin=3)
    c.save("ui/distance_finish.svg", pivot=(0, 0))

    def car_pin(c):
        # a round badge over a pointer; the tip (origin) touches the bar
        c.poly([(-10, 22), (10, 22), (0, 0)], "#ffffff", r=2)
        c.circle(0, 40, 24, "#ffffff")
        c.circle(0, 40, 19, "#f08c1e", stroke=None)
        body = [(-14, 33), (14, 33), (15, 39), (6, 41), (2, 48), (-8, 48), (-11, 41), (-15, 40)]
        c.poly(body, INK, r=2, stroke=None)
        c.poly([(-6, 41.5), (1, 41.5), (-0.5, 46), (-6, 46)], "#8fd0e6", r=1, stroke=None)
        c.circle(-8, 33, 5, INK, stroke="#ffffff", sw=1.5)
        c.circle(8, 33, 5, INK, stroke="#ffffff", sw=1.5)
    c, _ = PxCanvas.around(car_pin, margin=3)
    c.save("ui/distance_car.svg", pivot=(0, 0))

    def best_pin(c):
        # hangs below the bar: pointer up with its tip at the origin, a gold star under it
        c.poly([(-9, -20), (9, -20), (0, 0)], "#f6c22f", r=2)
        star = []
        for i in range(10):
            a = math.pi / 2 + i * math.pi / 5
            rr = 19 if i % 2 == 0 else 8.5
            star.append((rr * math.cos(a), -38 + rr * math.sin(a)))
        c.poly(star, "#f6c22f", r=2)
        c.poly([(x * 0.55, -38 + (y + 38) * 0.55 + 2) for x, y in star], "#ffe27a", r=1, stroke=None)
    c, _ = PxCanvas.around(best_pin, margin=3)
    c.save("ui/distance_best.svg", pivot=(0, 0))


def bullet_icon():
    c = PxCanvas(64, 64)
    g = '<g transform="rotate(35 32 32)">%s</g>'
    inner = []
    x0, x1 = 32 - 9, 32 + 9
    inner.append('<path d="M%d,58 L%d,58 L%d,26 L%d,26 Z" fill="#e0a526" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (x0, x1, x1, x0, INK))
    inner.append('<rect x="%d" y="52" width="18" height="6" fill="#b9770e"/>' % x0)
    inner.append('<rect x="%d" y="29" width="4" height="24" rx="2" fill="#ffe27a"/>' % (x0 + 3))
    inner.append('<path d="M%d,27 L%d,27 C%d,16 %d,8 32,4 C%d,8 %d,16 %d,27 Z" fill="#c8703a" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                 % (x0, x1, x1, x1 - 3, x0 + 3, x0, x0, INK))
    inner.append('<path d="M%d,24 C%d,16 %d,12 30,9" fill="none" stroke="#f0b48a" stroke-width="3" stroke-linecap="round"/>' % (x0 + 4, x0 + 4, x0 + 6))
    inner.append('<path d="M%d,58 L%d,58" stroke="%s" stroke-width="3"/>' % (x0 - 2, x1 + 2, INK))
    c.add(g % "".join(inner))
    c.save("ui/bullet.svg")


# ---------------------------------------------------------------- touch buttons
def round_button(c, R, col, pressed):
    lip = 2 if pressed else 8
    c.circle(0, -lip - 3, R, "#000000", stroke=None, extra='fill-opacity="0.3"')
    c.circle(0, -lip, R, shade(col, 0.6))
    c.circle(0, 0, R, shade(col, 0.85 if pressed else 1.0))
    c.circle(0, 0, R - 7, shade(col, 0.78 if pressed else 0.92), stroke=None)
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (arc_d(c, R - 4, 70, -30), shade(col, 1.5)))
    c.circle(0, 0, R, "none")


def tilt_arrow(c, R, ccw):
    r = R * 0.55
    a0, a1 = (-60, 200) if ccw else (60, -200)
    d = arc_d(c, r, a0, a1)
    # arc_d sweeps clockwise for a0 > a1; the left arrow turns the other way
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round"/>' % (d, INK))
    c.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round"/>' % d)
    tx, ty = at(a1, r)
    # tangent of travel at the end
    s = 1 if ccw else -1
    t = math.radians(a1)
    tan = (-math.cos(t) * s, -math.sin(t) * s)
    nrm = (tx / r, ty / r)
    tip = (tx + tan[0] * 26, ty + tan[1] * 26)
    b0 = (tx + nrm[0] * 24 - tan[0] * 4, ty + nrm[1] * 24 - tan[1] * 4)
    b1 = (tx - nrm[0] * 24 - tan[0] * 4, ty - nrm[1] * 24 - tan[1] * 4)
    c.poly([b0, tip, b1], "#ffffff", r=3, sw=5)
    c.line([(tx - tan[0] * 6, ty - tan[1] * 6), (tx + tan[0] * 2, ty + tan[1] * 2)], "#ffffff", 15)
    # a little car in the middle, tipped the way it will turn
    ang = 18 if ccw else -18
    cs = ['<g transform="rotate(%s %s %s)">' % (-ang, fmt(c.X(0)), fmt(c.Y(0)))]
    body = [(-24, -6), (24, -6), (25, 3), (10, 6), (4, 17), (-14, 17), (-19, 6), (-25, 4)]
    cs.append(path_s(c.rpath(body, 3), "#ffffff", 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % INK))
    cs.append(circle_s(c, -14, -7, 7, INK))
    cs.append(circle_s(c, 14, -7, 7, INK))
    cs.append("</g>")
    c.add("".join(cs))


def pedal(c, pressed):
    w, h = 66, 92
    k = 0.94 if pressed else 1.0
    c.rect(-w - 2, -h - 10, w + 2, h - 4, "#000000", r=26, stroke=None, extra='fill-opacity="0.3"')
    c.rect(-w, -h - (2 if pressed else 8), w, h, "#2f7f25", r=24)
    c.rect(-w, -h, w, h, "#4caf3c" if not pressed else "#3f9832", r=24)
    c.rect(-w + 7, -h + 7, w - 7, h - 7, "#3d9a30" if not pressed else "#338528", r=18, stroke=None)
    c.add('<path d="M%s L%s" stroke="#a8e08c" stroke-width="5" stroke-linecap="round"/>' % (c.P(-w + 18, h - 4), c.P(w - 18, h - 4)))
    # the rubber pedal plate with ribs
    pw, ph = 42 * k, 70 * k
    c.rect(-pw - 4, -ph - 4, pw + 4, ph + 4, "#c9cdd2", r=14)
    c.rect(-pw, -ph, pw, ph, "#2b2b2e", r=11, stroke=None)
    for i in range(6):
        y = -ph + 14 + i * (2 * ph - 28) / 5
        c.rect(-pw + 9, y - 4, pw - 9, y + 4, "#4a4a52", r=4, stroke=None)
        c.add('<path d="M%s L%s" stroke="#6a6a74" stroke-width="2" stroke-linecap="round"/>' % (c.P(-pw + 12, y + 2.5), c.P(pw - 12, y + 2.5)))
    c.add('<path d="M%s L%s" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>' % (c.P(-pw + 2, ph + 1), c.P(pw - 12, ph + 1)))


def buttons():
    for pressed in (False, True):
        suf = "_pressed" if pressed else ""
        c = PxCanvas(156, 216)
        pedal(c, pressed)
        c.save("ui/btn_gas%s.svg" % suf)
        c = PxCanvas(184, 184)
        round_button(c, 78, "#f08c1e", pressed)
        for i, (y, l) in enumerate(((18, 22), (0, 30), (-18, 22))):
            c.line([(-52, y), (-52 + l, y)], INK, 11)
            c.line([(-52, y), (-52 + l, y)], "#ffffff", 5)
        flame_icon(c, 8, 2, 104, outer="#ffffff", inner="#ffd23a", sw=5)
        c.save("ui/btn_turbo%s.svg" % suf)
        for side, ccw in (("left", True), ("right", False)):
            c = PxCanvas(184, 184)
            round_button(c, 78, "#2f8fd8", pressed)
            tilt_arrow(c, 78, ccw)
            c.save("ui/btn_tilt_%s%s.svg" % (side, suf))
    c = PxCanvas(120, 120)
    round_button(c, 44, "#3a4a5e", False)
    c.rect(-19, -20, -5, 20, "#ffffff", r=4, sw=4)
    c.rect(5, -20, 19, 20, "#ffffff", r=4, sw=4)
    c.save("ui/btn_pause.svg")


def warning(name, icon):
    c = PxCanvas(148, 132)
    tri = [(-68, -58), (68, -58), (0, 60)]
    c.poly([(x, y - 4) for x, y in tri], "#000000", r=16, stroke=None, extra='fill-opacity="0.3"')
    c.poly(tri, "#d8402c", r=16, sw=3)
    c.poly([(-55, -50), (55, -50), (0, 45)], "#f2c12e", r=10, stroke=None)
    c.poly([(-46, -46), (46, -46), (44, -40), (-44, -40)], shade("#f2c12e", 0.8), r=3, stroke=None)
    icon(c)
    c.save("ui/%s.svg" % name)


def warnings():
    def fuel(c):
        can_icon(c, -6, -12, 58)
        c.rect(20, -38, 32, -2, INK, r=5, stroke=None)
        c.rect(20, -48, 32, -42, INK, r=3, stroke=None)

    def turbo(c):
        flame_icon(c, -4, -12, 62, outer="#ff8a1f", inner="#ffe27a", sw=3)
        c.rect(24, -38, 36, -2, INK, r=5, stroke=None)
        c.rect(24, -48, 36, -42, INK, r=3, stroke=None)
    warning("warn_fuel", fuel)
    warning("warn_turbo", turbo)


def layout_notes():
    """The numbers the interface needs to match these pictures."""
    lines = ["# Dashboard art numbers (pixels at the 1280 x 720 design size)",
             "# gauge <name> <face sprite> <hand sprite> <left angle> <right angle>: the hand points straight up at",
             "# angle 0 and turns counter-clockwise for positive angles; left = empty or 0, right = full or top speed.",
             "# The face centre is the image centre; put the hand's pivot on it."]
    for name in ("speed", "fuel", "turbo"):
        R, L, Rt = GAUGES[name]
        lines.append("gauge %s ui/gauge_%s.png ui/hand_%s.png %d %d" % (name, name, name, L, Rt))
    lines += ["# distance bar: the fill image sits inside the track, inset by this many pixels on each side;",
              "# markers and tents stand on the bar's centre line (their pivots are in pivots.txt).",
              "distance_bar ui/distance_track.png ui/distance_fill.png %d %d inset 9" % (BAR_W, BAR_H),
              "# 9-slice borders (left top right bottom) for stretching panels and bars",
              "slice ui/distance_track.png 20 20 20 20",
              "slice ui/distance_fill.png 11 11 11 11",
              "slice ui/panel.png 32 32 32 32",
              "slice ui/panel_light.png 32 32 32 32",
              "slice ui/button.png 36 32 36 36"]
    with open(os.path.join(UI_DIR, "dashboard.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    for g in GAUGES:
        gauge(g)
        hand(g)
    distance_bar()
    marker_sprites()
    bullet_icon()
    buttons()
    warnings()
    layout_notes()
    write_pivots("dash")
