#!/usr/bin/env python3
"""Draws the source pictures of the game's menu and HUD atlas (assets/ui-src/Game/*.png).

Every picture is made here from simple shapes (rounded boxes, discs, stars, hearts,
polygons) with signed distances and anti-aliased edges; plain Python, nothing to
install. Then pack them:
    build/dev/tools/atlas_packer assets/ui-src/Game assets/Resources/UI/Game

Sprite names the code and the scenes look for: "mishutubiao" (endless mode),
"jingbi01" (coin), "baoshi" (diamond), "cell" (energy), "item_01".."item_04"
(boosters), "Item_Shop_jia" (no booster left), "3" and "4" (booster row chosen and
not), "chengjiu_N" (achievements).
"""
import json
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui-src", "Game")


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp8(v):
    return max(0, min(255, int(round(v))))


# ---- signed distances (negative inside), in pixels, y down -------------------------

def sd_box(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_polygon(px, py, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
    return -d if inside else d


def sd_segment(px, py, ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
    return math.hypot(wx - ex * t, wy - ey * t) - r


def star_points(cx, cy, outer, inner, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        rad = outer if i % 2 == 0 else inner
        a = rot + i * math.pi / n
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts


def sd_heart(px, py, cx, cy, s):
    # Two discs over a square turned by 45 degrees.
    x = (px - cx) / s
    y = (py - cy) / s + 0.15
    d1 = math.hypot(x + 0.28, y + 0.12) - 0.36
    d2 = math.hypot(x - 0.28, y + 0.12) - 0.36
    u = (x + y) / math.sqrt(2)
    v = (y - x) / math.sqrt(2)
    d3 = sd_box(u, v, 0.12, 0.12, 0.39, 0.39, 0.02)
    return min(d1, d2, d3) * s


def cover(d):
    """Coverage of a pixel by a shape at signed distance d."""
    return max(0.0, min(1.0, 0.5 - d))


# ---- layers ----------------------------------------------------------------------

class Picture:
    """Layers painted in order: each is (distance function, colour function)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.layers = []

    def add(self, dist, colour):
        self.layers.append((dist, colour if callable(colour) else (lambda x, y, c=colour: c)))
        return self

    def pixel(self, x, y):
        r = g = b = a = 0.0
        for dist, colour in self.layers:
            cov = cover(dist(x, y))
            if cov <= 0:
                continue
            cr, cg, cb, ca = colour(x, y)
            sa = ca / 255.0 * cov
            out_a = sa + a * (1 - sa)
            if out_a > 0:
                r = (cr * sa + r * a * (1 - sa)) / out_a
                g = (cg * sa + g * a * (1 - sa)) / out_a
                b = (cb * sa + b * a * (1 - sa)) / out_a
            a = out_a
        return r, g, b, a * 255

    def save(self, name):
        write_png(os.path.join(OUT, name + ".png"), self.w, self.h, self.pixel)


def vgrad(top, bottom, h):
    def c(x, y):
        t = max(0.0, min(1.0, y / h))
        return tuple(top[i] * (1 - t) + bottom[i] * t for i in range(3)) + (top[3] if len(top) > 3 else 255,)
    return c


def rgba(r, g, b, a=255):
    return (r, g, b, a)


# ---- pictures ----------------------------------------------------------------------

def rounded_panel(name, w, h, r, fill_top, fill_bottom, edge, edge_w, shadow=True):
    p = Picture(w, h)
    if shadow:
        p.add(lambda x, y: sd_box(x, y, w / 2, h / 2 + 1.5, w / 2 - 1, h / 2 - 2, r), rgba(0, 0, 0, 90))
    p.add(lambda x, y: sd_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 2.5, r), edge)
    p.add(lambda x, y: sd_box(x, y, w / 2, h / 2, w / 2 - 1 - edge_w, h / 2 - 2.5 - edge_w, r - edge_w),
          vgrad(fill_top, fill_bottom, h))
    # A soft highlight across the upper part.
    p.add(lambda x, y: max(sd_box(x, y, w / 2, h / 2, w / 2 - 1 - edge_w, h / 2 - 2.5 - edge_w, r - edge_w),
                           y - h * 0.42),
          rgba(255, 255, 255, 38))
    p.save(name)


def button(name, top, bottom, edge):
    rounded_panel(name, 48, 48, 14, top, bottom, edge, 3)


def disc_button(name, top, bottom, edge, size=64):
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: sd_circle(x, y, c, c + 1.5, c - 2), rgba(0, 0, 0, 90))
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 2.5), edge)
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 6), vgrad(top, bottom, size))
    p.add(lambda x, y: max(sd_circle(x, y, c, c, c - 6), y - size * 0.45), rgba(255, 255, 255, 45))
    p.save(name)


def glyph(name, shapes, size=48, colour=rgba(255, 255, 255)):
    """White glyphs for buttons; `shapes` are distance functions over the unit square."""
    p = Picture(size, size)
    dist = lambda x, y: min(f(x / size, y / size) for f in shapes) * size
    p.add(lambda x, y: dist(x, y + 1.5), rgba(0, 0, 0, 80))
    p.add(dist, colour)
    p.save(name)


def star_sprite(name, size, fill_top, fill_bottom, edge, edge_w=3, inner_ratio=0.48):
    p = Picture(size, size)
    c = size / 2
    outer = size * 0.47
    pts_o = star_points(c, c + size * 0.03, outer, outer * inner_ratio)
    pts_i = star_points(c, c + size * 0.03, outer - edge_w * 1.6, (outer - edge_w * 1.6) * inner_ratio)
    p.add(lambda x, y: sd_polygon(x, y - 2, pts_o) - 1, rgba(0, 0, 0, 70))
    p.add(lambda x, y: sd_polygon(x, y, pts_o) - 1.5, edge)
    p.add(lambda x, y: sd_polygon(x, y, pts_i), vgrad(fill_top, fill_bottom, size))
    p.add(lambda x, y: max(sd_polygon(x, y, pts_i), y - size * 0.45), rgba(255, 255, 255, 50))
    p.save(name)


def heart_sprite(name, size, fill, edge, hollow=False):
    p = Picture(size, size)
    c = size / 2
    s = size * 0.9
    p.add(lambda x, y: sd_heart(x, y - 1.5, c, c, s), rgba(0, 0, 0, 70))
    p.add(lambda x, y: sd_heart(x, y, c, c, s), edge)
    if hollow:
        p.add(lambda x, y: sd_heart(x, y, c, c, s) + 4, fill)
    else:
        p.add(lambda x, y: sd_heart(x, y, c, c, s) + 3, vgrad(fill, tuple(v * 0.72 for v in fill[:3]) + (255,), size))
        p.add(lambda x, y: sd_circle(x, y, c - size * 0.2, c - size * 0.14, size * 0.09), rgba(255, 255, 255, 150))
    p.save(name)


def coin(name, size=64):
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: sd_circle(x, y, c, c + 1.5, c - 2), rgba(0, 0, 0, 80))
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 2.5), rgba(170, 110, 10))
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 6), vgrad(rgba(255, 230, 90), rgba(240, 160, 20), size))
    p.add(lambda x, y: abs(sd_circle(x, y, c, c, c - 12)) - 1.5, rgba(200, 130, 20))
    p.add(lambda x, y: sd_box(x, y, c, c, size * 0.07, size * 0.2, 2), rgba(200, 130, 20))
    p.save(name)


def diamond(name, size=64):
    p = Picture(size, size)
    c = size / 2
    top, mid, bottom = size * 0.18, size * 0.4, size * 0.88
    outline = [(size * 0.3, top), (size * 0.7, top), (size * 0.92, mid), (c, bottom), (size * 0.08, mid)]
    p.add(lambda x, y: sd_polygon(x, y - 2, outline) - 1, rgba(0, 0, 0, 70))
    p.add(lambda x, y: sd_polygon(x, y, outline) - 1.5, rgba(20, 70, 140))
    p.add(lambda x, y: sd_polygon(x, y, outline) + 1, vgrad(rgba(140, 240, 255), rgba(40, 140, 230), size))
    facet = [(size * 0.3, top), (size * 0.7, top), (size * 0.6, mid), (size * 0.4, mid)]
    p.add(lambda x, y: sd_polygon(x, y, facet) + 1, rgba(220, 255, 255, 200))
    left = [(size * 0.08, mid), (size * 0.4, mid), (c, bottom)]
    p.add(lambda x, y: sd_polygon(x, y, left) + 1, rgba(30, 110, 210, 160))
    p.save(name)


def cell(name, size=64):
    p = Picture(size, size)
    bolt = [(0.58, 0.08), (0.22, 0.56), (0.46, 0.56), (0.38, 0.94), (0.8, 0.4), (0.54, 0.4), (0.66, 0.08)]
    pts = [(x * size, y * size) for x, y in bolt]
    p.add(lambda x, y: sd_polygon(x, y - 2, pts) - 1, rgba(0, 0, 0, 80))
    p.add(lambda x, y: sd_polygon(x, y, pts) - 2, rgba(30, 120, 30))
    p.add(lambda x, y: sd_polygon(x, y, pts) + 0.5, vgrad(rgba(200, 255, 120), rgba(80, 210, 60), size))
    p.save(name)


def clock(name, size=48):
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 2), rgba(255, 255, 255))
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 6), rgba(60, 80, 120))
    p.add(lambda x, y: sd_segment(x, y, c, c, c, c - size * 0.28, 2.2), rgba(255, 255, 255))
    p.add(lambda x, y: sd_segment(x, y, c, c, c + size * 0.2, c + size * 0.05, 2.2), rgba(255, 220, 90))
    p.save(name)


def booster(name, kind, size=64):
    p = Picture(size, size)
    c = size / 2
    colours = {1: (rgba(255, 150, 60), rgba(220, 80, 20)), 2: (rgba(120, 200, 255), rgba(40, 110, 220)),
               3: (rgba(190, 240, 255), rgba(90, 170, 230)), 4: (rgba(200, 130, 255), rgba(130, 50, 210))}
    top, bottom = colours[kind]
    p.add(lambda x, y: sd_box(x, y, c, c + 1.5, c - 2, c - 2, 16), rgba(0, 0, 0, 80))
    p.add(lambda x, y: sd_box(x, y, c, c, c - 2, c - 3, 16), rgba(255, 255, 255))
    p.add(lambda x, y: sd_box(x, y, c, c, c - 6, c - 7, 12), vgrad(top, bottom, size))
    white = rgba(255, 255, 255)
    if kind == 1:  # a winged boot: speed
        boot = [(0.34, 0.24), (0.5, 0.24), (0.5, 0.58), (0.74, 0.64), (0.76, 0.76), (0.3, 0.76)]
        pts = [(x * size, y * size) for x, y in boot]
        p.add(lambda x, y: sd_polygon(x, y, pts) - 1, white)
        for i, yy in enumerate((0.34, 0.44, 0.54)):
            p.add(lambda x, y, yy=yy, i=i: sd_segment(x, y, size * 0.14, size * yy, size * (0.26 - 0.03 * i), size * yy, 2),
                  white)
    elif kind == 2:  # a shield
        shield = [(0.5, 0.18), (0.78, 0.28), (0.74, 0.56), (0.5, 0.82), (0.26, 0.56), (0.22, 0.28)]
        pts = [(x * size, y * size) for x, y in shield]
        p.add(lambda x, y: sd_polygon(x, y, pts) - 1, white)
        inner = [(0.5, 0.27), (0.68, 0.33), (0.65, 0.54), (0.5, 0.71)]
        ipts = [(x * size, y * size) for x, y in inner]
        p.add(lambda x, y: sd_polygon(x, y, ipts), bottom)
    elif kind == 3:  # a snowflake: the clock freezes
        for k in range(3):
            a = k * math.pi / 3
            dx, dy = math.cos(a) * size * 0.3, math.sin(a) * size * 0.3
            p.add(lambda x, y, dx=dx, dy=dy: sd_segment(x, y, c - dx, c - dy, c + dx, c + dy, 2.6), white)
        for k in range(6):
            a = k * math.pi / 3
            bx, by = c + math.cos(a) * size * 0.2, c + math.sin(a) * size * 0.2
            for s in (-1, 1):
                b = a + s * 0.7
                p.add(lambda x, y, bx=bx, by=by, b=b: sd_segment(x, y, bx, by, bx + math.cos(b) * size * 0.09,
                                                               by + math.sin(b) * size * 0.09, 2), white)
    else:  # a potion flask: stronger runs and jumps
        p.add(lambda x, y: sd_circle(x, y, c, c + size * 0.1, size * 0.22), white)
        p.add(lambda x, y: sd_box(x, y, c, c - size * 0.16, size * 0.08, size * 0.14, 2), white)
        p.add(lambda x, y: max(sd_circle(x, y, c, c + size * 0.1, size * 0.16), c + size * 0.06 - y), rgba(255, 90, 160))
    p.save(name)


def plus_slot(name, size=64):
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: sd_box(x, y, c, c, c - 2, c - 3, 16), rgba(255, 255, 255, 200))
    p.add(lambda x, y: sd_box(x, y, c, c, c - 6, c - 7, 12), rgba(90, 110, 150, 220))
    p.add(lambda x, y: min(sd_box(x, y, c, c, size * 0.07, size * 0.26, 3), sd_box(x, y, c, c, size * 0.26, size * 0.07, 3)),
          rgba(255, 230, 90))
    p.save(name)


def infinity(name, size=64):
    p = Picture(size, size)
    c = size / 2
    ring = lambda x, y, cx: abs(sd_circle(x, y, cx, c, size * 0.15)) - size * 0.05
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 2), rgba(255, 255, 255))
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 5), vgrad(rgba(150, 100, 255), rgba(80, 40, 200), size))
    p.add(lambda x, y: min(ring(x, y, c - size * 0.15), ring(x, y, c + size * 0.15)), rgba(255, 255, 255))
    p.save(name)


def flag(name, size=64):
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 2), rgba(255, 255, 255))
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 5), vgrad(rgba(255, 180, 60), rgba(230, 100, 20), size))
    p.add(lambda x, y: sd_segment(x, y, size * 0.34, size * 0.22, size * 0.34, size * 0.8, 2.5), rgba(255, 255, 255))
    cloth = [(0.36, 0.22), (0.72, 0.32), (0.36, 0.48)]
    pts = [(x * size, y * size) for x, y in cloth]
    p.add(lambda x, y: sd_polygon(x, y, pts), rgba(255, 255, 255))
    p.save(name)


def ribbon(name, top, bottom, w=96, h=48):
    p = Picture(w, h)
    band = lambda x, y: sd_box(x, y, w / 2, h / 2, w / 2 - 12, h / 2 - 6, 6)
    tails = [(0, 10), (20, 10), (20, h - 6), (0, h - 6), (8, h / 2 + 2)]
    tails_r = [(w - x, y) for x, y in tails]
    dark = tuple(v * 0.6 for v in bottom[:3]) + (255,)
    p.add(lambda x, y: min(sd_polygon(x, y, tails), sd_polygon(x, y, tails_r)), dark)
    p.add(lambda x, y: band(x, y) + 0, rgba(255, 255, 255))
    p.add(lambda x, y: band(x, y) + 3, vgrad(top, bottom, h))
    p.save(name)


def board(name, fill_top, fill_bottom, edge):
    rounded_panel(name, 48, 48, 12, fill_top, fill_bottom, edge, 4)


def trophy(name, cup_top, cup_bottom, size=48):
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 2), rgba(255, 255, 255))
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 5), vgrad(rgba(70, 90, 140), rgba(40, 50, 90), size))
    cup = [(0.3, 0.24), (0.7, 0.24), (0.64, 0.5), (0.36, 0.5)]
    pts = [(x * size, y * size) for x, y in cup]
    p.add(lambda x, y: min(sd_polygon(x, y, pts) - 1.5, sd_circle(x, y, c, size * 0.47, size * 0.15)),
          vgrad(cup_top, cup_bottom, size))
    p.add(lambda x, y: sd_box(x, y, c, size * 0.66, size * 0.05, size * 0.08, 1), cup_bottom)
    p.add(lambda x, y: sd_box(x, y, c, size * 0.76, size * 0.16, size * 0.04, 2), cup_bottom)
    p.save(name)


def logo(name, w=256, h=128):
    p = Picture(w, h)
    p.add(lambda x, y: sd_box(x, y, w / 2, h / 2 + 3, w / 2 - 5, h / 2 - 8, 32), rgba(0, 0, 0, 90))
    p.add(lambda x, y: sd_box(x, y, w / 2, h / 2, w / 2 - 5, h / 2 - 10, 32), rgba(255, 255, 255))
    p.add(lambda x, y: sd_box(x, y, w / 2, h / 2, w / 2 - 11, h / 2 - 16, 26), vgrad(rgba(255, 190, 60), rgba(240, 90, 30), h))
    # A running figure on the left: head, body, limbs.
    fx, fy = w * 0.2, h * 0.5
    white = rgba(255, 255, 255)
    k = h / 160
    p.add(lambda x, y: sd_circle(x, y, fx + 10 * k, fy - 30 * k, 11 * k), white)
    limbs = [((6, -16), (-6, 10)), ((-6, 10), (16, 30)), ((-6, 10), (-24, 24)), ((4, -10), (26, -2)),
             ((4, -10), (-18, -16))]
    for (ax, ay), (bx, by) in limbs:
        p.add(lambda x, y, ax=fx + ax * k, ay=fy + ay * k, bx=fx + bx * k, by=fy + by * k:
              sd_segment(x, y, ax, ay, bx, by, 5 * k), white)
    # Speed lines on the right of the figure.
    for i, yy in enumerate((0.36, 0.5, 0.64)):
        p.add(lambda x, y, yy=yy, i=i: sd_segment(x, y, w * 0.36, h * yy, w * (0.86 - 0.06 * i), h * yy, 3),
              rgba(255, 245, 200, 200))
    p.save(name)


def white(name, size=8):
    p = Picture(size, size)
    p.add(lambda x, y: -1, rgba(255, 255, 255))
    p.save(name)


def dot(name, size=32):
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 2), vgrad(rgba(255, 255, 255), rgba(200, 220, 255), size))
    p.save(name)


def hand(name, size=64):
    p = Picture(size, size)
    white_c = rgba(255, 255, 255)
    p.add(lambda x, y: sd_box(x, y, size * 0.5, size * 0.66, size * 0.2, size * 0.2, 8), white_c)
    p.add(lambda x, y: sd_box(x, y, size * 0.42, size * 0.34, size * 0.07, size * 0.22, 5), white_c)
    p.add(lambda x, y: abs(sd_circle(x, y, size * 0.42, size * 0.14, size * 0.12)) - 1.5, rgba(255, 255, 255, 170))
    p.save(name)


def arrow(name, heads, horizontal=True, w=160, h=64):
    """A thick white arrow for the tutorial's gesture pictures: one head at the far
    end (heads 1) or one at each end (heads 2); horizontal points right, else down."""
    if not horizontal:
        w, h = h, w
    p = Picture(w, h)
    along, across = (w, h) if horizontal else (h, w)
    r = across * 0.14
    head = across * 0.5

    def local(x, y):
        return (x, y) if horizontal else (y, x)

    def dist(x, y):
        u, v = local(x, y)
        c = across / 2
        lo = head * 0.8 if heads == 2 else across * 0.16
        d = sd_segment(u, v, lo, c, along - head * 0.8, c, r)
        d = min(d, sd_polygon(u, v, [(along - head - 2, c - head * 0.9), (along - 4, c), (along - head - 2, c + head * 0.9)]) - 1)
        if heads == 2:
            d = min(d, sd_polygon(u, v, [(head + 2, c - head * 0.9), (4, c), (head + 2, c + head * 0.9)]) - 1)
        return d

    p.add(lambda x, y: dist(x, y - 2) - 1, rgba(0, 0, 0, 80))
    p.add(lambda x, y: dist(x, y) - 1.5, rgba(40, 80, 160))
    p.add(dist, rgba(255, 255, 255))
    p.save(name)


def tap_ring(name, size=96):
    """Two rings around the point a finger taps."""
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: abs(sd_circle(x, y, c, c, size * 0.42)) - 2.5, rgba(255, 255, 255, 150))
    p.add(lambda x, y: abs(sd_circle(x, y, c, c, size * 0.26)) - 3.5, rgba(255, 255, 255, 230))
    p.add(lambda x, y: sd_circle(x, y, c, c, size * 0.1), rgba(255, 230, 120))
    p.save(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    borders = {}

    rounded_panel("panel", 56, 56, 18, rgba(58, 82, 140), rgba(34, 48, 92), rgba(235, 242, 255), 3)
    rounded_panel("panel_light", 56, 56, 18, rgba(255, 250, 235), rgba(240, 228, 200), rgba(150, 110, 60), 3)
    rounded_panel("bar", 48, 48, 20, rgba(30, 40, 70, 200), rgba(20, 28, 52, 200), rgba(255, 255, 255, 120), 2,
                  shadow=False)
    for b in ("panel", "panel_light"):
        borders[b] = [20, 20, 20, 20]
    borders["bar"] = [20, 20, 20, 20]

    button("button_orange", rgba(255, 200, 80), rgba(245, 130, 30), rgba(130, 60, 10))
    button("button_blue", rgba(110, 190, 255), rgba(40, 120, 230), rgba(20, 50, 120))
    button("button_green", rgba(140, 230, 100), rgba(60, 170, 50), rgba(25, 90, 25))
    button("button_red", rgba(255, 130, 110), rgba(220, 60, 50), rgba(110, 25, 20))
    for b in ("button_orange", "button_blue", "button_green", "button_red"):
        borders[b] = [16, 16, 16, 16]
    board("3", rgba(255, 240, 170), rgba(255, 200, 80), rgba(230, 120, 20))
    board("4", rgba(250, 250, 250), rgba(215, 222, 235), rgba(120, 135, 165))
    borders["3"] = borders["4"] = [16, 16, 16, 16]

    disc_button("round_orange", rgba(255, 200, 80), rgba(245, 130, 30), rgba(130, 60, 10))
    disc_button("round_blue", rgba(110, 190, 255), rgba(40, 120, 230), rgba(20, 50, 120))

    # Glyphs over the unit square.
    glyph("icon_pause", [lambda u, v: sd_box(u, v, 0.36, 0.5, 0.08, 0.26, 0.03),
                         lambda u, v: sd_box(u, v, 0.64, 0.5, 0.08, 0.26, 0.03)])
    glyph("icon_play", [lambda u, v: sd_polygon(u, v, [(0.34, 0.22), (0.78, 0.5), (0.34, 0.78)]) - 0.02])
    glyph("icon_close", [lambda u, v: sd_segment(u, v, 0.28, 0.28, 0.72, 0.72, 0.07),
                         lambda u, v: sd_segment(u, v, 0.72, 0.28, 0.28, 0.72, 0.07)])
    glyph("icon_restart", [lambda u, v: max(abs(sd_circle(u, v, 0.5, 0.52, 0.24)) - 0.06, -(u - 0.5) * 0.7 - (0.5 - v)),
                           lambda u, v: sd_polygon(u, v, [(0.5, 0.14), (0.7, 0.28), (0.5, 0.42)]) - 0.01])
    glyph("icon_home", [lambda u, v: sd_polygon(u, v, [(0.5, 0.18), (0.82, 0.5), (0.18, 0.5)]) - 0.02,
                        lambda u, v: sd_box(u, v, 0.5, 0.64, 0.22, 0.16, 0.02)])
    glyph("icon_help", [lambda u, v: max(abs(sd_circle(u, v, 0.5, 0.38, 0.17)) - 0.065, v - 0.44 - (0.5 - u) * 0.0,
                                         -(u - 0.4)),
                        lambda u, v: sd_segment(u, v, 0.5, 0.52, 0.5, 0.62, 0.065),
                        lambda u, v: sd_circle(u, v, 0.5, 0.78, 0.07)])
    glyph("icon_next", [lambda u, v: sd_polygon(u, v, [(0.24, 0.24), (0.58, 0.5), (0.24, 0.76)]) - 0.02,
                        lambda u, v: sd_polygon(u, v, [(0.5, 0.24), (0.84, 0.5), (0.5, 0.76)]) - 0.02])
    glyph("icon_flip", [lambda u, v: sd_segment(u, v, 0.2, 0.36, 0.76, 0.36, 0.06),
                        lambda u, v: sd_polygon(u, v, [(0.66, 0.2), (0.86, 0.36), (0.66, 0.52)]),
                        lambda u, v: sd_segment(u, v, 0.8, 0.66, 0.24, 0.66, 0.06),
                        lambda u, v: sd_polygon(u, v, [(0.34, 0.5), (0.14, 0.66), (0.34, 0.82)])])

    heart_sprite("heart", 56, rgba(255, 80, 100), rgba(255, 255, 255))
    heart_sprite("heart_frame", 56, rgba(40, 50, 80, 200), rgba(255, 255, 255, 200), hollow=True)
    star_sprite("star", 80, rgba(255, 245, 120), rgba(255, 170, 20), rgba(200, 110, 10))
    star_sprite("star_place", 80, rgba(80, 90, 120), rgba(55, 62, 90), rgba(200, 210, 235))
    clock("clock")
    coin("jingbi01")
    diamond("baoshi")
    cell("cell")
    for k in range(1, 5):
        booster("item_0%d" % k, k)
    plus_slot("Item_Shop_jia")
    infinity("mishutubiao")
    flag("level_icon")
    ribbon("banner_win", rgba(140, 235, 110), rgba(50, 170, 60))
    ribbon("banner_failed", rgba(255, 140, 120), rgba(210, 50, 50))
    borders["banner_win"] = borders["banner_failed"] = [24, 12, 24, 12]
    trophies = {2: (rgba(255, 220, 110), rgba(230, 150, 30)), 3: (rgba(170, 230, 255), rgba(70, 150, 230)),
                4: (rgba(255, 245, 150), rgba(250, 180, 40)), 5: (rgba(255, 150, 150), rgba(220, 60, 70)),
                6: (rgba(200, 255, 170), rgba(90, 190, 70)), 7: (rgba(255, 230, 140), rgba(220, 160, 40)),
                8: (rgba(220, 180, 255), rgba(140, 80, 220)), 12: (rgba(255, 255, 255), rgba(190, 200, 220)),
                1: (rgba(255, 200, 170), rgba(220, 110, 60)), 9: (rgba(170, 255, 230), rgba(40, 180, 150)),
                10: (rgba(255, 190, 230), rgba(220, 70, 150)), 11: (rgba(210, 220, 235), rgba(110, 125, 150))}
    for k, (t, b) in trophies.items():
        trophy("chengjiu_%d" % k, t, b)
    logo("logo")
    white("white")
    dot("dot")
    hand("tap")
    # The tutorial's gesture pictures: slides and taps on the two halves.
    arrow("arrow_right", 1)
    arrow("arrow_both", 2)
    arrow("arrow_down", 1, horizontal=False)
    tap_ring("tap_ring")

    with open(os.path.join(OUT, "borders.json"), "w") as f:
        json.dump(borders, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
