#!/usr/bin/env python3
"""Draws the application's own interface pictures (arrows, the house banner of the pull-down header, the
end-of-list mark and the empty-list pictures) into resources/images as @2x PNG files. Shapes are described by
distance functions and sampled 4 x 4 per pixel. Run it again only to change the pictures; the results are
committed. Names given on the command line (e.g. icon_house) draw only those pictures."""
import math, os, struct, sys, zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
SS = 4
ONLY = set(sys.argv[1:])

def write_png(path, w, h, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)

def seg(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)

def render(name, w, h, layers, background=(0, 0, 0, 0)):
    """layers: list of (inside(x, y) -> bool, (r, g, b, a)) painted in order; coordinates in pixels."""
    if ONLY and name not in ONLY:
        return
    out = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    fx, fy = x + (sx + 0.5) / SS, y + (sy + 0.5) / SS
                    col = background
                    for inside, c in layers:
                        if inside(fx, fy):
                            col = c
                    a = col[3] / 255.0
                    acc[0] += col[0] * a; acc[1] += col[1] * a; acc[2] += col[2] * a; acc[3] += a
            n = SS * SS
            a = acc[3] / n
            i = (y * w + x) * 4
            if a > 0:
                out[i:i + 4] = bytes((int(acc[0] / n / a + 0.5), int(acc[1] / n / a + 0.5), int(acc[2] / n / a + 0.5),
                                      int(a * 255 + 0.5)))
    write_png(os.path.join(OUT, name + "@2x.png"), w, h, out)

def polyline(points, width):
    return lambda x, y: min(seg(x, y, *points[i], *points[i + 1]) for i in range(len(points) - 1)) <= width / 2

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1

def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside

def poly(points):
    def inside(x, y):
        c = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
                c = not c
        return c
    return inside

ACCENT = (255, 200, 0, 255)
GREY = (200, 200, 195, 255)
DARK = (129, 129, 129, 255)
WHITE = (255, 255, 255, 255)

def empty_picture(name, glyph):
    # A pale disc with a simple mark for the kind of list.
    layers = [(circle(120, 120, 104), (236, 236, 228, 255))] + glyph
    render(name, 240, 240, layers)

