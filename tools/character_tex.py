"""Paints the twelve clothes textures (256 x 256) of the four runners on the
shared region layout of character_mesh.REGIONS."""
import math

from artlib import Canvas, shade
from character_mesh import REGIONS

SKIN = {1: (250, 212, 180), 2: (214, 160, 118), 3: (232, 186, 150), 4: (240, 200, 170)}
HAIR = {1: (120, 62, 30), 2: (30, 28, 36), 3: (90, 60, 36), 4: (40, 30, 20)}


def region(cv, name, colour, grain=0.08, seed=1):
    x, y, w, h = REGIONS[name]
    cv.rect(x, y, w, h, colour)
    if grain:
        cv.noise(x, y, w, h, grain, seed)
    return x, y, w, h


def stripes_v(cv, name, colour, xs, width, y0=0.0, y1=1.0):
    """Vertical stripes at fractions xs of the region's width (0.5 = front)."""
    x, y, w, h = REGIONS[name]
    for f in xs:
        cv.rect(x + f * w - width / 2, y + y0 * h, width, (y1 - y0) * h, colour)


def band(cv, name, colour, f0, f1):
    x, y, w, h = REGIONS[name]
    cv.rect(x, y + f0 * h, w, (f1 - f0) * h, colour)


def digit(cv, d, cx, cy, s, colour):
    """A seven-segment digit of height 2 s."""
    seg = {"a": (0, -2, 1, 0.25), "d": (0, 1.75, 1, 0.25), "g": (0, -0.125, 1, 0.25),
           "b": (0.75, -2, 0.25, 2), "c": (0.75, 0, 0.25, 2), "e": (0, 0, 0.25, 2), "f": (0, -2, 0.25, 2)}
    on = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
          "7": "abc", "8": "abcdefg", "9": "abcdfg"}[d]
    for k in on:
        x, y, w, h = seg[k]
        cv.rect(cx - s / 2 + x * s, cy + y * s, w * s, h * s, colour)


def face(cv, ch):
    x, y, w, h = REGIONS["head"]
    cx = x + w / 2
    hair = HAIR[ch]
    # Hair at the back of the head and a fringe on the forehead.
    for px in range(w):
        f = abs(px + 0.5 - w / 2) / (w / 2)
        if f > 0.62:
            cv.rect(x + px, y, 1, h * (0.75 if f > 0.75 else 0.55), hair)
    cv.rect(x, y, w, 6, hair)
    if ch == 1:
        cv.polygon([(cx - 26, y + 12), (cx + 20, y + 12), (cx + 10, y + 20), (cx - 8, y + 16)], hair)
    eye_y = y + 33
    for sx in (-1, 1):
        ex = cx + sx * 10
        cv.ellipse(ex, eye_y, 4.6, 5.4, (255, 255, 255))
        cv.circle(ex + sx * 0.6, eye_y + 0.8, 3.0, (40, 30, 60) if ch != 2 else (70, 40, 20))
        cv.circle(ex + sx * 0.6 - 1, eye_y - 0.6, 1.0, (255, 255, 255))
        cv.line(ex - 4.5, eye_y - 7.5 + (1 if ch == 3 else 0), ex + 4.5, eye_y - 8.5, 1.6, shade(hair, 0.8))
        cv.circle(ex + sx * 3.5, eye_y + 7, 2.6, (245, 140, 140, 110))
    if ch == 1:  # eyelashes
        for sx in (-1, 1):
            cv.line(cx + sx * 10 + sx * 4, eye_y - 3, cx + sx * 10 + sx * 6.5, eye_y - 5, 1.0, (40, 30, 40))
    # Mouth: a smile; a moustache on the cowboy.
    mx, my = cx, y + 44
    for i in range(9):
        a = math.pi * (0.15 + 0.7 * i / 8)
        cv.circle(mx - 6 * math.cos(a), my + 2.5 * math.sin(a), 1.1, (150, 50, 50))
    if ch == 3:
        cv.ellipse(mx - 4, my - 2.5, 5, 1.8, shade(hair, 0.9))
        cv.ellipse(mx + 4, my - 2.5, 5, 1.8, shade(hair, 0.9))
    cv.ellipse(cx, y + 39, 1.6, 1.2, shade(SKIN[ch], 0.85))  # nose


