"""Icons for the in-level windows: pause window switches and buttons, result screen rows.
Screen sprites in pixels for the 1280 x 720 design canvas; white icons with a dark outline so they
read on any button colour."""
import math

from svg import PxCanvas, INK, shade, fmt

W = "#ffffff"


def icon_canvas():
    return PxCanvas(96, 96)


def outlined(c, d, fill=W, ow=9):
    """A path drawn twice: a wide dark stroke under a filled, lightly outlined copy."""
    c.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"/>' % (d, INK, INK, ow))
    c.add('<path d="%s" fill="%s"/>' % (d, fill))


def stroke_icon(c, d, w=12, col=W):
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (d, INK, w + 7))
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (d, col, w))


def music():
    c = icon_canvas()
    d = ("M%s L%s L%s L%s Z" % (c.P(-14, 24), c.P(26, 32), c.P(26, 22), c.P(-14, 14)))
    stroke_icon(c, "M%s L%s M%s L%s" % (c.P(-12, -18), c.P(-12, 20), c.P(24, -10), c.P(24, 28)), 8)
    outlined(c, d)
    for x, y in ((-20, -20), (16, -12)):
        c.add('<ellipse cx="%s" cy="%s" rx="13" ry="10" transform="rotate(-20 %s %s)" fill="%s" stroke="%s" stroke-width="4.5"/>'
              % (fmt(c.X(x)), fmt(c.Y(y)), fmt(c.X(x)), fmt(c.Y(y)), W, INK))
    c.save("ui/icon_music.svg")


def sound():
    c = icon_canvas()
    d = "M%s L%s L%s L%s L%s L%s Z" % (c.P(-34, -12), c.P(-18, -12), c.P(2, -30), c.P(2, 30), c.P(-18, 12), c.P(-34, 12))
    outlined(c, d)
    for r in (14, 26):
        a = math.radians(45)
        p0 = c.P(8 + r * math.cos(-a), r * math.sin(-a))
        p1 = c.P(8 + r * math.cos(a), r * math.sin(a))
        stroke_icon(c, "M%s A%d,%d 0 0 0 %s" % (p0, r, r, p1), 6)
    c.save("ui/icon_sound.svg")


def off():
    # laid over a music or sound icon while that switch is off
    c = icon_canvas()
    stroke_icon(c, "M%s L%s" % (c.P(-34, 34), c.P(34, -34)), 10, "#e2452c")
    c.save("ui/icon_off.svg")


def switch(name, col):
    c = PxCanvas(136, 136)
    c.circle(0, -6, 58, "#000000", stroke=None, extra='fill-opacity="0.3"')
    c.circle(0, -4, 58, shade(col, 0.6))
    c.circle(0, 0, 58, col)
    c.circle(0, 0, 51, shade(col, 0.9), stroke=None)
    c.add('<path d="M%s A52,52 0 0 1 %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
          % (c.P(-45, 26), c.P(-10, 51), shade(col, 1.5)))
    c.save("ui/%s.svg" % name)


def full_screen():
    # four corners pushed out to the edges of the screen
    c = icon_canvas()
    for sx in (-1, 1):
        for sy in (-1, 1):
            corner = "M%s L%s L%s" % (c.P(sx * 34, sy * 12), c.P(sx * 34, sy * 34), c.P(sx * 12, sy * 34))
            stroke_icon(c, corner, 9)
            stroke_icon(c, "M%s L%s" % (c.P(sx * 30, sy * 30), c.P(sx * 12, sy * 12)), 7)
    c.save("ui/icon_full_screen.svg")


def ghost():
    # a car and, behind it, its pale see-through double a little ahead: the best run's ghost
    c = icon_canvas()

    def car(dx, dy, fill, ow):
        body = c.rpath([(dx - 38, dy - 4), (dx + 38, dy - 4), (dx + 38, dy + 8), (dx + 20, dy + 10), (dx + 10, dy + 24),
                        (dx - 16, dy + 24), (dx - 24, dy + 10), (dx - 38, dy + 8)], 4)
        outlined(c, body, fill, ow)
        for wx in (-22, 22):
            c.circle(dx + wx, dy - 8, 9, fill, sw=4)

    c.add('<g opacity="0.55">')
    car(8, 10, "#bfe3ff", 7)
    c.add('</g>')
    car(-6, -12, W, 9)
    c.save("ui/icon_ghost.svg")


def controller():
    # a game controller: its body, the d-pad on the left, four buttons on the right
    c = icon_canvas()
    body = c.rpath([(-42, 14), (42, 14), (40, -10), (30, -26), (16, -22), (10, -12), (-10, -12), (-16, -22),
                    (-30, -26), (-40, -10)], 8)
    outlined(c, body)
    c.rect(-29, -3, -15, 3, INK, r=1.5, stroke=None)
    c.rect(-25, -7, -19, 7, INK, r=1.5, stroke=None)
    for (x, y, col) in ((22, 6, "#4caf3c"), (22, -6, "#e2452c"), (16, 0, "#3f7fb0"), (28, 0, "#f2c531")):
        c.circle(x, y, 4.5, col, sw=2.5)
    c.save("ui/icon_controller.svg")


