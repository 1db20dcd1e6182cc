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


def write_materials(scene):
    look = LOOKS[scene]
    for name in ("ground", "top", "trim", "scenery", "scenery2", "accent"):
        save_json(mat_path(scene, name) + ".mat.json", {"shader": "Diffuse", "color": look[name] + [1]})
    for name in ("sky", "sky2", "water"):
        save_json(mat_path(scene, name) + ".mat.json", {"shader": "Unlit/Color", "color": look[name] + [1]})
    # Obstacles keep one look across scenes so a player learns them: red moves, steel holds.
    for name, colour in (("danger", [0.85, 0.15, 0.12]), ("steel", [0.55, 0.58, 0.62]),
                         ("wood", [0.6, 0.4, 0.22]), ("star", [1.0, 0.85, 0.1]), ("flag", [0.95, 0.95, 0.95]),
                         ("checker", [0.1, 0.1, 0.1]), ("bouncy", [0.95, 0.4, 0.75]), ("belt", [0.25, 0.25, 0.3])):
        save_json(mat_path(scene, name) + ".mat.json", {"shader": "Diffuse", "color": colour + [1]})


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
    checks = [visual("Check_%d" % i, "Cube", look("checker" if i % 2 == 0 else "flag"),
                     (0, 0.03, -1.25 + i * 0.5), (0.5, 0.06, 0.5)) for i in range(6)]
    finish = trigger_box("Finish", (-4, 0, 0), (1, 4, WIDTH + 1), [{"type": "Win"}, {"type": "Winreset"}],
                         center=(0, 2, 0))
    finish["children"] = arch + checks
    b.piece(END_LENGTH, 0.0, name="P", extra_children=[finish])
    save_json("Scenes/%d/E.prefab.json" % scene,
              {"name": "E", "components": [{"type": "Attribute", "Length": END_LENGTH,
                                            "start": {"ref": "P"}, "end": {"ref": "P"}}],
               "children": b.children})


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
        return visual(name, "Sphere", m("top"), (x, -4, z), (s * 1.6, s * 0.7, s))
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
        return {"name": name, "position": r3((x, -4, z)), "children": kids}
    s = rng.uniform(1, 3)
    return visual(name, "Sphere", m("scenery2" if rng.random() < 0.3 else "scenery"), (x, -4 + s * 0.3, z),
                  (s * 1.4, s, s), rotation=(0, rng.uniform(0, 180), 0))


def background(scene):
    """Sky, water and scenery behind the lane, covering x from +30 to -260."""
    look = LOOKS[scene]
    rng = random.Random(1000 + scene)
    kids = [
        visual("Sky", "Quad", mat_path(scene, "sky"), (-115, 40, 120), (700, 110, 1)),
        visual("SkyLow", "Quad", mat_path(scene, "sky2"), (-115, -2, 119.5), (700, 24, 1)),
        visual("Water", "Plane", mat_path(scene, "water"), (-115, -4.5, 40), (40, 1, 16)),
    ]
    x = 25.0
    i = 0
    while x > -260:
        z = rng.uniform(12, 70)
        kids.append(scenery_item(scene, rng, i, x, z, look))
        x -= rng.uniform(4, 12)
        i += 1
    save_json("Scenes/%d/Background.prefab.json" % scene, {"name": "Background", "children": kids})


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