def helmet(cv, suit, trim, visor):
    x, y, w, h = REGIONS["head"]
    cv.rect(x, y, w, h, suit)
    cv.noise(x, y, w, h, 0.05, 7)
    cx = x + w / 2
    cv.ellipse(cx, y + 32, 30, 15, trim)
    cv.ellipse(cx, y + 32, 27, 12.5, visor)
    cv.ellipse(cx - 9, y + 27, 8, 3, (255, 255, 255, 140))
    cv.rect(x, y + 54, w, 4, trim)


def paint(ch, n):
    cv = Canvas(256, 256, (128, 128, 128, 255))
    skin = SKIN[ch]
    for name in ("head", "skin", "hand", "forearm", "calf"):
        region(cv, name, skin, 0.04, ch)
    region(cv, "hair", HAIR[ch], 0.25, 3)
    region(cv, "extra", HAIR[ch], 0.25, 4)
    hx, hy, hw, hh = REGIONS["hair"]
    face(cv, ch)
    sole = (245, 245, 240)
    design = DESIGNS[(ch, n)]
    design(cv)
    region(cv, "sole", sole, 0.05, 9)
    return cv


def sneakers(cv, main, accent):
    region(cv, "shoe", main, 0.06, 11)
    band(cv, "shoe", (245, 245, 240), 0.72, 1.0)
    stripes_v(cv, "shoe", accent, [0.25, 0.75], 5, 0.1, 0.7)


def boots(cv, main):
    region(cv, "shoe", main, 0.12, 12)
    band(cv, "shoe", shade(main, 0.6), 0.75, 1.0)


def shorts(cv, colour, leg_skin=True, seed=5):
    region(cv, "pelvis", colour, 0.06, seed)
    if leg_skin:
        region(cv, "thigh", colour, 0.06, seed + 1)
        x, y, w, h = REGIONS["thigh"]
        cv.rect(x, y + h * 0.45, w, h * 0.55, SKIN_NOW[0])


def trousers(cv, colour, seed=6, grain=0.1):
    region(cv, "pelvis", colour, grain, seed)
    region(cv, "thigh", colour, grain, seed + 1)
    region(cv, "calf", colour, grain, seed + 2)


def shirt(cv, colour, sleeve=None, long_sleeve=False, seed=8, grain=0.06):
    region(cv, "torso", colour, grain, seed)
    region(cv, "arm", sleeve or colour, grain, seed + 1)
    if long_sleeve:
        region(cv, "forearm", sleeve or colour, grain, seed + 2)


SKIN_NOW = [SKIN[1]]


def d11(cv):  # Sport: red track top with white stripes, navy shorts
    shirt(cv, (220, 40, 50), long_sleeve=False)
    stripes_v(cv, "torso", (250, 250, 250), [0.25, 0.75], 4)
    stripes_v(cv, "arm", (250, 250, 250), [0.25, 0.75], 4)
    band(cv, "torso", (250, 250, 250), 0.0, 0.08)
    shorts(cv, (30, 40, 90))
    sneakers(cv, (250, 250, 250), (220, 40, 50))


def d12(cv):  # US: navy top with white stars, red and white striped shorts
    shirt(cv, (30, 50, 130))
    x, y, w, h = REGIONS["torso"]
    for i in range(7):
        for j in range(3):
            cv.star(x + 8 + i * 18 + (j % 2) * 9, y + 10 + j * 16, 5, (255, 255, 255))
    shorts(cv, (230, 230, 230))
    for reg in ("pelvis",):
        px, py, pw, ph = REGIONS[reg]
        for k in range(0, ph, 8):
            cv.rect(px, py + k, pw, 4, (210, 30, 40))
    tx, ty, tw, th = REGIONS["thigh"]
    for k in range(0, int(th * 0.45), 8):
        cv.rect(tx, ty + k, tw, 4, (210, 30, 40))
    sneakers(cv, (30, 50, 130), (255, 255, 255))


