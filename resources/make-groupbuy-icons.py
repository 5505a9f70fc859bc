#!/usr/bin/env python3
"""Draws the pictures of the group-buy order form (the help mark beside "团长代收" and the dark tip bubble with
its arrow pointing left) into resources/images as @2x PNG files, with the drawing helpers of make-icons.py. Run
it again only to change the pictures; the results are committed."""

import picture_tools

icons = picture_tools.icon_helpers()
render, polyline, circle, ring, poly, rounded = (icons.render, icons.polyline, icons.circle, icons.ring,
                                                 icons.poly, icons.rounded)

GREY = (170, 170, 170, 255)
DARK = (40, 40, 40, 220)

def main():
    # A question mark in a ring, 14 x 14 points.
    render("collection", 28, 28, [(ring(14, 14, 12, 2), GREY),
                                  (polyline([(10, 10), (12, 7), (16, 7), (18, 10), (17, 13), (14, 15), (14, 18)], 2.4), GREY),
                                  (circle(14, 22, 1.6), GREY)])
    # A rounded dark panel with an arrow on its left, 30 x 60 points; stretched between 17 and 8 points.
    render("black_image", 60, 120, [(poly([(0, 60), (16, 46), (16, 74)]), DARK), (rounded(14, 0, 59, 119, 10), DARK)])

if __name__ == "__main__":
    main()
