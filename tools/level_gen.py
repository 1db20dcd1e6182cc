#!/usr/bin/env python3
"""Makes the four scenes' level pieces:

    python3 tools/level_gen.py

For each scene N (1 to 4) under Resources/Scenes/N/: the start platform "S", the
end platform "E" (with the finish), the scenery "Background", the start area
"Start_Terrain", the ten level bodies "lv_1" to "lv_10" and the scene's materials.

Levels run toward decreasing x; a piece of length L begins at its origin and ends
at x = -L. Every surface the runner stands on is a box collider on layer 16 with a
`PlatForm` on its parent; the pieces of a body are chained through `next`. The
water line is at y = -4 (a runner below it is drowning), so ground tops stay at 0
to 1.5 and everything solid lies above -3.

Each body is a list of sections drawn from a seeded generator: the scene number
and the level number pick the seed and the difficulty (gap widths, step heights,
obstacle speeds and how many obstacles there are), so a re-run writes the same
files. Sections are laid so that a runner at full speed with the first character
(3.7 units a second, jump height 2) clears every gap and step with one jump; the
obstacles that move are timed so that running on, waiting or getting up after a
knock-down all still finish well within the target time.
"""
import json
import math
import os
import random

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
GROUND = 16
WIDTH = 3.0         # lane width along z; the runner keeps to z = 0
THICK = 1.5         # ground slabs' thickness below their top
RUN_SPEED = 3.7     # the first character's speed
START_LENGTH = 10.0
END_LENGTH = 12.0

# Target times of the catalogue, seconds, by scene and level.
TARGET = {1: [120, 120] + [90] * 8, 2: [60] * 10, 3: [45] * 10, 4: [90] * 9 + [150]}

LOOKS = {
    1: {"name": "meadow", "ground": [0.45, 0.32, 0.2], "top": [0.36, 0.72, 0.3], "trim": [0.95, 0.85, 0.35],
        "sky": [0.52, 0.76, 0.98], "sky2": [0.85, 0.93, 1.0], "water": [0.2, 0.45, 0.85],
        "scenery": [0.2, 0.55, 0.25], "scenery2": [0.5, 0.35, 0.2], "accent": [0.95, 0.3, 0.25]},
    2: {"name": "desert", "ground": [0.72, 0.5, 0.3], "top": [0.93, 0.8, 0.52], "trim": [0.75, 0.35, 0.2],
        "sky": [0.98, 0.72, 0.45], "sky2": [1.0, 0.9, 0.7], "water": [0.15, 0.55, 0.6],
        "scenery": [0.88, 0.68, 0.4], "scenery2": [0.3, 0.55, 0.3], "accent": [0.2, 0.45, 0.8]},
    3: {"name": "glacier", "ground": [0.55, 0.68, 0.8], "top": [0.95, 0.97, 1.0], "trim": [0.35, 0.7, 0.9],
        "sky": [0.7, 0.82, 0.92], "sky2": [0.92, 0.95, 1.0], "water": [0.1, 0.3, 0.5],
        "scenery": [0.85, 0.92, 0.98], "scenery2": [0.2, 0.4, 0.35], "accent": [0.6, 0.3, 0.8]},
    4: {"name": "volcano", "ground": [0.22, 0.18, 0.2], "top": [0.4, 0.33, 0.33], "trim": [1.0, 0.45, 0.1],
        "sky": [0.18, 0.1, 0.22], "sky2": [0.55, 0.2, 0.15], "water": [0.95, 0.35, 0.05],
        "scenery": [0.3, 0.22, 0.22], "scenery2": [1.0, 0.55, 0.15], "accent": [0.95, 0.8, 0.2]},
}


def save_json(rel, data):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def r3(v):
    return [round(float(x), 4) for x in v]


def mat_path(scene, name):
    return "Scenes/%d/Materials/%s" % (scene, name)


# Surface textures (tools/surface_tex.py) by scene and material, with the tint the
# material multiplies them by. Every lit one draws with the "Surface" shader: texture
# coordinates in world units, so a tile covers the same ground on a long platform
# as on a short step.
SURFACE = {
    1: {"top": "Grass", "ground": "Earth", "scenery": "Leaves", "scenery2": "Bark", "hill": "Grass"},
    2: {"top": "Sand", "ground": "Sandstone", "scenery": "Sandstone", "scenery2": "Paint", "hill": "Sand"},
    3: {"top": "Snow", "ground": "Ice", "scenery": "Ice", "scenery2": "Leaves", "hill": "Ice"},
    4: {"top": "Rock", "ground": "Rock", "scenery": "Rock", "scenery2": "Lava", "hill": "Rock", "water": "Lava"},
}
# Tints of the baked textures (white keeps the picture's own colour).
TINT = {
    1: {},
    2: {"scenery2": [0.42, 0.66, 0.38]},
    3: {"scenery2": [0.45, 0.75, 0.6]},
    4: {"ground": [0.75, 0.7, 0.72]},
}
# The distant ranges, plain and lit: at that distance the fog has most of them and a
# texture would only shimmer. The sea is plain too, but for lava, which glows.
FAR = {1: [0.36, 0.52, 0.42], 2: [0.82, 0.6, 0.42], 3: [0.62, 0.74, 0.86], 4: [0.26, 0.19, 0.19]}
# The rim of a platform's top, in a colour that stands out from its surface: where
# the ground ends is where a jump must begin.
RIM = {1: [0.97, 0.88, 0.45], 2: [0.72, 0.42, 0.24], 3: [0.38, 0.68, 0.95], 4: [1.0, 0.5, 0.12]}
# Tiles per world unit: the 256-pixel ground pictures over 2 units, the 128-pixel
# ones over 1 (about 128 texels a unit either way).
TILE = {"Grass": 0.5, "Earth": 0.5, "Sand": 0.5, "Sandstone": 0.5, "Snow": 0.5, "Ice": 0.5, "Rock": 0.5,
        "Lava": 0.25, "Leaves": 0.5, "Bark": 1.0, "Wood": 1.0, "Metal": 1.0, "Paint": 1.0,
        "Checker": 1.0, "Belt": 1.0}
# The sky, the horizon and the fog each scene's world stands in.
ATMOSPHERE = {
    1: {"zenith": [0.28, 0.55, 0.92], "horizon": [0.8, 0.89, 0.97], "ground": [0.55, 0.7, 0.82],
        "fogStart": 30, "fogEnd": 230},
    2: {"zenith": [0.36, 0.58, 0.86], "horizon": [0.99, 0.86, 0.66], "ground": [0.85, 0.7, 0.5],
        "fogStart": 30, "fogEnd": 210},
    3: {"zenith": [0.42, 0.6, 0.82], "horizon": [0.9, 0.94, 0.98], "ground": [0.7, 0.8, 0.9],
        "fogStart": 25, "fogEnd": 190},
    4: {"zenith": [0.1, 0.05, 0.12], "horizon": [0.62, 0.24, 0.14], "ground": [0.3, 0.1, 0.06],
        "fogStart": 25, "fogEnd": 200},
}


def surface_mat(texture, tint=(1, 1, 1), unlit=False, rim=None, rim_width=0.14):
    m = {"shader": "Surface/Unlit" if unlit else "Surface", "color": list(tint) + [1],
         "mainTexture": "Textures/Surfaces/" + texture, "mainTextureScale": [TILE[texture]] * 2}
    if rim:
        m["floats"] = {"_EdgeWidth": rim_width}
        m["colors"] = {"_EdgeColor": rim}
    return m


def write_materials(scene):
    look = LOOKS[scene]
    surf, tint = SURFACE[scene], TINT[scene]
    if scene == 4:
        save_json(mat_path(scene, "water") + ".mat.json", surface_mat("Lava", unlit=True))
    else:
        save_json(mat_path(scene, "water") + ".mat.json", {"shader": "Unlit/Color", "color": look["water"] + [1]})
    save_json(mat_path(scene, "far") + ".mat.json", {"shader": "Diffuse", "color": FAR[scene] + [1]})
    save_json(mat_path(scene, "cap") + ".mat.json", {"shader": "Diffuse", "color": [0.97, 0.98, 1.0, 1]})
    # Ground slabs get a dark outline along their edges; the top a bright rim.
    save_json(mat_path(scene, "ground") + ".mat.json",
              surface_mat(surf["ground"], tint.get("ground", [1, 1, 1]), rim=[0.0, 0.0, 0.0, 0.35], rim_width=0.06))
    # The scenery beside and beyond the lane stays plain, lit and fogged: textured
    # pixels are what a software renderer pays for, and these cover half the screen.
    # What glows (lava) keeps its picture.
    for name, colour in (("scenery", look["scenery"]), ("scenery2", look["scenery2"]), ("hill", look["top"])):
        if surf[name] == "Lava":
            save_json(mat_path(scene, name) + ".mat.json", surface_mat("Lava", unlit=True))
        else:
            save_json(mat_path(scene, name) + ".mat.json", {"shader": "Diffuse", "color": colour + [1]})
    save_json(mat_path(scene, "top") + ".mat.json", surface_mat(surf["top"], rim=RIM[scene] + [0.9]))
    for name in ("trim", "accent"):
        save_json(mat_path(scene, name) + ".mat.json", surface_mat("Paint", look[name]))
    # Obstacles keep one look across scenes so a player learns them: red paint moves, steel holds.
    for name, texture, colour in (("danger", "Paint", [0.88, 0.16, 0.12]), ("steel", "Metal", [1, 1, 1]),
                                  ("wood", "Wood", [1, 1, 1]), ("star", "Paint", [1.0, 0.85, 0.1]),
                                  ("flag", "Paint", [1, 1, 1]), ("checker", "Checker", [1, 1, 1]),
                                  ("bouncy", "Paint", [0.95, 0.4, 0.75]), ("belt", "Belt", [1, 1, 1])):
        save_json(mat_path(scene, name) + ".mat.json", surface_mat(texture, colour))


