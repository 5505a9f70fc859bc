#!/usr/bin/python3
"""Draws the location screens' pictures into resources/images with the standard library only: the building of
the first-start screen and its failed-location pin. Run it again only to change the
pictures; the results are committed."""
import math

from picture_tools import render

GREY = (170, 170, 170)
DARK = (129, 129, 129)
YELLOW = (255, 205, 0)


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


render("locate_building@2x.png", 120, 110, building)
render("locate_fail@2x.png", 120, 110, pin)
