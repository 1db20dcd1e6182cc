#!/usr/bin/env python3
"""Draws the tiling surface textures of the level worlds:

    python3 tools/surface_tex.py

writes Resources/Textures/Surfaces/<Name>.png (with <Name>.texture.json: trilinear,
repeating), and the ground shadow's disc and material. Every picture tiles seamlessly: its noise lives on a lattice that
wraps at the picture's edge, and its marks (planks, blocks, rivets, cracks) repeat
with the picture's size. 256 pixels a side for the ground kinds a player looks at
closely, 128 for the rest: sizes a software renderer samples cheaply. Colours are
baked in, except "Paint", a light worn coat the materials tint.

Plain Python; seeded, so a re-run writes the same files.
"""
import json
import math
import os
import random

from artlib import write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Textures", "Surfaces")


class Noise:
    """Value noise on a lattice of `period` cells that wraps, smooth-stepped."""

    def __init__(self, period, seed):
        rnd = random.Random(seed)
        self.p = period
        self.v = [[rnd.random() for _ in range(period)] for _ in range(period)]

    def at(self, u, v):
        """u, v in [0, 1) cover the lattice once."""
        x, y = u * self.p, v * self.p
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        tx, ty = x - x0, y - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        p = self.p
        a = self.v[y0 % p][x0 % p]
        b = self.v[y0 % p][(x0 + 1) % p]
        c = self.v[(y0 + 1) % p][x0 % p]
        d = self.v[(y0 + 1) % p][(x0 + 1) % p]
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty


class Fbm:
    """Octaves of wrapping noise, each twice as fine and half as strong; 0..1."""

    def __init__(self, period, octaves, seed):
        self.layers = [Noise(period << k, seed * 31 + k) for k in range(octaves)]
        self.norm = sum(0.5 ** k for k in range(octaves))

    def at(self, u, v):
        return sum(n.at(u, v) * 0.5 ** k for k, n in enumerate(self.layers)) / self.norm


def cells(n, seed):
    """n wrapping feature points for cell patterns."""
    rnd = random.Random(seed)
    return [(rnd.random(), rnd.random()) for _ in range(n)]


def cell_dist(points, u, v):
    """Distances to the nearest and second nearest point, on the wrapping square."""
    d1 = d2 = 9.0
    for px, py in points:
        dx = abs(u - px)
        dy = abs(v - py)
        dx = min(dx, 1 - dx)
        dy = min(dy, 1 - dy)
        d = math.sqrt(dx * dx + dy * dy)
        if d < d1:
            d1, d2 = d, d1
        elif d < d2:
            d2 = d
    return d1, d2


def lerp(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(3)]


def clamp01(x):
    return max(0.0, min(1.0, x))


