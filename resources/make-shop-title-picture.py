#!/usr/bin/python3
"""Draws the flash-sale shop's title picture for its navigation bar into resources/images: the shop's word mark
in the house accent colour beside its name in dark text. Needs Pillow (Debian: python3-pil) and the Noto CJK
font. Run it again only to change the picture; the result is committed."""
import os
from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
ACCENT = (255, 120, 0, 255)
DARK = (73, 77, 80, 255)
SCALE = 2

if __name__ == "__main__":
    w, h = 100 * SCALE, 30 * SCALE
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    mark = ImageFont.truetype(FONT_BOLD, 20 * SCALE)
    name = ImageFont.truetype(FONT_BOLD, 16 * SCALE)
    mark_width = d.textlength("VUZ", font=mark)
    name_width = d.textlength("特卖", font=name)
    x = (w - mark_width - 4 * SCALE - name_width) / 2
    d.text((x, h / 2), "VUZ", font=mark, fill=ACCENT, anchor="lm")
    d.text((x + mark_width + 4 * SCALE, h / 2), "特卖", font=name, fill=DARK, anchor="lm")
    img.save(os.path.join(OUT, "vuz_nav_title@2x.png"))
