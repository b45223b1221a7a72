"""The garage's backdrop: a workshop at night, with a back wall of boards, a pegboard of tools, a shelf, a
workbench, a lamp hanging over the car and a concrete floor for it to stand on.

One picture of 1900 x 1000 px, shown at one pixel per canvas unit with its centre on the screen's centre, so
that any screen from 4:3 to 21:9 sees only workshop. Laid out here in the pixels of the 1280 x 720 screen
(x right, y down from its top-left corner); the car stands on the floor at y 455, the back wall meets the
floor at y 400, and the upgrade buttons cover the screen below y 520.
"""
import math
import random

from svg import INK, PxCanvas, shade

PW, PH = 1900, 1000
WALL_FOOT = 400            # where the floor begins
WALL = "#3d3440"
BOARD = ["#463c4a", "#41374a", "#4a3f4c"]
FLOOR = "#5a4f4a"
WOOD = "#8a5a38"
PEG = "#a07448"
STEEL = "#9aa3ab"
LAMP_X = 470


def S(x, y):
    """A point of the 1280 x 720 screen in the picture's drawing space."""
    return (x - 640, 360 - y)


def rect(c, x0, y0, x1, y1, fill, **kw):
    a, b = S(x0, y1), S(x1, y0)
    c.rect(a[0], a[1], b[0], b[1], fill, **kw)


def poly(c, pts, fill, **kw):
    c.poly([S(x, y) for x, y in pts], fill, **kw)


def line(c, pts, stroke, sw, **kw):
    c.line([S(x, y) for x, y in pts], stroke, sw, **kw)


def circle(c, x, y, r, fill, **kw):
    p = S(x, y)
    c.circle(p[0], p[1], r, fill, **kw)


def wall(c, rnd):
    left, right, top = 640 - PW / 2, 640 + PW / 2, 360 - PH / 2
    rect(c, left, top, right, WALL_FOOT + 2, WALL, stroke=None, r=0)
    # upright boards with a dark gap between them and a few knots
    x = left
    i = 0
    while x < right:
        w = rnd.uniform(58, 74)
        rect(c, x + 2, top, x + w - 2, WALL_FOOT, BOARD[i % 3], stroke=None, r=0)
        line(c, [(x + 6, top), (x + 6, WALL_FOOT)], shade(BOARD[i % 3], 1.12), 2)
        for _ in range(2):
            ky = rnd.uniform(top + 60, WALL_FOOT - 40)
            c.add('<ellipse cx="%.1f" cy="%.1f" rx="5" ry="3" fill="%s"/>' % (x + w / 2 + PW / 2 - 640, ky - top, shade(BOARD[i % 3], 0.8)))
        x += w
        i += 1
    # the skirting and a beam under the roof
    rect(c, left, WALL_FOOT - 34, right, WALL_FOOT, "#2f2832", stroke=None, r=0)
    line(c, [(left, WALL_FOOT - 34), (right, WALL_FOOT - 34)], INK, 3)
    rect(c, left, top, right, 16, "#2a2330", stroke=None, r=0)
    line(c, [(left, 16), (right, 16)], INK, 3)
    for bx in range(int(left) + 40, int(right), 260):
        poly(c, [(bx, 16), (bx + 16, 16), (bx + 60, 60), (bx + 44, 60)], "#2a2330", stroke=INK, sw=3, r=2)


def window(c):
    # a small high window with the night outside
    x0, y0, x1, y1 = 980, 96, 1180, 176
    rect(c, x0 - 10, y0 - 10, x1 + 10, y1 + 10, WOOD, sw=3, r=4)
    rect(c, x0, y0, x1, y1, "#1d2540", sw=3, r=2)
    for sx, sy in ((1010, 120), (1060, 108), (1120, 134), (1150, 112), (1030, 154)):
        circle(c, sx, sy, 2, "#e8ecff", stroke=None)
    circle(c, 1140, 150, 12, "#f2e6b8", stroke=None)
    line(c, [(x0 + (x1 - x0) / 2, y0), (x0 + (x1 - x0) / 2, y1)], WOOD, 6)
    line(c, [(x0, (y0 + y1) / 2), (x1, (y0 + y1) / 2)], WOOD, 6)


