#!/usr/bin/python3
"""Draws the pictures of the pop-ups and sheets into resources/images (close button, the red-envelope and
gift placeholders, share targets, the WeChat login mark) and the stand-in gateway's pop-up pictures into
resources/gateway/pictures (red envelope, registration gift). Needs Pillow (Debian: python3-pil) and the Noto CJK font. Run it again only
to change the pictures; the results are committed."""
import os
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "images")
PICTURES = os.path.join(HERE, "gateway", "pictures")
SS = 4
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
WHITE = (255, 255, 255, 255)
RED = (226, 62, 48, 255)
DARK_RED = (190, 40, 32, 255)
GOLD = (255, 205, 0, 255)
GREEN = (5, 190, 3, 255)


def canvas(w, h, fill=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w * SS, h * SS), fill)
    return img, ImageDraw.Draw(img)


def s(*values):
    return [v * SS for v in values]


def save(img, folder, name, w, h, mode="RGBA"):
    img.resize((w, h), Image.LANCZOS).convert(mode).save(os.path.join(folder, name))


def text(d, xy, words, size, fill, bold=False):
    font = ImageFont.truetype(FONT_BOLD if bold else FONT, size * SS)
    box = d.textbbox((0, 0), words, font=font)
    x, y = xy
    d.text((x * SS - (box[2] - box[0]) / 2, y * SS - (box[3] - box[1]) / 2 - box[1]), words, font=font,
           fill=fill)


def clear_button():
    img, d = canvas(60, 60)
    d.ellipse(s(4, 4, 56, 56), outline=WHITE, width=4 * SS)
    d.line(s(20, 20, 40, 40), fill=WHITE, width=4 * SS)
    d.line(s(40, 20, 20, 40), fill=WHITE, width=4 * SS)
    save(img, IMAGES, "icon_clear_button@2x.png", 60, 60)


def envelope(folder, name, w, h, caption, mode="RGBA"):
    img, d = canvas(w, h, RED)
    d.pieslice(s(-w // 4, -h // 2, w + w // 4, h * 2 // 5), 0, 180, fill=DARK_RED)
    d.ellipse(s(w // 2 - w // 7, h * 2 // 5 - w // 7, w // 2 + w // 7, h * 2 // 5 + w // 7), fill=GOLD)
    text(d, (w // 2, h * 2 // 5), "开", w // 8, DARK_RED, bold=True)
    text(d, (w // 2, h * 7 // 10), caption, w // 12, GOLD, bold=True)
    save(img, folder, name, w, h, mode)


def gift(folder, name, w, h, caption, mode="RGBA"):
    img, d = canvas(w, h, (255, 246, 214, 255))
    bw = w // 2
    x0, y0 = (w - bw) // 2, h // 4
    d.rectangle(s(x0, y0 + bw // 4, x0 + bw, y0 + bw), fill=RED)
    d.rectangle(s(x0 - bw // 12, y0, x0 + bw + bw // 12, y0 + bw // 4), fill=DARK_RED)
    d.rectangle(s(w // 2 - bw // 12, y0, w // 2 + bw // 12, y0 + bw), fill=GOLD)
    d.ellipse(s(w // 2 - bw // 3, y0 - bw // 5, w // 2, y0 + bw // 20), outline=GOLD, width=bw // 20 * SS)
    d.ellipse(s(w // 2, y0 - bw // 5, w // 2 + bw // 3, y0 + bw // 20), outline=GOLD, width=bw // 20 * SS)
    text(d, (w // 2, h * 4 // 5), caption, w // 12, DARK_RED, bold=True)
    save(img, folder, name, w, h, mode)


def round_icon(name, fill, draw):
    img, d = canvas(100, 100)
    d.ellipse(s(0, 0, 100, 100), fill=fill)
    draw(d)
    save(img, IMAGES, name, 100, 100)


def wechat_bubbles(d, colour, size=100, offset=(0, 0)):
    k = size / 100
    ox, oy = offset

    def p(*values):
        return [int((v * k + (ox if i % 2 == 0 else oy)) * SS) for i, v in enumerate(values)]

    d.ellipse(p(14, 22, 62, 62), fill=colour)
    d.polygon(p(22, 54, 18, 70, 34, 60), fill=colour)
    d.ellipse(p(42, 42, 86, 78), fill=colour)
    d.polygon(p(76, 72, 82, 84, 68, 76), fill=colour)


def wechat(d):
    wechat_bubbles(d, WHITE)
    for x, y in ((30, 38), (46, 38)):
        d.ellipse(s(x - 3, y - 3, x + 3, y + 3), fill=GREEN)
    for x, y in ((56, 58), (72, 58)):
        d.ellipse(s(x - 3, y - 3, x + 3, y + 3), fill=GREEN)


def moment(d):
    colours = [(255, 90, 60, 255), (255, 200, 0, 255), (60, 200, 90, 255), (60, 140, 255, 255)]
    for i, c in enumerate(colours):
        d.pieslice(s(20, 20, 80, 80), i * 90 + 20, i * 90 + 110, fill=c)
    d.ellipse(s(38, 38, 62, 62), fill=WHITE)


def qrcode(d):
    for x, y in ((22, 22), (58, 22), (22, 58)):
        d.rectangle(s(x, y, x + 20, y + 20), outline=WHITE, width=4 * SS)
        d.rectangle(s(x + 7, y + 7, x + 13, y + 13), fill=WHITE)
    for x, y in ((60, 60), (72, 60), (66, 68), (60, 74), (74, 74)):
        d.rectangle(s(x, y, x + 6, y + 6), fill=WHITE)


def wx_login_mark():
    img, d = canvas(44, 44)
    wechat_bubbles(d, WHITE, 44)
    save(img, IMAGES, "icon_wxLogin@2x.png", 44, 44)


clear_button()
envelope(IMAGES, "hongbao_default@2x.png", 540, 540, "分享红包")
gift(IMAGES, "icon_regist@2x.png", 540, 540, "新人礼包")
round_icon("wechat@2x.png", GREEN, wechat)
round_icon("moment@2x.png", (245, 245, 245, 255), moment)
round_icon("qrcode_imag@2x.png", (60, 60, 60, 255), qrcode)
wx_login_mark()
envelope(PICTURES, "popup-hongbao.png", 540, 630, "邻居红包 快来抢", "RGB")
gift(PICTURES, "popup-regist.png", 540, 630, "注册有礼 红包已到账", "RGB")
