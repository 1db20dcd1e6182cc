#!/usr/bin/env python3
"""Draws the source pictures of the main menu's atlas (assets/ui-src/Main/*.png).

Drawn with the shapes of game_art.py; then pack them:
    build/dev/tools/atlas_packer assets/ui-src/Main assets/Resources/UI/Main

Sprite names the code looks for: "manjingbi01" (the coin heap of the seventh daily
tile once its cloth is owned), "character_1".."character_4" and "cloth_C_N" (the
quick-buy dialog's picture of a character or of cloth N of character C),
"arrow_up" and "arrow_down" (a list's scroll arrows).
"""
import json
import math
import os

import game_art as ga
from game_art import Picture, rgba, sd_box, sd_circle, sd_polygon, sd_segment, vgrad

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui-src", "Main")

# Runner colours, as the runners' first cloth: character 1..4.
SKIN = rgba(250, 214, 180)
SHIRTS = {1: [rgba(240, 90, 80), rgba(80, 160, 240), rgba(250, 200, 60)],
          2: [rgba(90, 200, 110), rgba(200, 90, 220), rgba(250, 140, 50)],
          3: [rgba(60, 200, 210), rgba(240, 240, 240), rgba(240, 80, 150)],
          4: [rgba(150, 110, 240), rgba(120, 200, 60), rgba(250, 230, 90)]}
HAIR = {1: rgba(90, 50, 30), 2: rgba(40, 30, 30), 3: rgba(230, 180, 60), 4: rgba(160, 60, 40)}


def backdrop(name, w=320, h=180):
    """Sky, sun, two rows of hills and a running track along the bottom."""
    p = Picture(w, h)
    p.add(lambda x, y: -1, vgrad(rgba(110, 190, 255), rgba(200, 235, 255), h))
    p.add(lambda x, y: sd_circle(x, y, w * 0.82, h * 0.2, 16), rgba(255, 240, 160))
    p.add(lambda x, y: sd_circle(x, y, w * 0.82, h * 0.2, 24), rgba(255, 240, 160, 60))
    for cx, cy, r in ((0.12, 0.22, 9), (0.2, 0.2, 12), (0.28, 0.23, 8), (0.55, 0.15, 7), (0.61, 0.13, 10)):
        p.add(lambda x, y, cx=cx, cy=cy, r=r: sd_circle(x, y, w * cx, h * cy, r), rgba(255, 255, 255, 230))
    p.add(lambda x, y: (h * 0.62 + 10 * math.sin(x / w * 7.0 + 1.0)) - y, rgba(120, 200, 110))
    p.add(lambda x, y: (h * 0.72 + 8 * math.sin(x / w * 11.0)) - y, rgba(80, 170, 80))
    p.add(lambda x, y: h * 0.84 - y, rgba(230, 140, 80))
    p.add(lambda x, y: abs(y - h * 0.91) - 0.8, rgba(255, 255, 255, 170))
    p.save(name)


def gift(name, size=64):
    p = Picture(size, size)
    s = size
    p.add(lambda x, y: sd_box(x, y, s * 0.5, s * 0.64, s * 0.36, s * 0.26, 4), rgba(230, 70, 80))
    p.add(lambda x, y: sd_box(x, y, s * 0.5, s * 0.38, s * 0.42, s * 0.1, 3), rgba(250, 100, 110))
    p.add(lambda x, y: sd_box(x, y, s * 0.5, s * 0.6, s * 0.07, s * 0.32, 1), rgba(255, 220, 80))
    p.add(lambda x, y: abs(sd_circle(x, y, s * 0.38, s * 0.2, s * 0.1)) - 3, rgba(255, 220, 80))
    p.add(lambda x, y: abs(sd_circle(x, y, s * 0.62, s * 0.2, s * 0.1)) - 3, rgba(255, 220, 80))
    p.save(name)


def gear(name, size=64):
    p = Picture(size, size)
    c = size / 2

    def teeth(x, y):
        a = math.atan2(y - c, x - c)
        r = math.hypot(x - c, y - c)
        return r - (size * 0.36 + size * 0.06 * (1 if math.cos(a * 8) > 0 else -1))
    p.add(lambda x, y: max(teeth(x, y), -(math.hypot(x - c, y - c) - size * 0.13)), rgba(255, 255, 255))
    p.save(name)


