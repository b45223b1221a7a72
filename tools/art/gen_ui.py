"""Interface art: logo, coin, panels, buttons, loading bar."""
from svg import Canvas, INK, shade

FONT = "DejaVu Sans"


def px_rrect(c, x, y, w, h, r, fill, stroke=INK, sw=3, extra=""):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, sw) if stroke else ""
    c.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s %s/>'
          % (x, y, w, h, r, fill, st, extra))


def outlined_text(c, x, y, size, text, fill, anchor="middle", ow=14, rot=0, shadow=True):
    tr = ' transform="rotate(%s %s %s)"' % (rot, x, y) if rot else ""
    base = ('font-family="%s" font-weight="bold" font-size="%s" text-anchor="%s"%s'
            % (FONT, size, anchor, tr))
    if shadow:
        c.add('<text x="%s" y="%s" %s fill="#000000" fill-opacity="0.35" stroke="#000000" stroke-opacity="0.35" '
              'stroke-width="%s" stroke-linejoin="round">%s</text>' % (x + 6, y + 9, base, ow, text))
    c.add('<text x="%s" y="%s" %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
          % (x, y, base, INK, INK, ow, text))
    c.add('<text x="%s" y="%s" %s fill="%s">%s</text>' % (x, y, base, fill, text))
    # a light top band on the letters: the same text clipped to its upper part
    cid = c.uid("tl")
    c.defn('<clipPath id="%s"><rect x="0" y="%s" width="%s" height="%s"/></clipPath>'
           % (cid, y - size * 0.75, c.w, size * 0.28))
    c.add('<text x="%s" y="%s" %s fill="%s" clip-path="url(#%s)">%s</text>'
          % (x, y, base, shade(fill, 1.45), cid, text))


