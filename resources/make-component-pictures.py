#!/usr/bin/python3
"""Draws the pictures of small components into resources/images: the in-app web page's share button
(share@2x.png: three dots joined by two lines, in the accent yellow) and the clock of the price tip's reminder
chip (vuz_clock_white@2x.png, white) the chevron after a flash-sale section's "查看全部" (category_more@2x.png, grey), the flash-sale
category menu button (category_menu@2x.png, grey), the category picker's back arrow (category_back@2x.png,
white), the to-home column's reminder clock (vuz_clock_black@2x.png, dark) and its shop rows' fold arrow
(nav_arrow_down1@2x.png, grey). Plain Python, no imaging library. Run it again only to change the
pictures; the results are committed."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
ACCENT = (255, 200, 0)
WHITE = (255, 255, 255)
GREY = (129, 129, 129)
DARK = (73, 77, 80)
SS = 4  # samples per pixel side


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def share(x, y):
    dots = [(32, 10), (12, 22), (32, 34)]
    if any(math.hypot(x - cx, y - cy) <= 5.5 for cx, cy in dots):
        return True
    return segment_distance(x, y, *dots[0], *dots[1]) <= 1.6 or segment_distance(x, y, *dots[1], *dots[2]) <= 1.6


def clock(x, y):
    if abs(math.hypot(x - 14, y - 14) - 11) <= 1.5:
        return True
    return segment_distance(x, y, 14, 14, 14, 7) <= 1.4 or segment_distance(x, y, 14, 14, 19, 16) <= 1.4


def chevron(x, y):
    return segment_distance(x, y, 9, 4, 16, 12) <= 1.3 or segment_distance(x, y, 16, 12, 9, 20) <= 1.3


def chevron_down(x, y):
    return chevron(y, x)


def menu(x, y):
    return any(segment_distance(x, y, 11, row, 29, row) <= 1.4 for row in (13, 20, 27))


def back(x, y):
    return segment_distance(x, y, 24, 10, 15, 20) <= 1.8 or segment_distance(x, y, 15, 20, 24, 30) <= 1.8


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(name, size, colour, inside):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = sum(inside(px + (i + 0.5) / SS, py + (j + 0.5) / SS) for i in range(SS) for j in range(SS))
            row += [*colour, round(255 * hits / (SS * SS))]
        rows.append(row)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png(size, size, rows))


draw("share@2x.png", 44, ACCENT, share)
draw("vuz_clock_white@2x.png", 28, WHITE, clock)
draw("category_more@2x.png", 24, GREY, chevron)
draw("category_menu@2x.png", 40, GREY, menu)
draw("category_back@2x.png", 40, WHITE, back)
draw("vuz_clock_black@2x.png", 28, DARK, clock)
draw("nav_arrow_down1@2x.png", 24, GREY, chevron_down)
