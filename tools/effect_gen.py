#!/usr/bin/env python3
"""Makes the effect textures, materials and templates:

    python3 tools/effect_gen.py

ItemEffect/1..4 (the boosters' auras; 2 is the shield of three bubbles),
Effects/Star, Effects/HurtEffect, Effects/LandedEffect, Effects/Splash,
Effects/Firework (one rocket: its mesh and its burst on one object),
Effects/Fireworks (a row of rockets) and Effects/Emoticon/1..6 (the faces that
rise over a knocked-down runner, with their `Expression`); the rocket flies
with its `FireFlash`. The boosters' effects and the star carry a
`follow` (the level code gives it the runner), the shield its blink (`shinning`)
over its first three children. The star and the splash flare for their first
frames with a quad that `DestroyInTime` removes on its fifth frame. Particle
systems emit along their object's forward axis, so the upward ones are turned by
-90 degrees about x.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import Canvas  # noqa: E402

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
UP = [-90, 0, 0]
UNDO_UP = [90, 0, 0]  # a child of an object turned by UP, upright again
# The level code sets the follower's target to the runner as it makes the effect.
FOLLOW = {"type": "follow"}
# An emoticon grows for this many seconds, starts to fade and is gone (seconds after it shows).
EMOTICON_GROW, EMOTICON_FADE, EMOTICON_END = 0.3, 1.2, 1.8


def save_json(rel, data):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def texture(name, size, paint):
    cv = Canvas(size, size)
    paint(cv, size)
    path = os.path.join(RES, "Effects", "Textures", name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    cv.save(path)
    return "Effects/Textures/" + name


def material(name, shader, tex, colour=None):
    m = {"shader": shader, "mainTexture": tex}
    if colour:
        m["color"] = colour
    save_json("Effects/Materials/%s.mat.json" % name, m)
    return "Effects/Materials/" + name


def soft_dot(cv, s):
    for y in range(s):
        for x in range(s):
            d = math.hypot(x + 0.5 - s / 2, y + 0.5 - s / 2) / (s / 2)
            if d < 1:
                cv.put(x, y, (255, 255, 255, int(255 * (1 - d) ** 2)))


def star_tex(cv, s):
    soft = Canvas(s, s)
    soft_dot(soft, s)
    cv.px[:] = soft.px
    for i in range(len(cv.px) // 4):
        cv.px[i * 4 + 3] //= 3
    cv.star(s / 2, s / 2, s * 0.45, (255, 255, 255), 5, 0.45)


def spark_tex(cv, s):
    for y in range(s):
        for x in range(s):
            dx, dy = abs(x + 0.5 - s / 2) / (s / 2), abs(y + 0.5 - s / 2) / (s / 2)
            a = max(0.0, 1 - dx) ** 3 * max(0.0, 1 - dy * 8) + max(0.0, 1 - dy) ** 3 * max(0.0, 1 - dx * 8)
            a += max(0.0, 1 - math.hypot(dx, dy) * 2.5)
            if a > 0:
                cv.put(x, y, (255, 255, 255, int(255 * min(1.0, a))))


def puff_tex(cv, s):
    import random
    rnd = random.Random(3)
    for _ in range(9):
        cx, cy = s / 2 + rnd.uniform(-s * 0.18, s * 0.18), s / 2 + rnd.uniform(-s * 0.18, s * 0.18)
        r = s * rnd.uniform(0.16, 0.26)
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
                if d < 1:
                    cv.put(x, y, (255, 255, 255, int(110 * (1 - d))))


def drop_tex(cv, s):
    cv.ellipse(s / 2, s * 0.6, s * 0.28, s * 0.3, (255, 255, 255, 235))
    cv.polygon([(s / 2, s * 0.08), (s * 0.26, s * 0.55), (s * 0.74, s * 0.55)], (255, 255, 255, 235))
    cv.ellipse(s * 0.42, s * 0.58, s * 0.07, s * 0.1, (255, 255, 255, 255))


def flake_tex(cv, s):
    c = s / 2
    for k in range(6):
        a = k * math.pi / 3
        x1, y1 = c + math.cos(a) * s * 0.45, c + math.sin(a) * s * 0.45
        cv.line(c, c, x1, y1, s * 0.06, (255, 255, 255))
        for f in (0.55, 0.75):
            bx, by = c + math.cos(a) * s * 0.45 * f, c + math.sin(a) * s * 0.45 * f
            for side in (-1, 1):
                b = a + side * 0.7
                cv.line(bx, by, bx + math.cos(b) * s * 0.12, by + math.sin(b) * s * 0.12, s * 0.045, (255, 255, 255))


def bubble_tex(cv, s):
    for y in range(s):
        for x in range(s):
            u, v = (x + 0.5) / s, (y + 0.5) / s
            stripe = 0.5 + 0.5 * math.cos(v * math.pi * 12 + u * 6)
            cv.put(x, y, (200, 240, 255, int(70 + 90 * stripe ** 4)))


def emoticon(kind):
    def paint(cv, s):
        c = s / 2
        face = {"angry": (255, 120, 80), "dizzy": (255, 220, 90), "sweat": (255, 220, 90),
                "starry": (255, 220, 90), "cry": (255, 220, 90), "wow": (255, 220, 90)}[kind]
        cv.circle(c, c, s * 0.42, (120, 70, 20))
        cv.circle(c, c, s * 0.39, face)
        cv.ellipse(c - s * 0.12, c - s * 0.16, s * 0.12, s * 0.07, (255, 255, 255, 110))
        dark = (70, 40, 20)
        ex, ey = s * 0.15, c - s * 0.06
        if kind == "angry":
            for sx in (-1, 1):
                cv.circle(c + sx * ex, ey + s * 0.03, s * 0.045, dark)
                cv.line(c + sx * ex * 1.6, ey - s * 0.1, c + sx * ex * 0.4, ey - s * 0.03, s * 0.04, dark)
            cv.line(c - s * 0.12, c + s * 0.2, c + s * 0.12, c + s * 0.2, s * 0.04, dark)
            cv.line(c - s * 0.12, c + s * 0.2, c - s * 0.16, c + s * 0.24, s * 0.04, dark)
            cv.line(c + s * 0.12, c + s * 0.2, c + s * 0.16, c + s * 0.24, s * 0.04, dark)
        elif kind == "dizzy":
            for sx in (-1, 1):
                for k in range(18):
                    a = k * 0.6
                    r = s * 0.01 + k * s * 0.0045
                    cv.circle(c + sx * ex + r * math.cos(a), ey + r * math.sin(a), s * 0.012, dark)
            cv.ellipse(c, c + s * 0.2, s * 0.08, s * 0.05, dark)
        elif kind == "sweat":
            for sx in (-1, 1):
                cv.line(c + sx * ex - s * 0.05, ey, c + sx * ex + s * 0.05, ey, s * 0.035, dark)
            cv.line(c - s * 0.1, c + s * 0.19, c + s * 0.1, c + s * 0.19, s * 0.035, dark)
            cv.ellipse(c + s * 0.3, c - s * 0.18, s * 0.06, s * 0.09, (90, 170, 255))
            cv.polygon([(c + s * 0.3, c - s * 0.33), (c + s * 0.25, c - s * 0.2), (c + s * 0.35, c - s * 0.2)], (90, 170, 255))
        elif kind == "starry":
            for sx in (-1, 1):
                cv.star(c + sx * ex, ey, s * 0.09, (255, 90, 60))
            for k in range(9):
                a = math.pi * (0.15 + 0.7 * k / 8)
                cv.circle(c - s * 0.14 * math.cos(a), c + s * 0.1 + s * 0.1 * math.sin(a), s * 0.025, dark)
        elif kind == "cry":
            for sx in (-1, 1):
                cv.line(c + sx * ex - s * 0.05, ey + s * 0.02, c + sx * ex + s * 0.05, ey - s * 0.02 * sx * 0, s * 0.035, dark)
                cv.rect(c + sx * ex - s * 0.025, ey + s * 0.04, s * 0.05, s * 0.25, (90, 170, 255, 220))
            cv.ellipse(c, c + s * 0.22, s * 0.09, s * 0.04, dark)
        else:  # wow
            for sx in (-1, 1):
                cv.ellipse(c + sx * ex, ey, s * 0.05, s * 0.07, dark)
            cv.ellipse(c, c + s * 0.19, s * 0.07, s * 0.09, dark)
    return paint


def flash(name, mat, position, size, rotation=None):
    """A quad that flares for the first frames of a one-shot effect and is gone on its
    fifth frame (`DestroyInTime`), while the effect's particles play on: a quad has
    no lifetime of its own. It faces the follow camera, which looks toward -z."""
    n = {"name": name, "position": list(position), "scale": [size, size, size], "components": [
        {"type": "MeshFilter", "sharedMesh": "Builtin/Quad"},
        {"type": "MeshRenderer", "sharedMaterials": [mat]},
        {"type": "DestroyInTime"}]}
    if rotation:
        n["rotation"] = rotation
    return n


def particles(**kw):
    p = {"type": "ParticleSystem"}
    p.update(kw)
    return p


def main():
    dot = texture("glow", 64, soft_dot)
    star = texture("star", 64, star_tex)
    spark = texture("spark", 64, spark_tex)
    puff = texture("puff", 64, puff_tex)
    drop = texture("drop", 32, drop_tex)
    flake = texture("flake", 64, flake_tex)
    bubble = texture("bubble", 64, bubble_tex)

    m_glow = material("Glow", "Particles/Additive", dot)
    m_star = material("Star", "Particles/Additive", star)
    m_spark = material("Spark", "Particles/Additive", spark)
    m_puff = material("Puff", "Particles/Alpha Blended", puff)
    m_drop = material("Drop", "Particles/Alpha Blended", drop)
    m_flake = material("Flake", "Particles/Additive", flake)
    m_rocket = material("Rocket", "Unlit/Texture", dot, [1, 0.9, 0.6, 1])
    m_star_flash = material("StarFlash", "Particles/Additive", star, [1, 0.9, 0.4, 1])
    m_splash_flash = material("SplashFlash", "Particles/Additive", dot, [0.8, 0.95, 1, 0.9])
    # Halos the levels place: round a swinging ball, before a volcano's crater.
    material("DangerGlow", "Particles/Additive", dot, [1, 0.35, 0.2, 0.55])
    material("CraterGlow", "Particles/Additive", dot, [1, 0.5, 0.15, 0.8])

    # Boosters: 1 speed boots, 2 shield, 3 freeze (the clock stops), 4 strength.
    save_json("ItemEffect/1.prefab.json", {"name": "Boots", "components": [FOLLOW], "children": [
        {"name": "Sparks", "position": [0, 0.05, 0], "rotation": UP, "components": [particles(
            sharedMaterials=[m_spark], duration=1, startLifetime=0.35, startSpeed=0.8, startSize=0.14,
            startColor=[1, 0.8, 0.3, 1], emissionRate=40, shapeAngle=60, shapeRadius=0.15, simulationSpace=1)]}]})
    shields = []
    for i, (scale, colour) in enumerate([(1.45, [0.45, 0.85, 1, 0.28]), (1.25, [0.7, 0.95, 1, 0.22]),
                                          (1.6, [0.3, 0.6, 1, 0.18])]):
        save_json("Effects/Materials/Shield%d.mat.json" % (i + 1),
                  {"shader": "Transparent/Diffuse", "mainTexture": bubble, "color": colour})
        shields.append({"name": "Bubble%d" % (i + 1), "position": [0, 0.6, 0], "scale": [scale] * 3,
                        "rotation": [0, i * 40, i * 25],
                        "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Sphere"},
                                       {"type": "MeshRenderer", "sharedMaterials": ["Effects/Materials/Shield%d" % (i + 1)]}]})
    save_json("ItemEffect/2.prefab.json", {"name": "Shield", "components": [FOLLOW, {"type": "shinning"}],
                                          "children": shields})
    save_json("ItemEffect/3.prefab.json", {"name": "Freeze", "components": [FOLLOW], "children": [
        {"name": "Flakes", "position": [0, 1.6, 0], "rotation": [90, 0, 0], "components": [particles(
            sharedMaterials=[m_flake], duration=1, startLifetime=1.2, startSpeed=0.6, startSize=0.16,
            startColor=[0.7, 0.9, 1, 1], emissionRate=14, shapeAngle=20, shapeRadius=0.6, simulationSpace=1)]}]})
    save_json("ItemEffect/4.prefab.json", {"name": "Strength", "components": [FOLLOW], "children": [
        {"name": "Aura", "position": [0, 0.1, 0], "rotation": UP, "components": [particles(
            sharedMaterials=[m_glow], duration=1, startLifetime=0.6, startSpeed=1.2, startSize=0.22,
            startColor=[1, 0.25, 0.15, 0.8], emissionRate=30, shapeAngle=10, shapeRadius=0.3, simulationSpace=1)]}]})

    # The bonus star: a ring of stars bursting from the runner, then a glint.
    save_json("Effects/Star.prefab.json", {"name": "Star", "components": [FOLLOW], "children": [
        flash("Flash", m_star_flash, (0, 0.7, 0), 1.6),
        {"name": "Burst", "position": [0, 0.7, 0], "rotation": UP, "components": [particles(
            sharedMaterials=[m_star], duration=1.0, loop=False, startLifetime=0.7, startSpeed=2.5, startSize=0.25,
            startColor=[1, 0.85, 0.2, 1], emissionRate=0, bursts=[{"time": 0, "count": 14}], shapeAngle=80,
            shapeRadius=0.05, gravityModifier=0.25)]},
        {"name": "Glint", "position": [0, 0.7, 0], "rotation": UP, "components": [particles(
            sharedMaterials=[m_glow], duration=1.0, loop=False, startLifetime=0.5, startSpeed=0, startSize=1.1,
            startColor=[1, 0.95, 0.5, 0.8], emissionRate=0, bursts=[{"time": 0, "count": 1}], shapeRadius=0.01)]}]})
    save_json("Effects/HurtEffect.prefab.json", {"name": "HurtEffect", "components": [particles(
        sharedMaterials=[m_spark], duration=0.4, loop=False, startLifetime=0.3, startSpeed=3, startSize=0.3,
        startColor=[1, 1, 0.7, 1], emissionRate=0, bursts=[{"time": 0, "count": 10}], shapeAngle=90,
        shapeRadius=0.05)], "children": [
        {"name": "Flash", "components": [particles(
            sharedMaterials=[m_glow], duration=0.3, loop=False, startLifetime=0.15, startSpeed=0, startSize=0.9,
            startColor=[1, 0.9, 0.6, 1], emissionRate=0, bursts=[{"time": 0, "count": 1}], shapeRadius=0.01)]}]})
    save_json("Effects/LandedEffect.prefab.json", {"name": "LandedEffect", "rotation": UP, "components": [particles(
        sharedMaterials=[m_puff], duration=0.6, loop=False, startLifetime=0.55, startSpeed=0.9, startSize=0.45,
        startColor=[0.85, 0.8, 0.7, 0.8], emissionRate=0, bursts=[{"time": 0, "count": 12}], shapeAngle=85,
        shapeRadius=0.25, gravityModifier=-0.02, simulationSpace=1)]})
    save_json("Effects/Splash.prefab.json", {"name": "Splash", "rotation": UP, "components": [particles(
        sharedMaterials=[m_drop], duration=1.0, loop=False, startLifetime=0.9, startSpeed=5.5, startSize=0.22,
        startColor=[0.75, 0.9, 1, 0.9], emissionRate=0, bursts=[{"time": 0, "count": 40}], shapeAngle=22,
        shapeRadius=0.4, gravityModifier=1.2, simulationSpace=1)], "children": [
        flash("Flash", m_splash_flash, (0, 0, 0.3), 2.2, UNDO_UP),
        {"name": "Foam", "components": [particles(
            sharedMaterials=[m_puff], duration=1.0, loop=False, startLifetime=0.8, startSpeed=1.2, startSize=0.8,
            startColor=[1, 1, 1, 0.7], emissionRate=0, bursts=[{"time": 0, "count": 8}], shapeAngle=80,
            shapeRadius=0.3, simulationSpace=1)]}]})

    # A firework rocket: the rocket's mesh and its burst on one object. The burst is a
    # cone (the emitter's only shape) opening 75 degrees about the rocket's z, which
    # faces the win camera: seen end-on it spreads as a round burst. Past 90 degrees
    # the spread narrows again, and at 180 there is none: the sparks leave in one clump.
    rocket = {"name": "Firework", "components": [
        {"type": "MeshFilter", "sharedMesh": "Builtin/Capsule"},
        {"type": "MeshRenderer", "sharedMaterials": [m_rocket]},
        particles(sharedMaterials=[m_spark], duration=1.2, loop=False, playOnAwake=False, startLifetime=1.0,
                  startSpeed=4, startSize=0.35, startColor=[1, 0.6, 0.2, 1], emissionRate=0,
                  bursts=[{"time": 0, "count": 60}], shapeAngle=75, shapeRadius=0.05, gravityModifier=0.15,
                  simulationSpace=1),
        {"type": "FireFlash"}],
        "scale": [0.12, 0.2, 0.12]}
    save_json("Effects/Firework.prefab.json", rocket)
    save_json("Effects/Fireworks.prefab.json", {"name": "Fireworks", "children": [
        {"template": "Effects/Firework", "name": "Rocket%d" % (i + 1), "position": [x, 0, z]}
        for i, (x, z) in enumerate([(-2, 2), (-1, 3), (0, 2.5), (1, 3.2), (2, 2)])]})

    # Emoticons: two-sided quads, so a camera on either side sees them.
    for i, kind in enumerate(["angry", "dizzy", "sweat", "starry", "cry", "wow"], 1):
        tex = texture("emoticon_%d" % i, 128, emoticon(kind))
        mat = material("Emoticon%d" % i, "Particles/Alpha Blended", tex)
        save_json("Effects/Emoticon/%d.prefab.json" % i, {"name": "Emoticon%d" % i, "scale": [0.45, 0.45, 0.45],
                                                          "components": [
            {"type": "MeshFilter", "sharedMesh": "Builtin/Quad"},
            {"type": "MeshRenderer", "sharedMaterials": [mat]},
            {"type": "Expression", "a": EMOTICON_GROW, "b": EMOTICON_FADE, "c": EMOTICON_END}]})


if __name__ == "__main__":
    main()
