#!/usr/bin/env python3
"""Draws the pictures of the level list and the character screen (assets/ui-src/Chooser/*.png)
with the shapes of game_art.py, then they are packed:
    build/dev/tools/atlas_packer assets/ui-src/Chooser assets/Resources/UI/Chooser

Sprite names the code looks for: "button" and "button_02" (a level tile's face, the
chosen level's face), "character_1".."character_4" (portraits), "cloth_C_N" (the
clothes of character C), "1" and "2" (a cloth card worn and not).
"""
import json
import math
import os

import game_art as ga
from game_art import Picture, rgba, sd_box, sd_circle, sd_polygon, sd_segment, star_points, vgrad

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui-src", "Chooser")

# Skin, hair and the three clothes of each character (the runners' outfits).
PEOPLE = {
    1: ((240, 200, 170), (70, 45, 30), [(210, 40, 40), (30, 50, 120), (140, 60, 190)]),
    2: ((230, 185, 150), (40, 30, 25), [(245, 140, 40), (110, 50, 160), (200, 30, 40)]),
    3: ((200, 150, 110), (120, 70, 30), [(150, 100, 60), (60, 140, 220), (60, 160, 80)]),
    4: ((250, 215, 190), (230, 200, 90), [(240, 120, 170), (40, 170, 170), (250, 250, 250)]),
}


def tile_face(name, top, bottom, edge):
    p = Picture(64, 64)
    p.add(lambda x, y: sd_box(x, y, 32, 34, 29, 28, 12), rgba(0, 0, 0, 70))
    p.add(lambda x, y: sd_box(x, y, 32, 32, 29, 28, 12), edge)
    p.add(lambda x, y: sd_box(x, y, 32, 32, 26, 25, 10), vgrad(top, bottom, 64))
    p.save(name)


def portrait(n):
    skin, hair, clothes = PEOPLE[n]
    p = Picture(96, 96)
    p.add(lambda x, y: sd_circle(x, y, 48, 48, 46), rgba(255, 255, 255, 230))
    p.add(lambda x, y: sd_circle(x, y, 48, 48, 42), vgrad(rgba(190, 225, 255), rgba(120, 170, 235), 96))
    shirt = clothes[0]
    p.add(lambda x, y: max(sd_box(x, y, 48, 86, 30, 18, 14), sd_circle(x, y, 48, 48, 42)), rgba(*shirt))
    p.add(lambda x, y: sd_circle(x, y, 48, 42, 20), rgba(*skin))
    p.add(lambda x, y: max(sd_circle(x, y, 48, 38, 22), y - 34 - (0 if n != 4 else 8)), rgba(*hair))
    for ex in (40, 56):
        p.add(lambda x, y, ex=ex: sd_circle(x, y, ex, 44, 2.6), rgba(30, 30, 40))
    p.add(lambda x, y: max(sd_circle(x, y, 48, 48, 7), 50 - y), rgba(150, 60, 60))
    p.save("character_%d" % n)


# The patterns the runners' textures print on these tops (character_tex.py), so that
# the icon shows what the model wears: a function of (x, y) giving a colour or None.
MEX = [(200, 40, 40), (250, 200, 40), (40, 150, 70), (250, 250, 240), (40, 100, 180)]
GOLD = (250, 190, 40)


def flowers(x, y):
    """Beach: cream five-petal flowers with red hearts."""
    d = math.hypot((x - 6) % 22 - 11, (y - 4) % 22 - 11)
    return (220, 60, 40) if d < 2.2 else (255, 245, 220) if d < 5.5 else None


def number_seven(x, y):
    """Laker: a gold neckband and a big 7."""
    if y < 17 or min(sd_segment(x, y, 38, 38, 58, 38, 3.2), sd_segment(x, y, 58, 38, 46, 70, 3.2)) < 0:
        return GOLD
    return None


def knots(x, y):
    """Asian: a gold closing line with five knots across it."""
    if abs(x - 48) < 2 or (abs(x - 48) < 7 and any(abs(y - k) < 1.5 for k in (28, 39, 50, 61, 72))):
        return (240, 190, 60)
    return None


def vest(x, y):
    """West: a leather vest open over the white shirt, a sheriff's star on it."""
    if sd_circle(x, y, 36, 42, 4) < 0:
        return (230, 200, 80)
    return (120, 70, 35) if x < 42 or x > 54 else None


def suit(panel, lights, trim):
    """Space suits: a chest panel with three lights and a trimmed hem."""
    def pattern(x, y):
        if y > 78:
            return trim
        for i, c in enumerate(lights):
            if sd_circle(x, y, 40 + 8 * i, 44, 2.6) < 0:
                return c
        return panel if 32 < x < 64 and 36 < y < 52 else None
    return pattern


