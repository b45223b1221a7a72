#!/usr/bin/python3
"""Checks the rendered stage art: tiles are seamless, fragments fit their whole picture, sizes are as listed.

Needs python3-numpy and ImageMagick's convert (to read PNGs as raw RGBA). Prints one line per problem and
exits non-zero when there is any."""
import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG helpers
from svg import SPRITES  # noqa: E402

def load(rel):
    path = os.path.join(SPRITES, rel)
    w, h = (int(v) for v in subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                                           text=True, check=True).stdout.split())
    raw = subprocess.run(["/usr/bin/convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    return np.frombuffer(raw, np.uint8).reshape(h, w, 4).astype(np.float32)


def seam(img, axis):
    """How much the step across the wrap-around edge exceeds the image's usual step between neighbours."""
    a = np.moveaxis(img, axis, 0)
    premul = a[..., :3] * a[..., 3:4] / 255
    inner = np.abs(np.diff(premul, axis=0)).mean(axis=(1, 2))
    wrap = np.abs(premul[0] - premul[-1]).mean()
    return wrap / (np.median(inner) + 1.0)


problems = []
for stage in range(1, 7):
    for name in ("sky", "far", "near"):
        rel = "backdrop/stage%d/%s.png" % (stage, name)
        r = seam(load(rel), 1)
        if r > 4:
            problems.append("%s: left and right edges do not meet (step %.1f times the usual)" % (rel, r))
    near = load("backdrop/stage%d/near.png" % stage)
    first = load("backdrop/stage%d/near_first.png" % stage)
    pm = lambda a: a[..., :3] * a[..., 3:4] / 255
    if first.shape != near.shape or np.abs(pm(first[:, [0, -1]]) - pm(near[:, [0, -1]])).max() > 2:
        problems.append("backdrop/stage%d/near_first.png: its edges differ from near.png's" % stage)
    fill = load("ground/stage%d_fill.png" % stage)
    for axis in (0, 1):
        r = seam(fill, axis)
        if r > 4:
            problems.append("ground/stage%d_fill.png: edges along axis %d do not meet (%.1f)" % (stage, axis, r))
    top = load("ground/stage%d_top.png" % stage)
    r = seam(top, 1)
    if r > 4:
        problems.append("ground/stage%d_top.png: left and right edges do not meet (%.1f)" % (stage, r))
    if top[32, :, 3].min() < 200:
        problems.append("ground/stage%d_top.png: the road line (row 32) has gaps" % stage)

# fragments laid at their offsets cover the whole picture and nothing else
wholes = {}
with open(os.path.join(SPRITES, "obstacles", "parts.txt")) as f:
    for line in f:
        if line.startswith("#") or not line.strip():
            continue
        p, w, ox, oy, pw, ph = line.split()
        wholes.setdefault(w, []).append((p, float(ox), float(oy)))
for w, parts in wholes.items():
    whole = load("obstacles/" + w)
    H, W = whole.shape[:2]
    acc = np.zeros((H, W), np.float32)
    for p, ox, oy in parts:
        img = load("obstacles/" + p)
        h, wd = img.shape[:2]
        x0 = int(round(W / 2 + ox * 128 - wd / 2))
        y0 = int(round(H / 2 - oy * 128 - h / 2))
        if x0 < 0 or y0 < 0 or x0 + wd > W or y0 + h > H:
            problems.append("%s: lies outside %s" % (p, w))
            continue
        acc[y0:y0 + h, x0:x0 + wd] = np.maximum(acc[y0:y0 + h, x0:x0 + wd], img[..., 3])
    miss = ((whole[..., 3] > 128) & (acc < 64)).mean()
    extra = ((whole[..., 3] < 64) & (acc > 128)).mean()
    if miss > 0.002 or extra > 0.002:
        problems.append("%s: fragments miss %.2f%% and overhang %.2f%% of the picture" % (w, miss * 100, extra * 100))

# the stage 1 tileset names the scenery's pixel sizes
import re
tsx = os.path.join(SPRITES, "..", "maps", "scenery_stage1.tsx")
if os.path.exists(tsx):
    for w, h, src in re.findall(r'<image width="(\d+)" height="(\d+)" source="../sprites/([^"]+)"', open(tsx).read()):
        img = load(src)
        if img.shape[:2] != (int(h), int(w)):
            problems.append("%s: %d x %d px, the tileset says %s x %s" % (src, img.shape[1], img.shape[0], w, h))

for p in problems:
    print(p)
print("%d problems" % len(problems))
sys.exit(1 if problems else 0)
