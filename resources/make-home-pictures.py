#!/usr/bin/python3
"""Draws the home rows' pictures into resources/images: the coming-soon overlay of a navigation entry, the three
state stamps and the discount mark of a deal tile, the placeholders of navigation icons, deal pictures, category
tiles and banners, the shop row's hot mark and coupon tag, and the scanner's title button. Needs Pillow (Debian:
python3-pil) and the Noto CJK font. Run it again only to change the pictures; the results are committed."""
import ctypes
import os
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "images")
GATEWAY = os.path.join(HERE, "gateway", "pictures")
# The pictures the camera and the photo album stand-ins show to the scanner in ./x run.
CAMERA = os.path.join(HERE, "scanner", "camera")
ALBUM = os.path.join(HERE, "scanner", "album")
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
    save(img, "icon_free", w * 2, h * 2)


def scan():
    w, h = 24, 24
    img, d = canvas(w, h)
    for x0, y0, dx, dy in ((3, 3, 1, 1), (21, 3, -1, 1), (3, 21, 1, -1), (21, 21, -1, -1)):
        d.line(s(x0, y0, x0 + 6 * dx, y0), fill=DARK, width=2 * SS)
        d.line(s(x0, y0, x0, y0 + 6 * dy), fill=DARK, width=2 * SS)
    d.line(s(3, 12, 21, 12), fill=DARK, width=2 * SS)
    save(img, "icon_qrcode", w * 2, h * 2)


def title_arrow():
    w, h = 12, 12
    img, d = canvas(w, h)
    d.line(s(2, 4, 6, 8, 10, 4), fill=DARK, width=2 * SS, joint="curve")
    save(img, "home_right_black", w * 2, h * 2)


def block_title():
    # The picture title of a demo deal block; its name carries its size in pixels.
    w, h = 200, 80
    img, d = canvas(w, h)
    d.rounded_rectangle(s(4, 14, 196, 66), radius=26 * SS, fill=RED)
    centred_text(d, w, h, "今日特惠", 34, WHITE)
    img.resize((w, h), Image.LANCZOS).save(os.path.join(GATEWAY, "block-deals_200x80.png"))


class QRcode(ctypes.Structure):
    _fields_ = [("version", ctypes.c_int), ("width", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte))]


def qr_picture(text, path, caption):
    lib = ctypes.CDLL("libqrencode.so.4")
    lib.QRcode_encodeData.restype = ctypes.POINTER(QRcode)
    lib.QRcode_encodeData.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_int, ctypes.c_int]
    data = text.encode("utf-8")
    code = lib.QRcode_encodeData(len(data), data, 0, 1).contents  # error correction level M
    module, quiet = 8, 4
    side = (code.width + 2 * quiet) * module
    img = Image.new("RGB", (side + 80, side + 140), (250, 250, 245))
    d = ImageDraw.Draw(img)
    for y in range(code.width):
        for x in range(code.width):
            if code.data[y * code.width + x] & 1:
                x0, y0 = 40 + (x + quiet) * module, 40 + (y + quiet) * module
                d.rectangle([x0, y0, x0 + module - 1, y0 + module - 1], fill=(0, 0, 0))
    font = ImageFont.truetype(FONT_BOLD, 22)
    d.text((40, side + 60), caption, font=font, fill=(73, 77, 80))
    img.save(path)


def scanner_pictures():
    os.makedirs(CAMERA, exist_ok=True)
    os.makedirs(ALBUM, exist_ok=True)
    codes = [
        ("1-app-link.png", "quilvane://food?group_id=2", "应用链接: 邻家美食"),
        ("2-own-page.png", "https://quilvane.com/activity/spring.html", "本站网页"),
        ("3-own-subdomain.png", "https://m.quilvane.com/group/group.html?id=1", "本站子域名网页"),
        ("4-foreign-page.png", "https://www.example.org/", "其他网站"),
        ("5-plain-text.png", "欢迎光临翠苑一区便民服务站", "一段文字"),
    ]
    for name, text, caption in codes:
        qr_picture(text, os.path.join(CAMERA, name), caption)
    qr_picture("quilvane://hongbao", os.path.join(ALBUM, "1-coupon-code.png"), "相册里的二维码")
    img = Image.new("RGB", (400, 300), (120, 170, 90))
    ImageDraw.Draw(img).ellipse([120, 70, 280, 230], fill=(250, 210, 60))
    img.save(os.path.join(ALBUM, "2-no-code.png"))


if __name__ == "__main__":
    block_title()
    scanner_pictures()
    title_arrow()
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
