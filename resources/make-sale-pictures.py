#!/usr/bin/python3
"""Draws the pictures of the flash-sale and group-buy item rows into resources/images: the price band's two
backgrounds (open sale, sale to come), the countdown's clock, the round tick of the row tags, the city pin and
the three steps of a group buy. Needs Pillow (Debian: python3-pil) and the Noto CJK font. Run it again only to
change the pictures; the results are committed."""
import os
from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
SS = 4
ORANGE = (255, 120, 0, 255)
BROWN = (134, 81, 1, 255)
GREY = (129, 129, 129, 255)
WHITE = (255, 255, 255, 255)


def canvas(w, h, fill=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w * SS, h * SS), fill)
    return img, ImageDraw.Draw(img)


def save(img, name, w, h):
    img.resize((w, h), Image.LANCZOS).save(os.path.join(OUT, name))


def band(name, left, right):
    # 375 x 50 points at 2x: a horizontal blend with a few pale stripes, stretched to the row's width.
    w, h = 750, 100
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for x in range(w):
        t = x / (w - 1)
        d.line([x, 0, x, h], fill=tuple(int(left[i] + (right[i] - left[i]) * t) for i in range(3)) + (255,))
    stripes = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    s = ImageDraw.Draw(stripes)
    for x in range(-h, w, 48):
        s.line([x, h, x + h, 0], fill=(255, 255, 255, 22), width=14)
    img = Image.alpha_composite(img, stripes)
    img.save(os.path.join(OUT, name + "@2x.png"))


def icon(name, w, h, draw):
    img, d = canvas(w, h)
    draw(d, w * SS, h * SS)
    save(img, name + "@2x.png", w, h)


def clock(d, w, h):
    d.ellipse([SS, SS, w - SS, h - SS], outline=BROWN, width=3 * SS)
    d.line([w / 2, h * 0.25, w / 2, h / 2, w * 0.72, h / 2], fill=BROWN, width=3 * SS)


def tick(d, w, h):
    d.ellipse([0, 0, w, h], fill=ORANGE)
    d.line([w * 0.25, h * 0.52, w * 0.44, h * 0.7, w * 0.76, h * 0.32], fill=WHITE, width=3 * SS)


def pin(d, w, h):
    d.ellipse([w * 0.1, 0, w * 0.9, h * 0.7], fill=ORANGE)
    d.polygon([w * 0.2, h * 0.5, w * 0.8, h * 0.5, w * 0.5, h], fill=ORANGE)
    d.ellipse([w * 0.33, h * 0.17, w * 0.67, h * 0.5], fill=WHITE)


def person(d, cx, top, size, colour):
    d.ellipse([cx - size * 0.22, top, cx + size * 0.22, top + size * 0.44], fill=colour)
    d.pieslice([cx - size * 0.42, top + size * 0.5, cx + size * 0.42, top + size * 1.3], 180, 360, fill=colour)


def step_open(d, w, h):
    d.ellipse([0, 0, w, h], outline=ORANGE, width=3 * SS)
    person(d, w / 2, h * 0.22, w * 0.5, ORANGE)


def step_invite(d, w, h):
    d.ellipse([0, 0, w, h], outline=ORANGE, width=3 * SS)
    person(d, w * 0.38, h * 0.25, w * 0.4, ORANGE)
    person(d, w * 0.64, h * 0.3, w * 0.34, (255, 170, 90, 255))


def step_done(d, w, h):
    d.ellipse([0, 0, w, h], fill=ORANGE)
    d.line([w * 0.27, h * 0.52, w * 0.44, h * 0.68, w * 0.74, h * 0.34], fill=WHITE, width=4 * SS)


if __name__ == "__main__":
    band("icon_titleBg", (255, 92, 64), (255, 150, 60))
    band("icon_vuz_title", (44, 170, 110), (120, 200, 90))
    icon("vuz_time_orange", 12, 12, clock)
    icon("icon_vuz_draw", 12, 12, tick)
    icon("limit_city", 10, 13, pin)
    icon("group_1", 30, 30, step_open)
    icon("group_2", 30, 30, step_invite)
    icon("group_3", 30, 30, step_done)
