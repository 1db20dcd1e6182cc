#!/usr/bin/env python3
"""Builds the character designer's sample parts (assets/Resources/Designer/).

Plain Python (json, base64, zlib), so it needs nothing installed. Writes:
  Parts/<name>.gltf   one skinned mesh per part (skin, hair, eyebrows, eyes, mouth,
                      clothes, pants, and a head for portraits), every vertex held
                      by one bone of the skeleton below
  Palette.png         the colours the parts sample (one texture for the whole body)
  Body.mat.json       the lit material all parts share
  Idle.anim.json      a slow sway of spine and head
  Ground.mat.json, Ball.mat.json   the sample scene's floor and ball
and the sample scene assets/scenes/DesignerIk.json: the parts and a template
with the skeleton (whose arms carry IkHumanHelper components aimed at a ball),
both held inactive, and the designer that builds a character from them.

The parts are modelled z up, the character facing -y, the way the designer turns
them upright (-90 degrees about x). Coordinates here are the engine's (left-handed);
the glTF files hold them mirrored in z with the winding reversed, which the engine's
loader undoes. Bone indices follow SKELETON, the order the scene's template lists
its bones in.
"""
import json
import math
import os
import struct
import zlib

import artlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Designer")

# name, parent, position in the template's space (z up, facing -y)
SKELETON = [
    ("Hips", None, (0.0, 0.0, 0.92)),
    ("Spine", "Hips", (0.0, 0.0, 1.12)),
    ("Head", "Spine", (0.0, 0.0, 1.52)),
    ("L_UpperArm", "Spine", (-0.21, 0.0, 1.38)),
    ("L_ForeArm", "L_UpperArm", (-0.48, 0.0, 1.38)),
    ("L_Hand", "L_ForeArm", (-0.72, 0.0, 1.38)),
    ("R_UpperArm", "Spine", (0.21, 0.0, 1.38)),
    ("R_ForeArm", "R_UpperArm", (0.48, 0.0, 1.38)),
    ("R_Hand", "R_ForeArm", (0.72, 0.0, 1.38)),
    ("L_Thigh", "Hips", (-0.11, 0.0, 0.88)),
    ("L_Calf", "L_Thigh", (-0.11, 0.0, 0.48)),
    ("R_Thigh", "Hips", (0.11, 0.0, 0.88)),
    ("R_Calf", "R_Thigh", (0.11, 0.0, 0.48)),
]
BONE = {name: i for i, (name, _, _) in enumerate(SKELETON)}
AT = {name: p for name, _, p in SKELETON}

