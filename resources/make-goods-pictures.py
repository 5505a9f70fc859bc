#!/usr/bin/python3
"""Draws the goods pictures into resources/images: the state stamps laid over a goods tile's picture (late,
sold out, not deliverable), the tag mark of a tile's top-left corner and the grey placeholder shown while a
goods picture loads. Needs Pillow (Debian: python3-pil) and the Noto CJK font. Run it again only to change the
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


if __name__ == "__main__":
    stamp("vuz_small_late", ["来晚了"], (255, 255, 255, 255))
    stamp("vuz_small_sold_out", ["已售完"], (255, 255, 255, 255))
    stamp("vuz_small_unsupport", ["暂不支持", "配送"], (255, 255, 255, 255))
    mark()
    placeholder()
