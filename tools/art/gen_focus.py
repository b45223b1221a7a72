"""The focus frame drawn around the button that keys and controllers act on."""
from svg import Canvas, INK, shade
from gen_ui import px_rrect

GOLD = "#ffd23f"


def key_focus_frame(w=96, h=96, r=30, band=12):
    """A 9-slice ring (borders 32 px): a dark outline, a gold band with a light top edge, an inner outline;
    the middle stays clear so that the button shows through."""
    c = Canvas(w, h)
    o = 3  # room for the outer stroke
    # soft dark halo so that the ring reads on light panels too
    px_rrect(c, o - 1, o + 1, w - 2 * o + 2, h - 2 * o + 2, r + 1, "none", "#000000",
             band + 6, extra='stroke-opacity="0.25"')
    # the ring: a thick dark stroke, the gold band on it, a light strip along its upper half
    px_rrect(c, o + band / 2, o + band / 2, w - 2 * o - band, h - 2 * o - band, r - band / 2, "none", INK, band + 6)
    px_rrect(c, o + band / 2, o + band / 2, w - 2 * o - band, h - 2 * o - band, r - band / 2, "none", GOLD, band)
    cid = c.uid("top")
    c.defn('<clipPath id="%s"><rect x="0" y="0" width="%s" height="%s"/></clipPath>' % (cid, w, h * 0.42))
    c.add('<g clip-path="url(#%s)">' % cid)
    px_rrect(c, o + band / 2 - 2, o + band / 2 - 2, w - 2 * o - band + 4, h - 2 * o - band + 4, r - band / 2 + 2, "none",
             shade(GOLD, 1.5), 4)
    c.add('</g>')
    c.save("ui/key_focus_frame.svg")


if __name__ == "__main__":
    key_focus_frame()
