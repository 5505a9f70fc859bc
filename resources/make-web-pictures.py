#!/usr/bin/python3
"""Draws the in-app web page's share button picture into resources/images (share@2x.png: three dots joined by
two lines, in the accent yellow). Plain Python, no imaging library. Run it again only to change the picture;
the result is committed."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
ACCENT = (255, 200, 0)
SIZE = 44  # pixels: 22 x 22 points at 2x
SS = 4     # samples per pixel side


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


DOTS = [(32, 10), (12, 22), (32, 34)]


def inside(x, y):
    if any(math.hypot(x - cx, y - cy) <= 5.5 for cx, cy in DOTS):
        return True
    return (segment_distance(x, y, *DOTS[0], *DOTS[1]) <= 1.6 or
            segment_distance(x, y, *DOTS[1], *DOTS[2]) <= 1.6)


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


rows = []
for py in range(SIZE):
    row = []
    for px in range(SIZE):
        hits = sum(inside(px + (i + 0.5) / SS, py + (j + 0.5) / SS) for i in range(SS) for j in range(SS))
        row += [*ACCENT, round(255 * hits / (SS * SS))]
    rows.append(row)
with open(os.path.join(OUT, "share@2x.png"), "wb") as f:
    f.write(png(SIZE, SIZE, rows))