def atmosphere(scene, priority=0):
    a = ATMOSPHERE[scene]
    return {"type": "Atmosphere", "zenith": a["zenith"] + [1], "horizon": a["horizon"] + [1],
            "ground": a["ground"] + [1], "fog": True, "fogColor": a["horizon"] + [1],
            "fogStart": a["fogStart"], "fogEnd": a["fogEnd"], "priority": priority}


def visual(name, mesh, material, position, scale=(1, 1, 1), rotation=None, layer=None, extra=None, children=None):
    n = {"name": name, "position": r3(position), "scale": r3(scale),
         "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/" + mesh},
                        {"type": "MeshRenderer", "sharedMaterials": [material]}]}
    if rotation is not None:
        n["rotation"] = r3(rotation)
    if layer is not None:
        n["layer"] = layer
    if extra:
        n["components"] += extra
    if children:
        n["children"] = children
    return n


def coin(name):
    """The bonus: the gold coin of tools/coin_gen.py, half a turn a second."""
    return {"name": name, "position": [0.0, 0.0, 0.0], "scale": [0.7, 0.7, 0.7],
            "components": [{"type": "MeshFilter", "sharedMesh": "Coin/Coin"},
                           {"type": "MeshRenderer", "sharedMaterials": ["Coin/Coin"]}]}


def solid(name, mesh, material, position, scale, rotation=None, layer=None, collider=None, extra=None, children=None):
    """A shape with the collider that matches its mesh (unit sizes, scaled by the transform)."""
    col = collider or {"Cube": {"type": "BoxCollider"}, "Sphere": {"type": "SphereCollider", "radius": 0.5},
                       "Cylinder": {"type": "CapsuleCollider", "radius": 0.5, "height": 2}}[mesh]
    return visual(name, mesh, material, position, scale, rotation, layer, [col] + (extra or []), children)


