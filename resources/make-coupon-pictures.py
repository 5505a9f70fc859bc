#!/usr/bin/python3
"""Draws the coupon and coin pictures into resources/images with the standard library only: the coupon lists'
rule mark and the coins page's banner (stored as PNG data under the name the page asks for, ".jpg"). Run it
again only to change the pictures; the results are committed."""
import math

from picture_tools import render

ORANGE = (255, 120, 0)
WHITE = (255, 255, 255)


def use_rule(x, y):
    # An orange circled "i".
    d = math.hypot(x - 6.5, y - 6.5)
    if d > 6.5:
        return None
    if d > 5.3:
        return ORANGE
    if abs(x - 6.5) <= 0.8 and (4.5 <= y <= 9.8 or abs(y - 3.2) <= 0.8):
        return ORANGE
    return None


def coin_bg(x, y):
    # A warm gradient with a few large coins.
    t = y / 100
    base = (int(255 - 10 * t), int(170 - 40 * t), int(40 + 10 * t))
    for cx, cy, r in ((40, 75, 26), (300, 20, 30), (260, 88, 16), (80, 8, 12)):
        d = math.hypot(x - cx, y - cy)
        if d <= r:
            return (255, 214, 90) if d <= r - 3 else (240, 180, 40)
    return base


render("use_rule@2x.png", 13, 13, use_rule)
render("icon_coin_bg@2x.jpg", 320, 100, coin_bg)
