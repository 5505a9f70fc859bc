#!/usr/bin/env python3
"""Draws the stand-in gateway's demo pictures (plain colour fields with a simple mark) into
resources/gateway/pictures. PNG through zlib, WebP through the system's libwebp. Run it again only to
change the pictures; the results are committed."""
import ctypes, math, os, struct, zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")

def pixels(w, h, base, mark):
    r0, g0, b0 = base
    r1, g1, b1 = mark
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            t = y / max(h - 1, 1)
            r, g, b = (int(r0 * (1 - 0.25 * t)), int(g0 * (1 - 0.25 * t)), int(b0 * (1 - 0.25 * t)))
            dx, dy = (x - w / 2) / (min(w, h) / 2), (y - h / 2) / (min(w, h) / 2)
            if dx * dx + dy * dy < 0.36:
                r, g, b = r1, g1, b1
            row += bytes((r, g, b))
        rows.append(bytes(row))
    return rows

def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)

def write_webp(path, w, h, rows):
    lib = ctypes.CDLL("libwebp.so")
    lib.WebPEncodeRGB.restype = ctypes.c_size_t
    lib.WebPEncodeRGB.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_float,
                                  ctypes.POINTER(ctypes.POINTER(ctypes.c_uint8))]
    out = ctypes.POINTER(ctypes.c_uint8)()
    n = lib.WebPEncodeRGB(b"".join(rows), w, h, w * 3, 80.0, ctypes.byref(out))
    open(path, "wb").write(ctypes.string_at(out, n))
    lib.WebPFree(out)

PICTURES = [
    # name, width, height, base colour, mark colour
    ("banner-fruit.webp", 750, 300, (255, 140, 60), (255, 230, 120)),
    ("banner-vegetable.webp", 750, 300, (90, 180, 90), (220, 250, 200)),
    ("banner-service.png", 750, 300, (70, 130, 220), (200, 220, 255)),
    ("nav-fruit.png", 90, 90, (255, 120, 80), (255, 255, 255)),
    ("nav-vegetable.png", 90, 90, (80, 170, 80), (255, 255, 255)),
    ("nav-food.png", 90, 90, (230, 90, 60), (255, 255, 255)),
    ("nav-service.png", 90, 90, (60, 120, 210), (255, 255, 255)),
    ("nav-parcel.png", 90, 90, (150, 100, 200), (255, 255, 255)),
    ("nav-groupbuy.png", 90, 90, (240, 170, 40), (255, 255, 255)),
    ("nav-coupon.png", 90, 90, (230, 60, 90), (255, 255, 255)),
    ("nav-notice.png", 90, 90, (40, 170, 170), (255, 255, 255)),
    ("tile-fruit.webp", 340, 200, (255, 170, 90), (255, 240, 200)),
    ("tile-vegetable.webp", 340, 200, (120, 200, 110), (230, 255, 220)),
    ("tile-meat.webp", 340, 200, (210, 90, 90), (255, 220, 220)),
    ("tile-dairy.webp", 340, 200, (120, 170, 230), (235, 245, 255)),
    ("goods-apple.webp", 300, 300, (250, 245, 235), (220, 40, 40)),
    ("goods-orange.webp", 300, 300, (250, 245, 235), (250, 150, 30)),
    ("goods-banana.webp", 300, 300, (250, 245, 235), (250, 220, 60)),
    ("goods-cabbage.webp", 300, 300, (250, 245, 235), (130, 200, 100)),
    ("goods-tomato.png", 300, 300, (250, 245, 235), (230, 70, 50)),
    ("goods-pork.png", 300, 300, (250, 245, 235), (230, 140, 140)),
    ("goods-eggs.png", 300, 300, (250, 245, 235), (240, 220, 180)),
    ("goods-milk.png", 300, 300, (250, 245, 235), (230, 240, 250)),
    ("goods-noodles.png", 300, 300, (250, 245, 235), (240, 210, 140)),
    ("goods-cleaning.png", 300, 300, (235, 245, 250), (80, 160, 220)),
    ("goods-laundry.png", 300, 300, (235, 245, 250), (120, 120, 220)),
    ("goods-flowers.webp", 300, 300, (245, 250, 240), (230, 100, 170)),
    ("shop-market.png", 200, 200, (255, 200, 120), (255, 255, 255)),
    ("shop-noodles.png", 200, 200, (240, 150, 90), (255, 255, 255)),
    ("shop-laundry.png", 200, 200, (120, 160, 240), (255, 255, 255)),
    ("shop-flowers.png", 200, 200, (240, 140, 190), (255, 255, 255)),
    ("shop-vuz.png", 200, 200, (250, 80, 60), (255, 255, 255)),
    # The community header carries white text over its middle: a dark field and a darker mark keep it readable.
    ("community-head.webp", 750, 360, (60, 110, 150), (35, 75, 110)),
    ("steward.png", 120, 120, (200, 200, 200), (120, 120, 120)),
    ("ad-spring.png", 560, 740, (250, 90, 80), (255, 230, 150)),
    ("topic-breakfast.webp", 710, 250, (250, 200, 120), (255, 250, 230)),
    ("topic-fresh.webp", 710, 250, (110, 200, 150), (235, 255, 240)),
]

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, w, h, base, mark in PICTURES:
        rows = pixels(w, h, base, mark)
        (write_webp if name.endswith(".webp") else write_png)(os.path.join(OUT, name), w, h, rows)
    print("wrote", len(PICTURES), "pictures to", os.path.normpath(OUT))