def wrench(c, x, y, length, angle):
    a = math.radians(angle)
    dx, dy = math.cos(a) * length / 2, math.sin(a) * length / 2
    line(c, [(x - dx, y - dy), (x + dx, y + dy)], INK, 12)
    line(c, [(x - dx, y - dy), (x + dx, y + dy)], STEEL, 7)
    for sx, sy in ((x - dx, y - dy), (x + dx, y + dy)):
        circle(c, sx, sy, 10, STEEL, sw=3)
        circle(c, sx + math.cos(a) * 4, sy + math.sin(a) * 4, 4, PEG, stroke=None)


def pegboard(c):
    x0, y0, x1, y1 = 330, 140, 860, 320
    rect(c, x0, y0, x1, y1, PEG, sw=4, r=6)
    for yy in range(int(y0) + 14, int(y1) - 6, 18):
        for xx in range(int(x0) + 14, int(x1) - 6, 18):
            circle(c, xx, yy, 2, shade(PEG, 0.7), stroke=None)
    # the tools, each hung from its hook, with its outline painted behind it
    wrench(c, 380, 230, 120, 90)
    wrench(c, 420, 225, 100, 90)
    wrench(c, 458, 220, 84, 90)
    # hammer
    line(c, [(520, 180), (520, 290)], INK, 14)
    line(c, [(520, 180), (520, 290)], "#c0884e", 9)
    rect(c, 498, 166, 546, 190, "#6e767e", sw=3, r=4)
    # saw
    poly(c, [(580, 170), (600, 170), (640, 290), (590, 290)], "#c8cfd6", sw=3, r=3)
    rect(c, 570, 160, 612, 190, "#c0392b", sw=3, r=8)
    # screwdrivers
    for i, col in enumerate(("#e2452c", "#f2c531", "#3f7fb0")):
        x = 680 + i * 30
        rect(c, x - 7, 170, x + 7, 216, col, sw=3, r=5)
        line(c, [(x, 216), (x, 282)], INK, 6)
        line(c, [(x, 216), (x, 282)], STEEL, 3)
    # pliers
    line(c, [(800, 180), (780, 288)], INK, 10)
    line(c, [(812, 180), (832, 288)], INK, 10)
    line(c, [(800, 180), (780, 288)], "#d8402f", 6)
    line(c, [(812, 180), (832, 288)], "#d8402f", 6)
    circle(c, 806, 180, 9, STEEL, sw=3)


def shelf(c):
    # a low shelf on the left wall, under the buttons that stand there, with tyres leaning on the wall
    x0, x1 = 20, 250
    rect(c, x0, 344, x1, 354, WOOD, sw=3, r=2)
    for x in (40, 230):
        rect(c, x - 5, 330, x + 5, 400, shade(WOOD, 0.8), sw=3, r=2)
    for i, (col, w, h) in enumerate((("#3f7fb0", 36, 44), ("#e2452c", 30, 38), ("#f2c531", 40, 30), ("#5c9a32", 32, 42))):
        x = 56 + i * 46
        rect(c, x, 344 - h, x + w, 344, col, sw=3, r=4)
        rect(c, x + 3, 344 - h + 6, x + w - 3, 344 - h + 12, shade(col, 1.3), stroke=None, r=2)
    for x in (70, 150):
        circle(c, x, 420, 44, "#2a2627", sw=4)
        circle(c, x, 420, 22, "#5a5f66", sw=3)


def bench(c):
    # a workbench on the right, under the play button, with a vice, a toolbox and a can of oil
    x0, x1, top = 900, 1300, 352
    rect(c, x0, top, x1, top + 18, WOOD, sw=4, r=3)
    for x in (x0 + 20, x1 - 40):
        rect(c, x, top + 18, x + 18, WALL_FOOT + 44, shade(WOOD, 0.75), sw=3, r=2)
    rect(c, x0 + 20, top + 56, x1 - 22, top + 66, shade(WOOD, 0.75), sw=3, r=2)
    rect(c, 1120, top - 44, 1230, top, "#c0392b", sw=4, r=5)
    rect(c, 1150, top - 56, 1200, top - 40, "none", sw=4, r=4)
    rect(c, 1120, top - 30, 1230, top - 24, shade("#c0392b", 0.75), stroke=None, r=1)
    rect(c, 940, top - 30, 990, top, "#5a6068", sw=3, r=4)
    rect(c, 930, top - 40, 1000, top - 28, "#6e767e", sw=3, r=3)
    line(c, [(965, top - 30), (1020, top - 30)], INK, 6)
    poly(c, [(1040, top), (1040, top - 34), (1052, top - 44), (1070, top - 44), (1070, top)], "#3f7fb0", sw=3, r=3)
    line(c, [(1052, top - 42), (1030, top - 62)], INK, 4)


