#!/usr/bin/env python3
"""Draws the pictures of the sign-in forms (the password's show/hide eye and the close mark of the login
screen) into resources/images as @2x PNG files, with the drawing helpers of make-icons.py. Run it again only to
change the pictures; the results are committed."""
import math

import picture_tools

icons = picture_tools.icon_helpers()
render, polyline, circle, ring, ACCENT, DARK = (icons.render, icons.polyline, icons.circle, icons.ring,
                                                icons.ACCENT, icons.DARK)

LIGHT = (170, 170, 170, 255)
W, H = 40, 28

def eye_outline(width):
    # Two arcs meeting at the corners of the eye.
    def inside(x, y):
        cx, cy, half = W / 2, H / 2, 16
        if abs(x - cx) > half + width:
            return False
        t = max(-1.0, min(1.0, (x - cx) / half))
        lid = 9 * math.sqrt(max(0.0, 1 - t * t))
        return abs(abs(y - cy) - lid) <= width / 2
    return inside

def main():
    # Password shown: an open eye in the accent colour.
    render("icon_secure", W, H, [(eye_outline(2.5), ACCENT), (circle(W / 2, H / 2, 4.5), ACCENT)])
    # Password hidden: a closed eye (the lower lid with lashes) in light grey.
    def closed(x, y):
        cx, cy, half = W / 2, H / 2 - 3, 16
        if abs(x - cx) > half:
            return False
        t = (x - cx) / half
        lid = 8 * math.sqrt(max(0.0, 1 - t * t))
        return abs(y - cy - lid) <= 1.25
    lashes = polyline([(W / 2, H / 2 + 5), (W / 2, H / 2 + 10)], 2.2)
    left = polyline([(W / 2 - 9, H / 2 + 3), (W / 2 - 12, H / 2 + 7)], 2.2)
    right = polyline([(W / 2 + 9, H / 2 + 3), (W / 2 + 12, H / 2 + 7)], 2.2)
    render("icon_unsecure", W, H, [(closed, LIGHT), (lashes, LIGHT), (left, LIGHT), (right, LIGHT)])
    # The login screen's close mark: a cross in the accent colour.
    render("icon_right_back", 36, 36, [(polyline([(9, 9), (27, 27)], 3.5), ACCENT),
                                        (polyline([(27, 9), (9, 27)], 3.5), ACCENT)])

if __name__ == "__main__":
    main()
