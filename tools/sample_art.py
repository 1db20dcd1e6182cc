#!/usr/bin/env python3
"""Draws the source pictures of the sample atlas (assets/ui-src/Sample/*.png).

Plain Python (zlib), so it needs nothing installed. The packer then builds
assets/Resources/UI/Sample.atlas.json and Sample.png from them:
    build/dev/tools/atlas_packer assets/ui-src/Sample assets/Resources/UI/Sample
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "ui-src", "Sample")


def write_png(path, w, h, pixel):
    rows = b""
    for y in range(h):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w))
    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded(w, h, r, fill, edge, edge_w):
    """A rounded rectangle with an edge, anti-aliased."""
    def px(x, y):
        cx = min(max(x + 0.5, r), w - r)
        cy = min(max(y + 0.5, r), h - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        a = max(0.0, min(1.0, r - d + 0.5))
        inner = max(0.0, min(1.0, (r - edge_w) - d + 0.5))
        shade = 1.0 - 0.25 * (y / h)  # lighter at the top
        col = [int(edge[i] * (1 - inner) + fill[i] * shade * inner) for i in range(3)]
        return col + [int(255 * a)]
    return px


def star(size, col):
    def px(x, y):
        dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
        ang = math.atan2(dy, dx) + math.pi / 2
        rad = math.hypot(dx, dy)
        k = (math.cos(5 * ang) + 1) / 2
        limit = size * (0.22 + 0.24 * k)
        a = max(0.0, min(1.0, limit - rad + 0.5))
        return list(col) + [int(255 * a)]
    return px


os.makedirs(OUT, exist_ok=True)
write_png(os.path.join(OUT, "panel.png"), 48, 48, rounded(48, 48, 14, (40, 56, 92), (230, 236, 255), 3))
write_png(os.path.join(OUT, "button.png"), 48, 40, rounded(48, 40, 12, (250, 170, 40), (120, 60, 10), 3))
write_png(os.path.join(OUT, "button_blue.png"), 48, 40, rounded(48, 40, 12, (70, 150, 240), (20, 50, 110), 3))
write_png(os.path.join(OUT, "star.png"), 64, 64, star(64, (255, 215, 60)))
write_png(os.path.join(OUT, "white.png"), 4, 4, lambda x, y: [255, 255, 255, 255])
