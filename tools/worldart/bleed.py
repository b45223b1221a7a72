#!/usr/bin/python3
"""Gives the fully transparent pixels of the stage PNGs the colour of their nearest drawn neighbours.

The pictures are drawn at 128 px per unit and shown much smaller; a smooth-filtering renderer mixes each
edge pixel with its transparent neighbours, and transparent black there would darken every edge into a
thin dark seam (worst on the pale, outline-free far layers and snow). Alpha is not changed, so what the
picture shows is the same. Needs python3-numpy and ImageMagick's convert.

    bleed.py FILE.png...
"""
import subprocess
import sys

import numpy as np


def read(path):
    w, h = (int(v) for v in subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                                           text=True, check=True).stdout.split())
    raw = subprocess.run(["/usr/bin/convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    return np.frombuffer(raw, np.uint8).reshape(h, w, 4).copy()


def write(path, img):
    h, w = img.shape[:2]
    subprocess.run(["/usr/bin/convert", "-size", "%dx%d" % (w, h), "-depth", "8", "rgba:-",
                    "-define", "png:color-type=6", "-define", "png:exclude-chunks=date,time", path], input=img.tobytes(), check=True)


def bleed(img, steps=6):
    known = img[..., 3] > 0
    if known.all() or not known.any():
        return img
    col = img[..., :3].astype(np.float32) * known[..., None]
    for _ in range(steps):
        acc = np.zeros_like(col)
        cnt = np.zeros(known.shape, np.float32)
        k = known.astype(np.float32)
        for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            acc += np.roll(col * k[..., None], (dy, dx), (0, 1))
            cnt += np.roll(k, (dy, dx), (0, 1))
        new = (~known) & (cnt > 0)
        if not new.any():
            break
        col[new] = acc[new] / cnt[new][:, None]
        known = known | new
    # what is still unknown takes the picture's mean drawn colour
    drawn = img[..., 3] > 0
    mean = img[..., :3][drawn].mean(axis=0)
    col[~known] = mean
    out = img.copy()
    clear = img[..., 3] == 0
    out[..., :3][clear] = np.clip(np.round(col[clear]), 0, 255).astype(np.uint8)
    return out


if __name__ == "__main__":
    for p in sys.argv[1:]:
        write(p, bleed(read(p)))