def d13(cv):  # Show: glittering purple stage outfit, gold boots
    shirt(cv, (150, 50, 190), grain=0.35)
    x, y, w, h = REGIONS["torso"]
    for i in range(60):
        cv.circle(x + (i * 37) % w, y + (i * 23) % h, 1.2, (255, 230, 120))
    band(cv, "torso", (255, 200, 60), 0.0, 0.1)
    trousers(cv, (230, 80, 170), grain=0.3)
    boots(cv, (230, 180, 40))
    region(cv, "calf", (230, 180, 40), 0.2, 21)


def d21(cv):  # Beach: orange flowered shirt, turquoise board shorts, sandals
    shirt(cv, (250, 140, 40))
    x, y, w, h = REGIONS["torso"]
    for i in range(14):
        fx, fy = x + (i * 41) % w, y + (i * 29) % h
        for k in range(5):
            a = k * 2 * math.pi / 5
            cv.circle(fx + 4 * math.cos(a), fy + 4 * math.sin(a), 3, (255, 245, 220))
        cv.circle(fx, fy, 2, (220, 60, 40))
    region(cv, "arm", (250, 140, 40), 0.06, 3)
    shorts(cv, (40, 180, 190))
    stripes_v(cv, "thigh", (250, 250, 250), [0.3, 0.7], 3, 0, 0.45)
    region(cv, "shoe", SKIN_NOW[0], 0.04, 2)
    band(cv, "shoe", (60, 110, 200), 0.0, 0.2)
    band(cv, "shoe", (60, 110, 200), 0.75, 1.0)


def d22(cv):  # Laker: purple and gold basketball kit, number 7
    shirt(cv, (100, 40, 140))
    band(cv, "torso", (250, 190, 40), 0.0, 0.06)
    x, y, w, h = REGIONS["torso"]
    digit(cv, "7", x + w / 2, y + 30, 9, (250, 190, 40))
    digit(cv, "7", x + 6, y + 30, 8, (250, 190, 40))
    digit(cv, "7", x + w - 6, y + 30, 8, (250, 190, 40))
    region(cv, "arm", SKIN_NOW[0], 0.04, 3)
    band(cv, "arm", (100, 40, 140), 0.0, 0.2)
    shorts(cv, (100, 40, 140))
    stripes_v(cv, "thigh", (250, 190, 40), [0.25, 0.75], 5, 0, 0.45)
    sneakers(cv, (250, 190, 40), (100, 40, 140))


def d23(cv):  # Asian: red mandarin jacket with gold knots, black trousers
    shirt(cv, (190, 25, 30), long_sleeve=True, grain=0.12)
    x, y, w, h = REGIONS["torso"]
    cv.rect(x + w / 2 - 1.5, y, 3, h, (240, 190, 60))
    for k in range(5):
        cv.line(x + w / 2 - 6, y + 8 + k * 11, x + w / 2 + 6, y + 8 + k * 11, 2, (240, 190, 60))
    band(cv, "torso", (240, 190, 60), 0.0, 0.07)
    band(cv, "forearm", (240, 190, 60), 0.8, 0.95)
    trousers(cv, (30, 30, 35))
    boots(cv, (40, 30, 30))


def cowboy_hat(cv, colour, band_colour):
    region(cv, "hat", colour, 0.15, 31)
    band(cv, "hat", band_colour, 0.6, 0.8)


def d31(cv):  # West: leather vest over a white shirt, jeans, brown boots and hat
    shirt(cv, (240, 238, 230), long_sleeve=True)
    x, y, w, h = REGIONS["torso"]
    cv.rect(x, y, w * 0.38, h, (120, 70, 35))
    cv.rect(x + w * 0.62, y, w * 0.38, h, (120, 70, 35))
    cv.noise(x, y, w, h, 0.1, 4)
    cv.star(x + w * 0.32, y + 20, 5, (230, 200, 80))
    trousers(cv, (50, 80, 140), grain=0.18)
    region(cv, "belt", (80, 50, 25), 0.1, 2)
    band(cv, "pelvis", (80, 50, 25), 0.0, 0.22)
    boots(cv, (110, 60, 30))
    cowboy_hat(cv, (140, 90, 50), (60, 35, 20))


