#!/usr/bin/python3
"""Draws the call icon of the shop header's top band into resources/images: a handset in the accent orange,
20 x 20 points. Standard library only. Run it again only to change the picture; the result is committed."""
import math

from picture_tools import render

ORANGE = (255, 120, 0)


def handset(x, y):
    # A thick arc round the lower left between the ear piece (top left) and the mouth piece (bottom right).
    cx, cy = 12.5, 7.5
    r = math.hypot(x - cx, y - cy)
    angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
    if 6.5 <= r <= 9.0 and 75 <= angle <= 195:
        return ORANGE
    for end in (75, 195):
        ex = cx + 7.75 * math.cos(math.radians(end))
        ey = cy + 7.75 * math.sin(math.radians(end))
        if math.hypot(x - ex, y - ey) <= 2.5:
            return ORANGE
    return None


if __name__ == "__main__":
    render("icon_telephone@2x.png", 20, 20, handset, ss=4)
