#!/usr/bin/python3
"""Draws the location screens' pictures into resources/images with the standard library only: the building of
the first-start screen and its failed-location pin, and the map picker's pin, buttons and search icon (its row icon is the goods pictures' pin). Run it again only to change the
pictures; the results are committed."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
GREY = (170, 170, 170)
DARK = (129, 129, 129)
YELLOW = (255, 205, 0)
SS = 3  # samples per pixel side, for smooth edges


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in pixels[y * w:(y + 1) * w] for v in px) for y in range(h))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(name, w, h, shade):
    """shade(x, y) in points gives a colour or None; drawn at 2x with supersampling."""
    W, H = w * 2, h * 2
    pixels = []
    for py in range(H):
        for px in range(W):
            acc = [0, 0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    c = shade((px + (sx + 0.5) / SS) / 2, (py + (sy + 0.5) / SS) / 2)
                    if c:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
            n = acc[3]
            pixels.append((acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // (SS * SS)) if n else (0, 0, 0, 0))
    write_png(os.path.join(OUT, name + "@2x.png"), W, H, pixels)


def building(x, y):
    # A two-tower block on a ground line, windows left open.
    if 96 <= y <= 99 and 10 <= x <= 110:
        return DARK
    for left, top, right in ((25, 20, 62), (62, 44, 95)):
        if left <= x <= right and top <= y <= 96:
            inner = left + 4 <= x <= right - 4 and top + 4 <= y <= 96
            if not inner:
                return GREY
            col = (x - left - 4) % 11
            row = (y - top - 4) % 13
            if 3 <= col <= 8 and 3 <= row <= 9 and y < 90:
                return YELLOW
            return None
    return None


def pin(x, y):
    # A map pin with a cross through its head.
    cx, cy, r = 60, 45, 28
    d = math.hypot(x - cx, y - cy)
    in_head = d <= r
    in_tail = cy <= y <= 100 and abs(x - cx) <= (100 - y) * r / (100 - cy) * 0.8
    if not (in_head or in_tail):
        return None
    if d <= r - 7:
        u, v = x - cx, y - cy
        if abs(u - v) <= 3 and abs(u) <= 12 or abs(u + v) <= 3 and abs(u) <= 12:
            return DARK
        return (255, 255, 255)
    return GREY


def seg_dist(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def arrow_down(x, y):
    # The city switch's small caret.
    if seg_dist(x, y, (2, 3), (6, 7)) <= 1.1 or seg_dist(x, y, (6, 7), (10, 3)) <= 1.1:
        return YELLOW
    return None


def locate_button(x, y):
    # A white round button with a target: ring, dot and four ticks.
    d = math.hypot(x - 15, y - 15)
    if d > 14.5:
        return None
    if d > 13.5:
        return (220, 220, 220)
    if 6 <= d <= 7.6 or d <= 2.6:
        return (22, 150, 230)
    if (abs(x - 15) <= 0.8 and 7.6 < d <= 10.5) or (abs(y - 15) <= 0.8 and 7.6 < d <= 10.5):
        return (22, 150, 230)
    return (255, 255, 255)


def map_pin(x, y):
    # The picker's fixed pin: its tip sits on the picture's centre (36, 36).
    cx, cy, r = 36, 16, 11
    d = math.hypot(x - cx, y - cy)
    in_head = d <= r
    in_tail = cy <= y <= 36 and abs(x - cx) <= (36 - y) * r / (36 - cy) * 0.75
    if not (in_head or in_tail):
        if 35 <= y <= 38 and abs(x - cx) <= 5 - abs(y - 36.5):
            return (200, 160, 0)
        return None
    if d <= 4:
        return (255, 255, 255)
    return YELLOW


def search_icon(x, y):
    # A magnifier.
    d = math.hypot(x - 6, y - 6)
    if 3.6 <= d <= 5.2 or seg_dist(x, y, (9.5, 9.5), (13, 13)) <= 1.1:
        return GREY
    return None


render("locate_building", 120, 110, building)
render("locate_fail", 120, 110, pin)
render("locate_arrow_down", 12, 10, arrow_down)
render("map_location", 30, 30, locate_button)
render("map_point", 72, 72, map_pin)
render("icon_search", 14, 14, search_icon)