PATTERNS = {
    (1, 1): lambda x, y: (250, 250, 250) if abs(x - 34) < 2.5 or abs(x - 62) < 2.5 else None,
    (1, 2): lambda x, y: (255, 255, 255) if ((x - 30) % 14) ** 2 + ((y - 28) % 14) ** 2 < 5 and y > 20 else None,
    (1, 3): lambda x, y: (255, 200, 60) if y < 17 else (
        (255, 230, 120) if ((x - 24) % 12) ** 2 + ((y - 22) % 11) ** 2 < 3 else None),
    (2, 1): flowers,
    (2, 2): number_seven,
    (2, 3): knots,
    (3, 1): vest,
    (3, 2): lambda x, y: MEX[int((y - 10) // 8) % len(MEX)],
    (3, 3): lambda x, y: (200, 60, 40) if int(x) % 10 < 2 or int(y) % 10 < 2 else None,
    (4, 1): suit((150, 150, 160), [(240, 140, 40), (240, 60, 40), (60, 200, 90)], (240, 140, 40)),
    (4, 2): suit((40, 40, 48), [(200, 200, 210), (240, 60, 40), (60, 200, 90)], (200, 200, 210)),
    (4, 3): suit((120, 200, 60), [(120, 70, 170), (240, 60, 40), (60, 200, 90)], (120, 70, 170)),
}
# Tops whose colour on the model differs from the runner's colour list.
TOPS = {(3, 1): (240, 238, 230), (3, 2): MEX[0], (3, 3): (240, 200, 60), (4, 1): (235, 235, 232),
        (4, 2): (160, 30, 40), (4, 3): (240, 240, 245)}


def cloth(c, k):
    colour = TOPS.get((c, k), PEOPLE[c][2][k - 1])
    dark = tuple(int(v * 0.7) for v in colour)
    shape = [(22, 14), (36, 10), (48, 16), (60, 10), (74, 14), (90, 34), (76, 44), (72, 40), (72, 86),
             (24, 86), (24, 40), (20, 44), (6, 34)]
    p = Picture(96, 96)
    p.add(lambda x, y: sd_polygon(x, y + 2, shape) - 1, rgba(0, 0, 0, 80))
    p.add(lambda x, y: sd_polygon(x, y, shape) - 1, rgba(*dark))
    pattern = PATTERNS.get((c, k))
    if pattern:
        p.add(lambda x, y: sd_polygon(x, y, shape) + 2, lambda x, y: rgba(*(pattern(x, y) or colour)))
    else:
        p.add(lambda x, y: sd_polygon(x, y, shape) + 2, rgba(*colour))
    p.add(lambda x, y: sd_segment(x, y, 48, 20, 48, 82, 1.2), rgba(*dark, 160))
    p.save("cloth_%d_%d" % (c, k))


def lock():
    p = Picture(64, 64)
    p.add(lambda x, y: abs(sd_circle(x, y, 32, 26, 13)) - 4 if y < 30 else 99, rgba(200, 205, 215))
    p.add(lambda x, y: sd_box(x, y, 32, 42, 20, 16, 5), vgrad(rgba(255, 215, 90), rgba(220, 150, 30), 64))
    p.add(lambda x, y: sd_circle(x, y, 32, 40, 4), rgba(90, 60, 20))
    p.add(lambda x, y: sd_box(x, y, 32, 47, 2, 6, 1), rgba(90, 60, 20))
    p.save("lock")


def arrow(name, right):
    pts = [(20, 12), (48, 32), (20, 52)] if right else [(44, 12), (16, 32), (44, 52)]
    p = Picture(64, 64)
    p.add(lambda x, y: sd_polygon(x, y + 2, pts) - 5, rgba(0, 0, 0, 80))
    p.add(lambda x, y: sd_polygon(x, y, pts) - 5, rgba(255, 255, 255))
    p.add(lambda x, y: sd_polygon(x, y, pts) - 1, vgrad(rgba(255, 210, 90), rgba(245, 130, 30), 64))
    p.save(name)


def tick():
    p = Picture(64, 64)
    p.add(lambda x, y: sd_circle(x, y, 32, 32, 28), rgba(60, 170, 60))
    p.add(lambda x, y: min(sd_segment(x, y, 18, 33, 28, 43, 4.5), sd_segment(x, y, 28, 43, 47, 22, 4.5)),
          rgba(255, 255, 255))
    p.save("tick")


def card(name, top, bottom, edge):
    p = Picture(56, 56)
    p.add(lambda x, y: sd_box(x, y, 28, 28, 26, 26, 12), edge)
    p.add(lambda x, y: sd_box(x, y, 28, 28, 23, 23, 10), vgrad(top, bottom, 56))
    p.save(name)


def speed_icon():
    p = Picture(48, 48)
    p.add(lambda x, y: sd_polygon(x, y, [(28, 4), (10, 28), (22, 28), (18, 44), (38, 18), (26, 18)]) - 1,
          rgba(255, 220, 60))
    p.save("speed")


def jump_icon():
    p = Picture(48, 48)
    p.add(lambda x, y: sd_polygon(x, y, [(24, 4), (42, 24), (30, 24), (30, 44), (18, 44), (18, 24), (6, 24)]) - 1,
          rgba(120, 220, 255))
    p.save("jump")


def main():
    os.makedirs(OUT, exist_ok=True)
    ga.OUT = OUT
    tile_face("button", rgba(250, 250, 250), rgba(205, 215, 235), rgba(110, 125, 160))
    tile_face("button_02", rgba(255, 240, 160), rgba(255, 190, 70), rgba(220, 110, 20))
    card("1", rgba(255, 240, 170), rgba(255, 200, 80), rgba(230, 120, 20))
    card("2", rgba(250, 250, 250), rgba(215, 222, 235), rgba(120, 135, 165))
    for n in PEOPLE:
        portrait(n)
        for k in (1, 2, 3):
            cloth(n, k)
    lock()
    arrow("arrow_left", False)
    arrow("arrow_right", True)
    tick()
    speed_icon()
    jump_icon()
    borders = {"button": [18, 18, 18, 18], "button_02": [18, 18, 18, 18], "1": [16, 16, 16, 16],
               "2": [16, 16, 16, 16]}
    with open(os.path.join(OUT, "borders.json"), "w") as f:
        json.dump(borders, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
