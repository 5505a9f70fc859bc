#!/usr/bin/python3
"""Draws the application shell's pictures into resources/images: the four tab icons in grey and in the accent
yellow, the bar's hairline, the dot and the red badge of a tab item, the floating cart button and the three
intro pages for each screen size. Needs Pillow (Debian: python3-pil) and the Noto CJK font. Run it again only to
change the pictures; the results are committed."""
import os
from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
GREY = (129, 129, 129, 255)
ACCENT = (255, 200, 0, 255)
RED = (240, 60, 50, 255)
WHITE = (255, 255, 255, 255)
TEXT = (73, 77, 80, 255)
SS = 4  # drawn this many times larger, then reduced, for smooth edges
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def canvas(w, h):
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def save(img, name, w, h):
    img.resize((w, h), Image.LANCZOS).save(os.path.join(OUT, name))


def s(*values):
    return [v * SS for v in values]


def home(d, c):
    d.polygon(s(32, 8, 6, 30, 12, 30, 12, 56, 52, 56, 52, 30, 58, 30), outline=c, width=5 * SS)
    d.rectangle(s(27, 40, 37, 56), fill=c)


def deals(d, c):
    d.rounded_rectangle(s(8, 14, 56, 50), radius=6 * SS, outline=c, width=5 * SS)
    d.ellipse(s(19, 22, 27, 30), fill=c)
    d.ellipse(s(37, 34, 45, 42), fill=c)
    d.line(s(42, 22, 22, 42), fill=c, width=4 * SS)


def community(d, c):
    d.ellipse(s(8, 12, 26, 30), outline=c, width=5 * SS)
    d.ellipse(s(38, 12, 56, 30), outline=c, width=5 * SS)
    d.arc(s(2, 34, 32, 66), 180, 360, fill=c, width=5 * SS)
    d.arc(s(32, 34, 62, 66), 180, 360, fill=c, width=5 * SS)
    d.line(s(2, 50, 62, 50), fill=c, width=5 * SS)


def me(d, c):
    d.ellipse(s(20, 6, 44, 30), outline=c, width=5 * SS)
    d.arc(s(10, 34, 54, 78), 180, 360, fill=c, width=5 * SS)
    d.line(s(10, 56, 54, 56), fill=c, width=5 * SS)


def tab_icons():
    for name, draw in (("tab_living", home), ("tab_vuz", deals), ("tab_service", community), ("tab_my", me)):
        for suffix, colour in (("", GREY), ("_click", ACCENT)):
            img, d = canvas(64, 64)
            draw(d, colour)
            save(img, f"{name}{suffix}@2x.png", 64, 64)


def server_tab_icons():
    # The stand-in gateway's tab look: the same shapes in its own colours.
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gateway", "pictures")
    for name, draw in (("home", home), ("near", deals), ("life", community), ("my", me)):
        for suffix, colour in (("normal", TEXT), ("active", (236, 88, 44, 255))):
            img, d = canvas(64, 64)
            draw(d, colour)
            img.resize((64, 64), Image.LANCZOS).save(os.path.join(folder, f"tab-{name}-{suffix}.png"))


def bar_marks():
    Image.new("RGBA", (2, 1), (226, 227, 216, 255)).save(os.path.join(OUT, "icon_tabbar_line@2x.png"))
    img, d = canvas(24, 24)
    d.ellipse(s(2, 2, 22, 22), fill=RED)
    save(img, "tab_hint@2x.png", 24, 24)
    # The text badge's background: stretched between its rounded ends.
    img, d = canvas(40, 32)
    d.rounded_rectangle(s(0, 0, 39, 31), radius=16 * SS, fill=RED)
    save(img, "tab_reddot@2x.png", 40, 32)


def cart_button():
    img, d = canvas(108, 108)
    d.ellipse(s(0, 0, 107, 107), fill=ACCENT)
    d.line(s(24, 32, 34, 32, 44, 68, 80, 68), fill=WHITE, width=6 * SS, joint="curve")
    d.polygon(s(36, 40, 86, 40, 80, 60, 41, 60), fill=WHITE)
    d.ellipse(s(42, 74, 52, 84), fill=WHITE)
    d.ellipse(s(70, 74, 80, 84), fill=WHITE)
    save(img, "icon_shop_car@2x.png", 108, 108)


INTRO = [
    ("家门口的好物", "社区里的商店，一键送到家", (255, 200, 0)),
    ("邻里团购", "和邻居一起买，更实惠", (255, 170, 60)),
    ("社区生活", "快递、公告、管家服务都在这里", (120, 190, 120)),
]


def intro_pages():
    # Pictures at two pixels per point of each screen size.
    for prefix, (w, h) in (("4", (640, 960)), ("6", (750, 1334)), ("6p", (828, 1472))):
        for i, (title, line, colour) in enumerate(INTRO, start=1):
            img = Image.new("RGB", (w, h), (247, 247, 240))
            d = ImageDraw.Draw(img)
            r = w * 0.32
            cx, cy = w / 2, h * 0.36
            d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=colour)
            big = ImageFont.truetype(FONT_BOLD, int(w * 0.085))
            small = ImageFont.truetype(FONT, int(w * 0.045))
            d.text((cx, h * 0.66), title, font=big, fill=TEXT[:3], anchor="mm")
            d.text((cx, h * 0.74), line, font=small, fill=(129, 129, 129), anchor="mm")
            if i == len(INTRO):
                d.rounded_rectangle((w * 0.3, h * 0.83 - w * 0.05, w * 0.7, h * 0.83 + w * 0.05),
                                    radius=w * 0.05, outline=(255, 200, 0), width=max(2, w // 200))
                d.text((cx, h * 0.83), "立即体验", font=small, fill=(255, 170, 0), anchor="mm")
            img.save(os.path.join(OUT, f"{prefix}_{i}@2x.jpg"), quality=85)


if __name__ == "__main__":
    tab_icons()
    server_tab_icons()
    bar_marks()
    cart_button()
    intro_pages()
