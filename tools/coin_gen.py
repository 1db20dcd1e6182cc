#!/usr/bin/env python3
"""Makes the gold coin a level hides as its bonus (assets/Resources/Coin/):

    python3 tools/coin_gen.py

Writes Coin.gltf (a disc of radius 0.5 and thickness 0.36, faces toward -z and +z
with a raised rim, a reeded edge), Coin.png (left half: the face, a star struck in
the middle of a polished field; right half: the edge's reeds) and Coin.mat.json.
The light is painted into the texture and the material is unlit: the levels' one
light and plain diffuse shading turned a yellow disc olive whenever it faced away
from the light, while a coin should glint at every turn.

Coordinates here are the engine's (left-handed); the glTF file holds them mirrored
in z with the winding reversed, which the engine's loader undoes.
"""
import json
import math
import os

from artlib import write_gltf, write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Coin")
SEGMENTS = 48
RADIUS, HALF = 0.5, 0.18  # the face's radius and half the thickness, units
RIM_IN = 0.4  # the rim's inner radius; inside it the face lies a little lower
SINK = 0.03
TEX = 128  # the face's square; the texture is twice as wide

GOLD_LIGHT = (255, 236, 140)
GOLD = (250, 196, 40)
GOLD_DARK = (196, 124, 14)
GOLD_DEEP = (140, 80, 8)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def star_distance(x, y, r_out, r_in):
    """Signed distance from a five-pointed star of those radii, centred at 0 with a
    point straight up: negative inside."""
    # Folded into one half-arm: b is 36 degrees at a point, 0 at an inner corner.
    b = abs(math.atan2(x, y) % (2 * math.pi / 5) - math.pi / 5)
    r = math.hypot(x, y)
    px, py = r_out * math.sin(math.pi / 5), r_out * math.cos(math.pi / 5)
    qx, qy = 0.0, r_in
    ex, ey = qx - px, qy - py

    def side(sx, sy):
        return (ex * (sy - py) - ey * (sx - px)) / math.hypot(ex, ey)

    d = side(r * math.sin(b), r * math.cos(b))
    return d if side(0.0, 0.0) < 0 else -d


def face_pixel(u, v):
    """Colour of the face at (u, v) in -1..1 (v up), lit from the top left."""
    r = math.hypot(u, v)
    light = (-0.55 * u + 0.55 * v) * 0.5 + 0.5  # 0 at the bottom right, 1 at the top left
    if r > RIM_IN / RADIUS:
        # The rim: a rounded ridge, bright on its lit side.
        t = (r - RIM_IN / RADIUS) / (1 - RIM_IN / RADIUS)
        ridge = math.sin(t * math.pi)
        c = mix(GOLD_DARK, GOLD_LIGHT, 0.35 + 0.5 * ridge * light + 0.15 * light)
        return mix(c, GOLD_DEEP, max(0.0, t - 0.85) * 4)
    field = mix(GOLD, GOLD_LIGHT, 0.15 + 0.5 * light)
    # A soft shine across the field.
    shine = math.exp(-((u + 0.3) ** 2 + (v - 0.3) ** 2) * 6)
    field = mix(field, (255, 250, 215), shine * 0.55)
    d = star_distance(u, v, 0.58, 0.25)
    if d < 0:
        # The struck star: its facets lit by the side they turn to the light.
        # Each arm in two halves along its ridge, one toward the light.
        a = (math.atan2(u, v) + math.pi / 5) % (2 * math.pi / 5) - math.pi / 5
        facet = 0.8 if a < 0 else 0.35
        star = mix(GOLD_DARK, GOLD_LIGHT, facet * (0.6 + 0.4 * light) + 0.2)
        return mix(star, GOLD_DEEP, max(0.0, 1 + d * 40) * 0.6)
    return mix(field, GOLD_DARK, max(0.0, 1 - d * 30) * 0.6)


def edge_pixel(x, y):
    """The reeded edge: bright and dark grooves across, darker toward the faces."""
    groove = 0.5 + 0.5 * math.cos(x * 2 * math.pi / 8)
    across = 1 - abs(y / (TEX - 1) * 2 - 1)
    return mix(GOLD_DEEP, GOLD_LIGHT, 0.25 + 0.5 * groove * (0.4 + 0.6 * across))