def trigger_box(name, position, size, comps, center=(0, 0, 0)):
    return {"name": name, "position": r3(position),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": r3(size), "center": r3(center)}] + comps}


class Body:
    """Collects the pieces of one level body (or platform) and their chain."""

    def __init__(self, scene, name):
        self.scene = scene
        self.name = name
        self.children = []
        self.pieces = []     # names of the platform pieces in run order
        self.x = 0.0         # where the next piece begins (local, decreasing)
        self.plain = []      # (begin x, end x, top) of the plain pieces, for the markers
        self.cameras = []    # (x, top) of camera points a long section asks for inside it

    def mat(self, name):
        return mat_path(self.scene, name)

    def piece(self, length, top, extra_children=None, comps=None, name=None, ground_name="Ground",
              ground_mat="top", moving=False, stand=False):
        """A platform piece whose top is at `top`, beginning at the current x."""
        name = name or "Platform_%d" % len(self.pieces)
        x0 = self.x
        look_children = [
            solid(ground_name, "Cube", self.mat("ground"), (-length / 2, top - THICK / 2, 0), (length, THICK, WIDTH),
                  layer=GROUND, extra=[{"type": "StandPlatform"}] if stand else None),
            visual("Top", "Cube", self.mat(ground_mat), (-length / 2, top - 0.04, 0), (length + 0.02, 0.1, WIDTH + 0.04)),
            {"name": "Drop", "position": [0, round(top, 4), 0]},
        ]
        node = {"name": name, "position": r3((x0, 0, 0)),
                "components": [{"type": "PlatForm", "dropPoint": {"ref": name + "/Drop"}, "isMoving": moving}] + (comps or []),
                "children": look_children + (extra_children or [])}
        self.children.append(node)
        self.pieces.append(name)
        self.x = x0 - length
        return node

    def gap(self, width):
        self.x -= width

    def special(self, kids, drop, comps=None, moving=False):
        """A piece laid by its section: `kids` at the current x and the drop point at
        height `drop`; the section moves the x on."""
        name = "Platform_%d" % len(self.pieces)
        platform = {"type": "PlatForm", "dropPoint": {"ref": name + "/Drop"}}
        if moving:
            platform["isMoving"] = True
        self.children.append({"name": name, "position": r3((self.x, 0, 0)), "components": [platform] + (comps or []),
                              "children": kids + [{"name": "Drop", "position": [0, round(drop, 4), 0]}]})
        self.pieces.append(name)

    def chain(self):
        by_name = {c["name"]: c for c in self.children}
        for a, b in zip(self.pieces, self.pieces[1:]):
            by_name[a]["components"][0]["next"] = {"ref": b}


# --- start and end platforms, start terrain, background -------------------------------------

def start_platform(scene):
    b = Body(scene, "S")
    b.piece(START_LENGTH, 0.0, name="P")
    root = {"name": "S", "components": [{"type": "Attribute", "Length": START_LENGTH,
                                         "start": {"ref": "P"}, "end": {"ref": "P"}}],
            "children": b.children + [{"name": "start", "position": [-2, 0.5, 0]},
                                      visual("StartLine", "Cube", b.mat("flag"), (-3, 0.03, 0), (0.25, 0.06, WIDTH))]}
    save_json("Scenes/%d/S.prefab.json" % scene, root)


def end_platform(scene):
    b = Body(scene, "E")
    look = b.mat
    arch = [
        visual("PostL", "Cube", look("flag"), (0, 1.75, -1.6), (0.3, 3.5, 0.3)),
        visual("PostR", "Cube", look("flag"), (0, 1.75, 1.6), (0.3, 3.5, 0.3)),
        visual("Banner", "Cube", look("accent"), (0, 3.6, 0), (0.3, 0.6, 3.6)),
    ]
    # Two rows of half-unit squares across the lane: the checker picture tiles per unit.
    checks = [visual("Checks", "Cube", look("checker"), (0, 0.03, 0), (1.0, 0.06, 3.0))]
    # The win switches the finish trigger off: the arch and the floor stand beside it,
    # not under it, so that they stay.
    finish = trigger_box("Finish", (-4, 0, 0), (1, 4, WIDTH + 1), [{"type": "Win"}, {"type": "Winreset"}],
                         center=(0, 2, 0))
    gate = {"name": "FinishArch", "position": [-4, 0, 0], "children": arch + checks}
    # Rockets that go up while the win lasts, from the sea beyond the finish. The win
    # camera stands 3 units in front of the runner at eye height and looks across the
    # lane (25 degrees above and below level): the rockets climb 5 to 15 units from
    # the water line, far enough out that most of their bursts stay inside that frame.
    fireworks = [{"template": "Effects/Fireworks", "name": name, "position": [x, -4.2, z]}
                 for name, x, z in (("Fireworks", -5, -17), ("FireworksLeft", 2, -18), ("FireworksRight", -12, -18))]
    b.piece(END_LENGTH, 0.0, name="P", extra_children=[finish, gate] + fireworks)
    save_json("Scenes/%d/E.prefab.json" % scene,
              {"name": "E", "components": [{"type": "Attribute", "Length": END_LENGTH,
                                            "start": {"ref": "P"}, "end": {"ref": "P"}}],
               "children": b.children})


def eruption(position, start, size):
    """Embers a volcano throws up now and then: a burst at a random interval (ClockParticle)."""
    return {"name": "Eruption", "position": r3(position), "rotation": [-90, 0, 0], "components": [
        {"type": "ParticleSystem", "sharedMaterials": ["Effects/Materials/Spark"], "duration": 2.0, "loop": False,
         "playOnAwake": False, "startLifetime": 2.2, "startSpeed": round(size * 0.9, 2), "startSize": 0.9,
         "startColor": [1, 0.45, 0.1, 1], "emissionRate": 0, "bursts": [{"time": 0, "count": 50}],
         "shapeAngle": 25, "shapeRadius": round(size * 0.1, 2), "gravityModifier": 0.6, "simulationSpace": 1},
        {"type": "ClockParticle", "startTime": round(start, 2)}]}


def scenery_item(scene, rng, i, x, z, look):
    m = lambda n: mat_path(scene, n)  # noqa: E731
    name = "Scenery_%d" % i
    if scene == 1:       # trees and round hills
        if rng.random() < 0.6:
            h = rng.uniform(2.5, 5)
            return {"name": name, "position": r3((x, -3, z)), "children": [
                visual("Trunk", "Cylinder", m("scenery2"), (0, h / 2, 0), (0.5, h / 2, 0.5)),
                visual("Crown", "Sphere", m("scenery"), (0, h + 0.8, 0), (2.6, 2.4, 2.6))]}
        s = rng.uniform(8, 16)
        return visual(name, "Sphere", m("hill"), (x, -4, z), (s * 1.6, s * 0.7, s))
    if scene == 2:       # stepped pyramids and cacti
        if rng.random() < 0.4:
            s = rng.uniform(6, 12)
            return {"name": name, "position": r3((x, -4, z)), "children": [
                visual("Step_%d" % k, "Cube", m("scenery"), (0, (k + 0.5) * s / 5, 0),
                       (s * (1 - k / 5), s / 5, s * (1 - k / 5))) for k in range(5)]}
        h = rng.uniform(2, 4)
        return {"name": name, "position": r3((x, -3.5, z)), "children": [
            visual("Stem", "Cylinder", m("scenery2"), (0, h / 2, 0), (0.6, h / 2, 0.6)),
            visual("Arm", "Cylinder", m("scenery2"), (0.6, h * 0.6, 0), (0.35, 0.6, 0.35))]}
    if scene == 3:       # ice blocks and dark pines
        if rng.random() < 0.5:
            s = rng.uniform(3, 8)
            return visual(name, "Cube", m("scenery"), (x, -4 + s / 3, z), (s, s * 0.9, s * 0.8),
                          rotation=(rng.uniform(-12, 12), rng.uniform(0, 90), rng.uniform(-12, 12)))
        h = rng.uniform(3, 6)
        return {"name": name, "position": r3((x, -3, z)), "children": [
            visual("Tier_%d" % k, "Cube", m("scenery2"), (0, h * (0.3 + 0.25 * k), 0),
                   (1.8 - 0.5 * k, h * 0.3, 1.8 - 0.5 * k), rotation=(0, 45, 0)) for k in range(3)]}
    # scene 4: volcano cones of stacked drums, glowing rocks
    if rng.random() < 0.35:
        s = rng.uniform(8, 14)
        kids = [visual("Drum_%d" % k, "Cylinder", m("scenery"), (0, k * s / 6, 0),
                       (s * (1 - k / 5), s / 12, s * (1 - k / 5))) for k in range(5)]
        kids.append(visual("Glow", "Cylinder", m("scenery2"), (0, 5 * s / 6 - s / 12, 0), (s * 0.15, s / 24, s * 0.15)))
        kids.append(eruption((0, 5 * s / 6, 0), 1 + (i * 3.7) % 12, s))
        return {"name": name, "position": r3((x, -4, z)), "children": kids}
    s = rng.uniform(1, 3)
    return visual(name, "Sphere", m("scenery2" if rng.random() < 0.3 else "scenery"), (x, -4 + s * 0.3, z),
                  (s * 1.4, s, s), rotation=(0, rng.uniform(0, 180), 0))


# Half the width of the far ranges' strip: the widest view of the follow camera at the
# ranges' distance (about 150 units off at 20:9 and 50 degrees up and down), with room.
HORIZON_HALF = 190.0


def horizon(scene, rng):
    """Distant ranges beyond the scenery, faded by the fog toward the horizon: ridges
    (boxes stood on an edge), mesas or cones. They ride on a `FollowBackground`, which
    the level build gives the runner: the strip moves along x with it, so the ranges
    keep their place on screen as a far horizon does, and one view's width of them
    serves a level of any length. In endless mode nothing drives it and each
    background's strip stays where its piece stands; the pieces' spacing is less than
    the strip's width."""
    m = lambda n: mat_path(scene, n)  # noqa: E731
    kids = []
    x = HORIZON_HALF
    i = 0
    while x > -HORIZON_HALF:
        z = -rng.uniform(105, 140)
        w = rng.uniform(30, 60)
        name = "Far_%d" % i
        if scene == 2 and rng.random() < 0.6:      # flat-topped mesas
            h = rng.uniform(10, 22)
            kids.append(visual(name, "Cube", m("far"), (x, -4.5 + h / 2, z), (w, h, w * 0.4)))
        elif scene == 4 and rng.random() < 0.35:   # a smoking cone with a glowing crater
            s = rng.uniform(40, 60)
            kids.append({"name": name, "position": r3((x, -4.5, z)), "children": [
                visual("Drum_%d" % k, "Cylinder", m("far"), (0, k * s / 7, 0),
                       (s * (1 - k / 6), s / 14, s * (1 - k / 6))) for k in range(6)] + [
                visual("Crater", "Cylinder", m("scenery2"), (0, 6 * s / 7 - s / 14 + 0.2, 0),
                       (s * 0.12, s / 30, s * 0.12))]})
        else:                                      # a ridge: a box on its edge, half sunk
            tilt = rng.uniform(-8, 8)
            kid = [visual("Ridge", "Cube", m("far"), (0, 0, 0), (w, w, rng.uniform(20, 40)),
                          rotation=(0, tilt, 45))]
            if scene in (1, 3):                    # snow on the peak
                kid.append(visual("Cap", "Cube", m("cap"), (0, w * 0.707 * 0.72, 2),
                                  (w * 0.2, w * 0.2, 12), rotation=(0, tilt, 45)))
            kids.append({"name": name, "position": r3((x, -4.5 - w * 0.707 * rng.uniform(0.2, 0.5), z)),
                         "children": kid})
        x -= w * rng.uniform(0.45, 0.8)
        i += 1
    return {"name": "Far", "components": [{"type": "FollowBackground"}], "children": kids}


def background(scene):
    """Scenery beyond the lane, water and the distant horizon, covering x from +30 to
    -260 (the horizon wider); the scene's sky and fog ride on it."""
    look = LOOKS[scene]
    rng = random.Random(1000 + scene)
    kids = [
        # The follow camera stands on the +z side looking toward -z: the scenery is beyond the lane.
        visual("Water", "Plane", mat_path(scene, "water"), (-115, -4.5, -60), (70, 1, 20)),
    ]
    x = 25.0
    i = 0
    while x > -260:
        z = -rng.uniform(10, 60)
        kids.append(scenery_item(scene, rng, i, x, z, look))
        x -= rng.uniform(4, 12)
        i += 1
    kids.append(horizon(scene, random.Random(2000 + scene)))
    kids += birds(scene, kids, random.Random(3000 + scene))
    kids += crater_glows(kids)
    save_json("Scenes/%d/Background.prefab.json" % scene,
              {"name": "Background", "components": [atmosphere(scene)], "children": kids})
    save_json("Scenes/%d/Atmosphere.prefab.json" % scene, {"name": "Atmosphere", "components": [atmosphere(scene)]})


def birds(scene, scenery, rng):
    """Birds of prey circling over the scenery (tools/bird_gen.py): hawks over the
    meadow, vultures over the desert, and over the nearer volcanoes, each beyond the
    lane, low enough to show under the top of the follow camera's view. Their
    flight starts on a frame of its own (`count`) and a turn of its own, so that they
    do not beat their wings together."""
    spots = []
    if scene in (1, 2):
        x = 8.0
        while x > -320:
            spots.append((x, rng.uniform(1.6, 2.6), -rng.uniform(12, 20)))
            x -= rng.uniform(40, 60)
    elif scene == 4:
        for item in scenery:
            kid_names = {k["name"] for k in item.get("children", [])}
            if "Eruption" in kid_names and item["position"][2] > -40:
                top = item["position"][1] + max(k["position"][1] for k in item["children"])
                # Below the top of the view at that distance from the camera (about 7 units toward +z).
                view_top = 1.2 + 0.07 * (7 - item["position"][2])
                spots.append((item["position"][0], min(top + 2, view_top), item["position"][2]))
    out = []
    for i, (x, y, z) in enumerate(spots):
        size = rng.uniform(1.3, 1.7) * (1.2 if scene == 2 else 1.0)
        out.append({"template": "Effects/Hawk", "name": "Bird_%d" % i, "position": r3((x, y, z)),
                    "rotation": [0, round(rng.uniform(0, 360), 1), 0], "scale": r3((size, size, size)),
                    "patches": [{"ref": "", "component": "hawk", "fields": {"count": 10 + rng.randrange(0, 120)}}]})
    return out


def crater_glows(scenery):
    """A haze of light before each volcano's crater: a glow that `target` stands 3
    units toward the camera from the crater, facing it, so that the follow camera
    (on the +z side) sees it over the crater. The cone is scenery and keeps still;
    the far ranges' cones ride with the runner and get none."""
    out = []
    for item in scenery:
        crater = next((k for k in item.get("children", []) if k["name"] == "Glow"), None)
        if crater is None:
            continue
        size = round(crater["scale"][0] * 3.5, 3)
        out.append({"name": item["name"] + "_CraterGlow", "scale": [size, size, size], "components": [
            {"type": "MeshFilter", "sharedMesh": "Builtin/Quad"},
            {"type": "MeshRenderer", "sharedMaterials": ["Effects/Materials/CraterGlow"]},
            {"type": "target", "tt": {"ref": item["name"] + "/Glow"}}]})
    return out


def start_terrain(scene):
    """The ground behind the start and a gate the runner leaves through."""
    m = lambda n: mat_path(scene, n)  # noqa: E731
    kids = [
        solid("Ground", "Cube", m("ground"), (10, -THICK / 2 - 0.1, 0), (20, THICK - 0.2, WIDTH + 6), layer=GROUND),
        visual("Top", "Cube", m("top"), (10, -0.04, 0), (20, 0.1, WIDTH + 6.02)),
        visual("GatePostL", "Cube", m("trim"), (0.5, 1.5, -2), (0.4, 3, 0.4)),
        visual("GatePostR", "Cube", m("trim"), (0.5, 1.5, 2), (0.4, 3, 0.4)),
        visual("GateTop", "Cube", m("accent"), (0.5, 3.1, 0), (0.5, 0.4, 4.4)),
    ]
    save_json("Scenes/%d/Start_Terrain.prefab.json" % scene, {"name": "Start_Terrain", "children": kids})


# --- level bodies ----------------------------------------------------------------------------

def difficulty(scene, level):
    return ((scene - 1) * 10 + (level - 1)) / 39.0


# The share of the target time a good run takes, first and last level of each scene:
# it rises through each scene.
SHARES = {1: (0.40, 0.68), 2: (0.42, 0.74), 3: (0.45, 0.76), 4: (0.42, 0.72)}


def share(scene, level):
    lo, hi = SHARES[scene]
    return lo + (hi - lo) * (level - 1) / 9.0


def filler(b, rng, d, top, quota):
    """Running ground between obstacles: gaps, steps and islands, about `quota` units long."""
    begin = b.x
    while begin - b.x < quota - 2.5:
        left = quota - (begin - b.x)
        kind = rng.choices(["gap", "step_up", "step_down", "islands", "flat"],
                           [3, 2 if top < 1.0 else 0, 2 if top > 0 else 0, (1 + 2 * d) * (left > 14), 1])[0]
        size = round(min(max(left - 1.5, 4), rng.uniform(4, 7)), 2)
        if kind == "gap":
            b.gap(round(rng.uniform(1.0, 1.3 + 0.9 * d), 2))
            plain_piece(b, size, top)
        elif kind == "step_up":
            top = round(min(1.0, top + rng.choice([0.5, 0.5, 1.0] if d > 0.3 else [0.5])), 2)
            plain_piece(b, size, top)
        elif kind == "step_down":
            top = round(max(0.0, top - rng.choice([0.5, 1.0])), 2)
            plain_piece(b, size, top)
        elif kind == "islands":
            for _ in range(2 + int(2 * d)):
                g = round(rng.uniform(1.0, 1.2 + 0.6 * d), 2)
                b.gap(g)
                # Long enough that a jump over the gap lands on it with room to jump again.
                plain_piece(b, round(4.2 - g + rng.uniform(0, 0.6), 2), top)
            b.gap(1.2)
            plain_piece(b, 5, top)
        else:
            plain_piece(b, round(max(left, 3), 2), top)
    return top


def build_body(scene, level, plan, quota, tail=0.0):
    """Lays the body with `quota` units of running ground before each section; returns
    the body, its markers and the time a good run is expected to take."""
    rng = random.Random(scene * 100 + level)
    d = difficulty(scene, level)
    b = Body(scene, "lv_%d" % level)
    top = 0.0
    plain_piece(b, 6, top)
    checkpoints = [b.x + 4.5]   # the first one lies on the opening piece
    camera_points = [(-2.0, top)]
    waits = 0.0
    star_at = len(plan) // 2
    star = None
    for i, kind in enumerate(plan):
        top = filler(b, rng, d, top, quota)
        # Each section is framed from its own start and has a checkpoint after it.
        camera_points.append((b.x + 1.0, top))
        top = SECTIONS[kind](b, rng, d, top)
        waits += WAIT[kind]
        checkpoints.append(b.plain[-1][1] + 1.5)
        if i == star_at:
            x0, x1, t = b.plain[-1]
            star = ((x0 + x1) / 2, t + 1.0)
            if level % 2 == 0:
                camera_points.append((b.x + 1.0, top))
                top = scenery_movers(b, rng, d, top, level)
    top = filler(b, rng, d, top, quota * 0.5)
    if top > 0:
        plain_piece(b, 5, top)
    # The last piece is level with the end platform: the run-out to the finish, which
    # takes up what the sections and the ground between them leave of the level's time.
    plain_piece(b, round(6 + tail, 2), 0.0)
    total = -b.x
    seconds = total / RUN_SPEED * 1.08 + waits
    return b, checkpoints, sorted(camera_points + b.cameras, reverse=True), star, seconds


def level_body(scene, level):
    target = TARGET[scene][level - 1] * share(scene, level)

    def build(plan, quota, tail=0.0):
        b, checkpoints, camera_points, star, seconds = build_body(scene, level, plan, quota, tail)
        return b, checkpoints, camera_points, star, seconds + MEASURED_EXTRA.get((scene, level), 0.0)

    plan = obstacle_plan(scene, level)
    b, checkpoints, camera_points, star, seconds = build(plan, 0)
    # A plan too long for the level's share of the target time loses its last sections.
    while seconds > target * 1.03 and len(plan) > 3:
        plan = plan[:-1]
        b, checkpoints, camera_points, star, seconds = build(plan, 0)
    sections = len(plan)
    # More running ground between the sections until a good run takes its share of the target.
    # The filler is drawn afresh for each quota, so the time does not grow evenly with
    # it: of a few tries the longest that stays within the share is kept (the run-out
    # makes up the rest), or else the shortest.
    tries = [(build(plan, 0), 0.0)]
    quota = max(0.0, (target - tries[0][0][4]) * RUN_SPEED / 1.15 / (sections + 0.5))
    for _ in range(12):
        if quota == 0:
            break
        built = build(plan, quota)
        tries.append((built, quota))
        seconds = built[4]
        if abs(seconds - target) < target * 0.02:
            break
        quota = max(0.0, quota + (target - seconds) * RUN_SPEED / 1.15 / (sections + 0.5))
    within = [t for t in tries if t[0][4] <= target * 1.01]
    best = max(within, key=lambda t: t[0][4]) if within else min(tries, key=lambda t: t[0][4])
    (b, checkpoints, camera_points, star, seconds), quota = best
    # The run-out makes up the rest of the share, less what the measured run of this
    # very layout took beyond its estimate. Only the run-out's length changes with that
    # correction, so the sections and the ground before it stay as measured and the
    # correction holds; the estimate's correction above re-lays the whole body.
    tail = min(50.0, (target - seconds) * RUN_SPEED / 1.08) if seconds < target else 0.0
    trim = RUNOUT_TRIM.get((scene, level), 0.0)
    tail = max(-3.0, tail - trim * RUN_SPEED)
    if tail:
        b, checkpoints, camera_points, star, seconds = build(plan, quota, tail)
    seconds += trim
    total = -b.x
    markers = [{"name": "Star", "position": r3((star[0], star[1], 0)),
                "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.45},
                               {"type": "StarTrigger", "speed": [0, 0.5, 0]}],
                "children": [coin("Shape")]}]
    for i, x in enumerate(sorted(set(round(c, 3) for c in checkpoints), reverse=True)):
        y = next(t for (x0, x1, t) in b.plain if x1 <= x <= x0)
        # Respawn points stand a little above the ground they mark: the runner snaps down.
        markers.append(trigger_box("CheckPoint_%d" % i, (x, y + 0.5, 0), (0.6, 8, WIDTH + 1),
                                   [{"type": "CheckPoint"}], center=(0, 2.5, 0)))
        # The runner comes back at the checkpoint's x in the lane: the pole stands behind
        # that spot and beyond the lane, where it never hides the runner.
        markers[-1]["children"] = [visual("Flag", "Cube", b.mat("trim"), (0.8, 0.2, -1.7), (0.08, 1.4, 0.08), children=[
            visual("Cloth", "Cube", b.mat("accent"), (-3.5, 0.35, 0), (7, 0.2, 3))])]
    for i, (x, y) in enumerate(camera_points):
        markers.append(camera_point(i, x, y))
    # In endless mode the body's obstacles are the ones reset from the moment it is entered.
    markers.append(trigger_box("EndlessPoint", (-1.0, 0, 0), (0.5, 12, WIDTH + 2),
                               [{"type": "EndlessPoint"}], center=(0, 4, 0)))
    b.chain()
    root = {"name": "lv_%d" % level,
            "components": [{"type": "Attribute", "Length": round(total, 4),
                            "start": {"ref": b.pieces[0]}, "end": {"ref": b.pieces[-1]}}],
            "children": b.children + markers}
    add_shadows(root)
    add_halos(root)
    save_json("Scenes/%d/lv_%d.prefab.json" % (scene, level), root)
    return total, seconds, ", ".join(plan), quota


