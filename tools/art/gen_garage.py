"""Garage and map interface art: the eight upgrade kind icons, upgrade level bars and button
backgrounds, the lock and its sheet, the tutorial arrow and the frame round what it points at, the map
checkpoint, the map button's icon, the cup of the game-finished window and the language flags.
Screen sprites in pixels for the 1280 x 720 design canvas."""
import math

from svg import PxCanvas, INK, shade, fmt, path_s, write_pivots

STEEL = "#8d949c"
CHROME = "#d5dadf"
ORANGE = "#f08c1e"


def icon():
    return PxCanvas(112, 112)


def flame(c, x, y, s):
    pts = [(0, -0.5), (0.36, -0.3), (0.42, 0.05), (0.25, 0.28), (0.22, 0.1), (0.08, 0.52), (-0.12, 0.3),
           (-0.2, 0.45), (-0.4, 0.1), (-0.38, -0.28)]
    c.poly([(x + a * s, y + b * s) for a, b in pts], "#ff8a1f", r=0.12 * s)
    ins = [(0, -0.42), (0.2, -0.28), (0.22, -0.05), (0.06, 0.16), (-0.04, 0.02), (-0.16, 0.1), (-0.22, -0.22)]
    c.poly([(x + a * s, y + b * s) for a, b in ins], "#ffe27a", r=0.08 * s, stroke=None)


def k_turbo(c):
    # a booster can lying at a slant with its flame
    g = '<g transform="rotate(-30 56 56)">'
    c.add(g)
    flame(c, -40, 0, 38)
    c.poly([(-22, -12), (-34, -20), (-34, 20), (-22, 12)], "#5d646b", r=3)
    c.rect(-22, -16, 30, 16, CHROME, r=8)
    c.rect(-22, 4, 30, 9, "#ffffff", r=3, stroke=None)
    c.rect(-12, -16, -4, 16, "#e2452c", r=1)
    c.rect(12, -16, 20, 16, "#e2452c", r=1)
    c.poly([(30, -16), (42, -6), (42, 6), (30, 16)], "#5d646b", r=4)
    c.add('</g>')


def k_wheel(c):
    n = 10
    for i in range(n):
        a = 2 * math.pi * i / n
        pts = [(40 * math.cos(a - 0.2), 40 * math.sin(a - 0.2)), (46 * math.cos(a - 0.14), 46 * math.sin(a - 0.14)),
               (46 * math.cos(a + 0.14), 46 * math.sin(a + 0.14)), (40 * math.cos(a + 0.2), 40 * math.sin(a + 0.2))]
        c.poly(pts, "#2b2b2e", r=2)
    c.circle(0, 0, 41, "#2b2b2e")
    c.circle(0, 0, 35, "#3b3b41", stroke=None)
    c.circle(0, 0, 22, CHROME)
    c.circle(0, 0, 17, STEEL, stroke=shade(STEEL, 0.6), sw=2)
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.3
        c.circle(11 * math.cos(a), 11 * math.sin(a), 3, CHROME, sw=2)
    c.circle(0, 0, 5, "#f2c12e", sw=2.5)


def k_armor(c):
    d = c.rpath([(-36, 34), (36, 34), (34, -6), (0, -42), (-34, -6)], 8)
    c.shape(d, STEEL)
    cid = c.clip('<path d="%s"/>' % d)
    with c.unmeasured():
        c.group(path_s(c.rpath([(2, 40), (40, 40), (40, -50), (2, -50)], 0), shade(STEEL, 0.8))
                + path_s(c.rpath([(-40, 34), (40, 34), (40, 26), (-40, 26)], 0), shade(STEEL, 1.45)), cid)
    c.shape(d, "none")
    for (x, y) in ((-26, 24), (26, 24), (-24, -4), (24, -4), (0, -28)):
        c.circle(x, y, 4.5, CHROME, sw=2)
    c.line([(-12, 8), (-2, -2)], shade(STEEL, 0.55), 3)


def k_gun(c):
    c.rect(-40, -8, -14, 14, "#6f7d3a", r=4)
    c.rect(-14, -12, 14, 18, "#4a5057", r=5)
    c.rect(14, -2, 44, 8, "#3a3f45", r=2)
    c.rect(16, -6, 32, 12, STEEL, r=3)
    c.rect(40, -5, 48, 11, "#5d646b", r=2)
    c.poly([(-8, -12), (8, -12), (10, -26), (-10, -26)], STEEL, r=3)
    c.rect(-20, -32, 20, -24, "#5d646b", r=3)
    c.line([(-10, 14), (8, 14)], shade("#4a5057", 1.5), 3)


