#!/usr/bin/env python3
"""Draws the pictures of the order confirmation (the airmail strip over the address, the new-address and
delivery-time marks, the two pay methods) into resources/images as @2x PNG files, with the drawing helpers of
make-icons.py. Run it again only to change the pictures; the results are committed."""

import picture_tools

icons = picture_tools.icon_helpers()
render, polyline, circle, ring, rect, poly, rounded = (icons.render, icons.polyline, icons.circle, icons.ring,
                                                       icons.rect, icons.poly, icons.rounded)

WHITE = (255, 255, 255, 255)
YELLOW = (255, 205, 0, 255)
RED = (240, 90, 80, 255)
BLUE = (80, 150, 230, 255)

def airmail_strip():
    # 375 x 3 points: slanted red and blue bars on white, like an envelope's edge.
    bars = []
    for i in range(0, 760, 40):
        colour = RED if (i // 40) % 2 == 0 else BLUE
        bars.append((poly([(i, 6), (i + 12, 0), (i + 32, 0), (i + 20, 6)]), colour))
    render("icon_email_head", 750, 6, bars, background=WHITE)

def main():
    airmail_strip()
    # A map pin with a plus.
    render("icon_new_address", 40, 40, [(circle(20, 16, 12), YELLOW), (poly([(10, 22), (30, 22), (20, 37)]), YELLOW),
                                        (rect(18, 9, 22, 23), WHITE), (rect(13, 14, 27, 18), WHITE)])
    # A clock.
    render("icon_appoint_time", 40, 40, [(ring(20, 20, 15, 3), YELLOW), (polyline([(20, 10), (20, 20), (27, 25)], 3), YELLOW)])
    # The wallet: a blue rounded square with a white mark; WeChat: two green speech bubbles.
    render("icon_alipay", 44, 44, [(rounded(0, 0, 43, 43, 9), (0, 160, 233, 255)),
                                   (polyline([(11, 14), (33, 14)], 3), WHITE), (polyline([(22, 8), (22, 22)], 3), WHITE),
                                   (polyline([(12, 33), (22, 22), (34, 33)], 3), WHITE)])
    render("icon_weixin", 44, 44, [(rounded(0, 0, 43, 43, 9), (9, 187, 7, 255)),
                                   (circle(17, 18, 10), WHITE), (circle(28, 27, 9), WHITE),
                                   (circle(14, 16, 1.6), (9, 187, 7, 255)), (circle(20, 16, 1.6), (9, 187, 7, 255))])

if __name__ == "__main__":
    main()
