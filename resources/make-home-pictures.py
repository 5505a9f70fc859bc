#!/usr/bin/python3
"""Draws the home rows' pictures into resources/images: the coming-soon overlay of a navigation entry, the three
state stamps and the discount mark of a deal tile, the placeholders of navigation icons, deal pictures, category
tiles and banners, the shop row's hot mark and coupon tag, and the scanner's title button. Needs Pillow (Debian:
python3-pil) and the Noto CJK font. Run it again only to change the pictures; the results are committed."""
import os
from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
RED = (254, 32, 61, 255)
GREY = (170, 170, 170, 255)
LIGHT = (236, 236, 230, 255)
DARK = (73, 77, 80, 255)
ORANGE = (255, 120, 0, 255)
WHITE = (255, 255, 255, 255)
SS = 4  # drawn this many times larger, then reduced, for smooth edges
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def canvas(w, h, fill=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w * SS, h * SS), fill)
    return img, ImageDraw.Draw(img)


def save(img, name, w, h):
    img.resize((w, h), Image.LANCZOS).save(os.path.join(OUT, name + "@2x.png"))


def s(*values):
    return [v * SS for v in values]


def centred_text(d, w, h, text, size, colour, dy=0):
    font = ImageFont.truetype(FONT_BOLD, size * SS)
    box = d.textbbox((0, 0), text, font=font)
    x = (w * SS - (box[2] - box[0])) / 2 - box[0]
    y = (h * SS - (box[3] - box[1])) / 2 - box[1] + dy * SS
    d.text((x, y), text, font=font, fill=colour)


def stamp(name, text, colour):
    # Shown at half its point size (100 x 100) over the deal picture.
    w = h = 200
    img, d = canvas(w, h)
    d.ellipse(s(10, 10, 190, 190), fill=(255, 255, 255, 200), outline=colour, width=8 * SS)
    d.ellipse(s(26, 26, 174, 174), outline=colour, width=3 * SS)
    centred_text(d, w, h, text, 44, colour)
    save(img.rotate(-15, resample=Image.BICUBIC), name, w * 2, h * 2)


def placeholder(name, w, h, radius=0):
    img, d = canvas(w, h, LIGHT)
    cx, cy, r = w / 2, h / 2, min(w, h) / 5
    d.rounded_rectangle(s(cx - r * 1.4, cy - r, cx + r * 1.4, cy + r), radius=r / 3 * SS, outline=GREY,
                        width=max(2, int(min(w, h) / 40)) * SS)
    d.ellipse(s(cx - r / 2.2, cy - r / 2.2, cx + r / 2.2, cy + r / 2.2), outline=GREY,
              width=max(2, int(min(w, h) / 40)) * SS)
    save(img, name, w * 2, h * 2)


def expect():
    w, h = 60, 24
    img, d = canvas(w, h)
    d.rounded_rectangle(s(0, 0, w, h), radius=12 * SS, fill=(0, 0, 0, 150))
    centred_text(d, w, h, "敬请期待", 11, WHITE)
    save(img, "icon_expect", w * 2, h * 2)


def discount_mark():
    w, h = 76, 26
    img, d = canvas(w, h)
    d.polygon(s(0, 0, w, 0, w - 8, h / 2, w, h, 0, h), fill=RED)
    save(img, "discount_big_mark", w * 2, h * 2)


def hot():
    w, h = 28, 14
    img, d = canvas(w, h)
    d.rounded_rectangle(s(0, 0, w, h), radius=3 * SS, fill=RED)
    centred_text(d, w, h, "热门", 9, WHITE)
    save(img, "icon_hot", w * 2, h * 2)


def coupon_tag():
    w, h = 14, 14
    img, d = canvas(w, h)
    d.rounded_rectangle(s(0, 0, w, h), radius=2 * SS, fill=ORANGE)
    centred_text(d, w, h, "券", 9, WHITE)
    save(img, "icon_hongbao_tag", w * 2, h * 2)


def scan():
    w, h = 24, 24
    img, d = canvas(w, h)
    for x0, y0, dx, dy in ((3, 3, 1, 1), (21, 3, -1, 1), (3, 21, 1, -1), (21, 21, -1, -1)):
        d.line(s(x0, y0, x0 + 6 * dx, y0), fill=DARK, width=2 * SS)
        d.line(s(x0, y0, x0, y0 + 6 * dy), fill=DARK, width=2 * SS)
    d.line(s(3, 12, 21, 12), fill=DARK, width=2 * SS)
    save(img, "icon_scan", w * 2, h * 2)


if __name__ == "__main__":
    expect()
    stamp("vuz_big_late", "已结束", GREY)
    stamp("vuz_big_sold_out", "已抢光", RED)
    stamp("vuz_big_unsupport", "不配送", DARK)
    discount_mark()
    placeholder("default_nav", 72, 45, 6)
    placeholder("default_image4", 355, 178)
    placeholder("default_image3", 355, 178)
    placeholder("default_vuz_image", 150, 80)
    placeholder("default_partner", 60, 60)
    hot()
    coupon_tag()
    scan()