def level_body(scene, level):
    rng = random.Random(scene * 100 + level)
    d = difficulty(scene, level)
    b = Body(scene, "lv_%d" % level)
    markers = []
    top = 0.0
    b.piece(6, top)
    checkpoints = [b.x + 4.5]   # the first one lies on the opening piece
    camera_points = [(2.0, (0.4, 3, 7))]
    # Body length grows with the difficulty within what the target time allows.
    budget = TARGET[scene][level - 1] * RUN_SPEED * 0.45
    length = min(budget, 45 + 70 * d + 4 * level)
    n = 0
    star_done = False
    while -b.x < length:
        kind = rng.choices(["gap", "step_up", "step_down", "islands", "flat"],
                           [3, 2 if top < 1.0 else 0, 2 if top > 0 else 0, 1 + 2 * d, 1])[0]
        if kind == "gap":
            b.gap(round(rng.uniform(1.0, 1.3 + 0.9 * d), 2))
            b.piece(round(rng.uniform(4, 7), 2), top)
        elif kind == "step_up":
            top = round(min(1.0, top + rng.choice([0.5, 0.5, 1.0] if d > 0.3 else [0.5])), 2)
            b.piece(round(rng.uniform(4, 7), 2), top)
        elif kind == "step_down":
            top = round(max(0.0, top - rng.choice([0.5, 1.0])), 2)
            b.piece(round(rng.uniform(4, 7), 2), top)
        elif kind == "islands":
            for _ in range(2 + int(2 * d)):
                g = round(rng.uniform(1.0, 1.2 + 0.6 * d), 2)
                b.gap(g)
                # Long enough that a jump over the gap lands on it with room to jump again.
                b.piece(round(4.2 - g + rng.uniform(0, 0.6), 2), top)
            b.gap(1.2)
            b.piece(5, top)
        else:
            b.piece(round(rng.uniform(5, 8), 2), top)
        n += 1
        if n % 3 == 0:
            checkpoints.append(b.x + 2.0)   # near the end of the piece just laid
        if n % 4 == 0:
            camera_points.append((-b.x - 1.0, (0.4, 3 + 0.5 * (n % 8 == 0), 7 + (n % 8 == 0))))
        if not star_done and -b.x > length * 0.5:
            markers.append({"name": "Star", "position": r3((b.x + 1.5, top + 1.0, 0)),
                            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.45},
                                           {"type": "StarTrigger", "speed": [0, 90, 0]}],
                            "children": [visual("Shape", "Sphere", b.mat("star"), (0, 0, 0), (0.7, 0.7, 0.25))]})
            star_done = True
    # The last piece is level with the end platform.
    if top > 0:
        top = 0.0
    b.piece(6, 0.0)
    total = -b.x
    for i, x in enumerate(checkpoints):
        markers.append(trigger_box("CheckPoint_%d" % i, (x, 0, 0), (0.6, 8, WIDTH + 1),
                                   [{"type": "CheckPoint"}], center=(0, 3, 0)))
        # Respawn points stand above the ground they mark: the runner snaps down.
        markers[-1]["position"][1] = round(ground_top_at(b, x) + 0.5, 4)
        markers[-1]["components"][0]["center"] = [0, 2.5, 0]
        markers[-1]["children"] = [visual("Flag", "Cube", b.mat("trim"), (0, 0.7, 1.6), (0.08, 1.4, 0.08), children=[
            visual("Cloth", "Cube", b.mat("accent"), (0, 0.35, -3.5), (3, 0.2, 7))])]
    for i, (x, dist) in enumerate(camera_points):
        markers.append(dict(trigger_box("CameraPoint_%d" % i, (-x, 0, 0), (0.5, 10, WIDTH + 2),
                                        [{"type": "CameraPoint", "distance": r3(dist)}], center=(0, 4, 0))))
    markers.append(trigger_box("EndlessPoint", (-(total - 8), 0, 0), (0.5, 12, WIDTH + 2),
                               [{"type": "EndlessPoint"}], center=(0, 4, 0)))
    b.chain()
    root = {"name": "lv_%d" % level,
            "components": [{"type": "Attribute", "Length": round(total, 4),
                            "start": {"ref": b.pieces[0]}, "end": {"ref": b.pieces[-1]}}],
            "children": b.children + markers}
    save_json("Scenes/%d/lv_%d.prefab.json" % (scene, level), root)
    return total


def ground_top_at(body, x):
    for c in body.children:
        if not c["name"].startswith("Platform_"):
            continue
        g = c["children"][0]
        x0 = c["position"][0]
        length = g["scale"][0]
        if x0 - length <= x <= x0:
            return g["position"][1] + g["scale"][1] / 2
    return 0.0


def main():
    for scene in range(1, 5):
        write_materials(scene)
        start_platform(scene)
        end_platform(scene)
        background(scene)
        start_terrain(scene)
        for level in range(1, 11):
            level_body(scene, level)


if __name__ == "__main__":
    main()
