#!/usr/bin/python3
"""Draws the goods pictures into resources/images: the state stamps laid over a goods tile's picture (late,
sold out, not deliverable), the tag mark of a tile's top-left corner, the grey placeholder shown while a
goods picture loads and the small icons of the item page's rows (delivery tag, shop, phone, address, bullet);
and the stand-in gateway's introduction pictures into resources/gateway/pictures. Needs Pillow (Debian: python3-pil) and the Noto CJK font. Run it again only to change the
pictures; the results are committed."""
import os
from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
SS = 4
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"


def canvas(w, h, fill=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w * SS, h * SS), fill)
    return img, ImageDraw.Draw(img)


def save(img, name, w, h):
    img.resize((w, h), Image.LANCZOS).save(os.path.join(OUT, name))


def stamp(name, lines, colour):
    # 280 pixels at 2x: 140 points, shown at half that size over the tile's picture.
    side = 280
    img, d = canvas(side, side)
    c = side * SS / 2
    d.ellipse([8 * SS, 8 * SS, (side - 8) * SS, (side - 8) * SS], fill=(0, 0, 0, 110))
    d.ellipse([22 * SS, 22 * SS, (side - 22) * SS, (side - 22) * SS], outline=colour, width=8 * SS)
    size = 64 if len(lines) == 1 else 48
    font = ImageFont.truetype(FONT_BOLD, size * SS)
    step = size * 1.25 * SS
    top = c - step * (len(lines) - 1) / 2
    for i, line in enumerate(lines):
        d.text((c, top + i * step), line, font=font, fill=colour, anchor="mm")
    save(img, name + "@2x.png", side, side)


def mark():
    w, h = 100, 44
    img, d = canvas(w, h)
    d.polygon([0, 0, w * SS, 0, (w - 10) * SS, h * SS / 2, w * SS, h * SS, 0, h * SS], fill=(255, 120, 0, 255))
    save(img, "discount_small_mark@2x.png", w, h)


def placeholder():
    side = 300
    img, d = canvas(side, side, (240, 240, 236, 255))
    c = side * SS / 2
    r = 60 * SS
    d.rounded_rectangle([c - r, c - r * 0.8, c + r, c + r * 0.8], radius=14 * SS, outline=(210, 210, 204, 255),
                        width=8 * SS)
    d.ellipse([c - r * 0.55, c - r * 0.5, c - r * 0.15, c - r * 0.1], fill=(210, 210, 204, 255))
    d.polygon([c - r * 0.8, c + r * 0.6, c - r * 0.2, c, c + r * 0.2, c + r * 0.35, c + r * 0.45, c + r * 0.1,
               c + r * 0.8, c + r * 0.6], fill=(210, 210, 204, 255))
    save(img, "default_image2@2x.png", side, side)


GREY = (129, 129, 129, 255)
ORANGE = (255, 120, 0, 255)
GATEWAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gateway", "pictures")


def icon(name, w, h, draw):
    img, d = canvas(w, h)
    draw(d, w * SS, h * SS)
    save(img, name + "@2x.png", w, h)


def truck(d, w, h):
    d.rounded_rectangle([0, h * 0.2, w * 0.62, h * 0.75], radius=SS * 2, fill=ORANGE)
    d.polygon([w * 0.62, h * 0.35, w * 0.85, h * 0.35, w, h * 0.55, w, h * 0.75, w * 0.62, h * 0.75], fill=ORANGE)
    for cx in (w * 0.22, w * 0.78):
        d.ellipse([cx - h * 0.13, h * 0.68, cx + h * 0.13, h * 0.94], fill=ORANGE)


def shop(d, w, h):
    d.polygon([w * 0.1, h * 0.1, w * 0.9, h * 0.1, w, h * 0.4, 0, h * 0.4], fill=GREY)
    d.rectangle([w * 0.12, h * 0.4, w * 0.88, h * 0.9], outline=GREY, width=3 * SS)
    d.rectangle([w * 0.4, h * 0.6, w * 0.6, h * 0.9], fill=GREY)


def phone(d, w, h):
    d.rounded_rectangle([w * 0.22, 0, w * 0.78, h], radius=4 * SS, outline=GREY, width=3 * SS)
    d.line([w * 0.42, h * 0.85, w * 0.58, h * 0.85], fill=GREY, width=3 * SS)


def pin(d, w, h):
    d.ellipse([w * 0.1, 0, w * 0.9, h * 0.7], fill=GREY)
    d.polygon([w * 0.2, h * 0.5, w * 0.8, h * 0.5, w * 0.5, h], fill=GREY)
    d.ellipse([w * 0.33, h * 0.17, w * 0.67, h * 0.5], fill=(255, 255, 255, 255))


def dot(d, w, h):
    d.ellipse([0, 0, w, h], fill=(170, 170, 170, 255))


def intro_picture(name, w, h, colour):
    img = Image.new("RGB", (w, h), (250, 246, 238))
    d = ImageDraw.Draw(img)
    d.rectangle([w * 0.08, h * 0.08, w * 0.92, h * 0.92], outline=colour, width=max(w // 80, 2))
    font = ImageFont.truetype(FONT, max(w // 14, 12))
    d.text((w / 2, h / 2), "%d × %d" % (w, h), font=font, fill=colour, anchor="mm")
    img.save(os.path.join(GATEWAY, name))


if __name__ == "__main__":
    icon("icon_draw", 18, 14, truck)
    icon("icon_business", 18, 18, shop)
    icon("shop_mobel", 18, 18, phone)
    icon("icon_home_address", 12, 15, pin)
    icon("icon_circle", 4, 4, dot)
    intro_picture("intro-noodles_640x480.png", 640, 480, (200, 120, 40))
    intro_picture("intro-noodles-bowl_640x800.png", 640, 800, (180, 90, 30))
    intro_picture("intro-noodles-kitchen.png", 600, 450, (120, 120, 120))
    intro_picture("intro-noodles-shop_800.png", 800, 800, (90, 140, 60))
    stamp("vuz_small_late", ["来晚了"], (255, 255, 255, 255))
    stamp("vuz_small_sold_out", ["已售完"], (255, 255, 255, 255))
    stamp("vuz_small_unsupport", ["暂不支持", "配送"], (255, 255, 255, 255))
    mark()
    placeholder()
