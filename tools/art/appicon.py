"""The desktop icon: a big tyre rolling over a green hill at dusk, a zombie hand rising behind it.

Drawn once as a 512 x 512 SVG with few, large shapes so that it still reads at 48 px. Written to
dist/icons/hillhavoc.svg (the scalable icon); make-icons renders the hicolor PNG sizes from it.
Not a game sprite, so it lives outside svg/ and assets/.
"""
import os

from gen_ui import tyre_px
from svg import Canvas, INK, shade

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "dist", "icons", "hillhavoc.svg"))


def zombie_hand(c, x, y, s):
    """The logo's hand, moved to (x, y) at its wrist and scaled by s."""
    hand = ("M-30,0 L-38,-82 C-40,-94 -26,-98 -22,-86 L-15,-54 L-17,-124 C-18,-138 -1,-139 0,-125 L3,-62 "
            "L8,-132 C10,-146 26,-144 24,-130 L21,-60 L32,-116 C35,-129 50,-125 47,-112 L37,-47 "
            "L52,-72 C59,-83 73,-75 67,-63 L40,-2 Z")
    c.add('<g transform="translate(%s %s) scale(%s)">' % (x, y, s))
    c.add('<path d="%s" fill="#8fae6e" stroke="%s" stroke-width="9" stroke-linejoin="round"/>' % (hand, INK))
    c.add('<path d="M-23,-32 C-5,-27 15,-28 35,-36" fill="none" stroke="#6c8a50" stroke-width="7" stroke-linecap="round"/>')
    c.add('<path d="M-42,6 L50,6 L45,-18 L-35,-18 Z" fill="#7a5334" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % INK)
    c.add('</g>')


def icon():
    c = Canvas(512, 512)
    clip = c.uid("badge")
    badge = 'x="16" y="16" width="480" height="480" rx="104"'
    c.defn('<clipPath id="%s"><rect %s/></clipPath>' % (clip, badge))
    c.add('<g clip-path="url(#%s)">' % clip)
    # dusk sky in three flat bands and a low sun
    c.add('<rect x="0" y="0" width="512" height="512" fill="#f2a65a"/>')
    c.add('<rect x="0" y="0" width="512" height="150" fill="#e07b4f"/>')
    c.add('<rect x="0" y="0" width="512" height="70" fill="#b8576a"/>')
    c.add('<circle cx="150" cy="250" r="86" fill="#ffd77a"/>')
    # the hill, a darker back hill and the road band
    c.add('<path d="M0,330 C120,250 260,240 512,300 L512,512 L0,512 Z" fill="%s"/>' % shade("#5d9b3a", 0.78))
    zombie_hand(c, 398, 318, 1.15)
    c.add('<path d="M0,392 C150,318 330,312 512,372 L512,512 L0,512 Z" fill="#5d9b3a" stroke="%s" stroke-width="10" '
          'stroke-linejoin="round"/>' % INK)
    c.add('<path d="M0,430 C150,362 330,356 512,414 L512,512 L0,512 Z" fill="#4a8030"/>')
    # speed streaks behind the tyre
    for y, x0 in ((180, 44), (228, 70), (276, 36)):
        c.add('<path d="M%d,%d L%d,%d" stroke="%s" stroke-width="24" stroke-linecap="round"/>' % (x0, y, 140, y, INK))
        c.add('<path d="M%d,%d L%d,%d" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>' % (x0, y, 140, y))
    tyre_px(c, 250, 222, 116, spin=12)
    c.add('</g>')
    # the badge's rim, over everything
    c.add('<rect %s fill="none" stroke="%s" stroke-width="14"/>' % (badge, INK))
    c.add('<rect x="30" y="30" width="452" height="452" rx="92" fill="none" stroke="#ffffff" stroke-opacity="0.35" '
          'stroke-width="6"/>')
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write(c.svg())


if __name__ == "__main__":
    icon()
    print("wrote", OUT)