def smooth(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def render(size, pixel):
    """pixel(u, v) -> (r, g, b) in 0..1, v from the top; an opaque picture."""
    buf = bytearray(size * size * 4)
    for y in range(size):
        v = (y + 0.5) / size
        for x in range(size):
            r, g, b = pixel((x + 0.5) / size, v)
            i = (y * size + x) * 4
            buf[i] = int(clamp01(r) * 255 + 0.5)
            buf[i + 1] = int(clamp01(g) * 255 + 0.5)
            buf[i + 2] = int(clamp01(b) * 255 + 0.5)
            buf[i + 3] = 255
    return buf


def grain(seed):
    rnd = random.Random(seed)
    table = [rnd.random() - 0.5 for _ in range(4096)]
    return lambda u, v: table[(int(u * 4099) * 7919 + int(v * 4099) * 104729) % 4096]


# --- the surfaces ----------------------------------------------------------------------

def grass(u, v, f=Fbm(4, 4, 1), blades=Fbm(32, 2, 2), g=grain(3)):
    n = f.at(u, v)
    c = lerp([0.28, 0.55, 0.2], [0.45, 0.74, 0.3], n)
    b = blades.at(u * 1.0, v)
    c = lerp(c, [0.2, 0.42, 0.14], smooth(0.62, 0.8, b) * 0.6)
    c = lerp(c, [0.62, 0.85, 0.42], smooth(0.7, 0.9, 1 - b) * 0.35)
    k = 1 + g(u, v) * 0.12
    return [x * k for x in c]


def earth(u, v, f=Fbm(4, 4, 11), pebbles=cells(40, 12), g=grain(13)):
    n = f.at(u, v)
    band = 0.5 + 0.5 * math.sin((v * 6 + n * 1.2) * 2 * math.pi)
    c = lerp([0.36, 0.24, 0.15], [0.52, 0.36, 0.22], n * 0.7 + band * 0.3)
    d1, _ = cell_dist(pebbles, u, v)
    c = lerp(c, [0.62, 0.55, 0.48], smooth(0.035, 0.02, d1) * 0.8)
    k = 1 + g(u, v) * 0.14
    return [x * k for x in c]


def sand(u, v, f=Fbm(4, 4, 21), g=grain(23)):
    n = f.at(u, v)
    ripple = 0.5 + 0.5 * math.sin((v * 10 + n * 2.5) * 2 * math.pi)
    c = lerp([0.85, 0.7, 0.45], [0.97, 0.86, 0.6], n * 0.6 + ripple * 0.4)
    k = 1 + g(u, v) * 0.18
    return [x * k for x in c]


def sandstone(u, v, f=Fbm(4, 4, 31), g=grain(33)):
    # Courses of blocks, every other course shifted by half a block.
    rows, cols = 4, 2
    row = int(v * rows)
    bu = (u * cols + (0.5 if row % 2 else 0.0)) % 1.0
    bv = (v * rows) % 1.0
    edge = min(bu, 1 - bu) * 2.0 / cols, min(bv, 1 - bv) / rows
    mortar = smooth(0.012, 0.004, min(edge))
    n = f.at(u, v)
    c = lerp([0.72, 0.5, 0.3], [0.86, 0.66, 0.42], n)
    c = lerp(c, [0.55, 0.38, 0.24], mortar * 0.85)
    k = 1 + g(u, v) * 0.12
    return [x * k for x in c]


def snow(u, v, f=Fbm(4, 4, 41), g=grain(43)):
    n = f.at(u, v)
    c = lerp([0.82, 0.88, 0.96], [0.98, 0.99, 1.0], n)
    s = g(u, v)
    if s > 0.485:
        c = [1.0, 1.0, 1.0]
    return [x * (1 + s * 0.05) for x in c]


def ice(u, v, f=Fbm(2, 4, 51), cracks=cells(14, 52)):
    n = f.at(u, v)
    c = lerp([0.5, 0.72, 0.88], [0.78, 0.9, 0.98], n)
    d1, d2 = cell_dist(cracks, u, v)
    c = lerp(c, [0.95, 0.98, 1.0], smooth(0.012, 0.0, d2 - d1) * 0.8)
    return c


def rock(u, v, f=Fbm(4, 4, 61), blocks=cells(18, 62), g=grain(63)):
    n = f.at(u, v)
    d1, d2 = cell_dist(blocks, u, v)
    c = lerp([0.24, 0.2, 0.21], [0.42, 0.36, 0.35], n * 0.7 + smooth(0.0, 0.2, d2 - d1) * 0.3)
    c = lerp(c, [0.1, 0.08, 0.09], smooth(0.014, 0.0, d2 - d1))
    k = 1 + g(u, v) * 0.15
    return [x * k for x in c]


def lava(u, v, f=Fbm(4, 3, 71), crust=cells(16, 72)):
    n = f.at(u, v)
    d1, d2 = cell_dist(crust, u, v)
    hot = smooth(0.05, 0.0, d2 - d1) + (n - 0.5) * 0.6
    return lerp([0.35, 0.08, 0.04], [1.0, 0.72, 0.2], clamp01(hot))


def wood(u, v, f=Fbm(2, 3, 81), g=grain(83)):
    # Four planks across v, grain running along u.
    planks = 4
    p = int(v * planks)
    pv = (v * planks) % 1.0
    n = f.at(u, v)
    ring = 0.5 + 0.5 * math.sin((pv * 3 + n * 3 + p * 0.37 + u * 0.5) * 2 * math.pi * 2)
    base = [[0.55, 0.36, 0.2], [0.62, 0.42, 0.24], [0.5, 0.33, 0.19], [0.6, 0.4, 0.22]][p % 4]
    c = lerp(base, [x * 0.72 for x in base], ring * 0.55)
    c = lerp(c, [0.22, 0.13, 0.07], smooth(0.06, 0.0, min(pv, 1 - pv)))
    # A plank joint once along each plank, at its own place.
    ju = (u + p * 0.29) % 1.0
    c = lerp(c, [0.25, 0.15, 0.08], smooth(0.01, 0.0, min(ju, 1 - ju)) * 0.9)
    k = 1 + g(u, v) * 0.08
    return [x * k for x in c]


def metal(u, v, f=Fbm(2, 4, 91), g=grain(93)):
    brushed = f.at(u * 0.25, v) * 0.5 + f.at(u, v) * 0.5
    c = lerp([0.5, 0.53, 0.57], [0.68, 0.7, 0.74], brushed)
    # Two panels a side, with seams and a rivet in each corner.
    pu, pv = (u * 2) % 1.0, (v * 2) % 1.0
    seam = min(pu, 1 - pu, pv, 1 - pv)
    c = lerp(c, [0.28, 0.3, 0.33], smooth(0.02, 0.005, seam))
    for cu in (0.08, 0.92):
        for cv in (0.08, 0.92):
            d = math.hypot(pu - cu, pv - cv)
            if d < 0.035:
                c = lerp(c, [0.82, 0.84, 0.87], smooth(0.035, 0.0, d) * 0.9)
    k = 1 + g(u, v) * 0.05
    return [x * k for x in c]


def paint(u, v, f=Fbm(4, 4, 101), wear=Fbm(8, 3, 102), g=grain(103)):
    n = f.at(u, v)
    c = [0.9 + 0.1 * n] * 3
    w = wear.at(u, v)
    c = lerp(c, [0.55, 0.55, 0.58], smooth(0.72, 0.8, w))
    k = 1 + g(u, v) * 0.06
    return [x * k for x in c]


def checker(u, v, g=grain(111), f=Fbm(4, 3, 112)):
    # 2 x 2 squares; a tile of the texture is one unit, so squares of half a unit.
    dark = (int(u * 2) + int(v * 2)) % 2 == 0
    n = f.at(u, v)
    c = [0.08 + 0.05 * n] * 3 if dark else [0.9 + 0.08 * n] * 3
    k = 1 + g(u, v) * 0.06
    return [x * k for x in c]


def belt(u, v, g=grain(121)):
    # Rubber with raised treads across the running direction.
    t = (u * 8) % 1.0
    ridge = smooth(0.25, 0.35, t) * smooth(0.75, 0.65, t)
    c = lerp([0.13, 0.13, 0.15], [0.26, 0.26, 0.29], ridge)
    k = 1 + g(u, v) * 0.1
    return [x * k for x in c]


def leaves(u, v, blobs=cells(60, 141), f=Fbm(4, 3, 142)):
    d1, d2 = cell_dist(blobs, u, v)
    n = f.at(u, v)
    c = lerp([0.16, 0.42, 0.16], [0.38, 0.68, 0.28], clamp01(1 - d1 * 9) * 0.7 + n * 0.3)
    return lerp(c, [0.1, 0.28, 0.1], smooth(0.01, 0.0, d2 - d1) * 0.7)


def bark(u, v, f=Fbm(2, 4, 151)):
    n = f.at(u * 4 % 1.0, v)
    fur = 0.5 + 0.5 * math.sin((u * 8 + n * 1.5) * 2 * math.pi)
    return lerp([0.3, 0.2, 0.12], [0.48, 0.33, 0.2], fur * 0.6 + n * 0.4)


SURFACES = [
    ("Grass", 256, grass), ("Earth", 256, earth), ("Sand", 256, sand), ("Sandstone", 256, sandstone),
    ("Snow", 256, snow), ("Ice", 256, ice), ("Rock", 256, rock), ("Lava", 128, lava),
    ("Wood", 128, wood), ("Metal", 128, metal), ("Paint", 128, paint), ("Checker", 128, checker),
    ("Belt", 128, belt), ("Leaves", 128, leaves), ("Bark", 128, bark),
]


def shadow_blob(size=64):
    """A dark disc, solid to 40% of its radius and fading to nothing at the rim: the ground shadow."""
    buf = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            d = math.hypot((x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5) * 2
            a = smooth(1.0, 0.4, d)
            i = (y * size + x) * 4
            buf[i:i + 4] = bytes((0, 0, 0, int(clamp01(a) * 255 + 0.5)))
    return buf


def settings(wrap):
    return {"filterMode": "trilinear", "wrapMode": wrap}


def save_settings(name, wrap):
    with open(os.path.join(OUT, name + ".texture.json"), "w") as f:
        json.dump(settings(wrap), f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, size, fn in SURFACES:
        write_png(os.path.join(OUT, name + ".png"), size, size, render(size, fn))
        save_settings(name, "repeat")
        print("Textures/Surfaces/%s %dx%d" % (name, size, size))
    write_png(os.path.join(OUT, "Shadow.png"), 64, 64, shadow_blob())
    save_settings("Shadow", "clamp")
    # The blob shadows' material: black, the disc's alpha set by each shadow.
    with open(os.path.join(OUT, "Shadow.mat.json"), "w") as f:
        json.dump({"shader": "Unlit/Transparent", "color": [0, 0, 0, 1], "mainTexture": "Textures/Surfaces/Shadow"},
                  f, indent=1)
        f.write("\n")
    print("Textures/Surfaces/Shadow 64x64")


if __name__ == "__main__":
    main()