def main():
    os.makedirs(OUT, exist_ok=True)
    render("icon_back", 24, 40, [(polyline([(18, 6), (6, 20), (18, 34)], 4), ACCENT)])
    render("icon_right_more", 16, 26, [(polyline([(4, 4), (12, 13), (4, 22)], 2.5), (190, 190, 185, 255))])
    # The paged tabs' arrow that unfolds the grid of all titles: a small chevron pointing down, centred.
    render("scnavtabbar_arrow", 88, 88, [(polyline([(32, 38), (44, 50), (56, 38)], 4), (129, 129, 129, 255))])
    # The marks of a chosen row (a ticked accent disc) and of the other rows (an empty ring).
    render("order_selected", 40, 40, [(circle(20, 20, 19), ACCENT),
                                      (polyline([(11, 20.5), (17.5, 27), (29, 14)], 3.5), WHITE)])
    render("order_unselect", 40, 40, [(ring(20, 20, 17.5, 2.5), (200, 200, 195, 255))])
    # The house banner of the pull-down header, 375 x 150 points. Its bottom 54 points (less the point under
    # it) lie behind the header's arrow, spinner and two lines of text: there it is plain ground, with a
    # little house only at each far side, clear of the arrow and the texts. Above that band a warm sky, hills
    # and a row of houses on the ground line come into view as the resident pulls further.
    hw, hh = 750, 300
    band = hh - 2 - 108  # the header's top edge, in pixels
    layers = [(rect(0, 0, hw, hh), (255, 236, 170, 255)),
              (lambda x, y: y > 140 + 18 * math.sin(x / 70.0), (255, 214, 102, 255)),
              (lambda x, y: y > band - 8 + 4 * math.sin(x / 45.0 + 1), (247, 247, 240, 255))]
    def house(cx, base, size, roof=(255, 170, 40, 255), door=(200, 140, 60, 255)):
        return [(rect(cx - size, base - size * 1.2, cx + size, base), WHITE),
                (poly([(cx - size - size / 4, base - size * 1.2), (cx, base - size * 2.2),
                       (cx + size + size / 4, base - size * 1.2)]), roof),
                (rect(cx - size / 4, base - size * 0.75, cx + size / 4, base), door)]
    for i, cx in enumerate(range(75, hw, 150)):
        layers += house(cx, band - 6, 34 if i % 2 == 0 else 28)
    # The two little houses of the band stand on a short strip of grass.
    for cx in (50, 700):
        layers.append((rect(cx - 40, hh - 16, cx + 40, hh - 12), (236, 226, 180, 255)))
        layers += house(cx, hh - 16, 18, roof=(255, 200, 90, 255), door=(220, 170, 100, 255))
    render("icon_house", hw, hh, layers)
    # End of the list: a short rule, a small house, a short rule.
    render("zop_foot", 240, 60, [(rect(20, 29, 90, 31), GREY), (rect(150, 29, 220, 31), GREY),
                                 (poly([(104, 30), (120, 16), (136, 30)]), GREY), (rect(108, 30, 132, 44), GREY)])
    empty_picture("rq_empty_page", [(rect(80, 70, 160, 170), WHITE), (rect(95, 95, 145, 99), GREY),
                                    (rect(95, 115, 145, 119), GREY), (rect(95, 135, 130, 139), GREY)])
    empty_picture("no_order", [(rect(78, 66, 162, 176), WHITE), (rect(100, 58, 140, 76), GREY),
                               (polyline([(98, 122), (114, 138), (142, 106)], 8), ACCENT)])
    empty_picture("no_message", [(poly([(66, 78), (174, 78), (174, 150), (110, 150), (84, 172), (90, 150),
                                        (66, 150)]), WHITE),
                                 (circle(96, 114, 7), GREY), (circle(120, 114, 7), GREY), (circle(144, 114, 7), GREY)])
    empty_picture("no_hongbao", [(rect(82, 62, 158, 178), (240, 80, 60, 255)),
                                 (lambda x, y: y < 100 + 0.004 * (x - 120) ** 2 and 82 <= x <= 158 and y >= 62,
                                  (220, 60, 45, 255)),
                                 (circle(120, 104, 14), ACCENT)])
    empty_picture("no_package", [(poly([(120, 58), (176, 86), (176, 152), (120, 182), (64, 152), (64, 86)]), WHITE),
                                 (polyline([(64, 86), (120, 114), (176, 86)], 4), GREY),
                                 (polyline([(120, 114), (120, 182)], 4), GREY)])
    empty_picture("no_shop_car", [(polyline([(62, 76), (82, 76), (96, 146), (164, 146), (174, 96), (88, 96)], 8),
                                   DARK), (circle(104, 166, 9), DARK), (circle(156, 166, 9), DARK)])
    empty_picture("locate_search_fail", [(ring(108, 108, 32, 10), DARK),
                                         (polyline([(132, 132), (164, 164)], 14), DARK)])
    empty_picture("no_error", [(ring(120, 120, 52, 10), (240, 110, 90, 255)),
                               (polyline([(120, 92), (120, 126)], 10), (240, 110, 90, 255)),
                               (circle(120, 146, 6), (240, 110, 90, 255))])
    # The message bell of the navigation bars: dark, and in the accent colour when selected.
    for name, colour in (("icon_notice", (90, 90, 88, 255)), ("icon_notice2", ACCENT)):
        bell = lambda x, y: ((y >= 10 and y <= 32 and abs(x - 22) <= 7 + (y - 10) * 0.25 and
                              (y >= 16 or math.hypot(x - 22, y - 16) <= 7 + 1.5)) or
                             (30 <= y <= 34 and abs(x - 22) <= 15))
        render(name, 44, 44, [(bell, colour), (circle(22, 38, 3.5), colour), (rect(20.5, 5, 23.5, 10), colour)])

if __name__ == "__main__":
    main()