def film(name, size=64):
    p = Picture(size, size)
    s = size
    p.add(lambda x, y: sd_box(x, y, s * 0.42, s * 0.5, s * 0.3, s * 0.22, 5), rgba(255, 255, 255))
    p.add(lambda x, y: sd_polygon(x, y, [(s * 0.7, s * 0.5), (s * 0.94, s * 0.3), (s * 0.94, s * 0.7)]),
          rgba(255, 255, 255))
    p.add(lambda x, y: sd_polygon(x, y, [(s * 0.34, s * 0.38), (s * 0.54, s * 0.5), (s * 0.34, s * 0.62)]),
          rgba(60, 120, 230))
    p.save(name)


def dots(name, size=64):
    p = Picture(size, size)
    for k in range(4):
        cx = size * (0.32 + 0.36 * (k % 2))
        cy = size * (0.32 + 0.36 * (k // 2))
        p.add(lambda x, y, cx=cx, cy=cy: sd_box(x, y, cx, cy, size * 0.13, size * 0.13, 4), rgba(255, 255, 255))
    p.save(name)


def badge(name, size=40):
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 1.5), rgba(255, 255, 255))
    p.add(lambda x, y: sd_circle(x, y, c, c, c - 4), rgba(235, 40, 50))
    p.save(name)


def check(name, size=64, colour=rgba(60, 190, 70)):
    p = Picture(size, size)
    s = size
    p.add(lambda x, y: min(sd_segment(x, y, s * 0.2, s * 0.52, s * 0.42, s * 0.74, s * 0.08),
                           sd_segment(x, y, s * 0.42, s * 0.74, s * 0.82, s * 0.26, s * 0.08)), colour)
    p.save(name)


def stamp(name, size=96):
    """The "received" stamp: a tilted ring with a tick."""
    p = Picture(size, size)
    c = size / 2
    p.add(lambda x, y: abs(sd_circle(x, y, c, c, size * 0.4)) - 4, rgba(220, 50, 60, 230))
    s = size
    p.add(lambda x, y: min(sd_segment(x, y, s * 0.3, s * 0.52, s * 0.45, s * 0.67, s * 0.06),
                           sd_segment(x, y, s * 0.45, s * 0.67, s * 0.72, s * 0.34, s * 0.06)), rgba(220, 50, 60, 230))
    p.save(name)


def coin_heap(name, size=96):
    p = Picture(size, size)
    spots = [(0.3, 0.72), (0.5, 0.74), (0.7, 0.72), (0.4, 0.56), (0.6, 0.56), (0.5, 0.4)]
    for cx, cy in spots:
        x0, y0, r = size * cx, size * cy, size * 0.17
        p.add(lambda x, y, x0=x0, y0=y0: sd_circle(x, y, x0, y0, r), rgba(170, 110, 10))
        p.add(lambda x, y, x0=x0, y0=y0: sd_circle(x, y, x0, y0, r - 3), vgrad(rgba(255, 235, 100), rgba(240, 160, 20), size))
        p.add(lambda x, y, x0=x0, y0=y0: sd_box(x, y, x0, y0, 2, r * 0.45, 1), rgba(200, 130, 20))
    p.save(name)


def shirt(name, colour, size=96):
    s = size
    body = [(0.3, 0.22), (0.42, 0.16), (0.58, 0.16), (0.7, 0.22), (0.9, 0.4), (0.78, 0.5), (0.7, 0.44),
            (0.7, 0.86), (0.3, 0.86), (0.3, 0.44), (0.22, 0.5), (0.1, 0.4)]
    pts = [(x * s, y * s) for x, y in body]
    dark = tuple(int(v * 0.6) for v in colour[:3]) + (255,)
    p = Picture(size, size)
    p.add(lambda x, y: sd_polygon(x, y - 2, pts) - 1, rgba(0, 0, 0, 70))
    p.add(lambda x, y: sd_polygon(x, y, pts) - 2, dark)
    p.add(lambda x, y: sd_polygon(x, y, pts) + 1, vgrad(colour, dark, size))
    p.add(lambda x, y: sd_circle(x, y, s * 0.5, s * 0.16, s * 0.08), dark)
    p.save(name)


