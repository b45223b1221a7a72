#!/usr/bin/env python3
"""Counts the pixels of a PNG close to a colour, in the whole picture or in a box.

    png_colour.py FILE RRGGBB TOLERANCE [X0 Y0 X1 Y1]

Box corners are fractions of the width and height (0 0 1 1 is the whole picture). Prints the count.
Standard library only: the end-to-end tests run where nothing else is installed."""
import struct
import sys
import zlib


def read_png(path):
    """Width, height and RGB(A) rows of a PNG (8-bit RGB or RGBA), standard library only."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            width, height, _, kind = struct.unpack(">IIBB", body[:10])
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    channels = {2: 3, 6: 4}[kind]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif f != 0:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = prev[i], prev[i - channels] if i >= channels else 0
                if f == 1:
                    line[i] = (line[i] + a) & 255
                elif f == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                else:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main():
    path, colour, tolerance = sys.argv[1], sys.argv[2], int(sys.argv[3])
    box = [float(v) for v in sys.argv[4:8]] if len(sys.argv) >= 8 else [0.0, 0.0, 1.0, 1.0]
    want = [int(colour[i:i + 2], 16) for i in (0, 2, 4)]
    width, height, channels, rows = read_png(path)
    x0, y0, x1, y1 = int(box[0] * width), int(box[1] * height), int(box[2] * width), int(box[3] * height)
    count = 0
    for y in range(y0, y1):
        row = rows[y]
        for x in range(x0, x1):
            px = row[x * channels:x * channels + 3]
            if all(abs(px[i] - want[i]) <= tolerance for i in range(3)):
                count += 1
    print(count)


if __name__ == "__main__":
    main()