def k_fuel(c):
    body = [(-30, -40), (30, -40), (30, 26), (12, 40), (-30, 40)]
    c.poly([(12, 34), (22, 48), (32, 42), (24, 28)], "#5d646b", r=3)
    c.poly(body, "#d8402c", r=8)
    c.rect(-24, 22, -4, 34, shade("#d8402c", 0.6), r=4, sw=2.5)
    c.line([(-18, -28), (18, 8)], shade("#d8402c", 0.6), 6)
    c.line([(18, -28), (-18, 8)], shade("#d8402c", 0.6), 6)
    c.line([(-24, -14), (-24, 12)], shade("#d8402c", 1.5), 5)


def k_weight(c):
    # a kettlebell
    handle = "M%s L%s A19,19 0 0 1 %s L%s" % (c.P(-19, 4), c.P(-19, 22), c.P(19, 22), c.P(19, 4))
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="17" stroke-linecap="round"/>' % (handle, INK))
    c.add('<path d="%s" fill="none" stroke="#5d646b" stroke-width="10" stroke-linecap="round"/>' % handle)
    c.add('<path d="%s" fill="none" stroke="#8d949c" stroke-width="3" stroke-linecap="round" transform="translate(-2,-2)"/>' % handle)
    c.circle(0, -16, 32, "#3a3f45")
    c.circle(-7, -9, 18, "#4f565e", stroke=None)
    c.circle(-13, -1, 6, "#7d868f", stroke=None)
    c.rect(-14, -36, 14, -22, "#f2c12e", r=4, sw=2.5)


def k_engine(c):
    c.rect(-36, -30, 30, 14, "#5d646b", r=6)
    c.rect(-30, 14, 24, 30, "#7d868f", r=4)
    for x in (-22, -6, 10):
        c.rect(x, 30, x + 10, 40, "#d8402c", r=2, sw=2.5)
    c.rect(30, -18, 44, 2, "#3a3f45", r=3)
    c.rect(-44, -16, -36, 0, "#3a3f45", r=2)
    for y in (-20, -10, 0):
        c.line([(-28, y), (22, y)], shade("#5d646b", 0.6), 3)
    c.circle(-2, -10, 9, CHROME, sw=2.5)
    c.line([(-30, 10), (24, 10)], shade("#5d646b", 1.5), 3)


def k_transmission(c):
    # a gear knob on its stick over a shift pattern plate
    c.rect(-38, -44, 38, -24, "#3a3f45", r=6)
    for x in (-22, 0, 22):
        c.line([(x, -30), (x, -38)], "#9aa3ab", 3)
    c.line([(0, -26), (6, 18)], INK, 13)
    c.line([(0, -26), (6, 18)], CHROME, 7)
    c.circle(7, 26, 20, "#2b2b2e")
    c.circle(1, 32, 8, "#5a5a62", stroke=None)
    # the shift pattern on the knob
    c.line([(-5, 34), (-5, 18)], "#f4f1e8", 3)
    c.line([(7, 34), (7, 18)], "#f4f1e8", 3)
    c.line([(19, 34), (19, 18)], "#f4f1e8", 3)
    c.line([(-5, 26), (19, 26)], "#f4f1e8", 3)


KINDS = [("turbo", k_turbo), ("wheel", k_wheel), ("armor", k_armor), ("gun", k_gun), ("fuel", k_fuel),
         ("weight", k_weight), ("engine", k_engine), ("transmission", k_transmission)]


def upgrade_icons():
    for i, (name, f) in enumerate(KINDS):
        c = icon()
        f(c)
        c.save("ui/upgrade_%d_%s.svg" % (i, name))


def bars_and_backgrounds():
    for name, col in (("upgrade_bar_on", "#5fb83a"), ("upgrade_bar_off", "#3a4250")):
        c = PxCanvas(28, 44)
        c.rect(-10, -18, 10, 18, col, r=5)
        c.rect(-6, 8, 6, 13, shade(col, 1.4), r=2, stroke=None)
        c.save("ui/%s.svg" % name)
    for name, col, rim in (("upgrade_bg_selected", "#f6c22f", "#fff2a8"), ("upgrade_bg", "#3a4a5e", "#9fb8d0")):
        c = PxCanvas(168, 168)
        c.rect(-78, -82, 78, 78, "#000000", r=26, stroke=None, extra='fill-opacity="0.3"')
        c.rect(-78, -78, 78, 78, shade(col, 0.7), r=26)
        c.rect(-72, -66, 72, 72, col, r=20, stroke=None)
        c.add('<rect x="%s" y="%s" width="144" height="138" rx="20" fill="none" stroke="%s" stroke-width="4"/>'
              % (fmt(c.X(-72)), fmt(c.Y(72)), rim))
        c.save("ui/%s.svg" % name)


