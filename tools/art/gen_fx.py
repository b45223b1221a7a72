"""Effect sprites for the particle systems and the gun: flame, dust, smoke, muzzle flash, spark and a
soft round particle. World sprites at 128 px per unit, pivot at the centre unless noted."""
import math

from svg import Canvas, write_pivots


def blob(c, parts, fill, edge, hi=None, sw=3):
    """A cloud of overlapping circles with one outline round the whole cloud.

    parts are (x, y, r); the outline is a wider copy behind, so inner seams do not show."""
    for (x, y, r) in parts:
        c.circle(x, y, r + sw / 2 / c.ppu, edge, stroke=None)
    for (x, y, r) in parts:
        c.circle(x, y, r - sw / 2 / c.ppu, fill, stroke=None)
    if hi:
        # the lit colour shifted up-left leaves a shaded rim at the lower right
        for (x, y, r) in parts:
            c.circle(x - r * 0.12, y + r * 0.14, r * 0.8, hi, stroke=None)


def flame():
    # a round flame puff: orange rim, yellow body, white-hot core (tinted over its life by the system)
    c = Canvas(80, 80)
    pts = []
    for i in range(36):
        a = 2 * math.pi * i / 36
        r = 0.2 + 0.025 * math.cos(5 * a) + (0.05 if math.sin(a) > 0.6 else 0)
        pts.append((r * math.cos(a), r * math.sin(a) - 0.02))
    c.poly(pts, "#f26a1b", r=0.02, stroke="#b8360f", sw=3)
    c.poly([(x * 0.72, y * 0.72 - 0.02) for x, y in pts], "#ffb02e", r=0.02, stroke=None)
    c.circle(-0.01, -0.03, 0.08, "#fff3b0", stroke=None)
    c.save("fx/flame.svg")


def dust():
    c = Canvas(96, 96)
    blob(c, [(-0.14, -0.08, 0.17), (0.1, -0.1, 0.16), (0.0, 0.08, 0.2), (0.19, 0.07, 0.12), (-0.2, 0.1, 0.11)],
         "#b48d55", "#6e5230", hi="#d9bc86")
    c.save("fx/dust.svg")


def smoke():
    c = Canvas(96, 96)
    blob(c, [(-0.13, -0.1, 0.16), (0.12, -0.09, 0.15), (0.0, 0.07, 0.21), (-0.2, 0.08, 0.12), (0.2, 0.1, 0.11)],
         "#7d838a", "#3a3f44", hi="#a9aeb4")
    c.save("fx/smoke.svg")


def muzzle_flash():
    # a star burst pointing along +x; its pivot is the back end, which sits on the muzzle
    c = Canvas(128, 80, px=8, py=40)
    star = []
    n = 14
    for i in range(n):
        a = 2 * math.pi * i / n
        r = (0.26 if i % 2 == 0 else 0.1)
        if i == 0:
            r = 0.34
        star.append((0.28 + r * math.cos(a) * (1.6 if abs(math.cos(a)) > 0.7 and math.cos(a) > 0 else 1.0), r * math.sin(a)))
    c.poly(star, "#ffb02e", r=0.01, stroke="#c2410c", sw=3)
    c.poly([(0.28 + (x - 0.28) * 0.6, y * 0.6) for x, y in star], "#ffe27a", r=0.01, stroke=None)
    c.circle(0.26, 0, 0.07, "#ffffff", stroke=None)
    c.save("fx/muzzle_flash.svg", pivot=(0.0, 0.0))


def muzzle_glow():
    # the additive partner of the flash: a warm soft disc behind it, pivot on the muzzle as well
    c = Canvas(96, 96, px=24, py=48)
    c.defn('<radialGradient id="g"><stop offset="0" stop-color="#fff2b0" stop-opacity="1"/>'
           '<stop offset="0.5" stop-color="#ffb02e" stop-opacity="0.6"/><stop offset="1" stop-color="#ff8a1f" stop-opacity="0"/></radialGradient>')
    c.add('<circle cx="48" cy="48" r="47" fill="url(#g)"/>')
    c.save("fx/muzzle_glow.svg", pivot=(0.0, 0.0))


def spark():
    c = Canvas(48, 16)
    c.poly([(-0.17, 0.0), (-0.05, 0.035), (0.17, 0.0), (-0.05, -0.035)], "#ffd23a", r=0.01, stroke="#c2410c", sw=2)
    c.poly([(-0.08, 0.0), (0.0, 0.016), (0.13, 0.0), (0.0, -0.016)], "#fffbe0", r=0.005, stroke=None)
    c.save("fx/spark.svg")


def soft():
    # white so the system's colour tints it; the one soft edge in the game, for glows and mist
    c = Canvas(64, 64)
    c.defn('<radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
           '<stop offset="0.45" stop-color="#fff" stop-opacity="0.75"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    c.add('<circle cx="32" cy="32" r="31" fill="url(#g)"/>')
    c.save("fx/soft.svg")


if __name__ == "__main__":
    flame()
    dust()
    smoke()
    muzzle_flash()
    muzzle_glow()
    spark()
    soft()
    write_pivots("fx")