def runner(name, c, size=128):
    """A runner's portrait: head with hair, shirt of its first cloth, arms mid-stride."""
    s = size
    colour = SHIRTS[c][0]
    dark = tuple(int(v * 0.6) for v in colour[:3]) + (255,)
    p = Picture(size, size)
    p.add(lambda x, y: sd_circle(x, y, s * 0.5, s * 0.5, s * 0.48), rgba(255, 255, 255, 90))
    p.add(lambda x, y: sd_segment(x, y, s * 0.42, s * 0.62, s * 0.24, s * 0.5, s * 0.06), SKIN)
    p.add(lambda x, y: sd_segment(x, y, s * 0.58, s * 0.62, s * 0.76, s * 0.74, s * 0.06), SKIN)
    p.add(lambda x, y: sd_box(x, y, s * 0.5, s * 0.74, s * 0.15, s * 0.2, s * 0.06), vgrad(colour, dark, size))
    p.add(lambda x, y: sd_circle(x, y, s * 0.5, s * 0.34, s * 0.15), SKIN)
    p.add(lambda x, y: max(sd_circle(x, y, s * 0.5, s * 0.32, s * 0.16), y - s * 0.3), HAIR[c])
    p.add(lambda x, y: sd_circle(x, y, s * 0.45, s * 0.36, s * 0.018), rgba(40, 40, 60))
    p.add(lambda x, y: sd_circle(x, y, s * 0.55, s * 0.36, s * 0.018), rgba(40, 40, 60))
    p.add(lambda x, y: max(abs(sd_circle(x, y, s * 0.5, s * 0.4, s * 0.05)) - 1.2, s * 0.41 - y), rgba(160, 60, 60))
    p.save(name)


def arrow(name, down, size=48):
    """A list's scroll arrow: more rows lie above (or below)."""
    pts = [(10, 16), (24, 34), (38, 16)] if down else [(10, 32), (24, 14), (38, 32)]
    pts = [(x * size / 48, y * size / 48) for x, y in pts]
    p = Picture(size, size)
    p.add(lambda x, y: sd_polygon(x, y - 2, pts) - 4, rgba(0, 0, 0, 70))
    p.add(lambda x, y: sd_polygon(x, y, pts) - 4, rgba(255, 255, 255))
    p.add(lambda x, y: sd_polygon(x, y, pts) - 1, vgrad(rgba(120, 200, 255), rgba(40, 110, 220), size))
    p.save(name)


def main():
    ga.OUT = OUT
    os.makedirs(OUT, exist_ok=True)
    borders = {}
    backdrop("main_bg")
    ga.rounded_panel("tile", 64, 80, 14, rgba(255, 252, 240), rgba(245, 230, 200), rgba(190, 140, 70), 3)
    ga.rounded_panel("tile_today", 64, 80, 14, rgba(255, 246, 190), rgba(255, 210, 110), rgba(240, 120, 30), 4)
    ga.rounded_panel("row", 64, 48, 14, rgba(255, 255, 255), rgba(232, 238, 248), rgba(140, 155, 190), 2)
    ga.rounded_panel("track", 32, 20, 9, rgba(200, 205, 220), rgba(180, 186, 205), rgba(120, 130, 160), 1,
                     shadow=False)
    ga.rounded_panel("fill", 32, 20, 9, rgba(140, 230, 100), rgba(60, 170, 50), rgba(25, 90, 25), 1, shadow=False)
    ga.rounded_panel("shade", 64, 80, 14, rgba(30, 40, 70, 150), rgba(30, 40, 70, 150), rgba(30, 40, 70, 150), 1,
                     shadow=False)
    ga.rounded_panel("tag", 64, 40, 18, rgba(255, 120, 100), rgba(230, 50, 60), rgba(120, 20, 20), 2)
    for b in ("tile", "tile_today", "shade"):
        borders[b] = [18, 18, 18, 18]
    borders["row"] = [16, 16, 16, 16]
    borders["track"] = borders["fill"] = [9, 9, 9, 9]
    borders["tag"] = [18, 18, 18, 18]
    gift("gift")
    gear("gear")
    film("video")
    dots("more")
    badge("badge")
    check("tick")
    stamp("stamp")
    coin_heap("manjingbi01")
    arrow("arrow_up", False)
    arrow("arrow_down", True)
    for c in range(1, 5):
        runner("character_%d" % c, c)
        for n, colour in enumerate(SHIRTS[c], start=1):
            shirt("cloth_%d_%d" % (c, n), colour)
    with open(os.path.join(OUT, "borders.json"), "w") as f:
        json.dump(borders, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
