"""The green goo blob that bursts from a hit zombie: assets/sprites/zombies/fx_goo.png (about 0.7 units)."""
import math
import random

import os as _os
import sys as _sys

# The SVG helpers are the art recipes' own; this folder keeps its SVG sources in tools/zombieart/svg.
_HERE = _os.path.dirname(_os.path.abspath(__file__))
_sys.path.insert(0, _os.path.join(_HERE, "..", "art"))
import svg  # noqa: E402
svg.SRC_DIR = _os.path.join(_HERE, "svg")
from svg import Canvas


def blob(rnd, x, y, r, n, wobble):
    return [(x + r * (1 + wobble * (rnd.random() - 0.5)) * math.cos(2 * math.pi * i / n),
             y + r * (1 + wobble * (rnd.random() - 0.5)) * math.sin(2 * math.pi * i / n)) for i in range(n)]


def draw(c):
    rnd = random.Random(7)
    goo, dark, light = "#82c443", "#4f8c2b", "#d6f59c"
    for x, y, r in ((0.27, 0.12, 0.055), (-0.24, 0.2, 0.04), (0.05, -0.29, 0.045), (-0.2, -0.2, 0.03)):
        c.circle(x, y, r, goo)
        c.circle(x + r * 0.3, y + r * 0.3, r * 0.3, light, None)
    main = blob(rnd, 0, 0, 0.2, 11, 0.45)
    c.poly(main, goo, 0.07)
    # a darker lower half and a glossy highlight keep it to three flat shades
    c.poly(blob(rnd, 0.02, -0.06, 0.12, 9, 0.3), dark, 0.05, None)
    c.circle(-0.07, 0.07, 0.05, light, None)
    c.circle(0.03, 0.11, 0.022, light, None)


c, _ = Canvas.around(draw, margin=3)
c.save("zombies/fx_goo.svg")