# Obstacles that move over the lane cast a blob on the ground below them: by the law
# on the node itself, or on the named child the law swings.
SHADOW_ON_SELF = {"Circlemove", "PO_UpDown", "Dball", "PullCube", "Rigidbody"}
SHADOW_ON_CHILD = {"SO_Ball": "Ball", "SP_Swing3": "Board", "RevolveColumn": "Arm"}


def add_shadows(node):
    types = {c["type"] for c in node.get("components", [])}
    grounded = node.get("layer") == GROUND or "PlatForm" in types
    if not grounded and types & SHADOW_ON_SELF:
        scale = node.get("scale", [1, 1, 1])
        node["components"].append({"type": "BlobShadow", "radius": round(0.5 * max(scale[0], scale[2]), 3),
                                   "fadeHeight": 6})
    for law, child in SHADOW_ON_CHILD.items():
        if law in types:
            for kid in node.get("children", []):
                if kid["name"] == child:
                    scale = kid.get("scale", [1, 1, 1])
                    kid["components"].append({"type": "BlobShadow", "fadeHeight": 6,
                                              "radius": round(0.5 * min(max(scale[0], scale[2]), 2.0), 3)})
    for kid in node.get("children", []):
        add_shadows(kid)


# A swinging ball's halo: this much bigger than the ball, just behind it (toward -z,
# away from the camera), so that the ball shows whole with the glow round it.
HALO_SIZE, HALO_BACK = 1.9, 0.3


def add_halos(node, path=""):
    """A warning glow round each pendulum's ball (SO_Ball). It is the ball's sibling
    in the piece rather than its child, and follows it with `FollowPoint`: a child
    would turn with the arm and show the camera its edge at the ends of the swing.
    It starts where the ball hangs at the start of the swing, so the offset its
    follower keeps is just the step behind."""
    for kid in list(node.get("children", [])):
        kid_path = (path + "/" if path else "") + kid["name"]
        if any(c["type"] == "SO_Ball" for c in kid.get("components", [])):
            ball = next(k for k in kid["children"] if k["name"] == "Ball")
            a = math.radians(kid["rotation"][0])
            px, py, pz = kid["position"]
            # Turned by a about x, the ball's (0, y, 0) on the arm lies at (0, y cos a, y sin a).
            by = ball["position"][1]
            at = (px, py + by * math.cos(a), pz + by * math.sin(a) - HALO_BACK)
            size = HALO_SIZE * ball["scale"][0]
            node["children"].append(
                {"name": kid["name"] + "_Halo", "position": r3(at), "scale": r3((size, size, size)), "components": [
                    {"type": "MeshFilter", "sharedMesh": "Builtin/Quad"},
                    {"type": "MeshRenderer", "sharedMaterials": ["Effects/Materials/DangerGlow"]},
                    {"type": "FollowPoint", "target": {"ref": kid_path + "/Ball"}}]})
        else:
            add_halos(kid, kid_path)


# The follow camera's offset from the runner at each camera point.
CAMERA = (0.4, 3, 7)
# The camera looks at the height of its points: this far over the ground of the
# section, so that a jump from the highest step stays inside the frame.
CAMERA_LIFT = 1.0


def camera_point(i, x, top):
    return trigger_box("CameraPoint_%d" % i, (x, top + CAMERA_LIFT, 0), (0.5, 10, WIDTH + 2),
                       [{"type": "CameraPoint", "distance": r3(CAMERA)}], center=(0, 3, 0))


# --- obstacles -------------------------------------------------------------------------------
# Each section lays its pieces at the body's current x and returns the new top. Obstacles
# that cross the lane on a clock leave the lane clear for longer than a runner needs to
# pass them once it has seen them go by; those the runner rides carry it or wait for it.

def plain_piece(b, length, top, **kw):
    node = b.piece(length, top, **kw)
    b.plain.append((node["position"][0], node["position"][0] - length, top))
    return node


def sec_belt(b, rng, d, top):
    speed = round(0.8 + 0.8 * d, 2)
    node = b.piece(6, top, ground_mat="belt")
    node["children"][0]["components"].append({"type": "ConveyerBelt", "speed": [speed, 0, 0]})
    node["children"] += [visual("Stripe_%d" % i, "Cube", b.mat("trim"), (-0.5 - i, top + 0.02, 0), (0.12, 0.02, WIDTH))
                         for i in range(5)]
    plain_piece(b, 5, top)
    return top


