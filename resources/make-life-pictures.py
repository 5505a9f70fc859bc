#!/usr/bin/python3
"""Draws the community-life pictures into resources/images with the standard library only: the house bar
background, the community header, the three service icons and the notice tag (the booking screen's icons come
from make-checkout-icons.py). Run it again only to change the pictures; the results are committed. The header is stored as PNG data under the name the
screen asks for (".jpg"); the image loader reads pictures by their content."""
import math

from picture_tools import render

YELLOW = (255, 205, 0)
ORANGE = (255, 120, 0)
DARK = (73, 77, 80)
WHITE = (255, 255, 255)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def community_head(x, y):
    # Evening sky over a row of houses and trees.
    sky = mix((88, 146, 196), (250, 196, 120), y / 149)
    ground = 128
    houses = [(10, 70, 60), (62, 95, 45), (100, 150, 75), (158, 196, 52), (204, 252, 66), (262, 312, 58)]
    for left, right, top in houses:
        if left <= x <= right and ground - top <= y <= ground:
            wx = (x - left) % 12
            wy = (y - (ground - top)) % 14
            if 4 <= wx <= 8 and 5 <= wy <= 10 and y < ground - 6:
                return (255, 226, 140)
            return (70, 80, 98)
    for cx in (56, 150, 250, 300):
        if math.hypot(x - cx, y - (ground - 10)) <= 12:
            return (58, 110, 72)
    if y > ground:
        return (96, 132, 84)
    return sky


def circle_icon(draw):
    def shade(x, y):
        if math.hypot(x - 15, y - 15) > 15:
            return None
        return WHITE if draw(x - 15, y - 15) else YELLOW
    return shade


def mail(u, v):
    if abs(u) <= 8 and abs(v) <= 5.5:
        edge = abs(u) >= 7 or abs(v) >= 4.5
        flap = abs(v + 5.5 - abs(u) * 0.65) <= 0.9 and v < 1
        return edge or flap
    return False


def steward(u, v):
    return math.hypot(u, v + 3.5) <= 3.6 or (v >= 1.5 and v <= 8 and abs(u) <= 7 - (8 - v) * 0.15 and
                                               math.hypot(u, v - 8) <= 8)


def phone(u, v):
    # A handset: two ear pieces joined by a bent grip.
    if math.hypot(u + 5, v + 5) <= 3 or math.hypot(u - 5, v - 5) <= 3:
        return True
    return abs(u - v) <= 2.2 and abs(u) <= 6 and u + v <= 3.5


def mark(x, y):
    # The notice tag: an orange outline, pointed on the left.
    if not (0 <= y <= 12 and 0 <= x <= 13):
        return None
    inside = x >= 6 - min(y, 12 - y) and x <= 12.5 and 0.5 <= y <= 11.5
    inner = x >= 7 - min(y, 12 - y) and x <= 11.5 and 1.5 <= y <= 10.5
    if inside and not inner:
        return ORANGE
    return (255, 248, 238) if inside else None


def nav_bg(x, y):
    # The house bar: a light plain colour with a hairline along its bottom edge.
    return (200, 200, 200) if y >= 63.5 else (248, 248, 248)


render("nav_bg@2x.png", 1, 64, nav_bg)
render("icon_community_head@2x.jpg", 320, 149, community_head)
render("iocn_small_mail@2x.png", 30, 30, circle_icon(mail))
render("iocn_Now_steward@2x.png", 30, 30, circle_icon(steward))
render("icon_wuye@2x.png", 30, 30, circle_icon(phone))
render("icon_mark@2x.png", 13, 12, mark)
