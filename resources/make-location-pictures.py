#!/usr/bin/python3
"""Draws the location screens' pictures into resources/images with the standard library only: the building of
the first-start screen and its failed-location pin, and the map picker's pin, buttons and search icon (its row icon is the goods pictures' pin). Run it again only to change the
pictures; the results are committed."""
import math

from picture_tools import render

GREY = (170, 170, 170)
DARK = (129, 129, 129)
YELLOW = (255, 205, 0)


def building(x, y):
    # A two-tower block on a ground line, windows left open.
    if 96 <= y <= 99 and 10 <= x <= 110:
        return DARK
    for left, top, right in ((25, 20, 62), (62, 44, 95)):
        if left <= x <= right and top <= y <= 96:
            inner = left + 4 <= x <= right - 4 and top + 4 <= y <= 96
            if not inner:
                return GREY
            col = (x - left - 4) % 11
            row = (y - top - 4) % 13
            if 3 <= col <= 8 and 3 <= row <= 9 and y < 90:
                return YELLOW
            return None
    return None


def pin(x, y):
    # A map pin with a cross through its head.
    cx, cy, r = 60, 45, 28
    d = math.hypot(x - cx, y - cy)
    in_head = d <= r
    in_tail = cy <= y <= 100 and abs(x - cx) <= (100 - y) * r / (100 - cy) * 0.8
    if not (in_head or in_tail):
        return None
    if d <= r - 7:
        u, v = x - cx, y - cy
        if abs(u - v) <= 3 and abs(u) <= 12 or abs(u + v) <= 3 and abs(u) <= 12:
            return DARK
        return (255, 255, 255)
    return GREY


def seg_dist(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def arrow_down(x, y):
    # The city switch's small caret.
    if seg_dist(x, y, (2, 3), (6, 7)) <= 1.1 or seg_dist(x, y, (6, 7), (10, 3)) <= 1.1:
        return YELLOW
    return None


def locate_button(x, y):
    # A white round button with a target: ring, dot and four ticks.
    d = math.hypot(x - 15, y - 15)
    if d > 14.5:
        return None
    if d > 13.5:
        return (220, 220, 220)
    if 6 <= d <= 7.6 or d <= 2.6:
        return (22, 150, 230)
    if (abs(x - 15) <= 0.8 and 7.6 < d <= 10.5) or (abs(y - 15) <= 0.8 and 7.6 < d <= 10.5):
        return (22, 150, 230)
    return (255, 255, 255)


def map_pin(x, y):
    # The picker's fixed pin: its tip sits on the picture's centre (36, 36).
    cx, cy, r = 36, 16, 11
    d = math.hypot(x - cx, y - cy)
    in_head = d <= r
    in_tail = cy <= y <= 36 and abs(x - cx) <= (36 - y) * r / (36 - cy) * 0.75
    if not (in_head or in_tail):
        if 35 <= y <= 38 and abs(x - cx) <= 5 - abs(y - 36.5):
            return (200, 160, 0)
        return None
    if d <= 4:
        return (255, 255, 255)
    return YELLOW


def search_icon(x, y):
    # A magnifier.
    d = math.hypot(x - 6, y - 6)
    if 3.6 <= d <= 5.2 or seg_dist(x, y, (9.5, 9.5), (13, 13)) <= 1.1:
        return GREY
    return None


render("locate_building@2x.png", 120, 110, building)
render("locate_fail@2x.png", 120, 110, pin)
render("locate_arrow_down@2x.png", 12, 10, arrow_down)
render("map_location@2x.png", 30, 30, locate_button)
render("map_point@2x.png", 72, 72, map_pin)
render("icon_search@2x.png", 14, 14, search_icon)

DARK_BUBBLE = (40, 40, 40)


def bubble(x, y):
    # The shop map's callout: a dark rounded box, stretched between its caps.
    w, h, r = 60, 46, 8
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    return DARK_BUBBLE if math.hypot(x - cx, y - cy) <= r else None


def bubble_pointer(x, y):
    return DARK_BUBBLE if y <= 10 and abs(x - 8) <= 8 * (1 - y / 10) else None


def destination_pin(x, y):
    # A red pin with its tip at the bottom centre.
    d = math.hypot(x - 8, y - 8)
    if d <= 7:
        return (255, 255, 255) if d <= 2.5 else (230, 60, 50)
    if 8 <= y <= 33 and abs(x - 8) <= 1.2:
        return (120, 120, 120)
    return None


def navigate_arrow(color):
    # A turn arrow in a circle, on the bubble's right end.
    def shade(x, y):
        cx, cy = 20, 23
        d = math.hypot(x - cx, y - cy)
        if d > 13:
            return None
        if seg_dist(x, y, (cx - 5, cy + 6), (cx - 5, cy - 1)) <= 1.5 or \
                seg_dist(x, y, (cx - 5, cy - 1), (cx + 5, cy - 1)) <= 1.5 or \
                seg_dist(x, y, (cx + 5, cy - 1), (cx + 1, cy - 5)) <= 1.5 or \
                seg_dist(x, y, (cx + 5, cy - 1), (cx + 1, cy + 3)) <= 1.5:
            return (255, 255, 255)
        return color
    return shade


def position_button(pressed):
    def shade(x, y):
        d = math.hypot(x - 20, y - 20)
        if d > 19:
            return None
        if d > 18:
            return (200, 200, 200)
        if 7 <= d <= 8.8 or d <= 3:
            return (22, 150, 230)
        return (230, 230, 230) if pressed else (255, 255, 255)
    return shade


render("wl_map_icon_5@2x.png", 60, 46, bubble)
render("wl_map_icon_4@2x.png", 16, 10, bubble_pointer)
render("wl_map_icon_pin@2x.png", 16, 33, destination_pin)
render("wl_map_icon_1@2x.png", 40, 46, navigate_arrow((40, 160, 80)))
render("wl_map_icon_1_press@2x.png", 40, 46, navigate_arrow((30, 120, 60)))
render("wl_map_icon_2@2x.png", 40, 46, navigate_arrow((22, 150, 230)))
render("wl_map_icon_2_press@2x.png", 40, 46, navigate_arrow((15, 110, 180)))
render("wl_map_icon_position@2x.png", 40, 40, position_button(False))
render("wl_map_icon_position_press@2x.png", 40, 40, position_button(True))