# Palette: 8 x 8 cells of 4 x 4 pixels; cell (column, row) from the bottom-left.
PALETTE = {
    "skin_light": (240, 200, 170), "skin_tan": (198, 140, 100), "skin_dark": (120, 80, 58),
    "hair_brown": (96, 58, 32), "hair_gold": (226, 178, 70), "hair_black": (34, 30, 36),
    "brow": (60, 40, 30), "eye_white": (245, 245, 245), "pupil": (30, 40, 80),
    "lips": (200, 70, 80), "shirt_teal": (40, 160, 170), "shirt_orange": (240, 130, 40),
    "shirt_purple": (130, 80, 190), "pants_navy": (40, 56, 110), "pants_olive": (100, 110, 50),
    "shoe": (50, 45, 45), "cap_red": (210, 50, 50),
}
CELL = {name: (i % 8, i // 8) for i, name in enumerate(PALETTE)}


def uv_of(colour):
    c, r = CELL[colour]
    return ((c + 0.5) / 8.0, (r + 0.5) / 8.0)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    l = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / l, a[1] / l, a[2] / l)


class Part:
    """Vertices with normals, one colour and one bone each; triangles facing out."""

    def __init__(self):
        self.pos, self.nrm, self.uv, self.bone, self.tri = [], [], [], [], []

    def _grid(self, rows, cols, point, bone, colour):
        """rows x cols vertices from point(i, j) -> (position, normal), stitched."""
        first = len(self.pos)
        for i in range(rows):
            for j in range(cols):
                p, n = point(i, j)
                self.pos.append(p)
                self.nrm.append(norm(n))
                self.uv.append(uv_of(colour))
                self.bone.append(bone)
        for i in range(rows - 1):
            for j in range(cols - 1):
                a = first + i * cols + j
                quad = (a, a + 1, a + cols + 1, a + cols)
                for t in ((quad[0], quad[1], quad[2]), (quad[0], quad[2], quad[3])):
                    self._face(t)

    def _face(self, t):
        a, b, c = (self.pos[k] for k in t)
        n = cross(sub(b, a), sub(c, a))
        if dot(n, n) < 1e-14:
            return  # collapsed at a pole
        # The engine's fronts: cross(b - a, c - a) points outwards.
        outward = add(add(self.nrm[t[0]], self.nrm[t[1]]), self.nrm[t[2]])
        self.tri.append(t if dot(n, outward) > 0 else (t[0], t[2], t[1]))

    def ellipsoid(self, centre, radii, bone, colour, seg=16, rings=10):
        def point(i, j):
            th = math.pi * i / (rings - 1) - math.pi / 2
            ph = 2 * math.pi * j / (seg - 1)
            d = (math.cos(th) * math.cos(ph), math.cos(th) * math.sin(ph), math.sin(th))
            p = add(centre, (d[0] * radii[0], d[1] * radii[1], d[2] * radii[2]))
            return p, (d[0] / radii[0], d[1] / radii[1], d[2] / radii[2])
        self._grid(rings, seg, point, BONE[bone], colour)

    def capsule(self, p0, p1, r0, r1, bone, colour, seg=14, cap=5):
        axis = norm(sub(p1, p0))
        helper = (0.0, 0.0, 1.0) if abs(axis[2]) < 0.9 else (1.0, 0.0, 0.0)
        u = norm(cross(axis, helper))
        w = cross(axis, u)
        profile = []  # (centre, radius, angle) from the p0 pole to the p1 pole
        for k in range(cap + 1):
            profile.append((p0, r0, -math.pi / 2 + (math.pi / 2) * k / cap))
        for k in range(cap + 1):
            profile.append((p1, r1, (math.pi / 2) * k / cap))

        def point(i, j):
            c, r, th = profile[i]
            ph = 2 * math.pi * j / (seg - 1)
            radial = add(mul(u, math.cos(ph)), mul(w, math.sin(ph)))
            n = add(mul(axis, math.sin(th)), mul(radial, math.cos(th)))
            return add(c, mul(n, r)), n
        self._grid(len(profile), seg, point, BONE[bone], colour)

    def box(self, centre, half, bone, colour):
        for axis in range(3):
            for sign in (-1.0, 1.0):
                n = [0.0, 0.0, 0.0]
                n[axis] = sign
                a1, a2 = [k for k in range(3) if k != axis]

                def point(i, j, axis=axis, sign=sign, a1=a1, a2=a2, n=tuple(n)):
                    p = list(centre)
                    p[axis] += sign * half[axis]
                    p[a1] += (2 * i - 1) * half[a1]
                    p[a2] += (2 * j - 1) * half[a2]
                    return tuple(p), n
                self._grid(2, 2, point, BONE[bone], colour)


def limb(part, a, b, r0, r1, bone, colour):
    part.capsule(AT[a], AT[b], r0, r1, bone, colour)


def skin(colour):
    p = Part()
    p.ellipsoid(AT["Head"], (0.15, 0.14, 0.17), "Head", colour)
    p.capsule((0, 0, 1.36), (0, 0, 1.46), 0.055, 0.055, "Head", colour)
    p.ellipsoid((0, 0, 1.2), (0.19, 0.12, 0.22), "Spine", colour)
    p.ellipsoid((0, 0, 0.92), (0.17, 0.11, 0.12), "Hips", colour)
    for side in "LR":
        limb(p, side + "_UpperArm", side + "_ForeArm", 0.058, 0.05, side + "_UpperArm", colour)
        limb(p, side + "_ForeArm", side + "_Hand", 0.05, 0.042, side + "_ForeArm", colour)
        p.ellipsoid(AT[side + "_Hand"], (0.055, 0.04, 0.06), side + "_Hand", colour)
        limb(p, side + "_Thigh", side + "_Calf", 0.075, 0.06, side + "_Thigh", colour)
        foot = add(AT[side + "_Calf"], (0, 0, -0.4))
        p.capsule(AT[side + "_Calf"], foot, 0.06, 0.05, side + "_Calf", colour)
        p.ellipsoid(add(foot, (0, -0.05, -0.02)), (0.06, 0.11, 0.045), side + "_Calf", "shoe")
    return p


def skin_head(colour):
    p = Part()
    p.ellipsoid(AT["Head"], (0.15, 0.14, 0.17), "Head", colour)
    p.capsule((0, 0, 1.36), (0, 0, 1.46), 0.055, 0.055, "Head", colour)
    return p


def hair(style):
    p = Part()
    h = AT["Head"]
    if style == 0:  # a short cut over the crown and the back
        p.ellipsoid(add(h, (0, 0.02, 0.04)), (0.16, 0.15, 0.16), "Head", "hair_brown")
    elif style == 1:  # a bun on top
        p.ellipsoid(add(h, (0, 0.03, 0.05)), (0.16, 0.15, 0.155), "Head", "hair_gold")
        p.ellipsoid(add(h, (0, 0.03, 0.23)), (0.08, 0.08, 0.07), "Head", "hair_gold")
    else:  # a cap with a peak
        p.ellipsoid(add(h, (0, 0.01, 0.06)), (0.165, 0.155, 0.15), "Head", "cap_red")
        p.box(add(h, (0, -0.17, 0.08)), (0.12, 0.06, 0.012), "Head", "cap_red")
    return p


def brows(lift):
    p = Part()
    for x in (-0.055, 0.055):
        p.box(add(AT["Head"], (x, -0.135, 0.06 + lift)), (0.035, 0.01, 0.008), "Head", "brow")
    return p


def eyes(size):
    p = Part()
    for x in (-0.055, 0.055):
        c = add(AT["Head"], (x, -0.118, 0.02))
        p.ellipsoid(c, (0.03 * size, 0.02, 0.032 * size), "Head", "eye_white", seg=10, rings=7)
        p.ellipsoid(add(c, (0, -0.017, 0)), (0.015 * size, 0.008, 0.017 * size), "Head", "pupil", seg=8, rings=6)
    return p


def mouth(width):
    p = Part()
    p.box(add(AT["Head"], (0, -0.135, -0.07)), (0.04 * width, 0.01, 0.012), "Head", "lips")
    return p


def shirt(colour):
    p = Part()
    p.ellipsoid((0, 0, 1.2), (0.2, 0.13, 0.23), "Spine", colour)
    for side in "LR":
        mid = mul(add(AT[side + "_UpperArm"], AT[side + "_ForeArm"]), 0.5)
        p.capsule(AT[side + "_UpperArm"], mid, 0.068, 0.062, side + "_UpperArm", colour)
    return p


def trousers(colour):
    p = Part()
    p.ellipsoid((0, 0, 0.92), (0.18, 0.12, 0.13), "Hips", colour)
    for side in "LR":
        limb(p, side + "_Thigh", side + "_Calf", 0.082, 0.068, side + "_Thigh", colour)
        knee = AT[side + "_Calf"]
        p.capsule(knee, add(knee, (0, 0, -0.3)), 0.068, 0.058, side + "_Calf", colour)
    return p


PARTS = {
    "skin0": skin("skin_light"), "skin1": skin("skin_tan"), "skin2": skin("skin_dark"),
    "head0": skin_head("skin_light"), "head1": skin_head("skin_tan"), "head2": skin_head("skin_dark"),
    "hair0": hair(0), "hair1": hair(1), "hair2": hair(2),
    "brow0": brows(0.0), "brow1": brows(0.015),
    "eye0": eyes(1.0), "eye1": eyes(1.25),
    "mouth0": mouth(1.0), "mouth1": mouth(1.5),
    "cloth0": shirt("shirt_teal"), "cloth1": shirt("shirt_orange"), "cloth2": shirt("shirt_purple"),
    "pants0": trousers("pants_navy"), "pants1": trousers("pants_olive"),
}


def write_gltf(path, name, part):
    artlib.write_gltf(path, name, "tools/designer_parts.py", part.pos, part.nrm, part.uv, part.tri, part.bone)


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


def palette_pixel(x, y):
    # PNG rows run from the top; cells count from the bottom.
    col, row = x // 4, (31 - y) // 4
    for name, cell in CELL.items():
        if cell == (col, row):
            return list(PALETTE[name]) + [255]
    return [255, 0, 255, 255]


def idle_clip():
    keys_spine = [[t, 0, math.sin(t / 2.0 * 2 * math.pi) * 4.0, 0] for t in (0, 0.5, 1.0, 1.5, 2.0)]
    keys_head = [[t, math.sin(t / 2.0 * 2 * math.pi + 1.0) * 3.0, 0, math.sin(t / 2.0 * 2 * math.pi) * 8.0]
                 for t in (0, 0.5, 1.0, 1.5, 2.0)]
    round3 = lambda keys: [[round(v, 3) for v in k] for k in keys]
    return {
        "name": "Idle",
        "wrapMode": "loop",
        "curves": [
            {"path": "Hips/Spine", "property": "euler", "interpolation": "smooth", "keys": round3(keys_spine)},
            {"path": "Hips/Spine/Head", "property": "euler", "interpolation": "smooth", "keys": round3(keys_head)},
        ],
    }


LISTS = [("skins", "skin", 3), ("hairs", "hair", 3), ("eyebrows", "brow", 2), ("eyes", "eye", 2),
         ("mouths", "mouth", 2), ("clothes", "cloth", 3), ("pants", "pants", 2), ("skinheads", "head", 3)]


def bone_path(name):
    path = [name]
    parent = dict((n, p) for n, p, _ in SKELETON)[name]
    while parent:
        path.insert(0, parent)
        parent = dict((n, p) for n, p, _ in SKELETON)[parent]
    return "Templates/CharacterTemplate/" + "/".join(path)


def skeleton_node(name):
    parent = dict((n, p) for n, p, _ in SKELETON)[name]
    here = AT[name]
    local = sub(here, AT[parent]) if parent else here
    node = {"name": name, "position": [round(v, 4) for v in local]}
    kids = [skeleton_node(n) for n, p, _ in SKELETON if p == name]
    if kids:
        node["children"] = kids
    return node


def arm_ik(side):
    ref = lambda bone: {"ref": bone_path(side + "_" + bone)}
    return {"name": ("Left" if side == "L" else "Right") + "ArmIk", "components": [{
        "type": "IkHumanHelper",
        "upperArm": ref("UpperArm"), "foreArm": ref("ForeArm"), "hand": ref("Hand"),
        "elbowTarget": {"ref": ("Left" if side == "L" else "Right") + "ElbowHint"},
        "target": {"ref": "Ball/" + ("Left" if side == "L" else "Right") + "Grip"},
    }]}


def scene():
    parts = [{"name": f"{stem}{k}", "components": [{
        "type": "SkinnedMeshRenderer", "sharedMesh": f"Designer/Parts/{stem}{k}", "sharedMaterials": ["Designer/Body"]}]}
        for _, stem, count in LISTS for k in range(count)]
    designer = {"type": "PHCharacterDesigner", "root": {"ref": "Templates/CharacterTemplate"}}
    for field, stem, count in LISTS:
        designer[field] = [{"ref": f"Parts/{stem}{k}", "component": "SkinnedMeshRenderer"} for k in range(count)]
    template = {
        "name": "CharacterTemplate",
        "components": [
            {"type": "SkinnedMeshRenderer", "sharedMaterials": ["Designer/Body"],
             "bones": [{"ref": bone_path(n)} for n, _, _ in SKELETON]},
            {"type": "Animation", "clip": "Designer/Idle", "clips": ["Designer/Idle"], "playAutomatically": False},
        ],
        "children": [skeleton_node("Hips"), arm_ik("L"), arm_ik("R")],
    }
    return {"objects": [
        {"name": "Camera", "position": [1.3, 1.45, 3.2], "rotation": [8.7, 203.4, 0],
         "components": [{"type": "Camera", "backgroundColor": [0.55, 0.72, 0.9, 1], "fieldOfView": 40}]},
        {"name": "Sun", "rotation": [40, 200, 0], "components": [{"type": "Light", "intensity": 1.1}]},
        {"name": "Ground", "position": [0, -0.05, 0], "scale": [6, 0.1, 6], "components": [
            {"type": "MeshFilter", "sharedMesh": "Builtin/Cube"},
            {"type": "MeshRenderer", "sharedMaterials": ["Designer/Ground"]}]},
        {"name": "Ball", "position": [0, 1.22, 0.4], "children": [
            {"name": "Shape", "scale": [0.22, 0.22, 0.22], "components": [
                {"type": "MeshFilter", "sharedMesh": "Builtin/Sphere"},
                {"type": "MeshRenderer", "sharedMaterials": ["Designer/Ball"]}]},
            {"name": "LeftGrip", "position": [-0.12, 0, 0]},
            {"name": "RightGrip", "position": [0.12, 0, 0]}]},
        {"name": "LeftElbowHint", "position": [-0.6, 1.0, 0.0]},
        {"name": "RightElbowHint", "position": [0.6, 1.0, 0.0]},
        # Held inactive, so that only their copies live (and draw, and solve).
        {"name": "Parts", "active": False, "children": parts},
        {"name": "Templates", "active": False, "children": [template]},
        {"name": "Designer", "components": [designer]},
    ]}


def main():
    os.makedirs(os.path.join(OUT, "Parts"), exist_ok=True)
    for name, part in PARTS.items():
        write_gltf(os.path.join(OUT, "Parts", name + ".gltf"), name, part)
    write_png(os.path.join(OUT, "Palette.png"), 32, 32, palette_pixel)
    with open(os.path.join(OUT, "Body.mat.json"), "w") as f:
        json.dump({"shader": "Diffuse", "mainTexture": "Designer/Palette"}, f)
        f.write("\n")
    for name, colour in (("Ground", [0.45, 0.62, 0.38, 1]), ("Ball", [0.95, 0.3, 0.25, 1])):
        with open(os.path.join(OUT, name + ".mat.json"), "w") as f:
            json.dump({"shader": "Diffuse", "color": colour}, f)
            f.write("\n")
    with open(os.path.join(os.path.dirname(__file__), "..", "assets", "scenes", "DesignerIk.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    with open(os.path.join(OUT, "Idle.anim.json"), "w") as f:
        json.dump(idle_clip(), f, indent=1)
        f.write("\n")
    print("skeleton (template order):", ", ".join(n for n, _, _ in SKELETON))


if __name__ == "__main__":
    main()