def sec_swing_bridge(b, rng, d, top):
    """A plank rocking about its middle across a gap (SwingBoard)."""
    length = 5.0
    angle = round(8 + 6 * d, 1)
    b.gap(0.15)
    board = solid("Board", "Cube", b.mat("wood"), (-length / 2, top - 0.2, 0), (length, 0.4, WIDTH), layer=GROUND,
                  rotation=(0, 0, angle),
                  extra=[{"type": "SwingBoard", "leftMaxAngle": angle, "rightMaxAngle": angle,
                          "time": round(1.8 - 0.6 * d, 2), "zuo": False}, {"type": "SwingBoardReset"}])
    b.special([board], top, moving=True)
    b.x -= length
    b.gap(0.15)
    plain_piece(b, 5, top)
    return top


def sec_beam(b, rng, d, top):
    """A narrow beam over a gap that tips toward whoever stands on it (BalanceBeam)."""
    length = 3.2   # crossed in under a second: it tips 20 degrees at most
    b.gap(0.1)
    beam = solid("Beam", "Cube", b.mat("wood"), (-length / 2, top - 0.15, 0), (length, 0.3, 2.2), layer=GROUND,
                 extra=[{"type": "BalanceBeam"}, {"type": "BalanceBeamReset"}])
    b.special([beam], top)
    b.x -= length
    b.gap(0.1)
    plain_piece(b, 5, top)
    return top


def sec_shuttle(b, rng, d, top):
    """A platform shuttling across a gap too wide to jump (movedimian)."""
    travel = round(rng.uniform(3.5, 4.5 + 2 * d), 1)
    length = 3.0
    b.gap(0.1)
    ground = solid("Ground", "Cube", b.mat("steel"), (-length / 2, top - 0.25, 0), (length, 0.5, WIDTH), layer=GROUND)
    b.special([ground], top, moving=True,
              comps=[{"type": "movedimian", "end_x": travel, "wait_time": round(1.6 - 0.4 * d, 2)},
                     {"type": "MovePlatformReset"}])
    b.x -= length + travel + 0.1
    plain_piece(b, 5, top)
    return top


def sec_lift(b, rng, d, top):
    """A lift in a gap that sinks 2 units and comes back (Lift on a movedimian)."""
    length = 3.0
    b.gap(0.1)
    ground = solid("Ground", "Cube", b.mat("steel"), (-length / 2, top - 0.25, 0), (length, 0.5, WIDTH), layer=GROUND)
    b.special([ground], top, moving=True,
              comps=[{"type": "movedimian", "time": 1.2, "wait_time": 1.5}, {"type": "Lift", "f": False},
                     {"type": "MovePlatformReset"}])
    b.x -= length + 0.1
    plain_piece(b, 5, top)
    return top


def sec_pendulum(b, rng, d, top):
    """A ball on an arm swinging across the lane (SO_Ball)."""
    node = plain_piece(b, 7, top)
    angle = round(rng.uniform(55, 70), 1)
    arm = 4.6
    hx = -3.5
    pivot = {"name": "SO_Ball_%d" % len(b.children), "position": r3((hx, top + 5.5, 0)), "rotation": [angle, 0, 0],
             "components": [{"type": "SO_Ball", "leftMaxAngle": angle, "rightMaxAngle": angle,
                             "time": round(1.3 - 0.35 * d, 2)}, {"type": "So_BallReset"}],
             "children": [visual("Arm", "Cylinder", b.mat("steel"), (0, -arm / 2, 0), (0.12, arm / 2, 0.12)),
                          solid("Ball", "Sphere", b.mat("danger"), (0, -arm, 0), (1.4, 1.4, 1.4))]}
    node["children"] += [pivot] + gantry(b, hx, top, 5.6, 3)
    return top


def gantry(b, hx, top, height, half):
    """A steel beam `height` over the lane on two posts `half` to either side of it."""
    return [visual("Gantry", "Cube", b.mat("steel"), (hx, top + height, 0), (0.3, 0.3, 2 * half)),
            visual("PostL", "Cube", b.mat("steel"), (hx, top + height / 2, -half), (0.3, height, 0.3)),
            visual("PostR", "Cube", b.mat("steel"), (hx, top + height / 2, half), (0.3, height, 0.3))]


def sec_door(b, rng, d, top):
    """A door across the lane that swings open on a clock (OpenDoor), away from the runner."""
    node = plain_piece(b, 7, top)
    hx = -3.5
    door = {"name": "door_%d" % len(b.children), "position": r3((hx, top, -1.5)),
            "components": [{"type": "OpenDoor", "s": -1, "wait_time": round(2.2 - 0.5 * d, 2), "down_time": 1.8,
                            "time": 1}],
            "children": [solid("door_panel", "Cube", b.mat("danger"), (0, 1.3, 1.5), (0.2, 2.6, 3.0))]}
    node["children"] += [door,
                         visual("FrameL", "Cube", b.mat("trim"), (hx, top + 1.4, -1.75), (0.3, 2.8, 0.3)),
                         visual("FrameR", "Cube", b.mat("trim"), (hx, top + 1.4, 1.75), (0.3, 2.8, 0.3)),
                         visual("FrameTop", "Cube", b.mat("trim"), (hx, top + 2.95, 0), (0.3, 0.3, 3.8))]
    return top


def sec_barrier(b, rng, d, top):
    """A barrier arm across the lane that lifts and lowers (RevolveColumn2)."""
    node = plain_piece(b, 6, top)
    hx = -3.0
    arm = turning(b, "Barrier", (hx, top + 1.1, -1.8),
                  {"type": "RevolveColumn2", "time": 0.6, "wait_time": round(2.2 - 0.6 * d, 2)},
                  (0, 0, 1.8), (0.25, 0.25, 3.6))
    node["children"] += [arm, visual("Post", "Cube", b.mat("steel"), (hx, top + 0.55, -1.8), (0.4, 1.1, 0.4))]
    return top


def turning(b, name, pivot, law, centre, size):
    """A red arm at `centre` from the pivot that its `law` turns."""
    return {"name": "%s_%d" % (name, len(b.children)), "position": r3(pivot), "components": [law],
            "children": [solid("Arm", "Cube", b.mat("danger"), centre, size)]}


def sec_pounder(b, rng, d, top):
    """A block that pounds down onto the lane (PO_UpDown on a movedimian2)."""
    node = plain_piece(b, 6, top)
    hx = -3.0
    block = solid("Pounder_%d" % len(b.children), "Cube", b.mat("danger"), (hx, top + 3.4, 0), (1.4, 1.0, 2.6),
                  extra=[{"type": "movedimian2"}, {"type": "PO_UpDown", "speed": round(1.5 + d, 2),
                                                   "secInterval": round(2.4 - 0.6 * d, 2)}])
    node["children"] += [block, visual("Frame", "Cube", b.mat("steel"), (hx, top + 4.05, 0), (1.8, 0.2, 3.4))]
    return top


def sec_pullcube(b, rng, d, top):
    """A cube that shoots across the lane and back (PullCube on a movedimian2)."""
    node = plain_piece(b, 6, top)
    hx = -3.0
    name = "PullCube_%d" % len(b.children)
    group = {"name": name, "position": r3((hx, top, 0)), "children": [
        solid("Cube", "Cube", b.mat("danger"), (0, 0.8, -2.9), (1.2, 1.6, 1.6),
              extra=[{"type": "movedimian2"},
                     {"type": "PullCube", "speed": 4, "secInterval": round(2.6 - 0.6 * d, 2),
                      "x": {"ref": "Platform_%d/%s/Cube" % (len(b.pieces) - 1, name)},
                      "to": {"ref": "Platform_%d/%s/To" % (len(b.pieces) - 1, name)}}]),
        {"name": "To", "position": [0, 0.8, 0.2]},
        visual("Housing", "Cube", b.mat("steel"), (0, 0.9, -3.4), (1.6, 2.0, 1.0))]}
    node["children"].append(group)
    return top


def sec_rolling(b, rng, d, top):
    """Balls that roll across the lane, fall off and come back (Dball)."""
    node = plain_piece(b, 6, top)
    hx = -3.0
    spawn = {"name": "DballSpawn_%d" % len(b.children), "position": r3((hx, top + 0.55, -1.6)), "children": [
        solid("Dball", "Sphere", b.mat("danger"), (0, 0, 0), (1, 1, 1),
              extra=[{"type": "Rigidbody", "mass": 2}, {"type": "Dball"}])]}
    node["children"] += [spawn, visual("Chute", "Cube", b.mat("steel"), (hx, top + 0.2, -2.2), (1.2, 0.4, 1.2))]
    return top


def sec_falling_floor(b, rng, d, top):
    """Tiles over a shallow pit that all drop at the first touch (FloatPlatform)."""
    length = 3.0
    floor = solid("Ground", "Cube", b.mat("ground"), (-length / 2, top - 1.0 - THICK / 2, 0), (length, THICK, WIDTH),
                  layer=GROUND)
    tiles = [solid("Tile_%d" % i, "Cube", b.mat("wood"), (-0.5 - i, 0, 0), (0.96, 0.3, WIDTH), layer=GROUND,
                   extra=[{"type": "Rigidbody", "isKinematic": True, "mass": 1}, {"type": "FloatPlatform"}])
             for i in range(3)]
    group = {"name": "FloatGroup", "position": r3((0, top - 0.15, 0)),
             "components": [{"type": "FloatPlatformReset"}], "children": tiles + [{"name": "tan"}]}
    b.special([floor, group], top)
    b.x -= length
    plain_piece(b, 5, top)
    return top


