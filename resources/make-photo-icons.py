#!/usr/bin/env python3
"""Draws the pictures of the photo viewer, the attachment grid and the QR scanner (back and delete buttons over
a photo, the thumbnail placeholder, the scan frame's corner marks and sweeping line) into resources/images as @2x
PNG files, with the drawing helpers of make-icons.py. Run it again only to change the pictures; the results are
committed."""
import math

import picture_tools

icons = picture_tools.icon_helpers()
render, polyline, circle, rect, ACCENT, WHITE = (icons.render, icons.polyline, icons.circle, icons.rect,
                                                 icons.ACCENT, icons.WHITE)

SHADE = (0, 0, 0, 110)
PALE = (232, 232, 226, 255)
PICTURE = (200, 200, 192, 255)

def corner(name, flip_x, flip_y):
    # An L of the accent colour, 32 px square, 6 px thick, its arms along the outer edges.
    def place(inside):
        return lambda x, y: inside(32 - x if flip_x else x, 32 - y if flip_y else y)
    render(name, 32, 32, [(place(rect(0, 0, 32, 6)), ACCENT), (place(rect(0, 0, 6, 32)), ACCENT)])

def scan_line():
    # A thin bar of the accent colour that fades out towards both ends.
    w, h = 560, 6
    def layer(step):
        # Wider bands are fainter; each narrower one is painted over them.
        reach = w / 2 * (9 - step) / 8
        return (lambda x, y: abs(x - w / 2) <= reach and 1 <= y <= 5, (255, 200, 0, 255 * step // 8))
    render("qr_line", w, h, [layer(step) for step in range(1, 9)])

def main():
    # Buttons over a photo: a dark round shade with a white mark, 22 points across.
    render("icon_back3", 44, 44, [(circle(22, 22, 21), SHADE),
                                  (polyline([(26, 12), (16, 22), (26, 32)], 4), WHITE)])
    render("icon_delete", 44, 44, [(circle(22, 22, 21), SHADE),
                                   (rect(12, 13, 32, 16), WHITE), (rect(18, 10, 26, 13), WHITE),
                                   (icons.poly([(14, 17), (30, 17), (28, 34), (16, 34)]), WHITE),
                                   (rect(19.5, 20, 21, 31), SHADE), (rect(23, 20, 24.5, 31), SHADE)])
    # The thumbnail placeholder: a pale square with a little picture of a hill and a sun.
    render("default_image1", 150, 150, [(rect(0, 0, 150, 150), PALE),
                                        (lambda x, y: y > 100 - 30 * math.exp(-((x - 62) / 26.0) ** 2)
                                         and 36 <= x <= 114 and y <= 108, PICTURE),
                                        (circle(96, 56, 10), PICTURE)])
    corner("ScanQR1", False, False)
    corner("ScanQR2", True, False)
    corner("ScanQR3", False, True)
    corner("ScanQR4", True, True)
    scan_line()

if __name__ == "__main__":
    main()
