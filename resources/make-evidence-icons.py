#!/usr/bin/env python3
"""Draws the pictures of the order forms' evidence photos (the camera button of the refund and complaint forms,
the camera and the delete mark of the after-sale photo strip) into resources/images as @2x PNG files, with the
drawing helpers of make-icons.py. Run it again only to change the pictures; the results are committed."""

import picture_tools

icons = picture_tools.icon_helpers()
render, circle, rect, rounded, polyline, WHITE, DARK = (icons.render, icons.circle, icons.rect, icons.rounded,
                                                        icons.polyline, icons.WHITE, icons.DARK)

RED = (235, 70, 60, 255)
CLEAR = (0, 0, 0, 0)


def camera(name, side, body, lens, hole):
    # A camera body with a bump on top and a round lens, centred in a square of `side` pixels.
    s = side / 90.0
    render(name, side, side, [
        (rounded(18 * s, 30 * s, 72 * s, 66 * s, 6 * s), body),
        (rounded(34 * s, 23 * s, 56 * s, 33 * s, 3 * s), body),
        (circle(45 * s, 48 * s, 12 * s), lens),
        (circle(45 * s, 48 * s, 7 * s), hole),
    ])


def main():
    # The form's camera button: a white camera over the button's grey.
    camera("icon_camer", 90, WHITE, (150, 150, 150, 255), WHITE)
    # The strip's camera: a grey camera on the white strip.
    camera("camera", 80, DARK, WHITE, DARK)
    # The strip's delete mark: a red disc with a white cross.
    render("delete_img", 40, 40, [
        (circle(20, 20, 18), RED),
        (polyline([(13, 13), (27, 27)], 3.5), WHITE),
        (polyline([(27, 13), (13, 27)], 3.5), WHITE),
    ])


if __name__ == "__main__":
    main()