def d32(cv):  # Mex: striped poncho, white trousers, straw hat
    shirt(cv, (200, 40, 40))
    x, y, w, h = REGIONS["torso"]
    cols = [(200, 40, 40), (250, 200, 40), (40, 150, 70), (250, 250, 240), (40, 100, 180)]
    for k in range(0, h, 6):
        cv.rect(x, y + k, w, 6, cols[(k // 6) % len(cols)])
    region(cv, "arm", (200, 40, 40), 0.06, 1)
    for k in range(0, 32, 6):
        band(cv, "arm", cols[(k // 6) % len(cols)], k / 32, (k + 3) / 32)
    trousers(cv, (240, 235, 220))
    boots(cv, (90, 60, 30))
    cowboy_hat(cv, (235, 200, 110), (200, 40, 40))


def d33(cv):  # Woody: yellow check shirt, spotted vest, jeans
    shirt(cv, (240, 200, 60), long_sleeve=True)
    for name in ("torso", "arm", "forearm"):
        x, y, w, h = REGIONS[name]
        for k in range(0, w, 8):
            cv.rect(x + k, y, 2, h, (200, 60, 40, 180))
        for k in range(0, h, 8):
            cv.rect(x, y + k, w, 2, (200, 60, 40, 180))
    x, y, w, h = REGIONS["torso"]
    for vx in (x, x + w * 0.64):
        cv.rect(vx, y, w * 0.36, h, (250, 250, 245))
        for i in range(6):
            cv.ellipse(vx + 6 + (i * 13) % (w * 0.3), y + 8 + (i * 17) % (h - 10), 5, 4, (30, 30, 30))
    trousers(cv, (60, 90, 160), grain=0.18)
    boots(cv, (120, 70, 35))
    cowboy_hat(cv, (150, 100, 60), (90, 55, 30))


def suit(cv, main, panel, trim, visor, seed):
    helmet(cv, main, trim, visor)
    shirt(cv, main, long_sleeve=True, seed=seed)
    x, y, w, h = REGIONS["torso"]
    cv.rect(x + w / 2 - 16, y + 12, 32, 22, panel)
    for k in range(3):
        cv.circle(x + w / 2 - 9 + k * 9, y + 23, 3, (trim, (240, 60, 40), (60, 200, 90))[k])
    band(cv, "torso", trim, 0.9, 1.0)
    trousers(cv, main, seed=seed + 3, grain=0.05)
    band(cv, "thigh", panel, 0.35, 0.5)
    band(cv, "calf", trim, 0.0, 0.15)
    band(cv, "arm", trim, 0.0, 0.18)
    region(cv, "hand", panel, 0.05, seed)
    band(cv, "forearm", panel, 0.75, 1.0)
    region(cv, "extra", panel, 0.08, seed + 5)
    region(cv, "belt", trim, 0.05, seed + 6)
    boots(cv, panel)


def d41(cv):  # Moon: white suit, grey panels, orange trim, blue visor
    suit(cv, (235, 235, 232), (150, 150, 160), (240, 140, 40), (40, 70, 130), 40)


def d42(cv):  # Demac: dark red suit with black panels, gold visor
    suit(cv, (160, 30, 40), (40, 40, 48), (200, 200, 210), (200, 160, 60), 50)


def d43(cv):  # Buzz: white suit with lime and violet panels
    suit(cv, (240, 240, 245), (120, 200, 60), (120, 70, 170), (90, 60, 140), 60)


DESIGNS = {(1, 1): d11, (1, 2): d12, (1, 3): d13, (2, 1): d21, (2, 2): d22, (2, 3): d23,
           (3, 1): d31, (3, 2): d32, (3, 3): d33, (4, 1): d41, (4, 2): d42, (4, 3): d43}


def cloth_texture(ch, n):
    SKIN_NOW[0] = SKIN[ch]
    return paint(ch, n)
