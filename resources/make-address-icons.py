#!/usr/bin/env python3
"""Draws the pictures of the delivery-address screens (the label tags of home, company and school, the
out-of-range mark of a row and the warning of the parcel form) into resources/images as @2x PNG files, with the
drawing helpers of make-icons.py. Run it again only to change the pictures; the results are committed."""

import picture_tools

icons = picture_tools.icon_helpers()
render, polyline, circle, rect, poly, rounded = (icons.render, icons.polyline, icons.circle, icons.rect,
                                              icons.poly, icons.rounded)

WHITE = (255, 255, 255, 255)
RED = (255, 52, 0, 255)
ORANGE = (255, 120, 0, 255)

def tag(name, colour, glyph):
    # A 23 x 12 point tag in the label's colour with a white mark in its middle.
    render(name, 46, 24, [(rounded(0, 0, 45, 23, 5), colour)] + [(g, WHITE) for g in glyph])

def warning_triangle(name, size, colour):
    s = size
    render(name, s, s, [(poly([(s / 2, 1), (s - 1, s - 2), (1, s - 2)]), colour),
                        (rect(s / 2 - s / 16, s * 0.32, s / 2 + s / 16, s * 0.66), WHITE),
                        (circle(s / 2, s * 0.78, s / 14), WHITE)])

def main():
    tag("icon_home", (255, 160, 40, 255), [poly([(23, 3), (31, 11), (15, 11)]), rect(17, 11, 29, 20)])
    tag("icon_company", (70, 150, 230, 255), [rect(14, 8, 32, 20), rect(19, 4, 27, 8)])
    tag("icon_school", (90, 180, 90, 255), [poly([(23, 4), (34, 9), (23, 14), (12, 9)]), rect(17, 12, 29, 19)])
    warning_triangle("express_warning", 28, RED)
    warning_triangle("warning", 44, ORANGE)

if __name__ == "__main__":
    main()