def sec_trapdoor(b, rng, d, top):
    """A trapdoor that drops open on a clock over a shallow pit (Pitfall)."""
    near, hole, far = 2.5, 2.0, 3.0
    kids = [
        solid("Ground", "Cube", b.mat("ground"), (-near / 2, top - THICK / 2, 0), (near, THICK, WIDTH), layer=GROUND),
        solid("PitFloor", "Cube", b.mat("ground"), (-near - hole / 2, top - 1.0 - THICK / 2, 0), (hole, THICK, WIDTH),
              layer=GROUND),
        solid("FarGround", "Cube", b.mat("ground"), (-near - hole - far / 2, top - THICK / 2, 0), (far, THICK, WIDTH),
              layer=GROUND),
        {"name": "Pitfall", "position": r3((-near - hole / 2, top, -1.5)), "layer": GROUND,
         "components": [{"type": "BoxCollider", "center": [0, -0.15, 1.5], "size": [hole - 0.04, 0.3, 3.0]},
                        {"type": "Pitfall", "wait_time": round(2.5 - 0.5 * d, 2), "down_time": 1.0},
                        {"type": "PitfallReset"}],
         "children": [visual("Panel", "Cube", b.mat("trim"), (0, -0.15, 1.5), (hole - 0.04, 0.3, 3.0))]},
    ]
    b.special(kids, top)
    b.x -= near + hole + far
    return top


def sec_high_step(b, rng, d, top):
    """A step whose edge a falling runner can grab (StandPlatform)."""
    top = 1.0   # up to the highest ground the levels use
    plain_piece(b, 5, top, stand=True)
    return top


def sec_drop_ball(b, rng, d, top):
    """A ball that drops behind the runner as it passes (Ball, with its trigger)."""
    node = plain_piece(b, 6, top)
    n = len(b.children)
    ball = solid("HangingBall_%d" % n, "Sphere", b.mat("danger"), (0.5, top + 4.5, 0), (1.2, 1.2, 1.2),
                 extra=[{"type": "Rigidbody", "useGravity": False, "mass": 2}, {"type": "BallReset"}])
    node["children"].append(ball)
    node["children"].append(trigger_box("BallTrigger_%d" % n, (-2.5, top, 0), (0.5, 3, WIDTH),
                                        [{"type": "Ball", "ball": {"ref": "Platform_%d/HangingBall_%d" % (
                                            len(b.pieces) - 1, n)}}, {"type": "TriggerBall"}], center=(0, 1.5, 0)))
    return top


def scenery_movers(b, rng, d, top, level):
    """Traffic and machines beside the lane: they move but never cross it."""
    node = plain_piece(b, 8, top)
    k = len(b.pieces) - 1
    n = len(b.children)
    road = visual("Road", "Cube", b.mat("belt"), (-4, top - 0.6, -5.6), (8, 0.2, 2.2))
    car = solid("Car_%d" % n, "Cube", b.mat("accent"), (0, top + 0.1, -5.6), (1.8, 0.9, 1.1),
                extra=[{"type": "Car", "end_x": 8, "wait_time": 1.5}, {"type": "Slide"}])
    drone = solid("Drone_%d" % n, "Cube", b.mat("steel"), (-2, top + 3, -3.5), (0.8, 0.3, 0.8),
                  extra=[{"type": "Circlemove", "cost_time": 1.0,  # its path in the piece's space
                          "pp": [r3((-2, top + 3, -3.5)), r3((-6, top + 3, -3.5)),
                                 r3((-6, top + 4.5, -3.5)), r3((-2, top + 4.5, -3.5))]}])
    mill = {"name": "Windmill_%d" % n, "position": r3((-5, top + 3.2, -3.4)),
            "components": [{"type": "zhangai", "speed": [0, 0, 0.3]}],
            "children": [visual("Blade_%d" % i, "Cube", b.mat("flag"), (0, 0, 0), (3.0, 0.25, 0.05),
                                rotation=(0, 0, 90 * i)) for i in range(2)]}
    post = visual("MillPost", "Cube", b.mat("wood"), (-5, top + 1.5, -3.5), (0.3, 3.2, 0.3))
    spinner = solid("Spinner_%d" % n, "Cube", b.mat("star"), (-1, top + 2.6, -2.8), (0.5, 0.5, 0.5),
                    extra=[{"type": "zhangai2", "speed": [0, 0.5, 0]}])
    sign = {"name": "Sign_%d" % n, "position": r3((-6.5, top + 5.2, -3.2)),
            "components": [{"type": "SP_Swing3", "speed": 0.4, "leftMaxAngle": 12, "rightMaxAngle": 12}],
            "children": [visual("Board", "Cube", b.mat("accent"), (0, -0.9, 0), (1.2, 0.6, 0.1)),
                         visual("Rod", "Cube", b.mat("steel"), (0, -0.3, 0), (0.05, 0.6, 0.05))]}
    swing = {"name": "Swing_%d" % n, "position": r3((-3, top + 0.8, -3.0)),
             "components": [{"type": "SwingScript", "p": {"ref": "Platform_%d/SwingPivot_%d" % (k, n)}}],
             "children": [visual("Seat", "Cube", b.mat("wood"), (0, 0, 0), (0.8, 0.1, 0.4))]}
    pivot = {"name": "SwingPivot_%d" % n, "position": r3((-3, top + 3.0, -3.0))}
    turner = {"name": "Turner_%d" % n, "position": r3((-7, top + 1.5, -2.8)),
              "components": [{"type": "RevolveColumn", "time": 1.0, "wait_time": 2.0}],
              "children": [visual("Panel", "Cube", b.mat("trim"), (0, 0.6, 0), (0.2, 1.2, 0.05))]}
    bouncy = solid("Bouncy_%d" % n, "Sphere", b.mat("bouncy"), (-2, top + 0.6, -2.9), (1.2, 1.2, 1.2),
                   extra=[{"type": "ElasticBall"}])
    roller = solid("Roller_%d" % n, "Sphere", b.mat("steel"), (-6, top + 0.5, -3.1), (0.8, 0.8, 0.8),
                   extra=[{"type": "Rigidbody", "mass": 1}, {"type": "RunBall"}, {"type": "Reset"}])
    # Well beyond the lane, on a ledge of its own: released, it rolls off away from it.
    kept = solid("KeptBall_%d" % n, "Sphere", b.mat("steel"), (-7.5, top + 0.5, -5.2), (0.8, 0.8, 0.8),
                 extra=[{"type": "Rigidbody", "mass": 1, "isKinematic": True}])
    ledge = solid("Ledge", "Cube", b.mat("ground"), (-7.5, top - 0.2, -5.2), (1.2, 0.2, 1.2), rotation=(-10, 0, 0))
    release = trigger_box("BallRelease_%d" % n, (-7.2, top, 0), (0.5, 3, WIDTH),
                          [{"type": "RunBallTrigger", "ball": {"ref": "Platform_%d/KeptBall_%d" % (k, n)}}],
                          center=(0, 1.5, 0))
    # Tilted away from the lane: a released ball rolls off beyond it.
    shelf = solid("Shelf", "Cube", b.mat("ground"), (-4, top - 0.2, -3.2), (8, 0.2, 1.2), rotation=(-10, 0, 0))
    node["children"] += [road, car, drone, mill, post, spinner, sign, swing, pivot, turner, bouncy, roller, kept,
                         release, shelf, ledge]
    return top


def car_look(b, size):
    """Windows, wheels and headlights on a car's body of `size` (its front toward +x,
    where it drives), as children in the body's scaled space; they have no colliders."""
    sx, sy, sz = size

    def part(name, mat, mesh, offset, extent, rotation=None):
        return visual(name, mesh, b.mat(mat), (offset[0] / sx, offset[1] / sy, offset[2] / sz),
                      (extent[0] / sx, extent[1] / sy, extent[2] / sz), rotation=rotation)

    kids = [part("Windows", "steel", "Cube", (-0.1, 0.18, 0), (1.0, 0.22, sz + 0.02))]
    # A cylinder turned a quarter about x: its height (2 units) lies along z, its round along x and y.
    for i, (x, z) in enumerate([(0.55, 0.7), (0.55, -0.7), (-0.55, 0.7), (-0.55, -0.7)]):
        kids.append(visual("Wheel_%d" % i, "Cylinder", b.mat("belt"), (x / sx, -0.22 / sy, z / sz),
                           (0.4 / sx, 0.16 / 2 / sz, 0.4 / sy), rotation=(90, 0, 0)))
    for i, z in enumerate((0.42, -0.42)):
        kids.append(part("Headlight_%d" % i, "star", "Cube", (sx / 2, 0.05, z), (0.06, 0.12, 0.3)))
    return kids


def sec_traffic(b, rng, d, top):
    """A road the cars come down toward the runner, out of a garage it climbs over (Car)."""
    road = 8.0
    plain_piece(b, road, top, ground_mat="belt")
    length = 4.0
    roof = top + 1.0
    # The car drives the road's length toward +x, then is back in the garage at once.
    car = solid("Car_%d" % len(b.children), "Cube", b.mat("accent"), (-1.4, top + 0.4, 0), (1.8, 0.7, 1.4),
                extra=[{"type": "Car", "end_x": -(road + 1.4 - 0.6), "wait_time": round(4.6 - 0.5 * d, 2)}],
                children=car_look(b, (1.8, 0.7, 1.4)))
    kids = [
        solid("Ground", "Cube", b.mat("ground"), (-length / 2, roof - 0.1, 0), (length, 0.2, WIDTH), layer=GROUND),
        visual("Top", "Cube", b.mat("top"), (-length / 2, roof - 0.04, 0), (length + 0.02, 0.1, WIDTH + 0.04)),
        visual("WallL", "Cube", b.mat("trim"), (-length / 2, top + 0.4, -1.6), (length, 0.8, 0.2)),
        visual("WallR", "Cube", b.mat("trim"), (-length / 2, top + 0.4, 1.6), (length, 0.8, 0.2)),
        visual("Floor", "Cube", b.mat("belt"), (-length / 2, top - 0.05, 0), (length, 0.1, WIDTH)),
        car,
    ]
    b.special(kids, roof)
    b.plain.append((b.x, b.x - length, roof))
    b.x -= length
    plain_piece(b, 4, top)
    return top