def lock():
    c = PxCanvas(112, 128)
    c.add('<path d="M%s L%s A26,26 0 0 1 %s L%s" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"/>'
          % (c.P(-26, 0), c.P(-26, 22), c.P(26, 22), c.P(26, 0), INK))
    c.add('<path d="M%s L%s A26,26 0 0 1 %s L%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
          % (c.P(-26, 0), c.P(-26, 22), c.P(26, 22), c.P(26, 0), CHROME))
    c.rect(-44, -56, 44, 8, "#f2b823", r=12)
    c.rect(-38, -50, 38, -36, shade("#f2b823", 0.8), r=6, stroke=None)
    c.rect(-36, -4, 36, 2, shade("#f2b823", 1.45), r=3, stroke=None)
    c.circle(0, -18, 9, INK, stroke=None)
    c.poly([(-5, -20), (5, -20), (4, -38), (-4, -38)], INK, r=2, stroke=None)
    c.save("ui/lock.svg")
    c = PxCanvas(128, 128)
    c.rect(-60, -60, 60, 60, "#141820", r=22, stroke=None, extra='fill-opacity="0.7"')
    c.save("ui/lock_sheet.svg")


def arrow():
    # points down; its pivot is the tip, so it can be placed on the thing it shows
    def draw(c):
        c.poly([(0, 0), (34, 40), (14, 40), (14, 88), (-14, 88), (-14, 40), (-34, 40)], "#f6c22f", r=5, sw=5)
        c.poly([(-8, 46), (-8, 82), (-2, 82), (-2, 46)], "#fff2a8", r=2, stroke=None)
    c, _ = PxCanvas.around(draw, margin=4)
    c.save("ui/arrow_tutorial.svg", pivot=(0, 0))


def checkpoint():
    # white so the map can tint it with the reached colour; the pin's tip is its pivot
    def draw(c):
        c.add('<path d="M%s C%s %s %s A24,24 0 1 1 %s C%s %s %s Z" fill="#ffffff" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
              % (c.P(0, 0), c.P(-6, 14), c.P(-22, 26), c.P(-22, 40), c.P(22, 40), c.P(22, 26), c.P(6, 14), c.P(0, 0), INK))
        c.grow(0, 0, 3)
        c.grow(0, 74, 4)
        c.grow(-24, 40, 3)
        c.grow(24, 40, 3)
        c.circle(0, 41, 10, "#d9dde2", sw=3)
    c, _ = PxCanvas.around(draw, margin=4)
    c.save("ui/checkpoint.svg", pivot=(0, 0))


def flag(code, draw):
    c = PxCanvas(96, 68)
    cid = c.clip('<rect x="4" y="4" width="88" height="60" rx="10"/>')
    inner = draw(c)
    c.group("".join(inner), cid)
    c.add('<rect x="4" y="4" width="88" height="60" rx="10" fill="none" stroke="%s" stroke-width="3"/>' % INK)
    c.add('<path d="M12,12 L60,12" stroke="#ffffff" stroke-opacity="0.45" stroke-width="4" stroke-linecap="round"/>')
    c.save("ui/flag_%s.svg" % code)


def stripes_h(cols):
    h = 60 / len(cols)
    return ['<rect x="0" y="%s" width="96" height="%s" fill="%s"/>' % (fmt(4 + i * h), fmt(h + 0.5), col) for i, col in enumerate(cols)]


def stripes_v(cols):
    w = 88 / len(cols)
    return ['<rect x="%s" y="0" width="%s" height="68" fill="%s"/>' % (fmt(4 + i * w), fmt(w + 0.5), col) for i, col in enumerate(cols)]


