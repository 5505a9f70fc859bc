#!/usr/bin/env python3
"""Draws the pictures of the order rows into resources/images as @2x PNG files, with the drawing helpers of
make-icons.py: the progress steps (a disc with a mark per step, yellow when reached, grey when not) and the
complaint mark of the order block's header, the coupon-share button and the appraisal's stars. Run it again only to change the pictures; the results are
committed."""

import picture_tools

icons = picture_tools.icon_helpers()
render, polyline, circle, ring, rect, poly = (icons.render, icons.polyline, icons.circle, icons.ring, icons.rect,
                                              icons.poly)

WHITE = (255, 255, 255, 255)
REACHED = (255, 200, 0, 255)
UNREACHED = (215, 215, 215, 255)
GREY = (129, 129, 129, 255)

# Marks on a 60 x 60 pixel disc: taken (a tick), getting ready (a box), on the way (an arrow), signed (a house).
MARKS = {
    1: [polyline([(18, 31), (26, 39), (42, 22)], 5)],
    2: [rect(18, 24, 42, 42), rect(16, 18, 44, 24)],
    3: [polyline([(16, 30), (42, 30)], 5), poly([(34, 19), (46, 30), (34, 41)])],
    4: [poly([(30, 14), (46, 29), (14, 29)]), rect(19, 28, 41, 44)],
}


def step(number, colour, suffix):
    layers = [(circle(30, 30, 29), colour)] + [(mark, WHITE) for mark in MARKS[number]]
    render("order_step_%d_%s" % (number, suffix), 60, 60, layers)


def envelope_button(name, width):
    """The coupon-share button's background: a red band with a gold envelope flap on the left, 49 points high."""
    w, h = width * 2, 98
    flap = poly([(24, 22), (84, 22), (54, 50)])
    body = rect(24, 22, 84, 76)
    render(name, w, h, [(rect(0, 0, w, h), (232, 62, 52, 255)), (body, (245, 90, 70, 255)), (flap, (255, 200, 0, 255)),
                        (circle(54, 48, 7), (255, 226, 120, 255))])


def star(name, colour):
    """A five-pointed star on a 60 x 60 pixel square (30 points), point up."""
    import math
    points = []
    for i in range(10):
        radius = 28 if i % 2 == 0 else 11.5
        angle = math.pi / 2 + i * math.pi / 5
        points.append((30 + radius * math.cos(angle), 31 - radius * math.sin(angle)))
    render(name, 60, 60, [(poly(points), colour)])


def main():
    # The appraisal's stars: empty (light grey) and chosen (the accent yellow).
    star("icon_commentDesSelect", (221, 221, 221, 255))
    star("icon_commentSelect", (255, 200, 0, 255))
    envelope_button("hongbao_send_small", 188)
    envelope_button("hongbao_send_big", 375)
    for number in MARKS:
        step(number, REACHED, "1")
        step(number, UNREACHED, "2")
    # A speech bubble with an exclamation mark.
    render("icon_complaint", 36, 36, [(ring(18, 16, 12, 3), GREY), (poly([(10, 24), (16, 27), (8, 33)]), GREY),
                                      (rect(16.5, 8, 19.5, 18), GREY), (circle(18, 22.5, 2), GREY)])


main()