def resume():
    c = icon_canvas()
    outlined(c, c.rpath([(-18, -30), (32, 0), (-18, 30)], 6))
    c.save("ui/icon_resume.svg")


def restart():
    c = icon_canvas()
    r = 25
    a0, a1 = math.radians(80), math.radians(170)
    p0 = (r * math.cos(a0), r * math.sin(a0) - 2)
    p1 = (r * math.cos(a1), r * math.sin(a1) - 2)
    # clockwise on screen the long way round, from the top to the upper left
    stroke_icon(c, "M%s A%d,%d 0 1 1 %s" % (c.P(*p0), r, r, c.P(*p1)), 11)
    t = (math.sin(a1), -math.cos(a1))
    n = (math.cos(a1), math.sin(a1))
    tip = [(p1[0] + t[0] * 26, p1[1] + t[1] * 26), (p1[0] + n[0] * 14 - t[0] * 2, p1[1] + n[1] * 14 - t[1] * 2),
           (p1[0] - n[0] * 14 - t[0] * 2, p1[1] - n[1] * 14 - t[1] * 2)]
    outlined(c, c.rpath(tip, 3), ow=7)
    c.save("ui/icon_restart.svg")


def garage():
    c = icon_canvas()
    outlined(c, c.rpath([(-34, -30), (34, -30), (34, 10), (0, 34), (-34, 10)], 5))
    c.rect(-20, -30, 20, 2, "#3a4a5e", r=3, stroke=None)
    for y in (-22, -14, -6):
        c.line([(-16, y), (16, y)], W, 3)
    c.save("ui/icon_garage.svg")


def distance():
    c = icon_canvas()
    c.rect(-30, -34, -22, 34, "#8d949c", r=3)
    d = c.rpath([(-22, 32), (32, 32), (32, 0), (-22, 0)], 3)
    c.shape(d, W)
    cid = c.clip('<path d="%s"/>' % d)
    sq = []
    for i in range(5):
        for j in range(3):
            if (i + j) % 2 == 0:
                x, y = -22 + i * 10.8, j * 10.7
                sq.append('<rect x="%s" y="%s" width="10.8" height="10.7" fill="%s"/>' % (fmt(c.X(x)), fmt(c.Y(y + 10.7)), INK))
    c.group("".join(sq), cid)
    c.shape(d, "none")
    c.save("ui/icon_distance.svg")


def zombie():
    c = icon_canvas()
    skin = "#8fae6e"
    c.poly([(-30, -30), (30, -30), (24, -16), (-24, -16)], "#6a4e8a", r=6)
    c.poly([(-26, -18), (26, -18), (30, 20), (14, 36), (-16, 36), (-30, 18)], skin, r=10)
    c.poly([(-26, -2), (26, -2), (28, 8), (-28, 8)], shade(skin, 0.8), r=3, stroke=None)
    c.circle(-11, 12, 9, "#f4f1d0", sw=3)
    c.circle(12, 14, 7, "#f4f1d0", sw=3)
    c.circle(-9, 11, 3.5, INK, stroke=None)
    c.circle(13, 13, 3, INK, stroke=None)
    c.poly([(-12, -8), (12, -6), (10, -12), (-10, -13)], "#5a2a22", r=2, sw=3)
    c.rect(-4, -10, 1, -7, "#f4f1d0", r=1, stroke=None)
    c.line([(-20, 28), (-8, 24)], shade(skin, 0.6), 3)
    c.save("ui/icon_zombie.svg")


def speed():
    c = icon_canvas()
    c.circle(0, -4, 34, W, sw=4)
    c.add('<path d="M%s A26,26 0 0 1 %s" fill="none" stroke="%s" stroke-width="6"/>' % (c.P(-22, -16), c.P(22, -16), INK))
    for k in range(5):
        a = math.radians(200 - k * 55)
        c.line([(20 * math.cos(a), -4 + 20 * math.sin(a)), (27 * math.cos(a), -4 + 27 * math.sin(a))], INK, 4)
    c.line([(0, -4), (18, 14)], "#e2452c", 6)
    c.circle(0, -4, 6, INK, stroke=None)
    c.save("ui/icon_speed.svg")


if __name__ == "__main__":
    music()
    sound()
    off()
    switch("switch_on", "#4caf3c")
    switch("switch_off", "#8a929c")
    full_screen()
    ghost()
    controller()
    resume()
    restart()
    garage()
    distance()
    zombie()
    speed()