def flags():
    def en(c):
        out = ['<rect width="96" height="68" fill="#1f3f8f"/>']
        out.append('<path d="M4,4 L92,64 M92,4 L4,64" stroke="#ffffff" stroke-width="14"/>')
        out.append('<path d="M4,4 L92,64 M92,4 L4,64" stroke="#d8402c" stroke-width="5"/>')
        out.append('<path d="M48,0 L48,68 M0,34 L96,34" stroke="#ffffff" stroke-width="20"/>')
        out.append('<path d="M48,0 L48,68 M0,34 L96,34" stroke="#d8402c" stroke-width="11"/>')
        return out

    def pt(c):
        out = ['<rect width="96" height="68" fill="#d8402c"/>', '<rect x="0" y="0" width="38" height="68" fill="#2f8a3a"/>']
        out.append('<circle cx="38" cy="34" r="14" fill="#f2c12e" stroke="%s" stroke-width="2"/>' % INK)
        out.append('<rect x="32" y="26" width="12" height="15" rx="4" fill="#ffffff" stroke="#d8402c" stroke-width="2"/>')
        return out

    def es(c):
        return stripes_h(["#c8242b", "#f6c22f", "#f6c22f", "#c8242b"])

    flag("en", en)
    flag("de", lambda c: stripes_h(["#2b2b2e", "#d8402c", "#f6c22f"]))
    flag("es", es)
    flag("fr", lambda c: stripes_v(["#2a4ea0", "#ffffff", "#e2452c"]))
    flag("it", lambda c: stripes_v(["#2f8a3a", "#ffffff", "#e2452c"]))
    flag("pt", pt)
    flag("ru", lambda c: stripes_h(["#ffffff", "#2a4ea0", "#d8402c"]))


def map_icon():
    # a folded paper map with a dashed route and a pin
    c = PxCanvas(96, 96)
    panels = [(-40, -30, -14, 34), (-14, -34, 14, 30), (14, -30, 40, 34)]
    cols = ["#f2e6c8", "#e3d3ae", "#f2e6c8"]
    for (x0, y0, x1, y1), col in zip(panels, cols):
        c.poly([(x0, y0), (x1, y0 + (4 if x0 < 0 else -4)), (x1, y1 + (4 if x0 < 0 else -4)), (x0, y1)], col, r=3,
               sw=4)
    c.add('<path d="M%s Q%s %s Q%s %s" fill="none" stroke="#d8402f" stroke-width="4" stroke-dasharray="6 5" '
          'stroke-linecap="round"/>' % (c.P(-32, -18), c.P(-16, 20), c.P(2, 0), c.P(18, -20), c.P(30, 14)))
    c.circle(30, 20, 8, "#d8402f", sw=3)
    c.circle(30, 20, 3, "#ffffff", stroke=None)
    c.save("ui/icon_map.svg")


def trophy():
    # a gold cup on a dark plinth under a chequered ribbon
    c = PxCanvas(240, 192, 120, 0)
    gold, dark = "#f6c22f", "#c98f12"
    c.rect(-56, -186, 56, -156, "#4a3a2e", r=6, sw=4)
    c.rect(-40, -160, 40, -146, "#6b5442", r=4, sw=4)
    c.rect(-12, -148, 12, -112, gold, r=4, sw=4)
    for side in (-1, 1):
        c.add('<path d="M%s C%s %s %s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
              % (c.P(side * 52, -34), c.P(side * 96, -30), c.P(side * 92, -96), c.P(side * 40, -96), INK))
        c.add('<path d="M%s C%s %s %s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
              % (c.P(side * 52, -34), c.P(side * 96, -30), c.P(side * 92, -96), c.P(side * 40, -96), gold))
    c.poly([(-62, -22), (62, -22), (50, -82), (22, -112), (-22, -112), (-50, -82)], gold, r=14, sw=4)
    c.poly([(20, -28), (58, -28), (47, -80), (22, -104)], dark, r=8, stroke=None)
    c.rect(-40, -44, -30, -90, "#fff2a8", r=4, stroke=None)
    for i in range(6):
        for j in range(2):
            col = "#ffffff" if (i + j) % 2 == 0 else INK
            c.rect(-60 + i * 20, -14 - j * 10, -40 + i * 20, -4 - j * 10, col, r=0, stroke=None)
    c.rect(-60, -24, 60, -4, "none", r=2, sw=3)
    c.save("ui/trophy.svg")


def focus_frame():
    # a glowing rim round what the tutorial points at; nine-sliced, 40 px borders
    c = PxCanvas(128, 128)
    c.rect(-58, -58, 58, 58, "none", r=22, stroke="#f6c22f", sw=8)
    c.rect(-52, -52, 52, 52, "none", r=18, stroke="#fff2a8", sw=3)
    c.save("ui/focus_frame.svg")


if __name__ == "__main__":
    map_icon()
    trophy()
    focus_frame()
    upgrade_icons()
    bars_and_backgrounds()
    lock()
    arrow()
    checkpoint()
    flags()
    write_pivots("garage")