def texture():
    w, h = TEX * 2, TEX
    rgba = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            if x < TEX:
                # Four samples a pixel keep the star's edges smooth.
                acc = [0.0, 0.0, 0.0]
                for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                    c = face_pixel((x + sx) / TEX * 2 - 1, 1 - (y + sy) / TEX * 2)
                    acc = [acc[i] + c[i] / 4 for i in range(3)]
                c = acc
            else:
                c = edge_pixel(x - TEX, y)
            rgba[(y * w + x) * 4:(y * w + x) * 4 + 4] = bytes([int(round(k)) for k in c] + [255])
    return w, h, rgba


class Mesh:
    def __init__(self):
        self.pos, self.nrm, self.uv, self.tri = [], [], [], []

    def vertex(self, p, n, t):
        self.pos.append(p)
        self.nrm.append(n)
        self.uv.append(t)
        return len(self.pos) - 1


def face_uv(x, y):
    # u across the left half of the texture; v up (the image's rows run down).
    return (0.25 + x / RADIUS * 0.25, 0.5 + y / RADIUS * 0.5)


def coin_mesh():
    m = Mesh()
    for side in (-1, 1):  # -1: the face toward -z
        z_rim, z_field = side * HALF, side * (HALF - SINK)
        n = (0.0, 0.0, float(side))
        centre = m.vertex((0.0, 0.0, z_field), n, face_uv(0, 0))
        ring_in, ring_rim_in, ring_out = [], [], []
        for i in range(SEGMENTS + 1):
            a = 2 * math.pi * i / SEGMENTS
            c, s = math.cos(a), math.sin(a)
            ring_in.append(m.vertex((RIM_IN * c, RIM_IN * s, z_field), n, face_uv(RIM_IN * c, RIM_IN * s)))
            # The rim's inner wall faces the middle of the coin.
            wall = (-c * 0.7, -s * 0.7, side * 0.7)
            ring_rim_in.append(m.vertex((RIM_IN * c, RIM_IN * s, z_rim), wall, face_uv(RIM_IN * c, RIM_IN * s)))
            ring_out.append(m.vertex((RADIUS * c, RADIUS * s, z_rim), n, face_uv(RADIUS * c, RADIUS * s)))
        for i in range(SEGMENTS):
            # Front faces wind clockwise seen from outside, the engine's way.
            tris = [(centre, ring_in[i], ring_in[i + 1]),
                    (ring_in[i], ring_rim_in[i], ring_rim_in[i + 1]), (ring_in[i], ring_rim_in[i + 1], ring_in[i + 1]),
                    (ring_rim_in[i], ring_out[i], ring_out[i + 1]), (ring_rim_in[i], ring_out[i + 1], ring_rim_in[i + 1])]
            for t in tris:
                m.tri.append(t if side > 0 else (t[0], t[2], t[1]))
    # The edge: reeds all round, the right half of the texture wrapped four times.
    back, front = [], []
    for i in range(SEGMENTS + 1):
        a = 2 * math.pi * i / SEGMENTS
        c, s = math.cos(a), math.sin(a)
        u = 0.5 + 0.5 * ((i * 4 / SEGMENTS) % 1 if i < SEGMENTS else 1.0)
        if i and u == 0.5:
            u = 1.0
        back.append(m.vertex((RADIUS * c, RADIUS * s, -HALF), (c, s, 0.0), (u, 0.0)))
        front.append(m.vertex((RADIUS * c, RADIUS * s, HALF), (c, s, 0.0), (u, 1.0)))
    for i in range(SEGMENTS):
        m.tri.append((back[i], front[i + 1], front[i]))
        m.tri.append((back[i], back[i + 1], front[i + 1]))
    return m


def main():
    os.makedirs(OUT, exist_ok=True)
    m = coin_mesh()
    write_gltf(os.path.join(OUT, "Coin.gltf"), "Coin", "tools/coin_gen.py", m.pos, m.nrm, m.uv, m.tri)
    write_png(os.path.join(OUT, "Coin.png"), *texture())
    with open(os.path.join(OUT, "Coin.mat.json"), "w") as f:
        json.dump({"shader": "Unlit/Texture", "mainTexture": "Coin/Coin"}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