def sec_drone(b, rng, d, top):
    """Drones that circle through the lane at head height (Circlemove)."""
    node = plain_piece(b, 7, top)
    hx = -3.5
    cost = round(1.1 - 0.3 * d, 2)
    path = [r3((hx, top + 1.2, -3.5)), r3((hx, top + 1.2, 3.5)), r3((hx, top + 3.6, 3.5)), r3((hx, top + 3.6, -3.5))]
    for k in range(2):
        node["children"].append(
            solid("Drone_%d_%d" % (len(b.children), k), "Cube", b.mat("danger"), path[0], (0.9, 0.8, 1.2),
                  extra=[{"type": "Circlemove", "cost_time": cost, "time": round(2 * cost * k, 2), "pp": path}]))
    node["children"].append(visual("Mast", "Cube", b.mat("steel"), (hx, top + 2.4, -3.9), (0.2, 4.8, 0.2)))
    return top


def sec_ferry(b, rng, d, top):
    """A raft that carries the runner over a wide gap and comes back under it (Circlemove, Slide)."""
    travel = round(rng.uniform(4.5, 5.5 + 1.5 * d), 1)
    length = 3.0
    b.gap(0.1)
    x0 = b.x
    cost = round(max(travel / 3.0, 1.4), 2)
    path = [r3((x0, 0, 0)), r3((x0 - travel, 0, 0)), r3((x0 - travel, -3.2, 0)), r3((x0, -3.2, 0))]
    ground = solid("Ground", "Cube", b.mat("wood"), (-length / 2, top - 0.2, 0), (length, 0.4, WIDTH), layer=GROUND,
                   extra=[{"type": "Slide"}])
    b.special([ground], top, comps=[{"type": "Circlemove", "cost_time": cost, "pp": path}], moving=True)
    b.x -= length + travel + 0.1
    plain_piece(b, 5, top)
    return top


def sec_gate(b, rng, d, top):
    """A gate arm that hangs across the lane and swings up out of the way (RevolveColumn)."""
    node = plain_piece(b, 6, top)
    hx = -3.0
    gate = {"name": "Gate_%d" % len(b.children), "position": r3((hx, top + 2.7, 0)),
            "components": [{"type": "RevolveColumn", "time": 0.5, "wait_time": round(1.9 - 0.5 * d, 2)}],
            "children": [solid("Arm", "Cube", b.mat("danger"), (0, -1.2, 0), (0.3, 2.4, 2.6))]}
    node["children"] += [gate] + gantry(b, hx, top, 2.85, 1.7)
    return top


def sec_sweeper(b, rng, d, top):
    """A low arm turning about a post beside the lane, sweeping across it (zhangai2)."""
    node = plain_piece(b, 9, top)
    hx = -4.5
    arm = turning(b, "Sweeper", (hx, top + 0.9, -2.6), {"type": "zhangai2", "speed": [0, round(0.22 + 0.06 * d, 3), 0]},
                  (0, 0, 1.8), (0.3, 0.3, 3.6))
    node["children"] += [arm, visual("Hub", "Cylinder", b.mat("steel"), (hx, top + 0.5, -2.6), (0.5, 0.5, 0.5))]
    return top


def sec_windmill(b, rng, d, top):
    """Windmill blades beside the lane that turn down through it (zhangai)."""
    node = plain_piece(b, 7, top)
    hx = -3.5
    mill = {"name": "Windmill_%d" % len(b.children), "position": r3((hx, top + 2.4, -1.9)),
            "components": [{"type": "zhangai", "speed": [round(0.2 + 0.05 * d, 3), 0, 0]}],
            "children": [solid("Blade", "Cube", b.mat("danger"), (0, 0, 0), (0.25, 4.8, 0.4))]}
    node["children"] += [mill, visual("MillPost", "Cube", b.mat("wood"), (hx, top + 1.2, -2.4), (0.4, 2.4, 0.4))]
    return top


def sec_swing_board(b, rng, d, top):
    """A board hanging over the lane that swings across it at an even pace (SP_Swing3)."""
    node = plain_piece(b, 7, top)
    hx = -3.5
    angle = 55
    swing = {"name": "SwingBoard3_%d" % len(b.children), "position": r3((hx, top + 4.6, 0)), "rotation": [0, 90, 0],
             "components": [{"type": "SP_Swing3", "speed": round(0.3 + 0.1 * d, 3),
                             "leftMaxAngle": angle, "rightMaxAngle": angle}],
             "children": [solid("Board", "Cube", b.mat("danger"), (0, -2.3, 0), (1.2, 3.6, 0.25)),
                          visual("Rope", "Cube", b.mat("steel"), (0, -0.25, 0), (0.06, 0.5, 0.06))]}
    node["children"] += [swing] + gantry(b, hx, top, 4.7, 3)
    return top


def sec_bounce(b, rng, d, top):
    """Elastic balls in a gap too wide to jump: the runner bounces over it on them (ElasticBall)."""
    balls = 1 if d < 0.5 else 2
    length = 3.0
    kids = [solid("Ground", "Cube", b.mat("ground"), (-length / 2, top - THICK / 2, 0), (length, THICK, WIDTH),
                  layer=GROUND), visual("Top", "Cube", b.mat("top"), (-length / 2, top - 0.04, 0),
                                        (length + 0.02, 0.1, WIDTH + 0.04))]
    # Ball tops level with the ground where a jump from the edge comes down, a bounce
    # apart: a landing on one bounces on to the next and then to the far ground.
    for k in range(balls):
        kids.append(solid("Bouncy_%d" % k, "Sphere", b.mat("bouncy"), (-length - 2.9 - 3.1 * k, top - 1.0, 0),
                          (2.0, 2.0, 2.0), layer=GROUND, extra=[{"type": "ElasticBall"}]))
    b.special(kids, top)
    b.plain.append((b.x, b.x - length, top))
    b.x -= length
    b.gap(2.9 + 3.1 * (balls - 1) + 1.6)
    plain_piece(b, 5, top)
    return top


def sec_rope(b, rng, d, top):
    """A rope over a gap too wide to jump (RopeScripte, made by its placeholder): its
    end sweeps 3 units either side of the anchor at knee height, so the runner
    catches it at the edge, rides it over and jumps off above the far ground."""
    if top != 0:
        top = 0.0
        plain_piece(b, 4, top)
    node = plain_piece(b, 5, top)
    edge = b.x
    ax = edge - 1.8   # the anchor; the end turns 1.2 before the edge and 0.9 past the far side
    gap = 3.9
    # The placeholder is the footing of the post beyond the lane; the beam reaches out
    # from that post over the lane, and the rope it makes hangs from under the beam's
    # end. There is no post on the camera's side: the runner swings past right behind it.
    px = ax - node["position"][0]
    hook = visual("RopeSwing", "Cube", b.mat("steel"), (px, -0.5, -2.5), (1, 1, 1), extra=[{"type": "SceneTrigger"}])
    beam = visual("RopeBeam", "Cube", b.mat("steel"), (px, 5.95, -1.1), (0.3, 0.3, 3.1))
    post = visual("RopePostL", "Cube", b.mat("steel"), (px, 1.0, -2.5), (0.3, 10.0, 0.3))
    node["children"] += [hook, beam, post]
    b.gap(gap)
    plain_piece(b, 6, top)
    return top


def sec_swing_log(b, rng, d, top):
    """A heavy log hung on a hinge over the lane that swings across it under its own
    weight; its limiter turns it back before 60 degrees (SwingScript)."""
    node = plain_piece(b, 7, top)
    k = len(b.pieces) - 1
    n = len(b.children)
    hx = -3.5
    arm = 3.0                    # pivot to the log's centre
    pivot_y = top + 4.4
    angle = round(rng.uniform(45, 52), 1)
    a = math.radians(angle)
    log = solid("SwingLog_%d" % n, "Cube", b.mat("danger"), (hx, pivot_y - arm * math.cos(a), -arm * math.sin(a)),
                (0.5, 1.0, 1.6), rotation=(angle, 0, 0),
                extra=[{"type": "Rigidbody", "mass": 4, "drag": 0, "angularDrag": 0},
                       {"type": "HingeJoint", "anchor": [0, arm, 0], "axis": [1, 0, 0]},
                       {"type": "SwingScript", "p": {"ref": "Platform_%d/SwingPivot_%d" % (k, n)}},
                       {"type": "Reset"}],
                children=[visual("Chain", "Cube", b.mat("steel"), (0, arm / 2, 0), (0.16, arm, 0.05))])
    pivot = {"name": "SwingPivot_%d" % n, "position": r3((hx, pivot_y, 0))}
    node["children"] += [log, pivot] + gantry(b, hx, top, 4.55, 2.6)
    return top


def sec_boulders(b, rng, d, top):
    """A boulder loose in the lane to jump (RunBall), then a ball held on a ramp beside
    the lane that rolls down across it once the runner passes its trigger (RunBallTrigger)."""
    node = plain_piece(b, 10, top)
    k = len(b.pieces) - 1
    n = len(b.children)
    boulder = solid("Boulder_%d" % n, "Sphere", b.mat("danger"), (-3.0, top + 0.45, 0), (0.9, 0.9, 0.9),
                    extra=[{"type": "Rigidbody", "mass": 3}, {"type": "RunBall"}, {"type": "Reset"}])
    tilt = 25.0
    t = math.radians(tilt)
    rx, cy, cz = -7.5, top + 0.55, -2.6
    ramp = solid("Ramp_%d" % n, "Cube", b.mat("steel"), (rx, cy, cz), (1.4, 0.2, 2.2), rotation=(tilt, 0, 0))
    # The ball rests at the ramp's high end, 0.8 from it, on its top face.
    along, lift = -0.8, 0.1 + 0.42
    ball = solid("KeptBall_%d" % n, "Sphere", b.mat("danger"), (rx, cy - along * math.sin(t) + lift * math.cos(t),
                                                                  cz + along * math.cos(t) + lift * math.sin(t)),
                 (0.8, 0.8, 0.8), extra=[{"type": "Rigidbody", "mass": 2, "isKinematic": True}, {"type": "Reset"}])
    release = trigger_box("BallRelease_%d" % n, (-1.2, top, 0), (0.5, 3, WIDTH),
                          [{"type": "RunBallTrigger", "ball": {"ref": "Platform_%d/KeptBall_%d" % (k, n)}}],
                          center=(0, 1.5, 0))
    legs = visual("RampLeg_%d" % n, "Cube", b.mat("steel"), (rx, top + 0.5, -3.6), (0.3, 1.4, 0.3))
    node["children"] += [boulder, ramp, ball, release, legs]
    return top


