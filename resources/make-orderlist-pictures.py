#!/usr/bin/env python3
"""Draws the pictures of the order lists into resources/images as @2x PNG files, with the drawing helpers of
make-icons.py: the courier mark in a to-home row's corner, the bar-code hint of a consumption-code row and the
stamp over an expired code. Run it again only to change the pictures; the results are committed."""

import picture_tools

icons = picture_tools.icon_helpers()
render, polyline, circle, ring, rect, poly = (icons.render, icons.polyline, icons.circle, icons.ring, icons.rect,
                                              icons.poly)

ORANGE = (255, 120, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (129, 129, 129, 255)
STAMP = (200, 200, 200, 230)


def courier_mark():
    """An orange corner triangle with a small white lorry: 30 x 30 points."""
    lorry = [rect(30, 14, 44, 24), rect(44, 17, 50, 24), circle(34, 25, 2.5), circle(46, 25, 2.5)]
    render("order_express", 60, 60, [(poly([(0, 0), (60, 0), (60, 60)]), ORANGE)] + [(part, WHITE) for part in lorry])


def bar_code_hint():
    """Grey bars of varied width: 15 x 13 points."""
    bars, x = [], 1
    for width in (2, 1, 3, 1, 2, 1, 1, 3, 2, 1, 2):
        bars.append(rect(x, 2, x + width * 1.2, 24))
        x += width * 1.2 + 1.3
    render("icon_consumption", 30, 26, [(bar, GREY) for bar in bars])


def expired_stamp():
    """A tilted double ring with a crossed band: the expired stamp, 70 x 70 points."""
    band = poly([(18, 52), (122, 74), (122, 90), (18, 68)])
    render("order_guoqi", 140, 140, [(ring(70, 70, 66, 5), STAMP), (ring(70, 70, 54, 2), STAMP), (band, STAMP),
                                     (polyline([(40, 40), (100, 100)], 4), STAMP),
                                     (polyline([(100, 40), (40, 100)], 4), STAMP)])


def main():
    courier_mark()
    bar_code_hint()
    expired_stamp()


main()