def tyre_px(c, cx, cy, r, spin=0):
    """A chunky tyre drawn in pixels, used as the O of the logo."""
    import math
    n = 14
    teeth = []
    for i in range(n):
        a0 = math.radians(spin + i * 360 / n - 8)
        a1 = math.radians(spin + i * 360 / n + 8)
        ro, ri = r, r * 0.86
        teeth.append("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (
            cx + ri * math.cos(a0), cy + ri * math.sin(a0), cx + ro * math.cos(a0 + 0.03), cy + ro * math.sin(a0 + 0.03),
            cx + ro * math.cos(a1 - 0.03), cy + ro * math.sin(a1 - 0.03), cx + ri * math.cos(a1), cy + ri * math.sin(a1)))
    c.add('<path d="%s" fill="#2b2b2e" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (" ".join(teeth), INK))
    c.add('<circle cx="%s" cy="%s" r="%s" fill="#2b2b2e" stroke="%s" stroke-width="6"/>' % (cx, cy, r * 0.88, INK))
    c.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#45454a" stroke-width="%s"/>' % (cx, cy, r * 0.74, r * 0.12))
    c.add('<circle cx="%s" cy="%s" r="%s" fill="#c9cdd2" stroke="%s" stroke-width="6"/>' % (cx, cy, r * 0.5, INK))
    c.add('<circle cx="%s" cy="%s" r="%s" fill="#8d949c"/>' % (cx, cy + r * 0.06, r * 0.42))
    c.add('<circle cx="%s" cy="%s" r="%s" fill="#e2e5e8"/>' % (cx, cy - r * 0.04, r * 0.38))
    for i in range(5):
        a = math.radians(spin + i * 72 - 90)
        c.add('<circle cx="%.1f" cy="%.1f" r="%s" fill="#5b6169" stroke="%s" stroke-width="3"/>'
              % (cx + r * 0.28 * math.cos(a), cy + r * 0.28 * math.sin(a), r * 0.06, INK))
    c.add('<circle cx="%s" cy="%s" r="%s" fill="#f0b323" stroke="%s" stroke-width="4"/>' % (cx, cy, r * 0.13, INK))


def logo():
    c = Canvas(1024, 400)
    # hill behind the letters with a zombie hand rising out of it
    c.add('<path d="M40,390 C180,250 330,250 470,300 C600,345 700,215 840,210 C930,207 985,290 1000,390 Z" '
          'fill="#5d9b3a" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % INK)
    c.add('<path d="M80,390 C200,290 330,290 470,330 C600,370 700,260 840,255 C920,252 960,320 975,390 Z" fill="#4a8030"/>')
    c.add('<path d="M40,390 L1000,390" stroke="%s" stroke-width="8"/>' % INK)
    # zombie hand (on the right hill top)
    hand = ("M880,232 L872,150 C870,138 884,134 888,146 L895,178 L893,108 C892,94 909,93 910,107 L913,170 "
            "L918,100 C920,86 936,88 934,102 L931,172 L942,116 C945,103 960,107 957,120 L947,185 "
            "L962,160 C969,149 983,157 977,169 L950,230 Z")
    c.add('<path d="%s" fill="#8fae6e" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (hand, INK))
    c.add('<path d="M887,200 C905,205 925,204 945,196" fill="none" stroke="#6c8a50" stroke-width="6" stroke-linecap="round"/>')
    c.add('<path d="M868,236 L960,236 L955,214 L875,214 Z" fill="#7a5334" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % INK)
    # title
    outlined_text(c, 500, 168, 150, "HILL", "#ffc02e", ow=18, rot=-4)
    outlined_text(c, 150, 345, 180, "HAV", "#e8452c", anchor="start", ow=20)
    # the O is a tyre; C follows it
    tyre_px(c, 664, 280, 74, spin=10)
    outlined_text(c, 744, 345, 180, "C", "#e8452c", anchor="start", ow=20)
    # speed streaks left of HAVOC
    for i, (y, l) in enumerate(((250, 95), (290, 65), (330, 105))):
        c.add('<path d="M%d,%d L%d,%d" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % (125 - l, y, 120, y, INK))
        c.add('<path d="M%d,%d L%d,%d" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>' % (125 - l, y, 120, y))
    c.save("ui/logo.svg")


def coin():
    c = Canvas(64, 64)
    c.add('<g transform="translate(32 32) scale(0.94) translate(-32 -32)">')
    c.add('<circle cx="32" cy="33" r="29" fill="#b9770e" stroke="%s" stroke-width="3"/>' % INK)
    c.add('<circle cx="32" cy="31" r="26" fill="#f6c22f"/>')
    c.add('<circle cx="32" cy="31" r="19" fill="#e4a516" stroke="#b9770e" stroke-width="2.5"/>')
    c.add('<path d="M32,17 L36,27 L47,27.5 L38.5,34 L41.5,44.5 L32,38.5 L22.5,44.5 L25.5,34 L17,27.5 L28,27 Z" '
          'fill="#ffe27a" stroke="#b9770e" stroke-width="2" stroke-linejoin="round"/>')
    c.add('<path d="M14,22 A20,20 0 0 1 30,9" fill="none" stroke="#fff6c8" stroke-width="4" stroke-linecap="round"/>')
    c.add('</g>')
    c.save("ui/coin.svg")


def panel(name, fill, rim, w=128, h=128, r=30):
    """A 9-slice friendly rounded panel; every slice border is 32 px."""
    c = Canvas(w, h)
    px_rrect(c, 4, 6, w - 8, h - 8, r, "#000000", None, extra='fill-opacity="0.3"')
    px_rrect(c, 2.5, 2.5, w - 5, h - 7, r, shade(fill, 0.7), INK, 3)
    px_rrect(c, 7, 7, w - 14, h - 20, r - 6, fill, None)
    # light rim along the top and sides
    c.add('<rect x="7" y="7" width="%s" height="%s" rx="%s" fill="none" stroke="%s" stroke-width="4"/>'
          % (w - 14, h - 20, r - 6, rim))
    c.save("ui/%s.svg" % name)


def button(name, fill, pressed=False, w=160, h=96, r=26):
    """A 9-slice friendly button: borders 36 px left/right, 32 px top, 36 px bottom."""
    c = Canvas(w, h)
    lip = 4 if pressed else 12
    top = 3 + (8 if pressed else 0)
    px_rrect(c, 1.5, 3 + (8 if pressed else 0), w - 3, h - 4.5 - (8 if pressed else 0), r, shade(fill, 0.62), INK, 3)
    px_rrect(c, 6, top + 4, w - 12, h - top - lip - 10, r - 5, fill, None)
    px_rrect(c, 12, top + 8, w - 24, 14, 7, shade(fill, 1.45), None)
    c.add('<rect x="6" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="%s" stroke-width="3"/>'
          % (top + 4, w - 12, h - top - lip - 10, r - 5, shade(fill, 1.3)))
    c.save("ui/%s.svg" % name)


def loading_bar():
    c = Canvas(512, 64)
    px_rrect(c, 2.5, 2.5, 507, 59, 29, "#2a2f38", INK, 3)
    c.add('<rect x="6" y="6" width="500" height="52" rx="26" fill="none" stroke="#7f8ea3" stroke-width="4"/>')
    px_rrect(c, 14, 14, 484, 36, 18, "#141820", None)
    c.save("ui/loading_frame.svg")
    f = Canvas(484, 36)
    cid = f.uid("c")
    f.defn('<clipPath id="%s"><rect x="0" y="0" width="484" height="36" rx="18"/></clipPath>' % cid)
    inner = ['<rect x="0" y="0" width="484" height="36" fill="#f08c1e"/>']
    for i in range(-2, 26):
        x = i * 24
        inner.append('<path d="M%d,36 L%d,0 L%d,0 L%d,36 Z" fill="#ffa93f"/>' % (x, x + 18, x + 30, x + 12))
    inner.append('<rect x="0" y="26" width="484" height="10" fill="#c8680c"/>')
    inner.append('<rect x="10" y="5" width="464" height="6" rx="3" fill="#ffd9a0"/>')
    f.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
    f.save("ui/loading_fill.svg")


if __name__ == "__main__":
    logo()
    coin()
    panel("panel", "#3a4a5e", "#9fb8d0")
    panel("panel_light", "#e9dcc0", "#fff7e4")
    button("button", "#f08c1e")
    button("button_pressed", "#f08c1e", pressed=True)
    button("button_green", "#4caf3c")
    button("button_red", "#d8402c")
    button("button_grey", "#8a929c")
    loading_bar()