def lamp(c):
    # the lamp over the car and the warm light it throws
    poly(c, [(LAMP_X - 34, 128), (LAMP_X + 34, 128), (LAMP_X + 330, WALL_FOOT + 90), (LAMP_X - 330, WALL_FOOT + 90)],
         "#ffd98a", stroke=None, r=0, extra='opacity="0.09"')
    poly(c, [(LAMP_X - 22, 128), (LAMP_X + 22, 128), (LAMP_X + 200, WALL_FOOT + 90), (LAMP_X - 200, WALL_FOOT + 90)],
         "#ffd98a", stroke=None, r=0, extra='opacity="0.07"')
    line(c, [(LAMP_X, -140), (LAMP_X, 96)], INK, 4)
    poly(c, [(LAMP_X - 12, 92), (LAMP_X + 12, 92), (LAMP_X + 44, 128), (LAMP_X - 44, 128)], "#4a7a5a", sw=4, r=4)
    poly(c, [(LAMP_X - 8, 98), (LAMP_X - 2, 98), (LAMP_X - 24, 122), (LAMP_X - 34, 122)], shade("#4a7a5a", 1.3),
         stroke=None, r=2)
    c.add('<ellipse cx="%.1f" cy="%.1f" rx="20" ry="7" fill="#fff2c0" stroke="%s" stroke-width="3"/>'
          % (LAMP_X - 640 + PW / 2, 128 + PH / 2 - 360, INK))


def floor(c, rnd):
    left, right, bottom = 640 - PW / 2, 640 + PW / 2, 360 + PH / 2
    rect(c, left, WALL_FOOT, right, bottom, FLOOR, stroke=None, r=0)
    rect(c, left, WALL_FOOT, right, WALL_FOOT + 10, shade(FLOOR, 0.75), stroke=None, r=0)
    line(c, [(left, WALL_FOOT), (right, WALL_FOOT)], INK, 3)
    # the slabs' joints, running off towards the viewer
    for x in range(int(left) + 100, int(right), 220):
        line(c, [(x, WALL_FOOT + 10), (x + (x - 640) * 0.6, bottom)], shade(FLOOR, 0.82), 3)
    line(c, [(left, 520), (right, 520)], shade(FLOOR, 0.82), 3)
    # a worn yellow line, the pool of lamp light and an oil stain
    rect(c, left, 480, right, 488, "#b89a3a", stroke=None, r=0, extra='opacity="0.5"')
    c.add('<ellipse cx="%.1f" cy="%.1f" rx="330" ry="34" fill="#ffd98a" opacity="0.12"/>'
          % (LAMP_X - 640 + PW / 2, 462 + PH / 2 - 360))
    c.add('<ellipse cx="%.1f" cy="%.1f" rx="150" ry="14" fill="#1f1a17" opacity="0.3"/>'
          % (LAMP_X + 20 - 640 + PW / 2, 458 + PH / 2 - 360))
    c.add('<ellipse cx="%.1f" cy="%.1f" rx="60" ry="9" fill="#2a2428" opacity="0.55"/>'
          % (860 - 640 + PW / 2, 500 + PH / 2 - 360))


def main():
    rnd = random.Random(7)
    c = PxCanvas(PW, PH)
    wall(c, rnd)
    window(c)
    pegboard(c)
    floor(c, rnd)
    shelf(c)
    bench(c)
    lamp(c)
    # the corners of the room fall into shadow, so the car and the buttons stand out
    c.add('<rect x="0" y="0" width="%d" height="%d" fill="#000000" opacity="0.25"/>' % (PW, 200))
    c.save("garage/workshop.svg")


if __name__ == "__main__":
    main()
