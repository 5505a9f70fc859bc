#!/usr/bin/env python3
"""Draws the pictures of the my tab, the profile, the messages and the coupon cards (menu icons, the default
avatar, the message kinds, the coupon strips, stamps, new-user badges and the redemption result marks) into
resources/images as @2x PNG files, with the drawing helpers of make-icons.py. Run it again only to change the
pictures; the results are committed."""
import math

import picture_tools

icons = picture_tools.icon_helpers()
render, polyline, circle, ring, rect, poly, rounded = (icons.render, icons.polyline, icons.circle, icons.ring,
                                                       icons.rect, icons.poly, icons.rounded)

ACCENT = (255, 200, 0, 255)
ORANGE = (255, 120, 0, 255)
RED = (254, 32, 61, 255)
GREY = (170, 170, 170, 255)
STAMP = (222, 222, 222, 255)
DARK = (129, 129, 129, 255)
WHITE = (255, 255, 255, 255)
BLUE = (70, 150, 230, 255)
GREEN = (90, 180, 90, 255)

def menu_icon(name, colour, marks):
    # 18 x 18 points: a rounded square in the row's colour with a white mark.
    render(name, 36, 36, [(rounded(1, 1, 35, 35, 8), colour)] + [(m, WHITE) for m in marks])

def message_icon(name, colour, marks):
    # 30 x 30 points: a disc with a white mark.
    render(name, 60, 60, [(circle(30, 30, 29), colour)] + [(m, WHITE) for m in marks])

def star(cx, cy, r):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(points)

def main():
    menu_icon("icon_order", ORANGE, [rect(10, 8, 26, 28), ])
    menu_icon("icon_group", GREEN, [circle(13, 15, 5), circle(23, 15, 5), rect(8, 21, 28, 28)])
    menu_icon("icon_youhuiquan", RED, [rect(8, 11, 28, 25)])
    menu_icon("icon_my_shopcar", ACCENT, [poly([(8, 10), (28, 10), (25, 22), (11, 22)]), circle(13, 27, 2.5),
                                          circle(24, 27, 2.5)])
    menu_icon("icon_kuaidi", BLUE, [rect(9, 10, 27, 26), polyline([(9, 16), (27, 16)], 1.5)])
    menu_icon("icon_express", GREEN, [circle(18, 15, 7), poly([(12, 18), (24, 18), (18, 28)])])
    menu_icon("icon_coin", ACCENT, [ring(18, 18, 9, 3)])
    menu_icon("icon_hongbao", RED, [rect(10, 8, 26, 28), circle(18, 16, 3)])
    menu_icon("icon_discount_code", ORANGE, [rect(8, 11, 28, 25), polyline([(13, 18), (23, 18)], 2)])
    menu_icon("icon_about", DARK, [circle(18, 11, 2.5), rect(16, 15, 20, 27)])
    # The application icon (the about page's header), 60 points: a white house on the accent colour.
    render("AppIcon60x60", 120, 120, [(rounded(0, 0, 119, 119, 26), ACCENT),
                                      (poly([(60, 22), (96, 56), (24, 56)]), WHITE), (rect(34, 56, 86, 94), WHITE),
                                      (rect(52, 70, 68, 94), ACCENT)])
    # The default avatar: a grey head and shoulders on a pale disc, 41 points.
    render("icon_defautt_avatar", 82, 82, [(circle(41, 41, 41), (230, 230, 225, 255)), (circle(41, 32, 14), GREY),
                                           (poly([(17, 72), (65, 72), (58, 52), (24, 52)]), GREY)])
    message_icon("icon_msg_auth", GREEN, [circle(30, 24, 8), rect(18, 36, 42, 44)])
    message_icon("icon_msg_coin", ACCENT, [ring(30, 30, 13, 4)])
    message_icon("icon_msg_general", BLUE, [rect(17, 18, 43, 42), polyline([(17, 27), (43, 27)], 2)])
    message_icon("icon_msg_jiaoyi", ORANGE, [rect(19, 15, 41, 45)])
    message_icon("icon_msg_hongbao", RED, [rect(19, 15, 41, 45), circle(30, 27, 4)])
    message_icon("icon_msg_sever", (150, 110, 220, 255), [circle(30, 28, 12)])
    message_icon("icon_msg_system", DARK, [circle(30, 20, 3.5), rect(27, 26, 33, 43)])
    # Coupon strips along the card's top (4 points high): red, orange, grey; the _6 set for the other screens.
    for base, colour in (("hongbao_tehui", RED), ("hongbao_common", ORANGE), ("hongbao_guoqi", GREY)):
        for suffix in ("", "_6"):
            render(base + suffix, 670, 8, [(rect(0, 0, 670, 8), colour)]
                   + [(circle(x, 8, 3), WHITE) for x in range(10, 670, 20)])
    # Stamps: a pale ring with a cross (expired) or a check (used), 50 points, drawn under the card's texts
    # and paler than them, so that the texts read over it.
    render("hongbao_guoqi_mark", 100, 100, [(ring(50, 50, 44, 5), STAMP),
                                            (polyline([(32, 32), (68, 68)], 6), STAMP),
                                            (polyline([(68, 32), (32, 68)], 6), STAMP)])
    render("hongbao_usered", 100, 100, [(ring(50, 50, 44, 5), STAMP),
                                        (polyline([(30, 52), (45, 66), (72, 36)], 6), STAMP)])
    # New-user badges: a tag with a star, 40 x 16 points.
    for name, colour in (("hongbao_newuser_vuz", RED), ("hongbao_newuser_tohome", ORANGE),
                         ("hongbao_newuser_guoqi", GREY)):
        render(name, 80, 32, [(rounded(0, 0, 79, 31, 8), colour), (star(40, 16, 12), WHITE)])
    # Redemption results, 60 points.
    render("hongbao_exchange_success", 120, 120, [(circle(60, 60, 58), ORANGE),
                                                   (polyline([(34, 62), (52, 80), (88, 42)], 9), WHITE)])
    render("hongbao_exchange_fail", 120, 120, [(circle(60, 60, 58), GREY),
                                                (polyline([(40, 40), (80, 80)], 9), WHITE),
                                                (polyline([(80, 40), (40, 80)], 9), WHITE)])

if __name__ == "__main__":
    main()