def sec_bounce_row(b, rng, d, top):
    """Elastic balls in a row over a gap: each bounce tilts the runner further, and
    the fourth in a row throws it down onto the lower ground the last ball sits in
    (ElasticBall)."""
    length = 3.0
    kids = [solid("Ground", "Cube", b.mat("ground"), (-length / 2, top - THICK / 2, 0), (length, THICK, WIDTH),
                  layer=GROUND), visual("Top", "Cube", b.mat("top"), (-length / 2, top - 0.04, 0),
                                        (length + 0.02, 0.1, WIDTH + 0.04))]
    # Ball tops level with the ground, each where the bounce from the one before
    # comes down: a bounce carries a little less far than the one before it.
    spacing = [3.4, 3.1, 2.7, 2.3]
    x = -length
    for i, step in enumerate(spacing):
        x -= step
        if i == 2:   # the row is long: the follow camera is framed again over its middle
            b.cameras.append((b.x + x, top))
        kids.append(solid("Bouncy_%d" % i, "Sphere", b.mat("bouncy"), (x, top - 1.0, 0), (2.0, 2.0, 2.0),
                          layer=GROUND, extra=[{"type": "ElasticBall"}]))
    b.special(kids, top)
    b.plain.append((b.x, b.x - length, top))
    b.x += x           # to the last ball's centre: the lower ground begins under it
    low = top - 1.0
    plain_piece(b, 6, low)
    plain_piece(b, 4, top)
    return top


SECTIONS = {
    "belt": sec_belt, "swing_bridge": sec_swing_bridge, "beam": sec_beam, "shuttle": sec_shuttle, "lift": sec_lift,
    "pendulum": sec_pendulum, "door": sec_door, "barrier": sec_barrier, "pounder": sec_pounder,
    "pullcube": sec_pullcube, "rolling": sec_rolling, "falling_floor": sec_falling_floor, "trapdoor": sec_trapdoor,
    "high_step": sec_high_step, "drop_ball": sec_drop_ball, "traffic": sec_traffic, "drone": sec_drone,
    "ferry": sec_ferry, "gate": sec_gate, "sweeper": sec_sweeper, "windmill": sec_windmill,
    "swing_board": sec_swing_board, "bounce": sec_bounce, "rope": sec_rope, "swing_log": sec_swing_log,
    "boulders": sec_boulders, "bounce_row": sec_bounce_row,
}
# Seconds a good run loses at each, on average, waiting for its moment.
WAIT = {
    "belt": 0.3, "swing_bridge": 0.4, "beam": 0.2, "shuttle": 2.5, "lift": 2.5, "pendulum": 1.4, "door": 2.2,
    "barrier": 1.8, "pounder": 1.6, "pullcube": 1.6, "rolling": 1.0, "falling_floor": 0.3, "trapdoor": 1.5,
    "high_step": 0.6, "drop_ball": 0.1, "traffic": 3.0, "drone": 1.4, "ferry": 3.0, "gate": 1.6, "sweeper": 1.8,
    "windmill": 1.4, "swing_board": 1.6, "bounce": 0.3, "rope": 6.0, "swing_log": 1.8, "boulders": 1.5,
    "bounce_row": 1.0,
}
# Seconds the automated player's run of a level took beyond the estimate above, as
# last measured (waits at the timed obstacles, knock-downs and getting up): the
# estimate is corrected by them, so that each level's run takes its share.
MEASURED_EXTRA = {
    (1, 1): -1.5, (1, 2): -1.1, (1, 3): 1.5, (1, 4): 1.5, (1, 5): -0.6, (1, 6): -1.7, (1, 7): 0.1, (1, 8): -4.1,
    (1, 9): 3.3, (1, 10): 0.2, (2, 1): 2.8, (2, 2): 1.0, (2, 3): 1.6, (2, 4): 1.2, (2, 5): 3.0, (2, 6): -1.5,
    (2, 7): 2.3, (2, 8): -0.3, (2, 9): 1.4, (2, 10): -1.8, (3, 1): 1.4, (3, 2): 0.3, (3, 3): -2.3, (3, 4): -1.2,
    (3, 5): -0.5, (3, 6): -1.0, (3, 7): -0.4, (3, 8): -0.2, (3, 9): -1.3, (3, 10): 0.5, (4, 1): 0.7, (4, 2): -2.0,
    (4, 6): -7.0, (4, 10): -14.0,
}
# Seconds to take off a level's run-out (negative: to add), from the automated
# player's last measured runs of the bodies as laid, so that its share of the target
# time rises by a point and a half or more from level to level in each scene: the
# run-out is shortened by the ground the runner covers in that time at full speed.
RUNOUT_TRIM = {
    (1, 6): 1.0, (1, 9): -2.3, (2, 2): 1.4, (2, 5): -3.0, (2, 6): -1.7, (3, 3): 1.75, (3, 5): -0.85, (3, 6): -0.5,
    (4, 3): -2.0, (4, 4): -1.5, (4, 7): -1.7, (4, 8): -2.3,
}
# What each scene adds, in the order the levels meet them: a level shows its new
# obstacle first, on its own, then mixes it with those met before.
SCENE_OBSTACLES = {
    1: ["belt", "drop_ball", "swing_bridge", "bounce", "high_step", "beam", "gate", "pendulum", "ferry"],
    2: ["door", "shuttle", "rope", "sweeper", "barrier", "traffic", "boulders", "rolling", "swing_board", "lift"],
    3: ["pounder", "drone", "swing_log", "pullcube", "bounce_row", "trapdoor", "windmill", "falling_floor"],
    4: [],
}
# Sections per level: more through each scene and from scene to scene.
SECTION_COUNT = {1: (3, 7), 2: (4, 8), 3: (4, 8), 4: (5, 10)}


def obstacle_plan(scene, level):
    lo, hi = SECTION_COUNT[scene]
    count = lo + round((hi - lo) * (level - 1) / 9)
    known = [k for s in range(1, scene) for k in SCENE_OBSTACLES[s]]
    new = SCENE_OBSTACLES[scene][:level + 1]
    known += new
    plan = []
    if level <= len(SCENE_OBSTACLES[scene]):
        plan.append(SCENE_OBSTACLES[scene][level - 1])
    # The rest in turn from what is known, the scene's own first, none twice in a row.
    pool = new[::-1] + [k for k in known if k not in new][::-1]
    i = (level * 7 + scene * 3) % len(pool)
    while len(plan) < count:
        k = pool[i % len(pool)]
        i += 1
        if plan and plan[-1] == k and len(pool) > 1:
            continue
        if plan.count(k) >= 2 and len(pool) > 2:
            continue
        plan.append(k)
    return plan


def tutorial_body():
    """The tutorial's own short course (scene 1): a first gap to jump, an arch to crouch
    under, a second gap for a running jump and a step, with room around each."""
    b = Body(1, "tutorial")
    plain_piece(b, 12, 0.0)
    b.gap(1.2)
    node = plain_piece(b, 12, 0.0)
    # An arch whose lintel hangs low over the lane; it has no collider, it only shows where to crouch.
    arch = [visual("ArchL", "Cube", b.mat("trim"), (-6, 0.7, -1.7), (0.4, 1.4, 0.4)),
            visual("ArchR", "Cube", b.mat("trim"), (-6, 0.7, 1.7), (0.4, 1.4, 0.4)),
            visual("Lintel", "Cube", b.mat("accent"), (-6, 1.5, 0), (0.6, 0.3, 3.8))]
    node["children"].append({"name": "CrouchArch", "position": [-6, 0, 0], "children": []})
    node["children"] += arch
    plain_piece(b, 6, 0.0)
    b.gap(1.4)
    plain_piece(b, 10, 0.0)
    plain_piece(b, 8, 0.5)
    plain_piece(b, 10, 0.0)
    total = -b.x
    markers = [{"name": "Star", "position": r3((b.plain[3][0] - 3, 1.0, 0)),
                "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.45},
                               {"type": "StarTrigger", "speed": [0, 0.5, 0]}],
                "children": [coin("Shape")]}]
    for i, x in enumerate([-4.5, b.plain[2][1] + 1.5]):
        markers.append(trigger_box("CheckPoint_%d" % i, (x, 0.5, 0), (0.6, 8, WIDTH + 1), [{"type": "CheckPoint"}],
                                   center=(0, 2.5, 0)))
    # The tutorial's prompt bar runs along the top of the screen: its camera looks a
    # unit higher than a level's, so that the runner's head stays below the bar at
    # the top of a jump.
    for i, x in enumerate([-2.0, b.plain[1][0] + 1, b.plain[3][0] + 1]):
        markers.append(camera_point(i, x, 1.0))
    markers.append(trigger_box("EndlessPoint", (-1.0, 0, 0), (0.5, 12, WIDTH + 2), [{"type": "EndlessPoint"}],
                               center=(0, 4, 0)))
    b.chain()
    save_json("Scenes/1/tutorial.prefab.json",
              {"name": "tutorial", "components": [{"type": "Attribute", "Length": round(total, 4),
                                                   "start": {"ref": b.pieces[0]}, "end": {"ref": b.pieces[-1]}}],
               "children": b.children + markers})


def main():
    for scene in range(1, 5):
        write_materials(scene)
        start_platform(scene)
        end_platform(scene)
        background(scene)
        start_terrain(scene)
        if scene == 1:
            tutorial_body()
        for level in range(1, 11):
            total, seconds, plan, quota = level_body(scene, level)
            print("%d-%-2d %6.1f units (%4.1f between), about %5.1f s of %3d: %s" % (
                scene, level, total, quota, seconds, TARGET[scene][level - 1], plan))


if __name__ == "__main__":
    main()
