"""What the picture scripts share: writing a PNG with the standard library only, and drawing a shading function
at 2x with supersampling into resources/images."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in pixels[y * w:(y + 1) * w] for v in px) for y in range(h))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(file_name, w, h, shade, ss=3):
    """shade(x, y) in points gives a colour or None; drawn at 2x with ss x ss samples per pixel into
    images/file_name."""
    W, H = w * 2, h * 2
    pixels = []
    for py in range(H):
        for px in range(W):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    c = shade((px + (sx + 0.5) / ss) / 2, (py + (sy + 0.5) / ss) / 2)
                    if c:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
            n = acc[3]
            pixels.append((acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // (ss * ss)) if n else (0, 0, 0, 0))
    write_png(os.path.join(OUT, file_name), W, H, pixels)


def icon_helpers():
    """The drawing helpers of make-icons.py (polylines, circles, rings, rectangles, polygons, rounded
    rectangles, its colours and its render), loaded as a module: its file name is no module name."""
    import importlib.util
    spec = importlib.util.spec_from_file_location("make_icons", os.path.join(os.path.dirname(OUT), "make-icons.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module
