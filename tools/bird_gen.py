#!/usr/bin/env python3
"""Makes the scenery bird that circles over the meadow, the desert and the volcanoes:

    python3 tools/bird_gen.py

Writes under assets/Resources/Effects/:
    Hawk/Hawk.gltf          the bird: body, tail and two wings, one bone each part
    Hawk/Feathers.png       a 32 x 8 strip: light at the body, dark at the wing tips
    Hawk/Feathers.mat.json
    Hawk/fly.anim.json      its flight: one circle, three wing beats and a glide
    Hawk.prefab.json        the bird's template: clip player, `hawk`, bones, skinned mesh

The template's root stays where a level places it. Its child "Pivot" turns once
around y over the clip, carrying "Body" on a circle of CIRCLE units radius, nose
along the turn and banked into it; "WingL" and "WingR" beat about the body's
forward axis. Each part's vertices are in its own bone's space and the mesh has no
bind matrices, so a vertex lands at its bone's world matrix times its position.
Every face is written twice, once for each side, since a circling bird shows both.
`hawk` starts the clip on the bird's eleventh frame at 0.3 times its speed: one
circle is CLIP_LENGTH / 0.3 = 10 seconds.

Coordinates here are the engine's (left-handed, y up, +z forward); the glTF file
holds them mirrored in z with the winding reversed, which the engine's loader undoes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import Canvas, write_gltf  # noqa: E402
from charmath import cross, normalize, sub  # noqa: E402
from effect_gen import save_json  # noqa: E402

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
CIRCLE = 4.0        # radius of the circle the body flies, units
BANK = 25.0         # degrees the body leans into the turn
CLIP_LENGTH = 3.0   # clip seconds a circle (10 s at the bird's speed of 0.3)
BONES = ["Body", "WingL", "WingR"]
SHOULDER = (0.09, 0.04, 0.06)  # the right wing's root in the body's space; the left is mirrored

BODY_U, WING_ROOT_U, TIP_U = 0.1, 0.35, 0.95


class Mesh:
    def __init__(self):
        self.pos, self.nrm, self.uv, self.tri, self.bone = [], [], [], [], []

    def face(self, bone, pts, us):
        """A triangle seen from both sides, flat shaded; `us` its corners' u."""
        n = normalize(cross(sub(pts[1], pts[0]), sub(pts[2], pts[0])))
        for order, normal in (((0, 1, 2), n), ((0, 2, 1), tuple(-c for c in n))):
            base = len(self.pos)
            for k in order:
                self.pos.append(pts[k])
                self.nrm.append(normal)
                self.uv.append((us[k], 0.5))
                self.bone.append(bone)
            self.tri.append((base, base + 1, base + 2))


def body(m):
    """A long diamond from beak to tail root, and a fanned tail."""
    nose, tail = (0, 0.02, 0.5), (0, 0.01, -0.32)
    top, bottom = (0, 0.11, 0.05), (0, -0.09, 0.05)
    left, right = (-0.12, 0, 0.05), (0.12, 0, 0.05)
    for a, b in ((top, right), (right, bottom), (bottom, left), (left, top)):
        m.face(0, (nose, a, b), (BODY_U,) * 3)
        m.face(0, (tail, b, a), (BODY_U,) * 3)
    fan_l, fan_r, fan_end = (-0.17, 0.01, -0.62), (0.17, 0.01, -0.62), (0, 0.01, -0.56)
    m.face(0, (tail, fan_l, fan_end), (BODY_U, WING_ROOT_U, WING_ROOT_U))
    m.face(0, (tail, fan_end, fan_r), (BODY_U, WING_ROOT_U, WING_ROOT_U))


def wing(m, bone, side):
    """A swept wing from its root at the bone along x (+1 right, -1 left): a broad
    inner part and a narrower, swept-back hand."""
    s = side
    root_f, root_b = (0, 0, 0.16), (0, 0, -0.14)
    elbow_f, elbow_b = (s * 0.55, 0.03, 0.12), (s * 0.55, 0.03, -0.2)
    tip = (s * 1.15, 0.0, -0.22)
    m.face(bone, (root_f, elbow_f, elbow_b), (WING_ROOT_U, 0.6, 0.6))
    m.face(bone, (root_f, elbow_b, root_b), (WING_ROOT_U, 0.6, WING_ROOT_U))
    m.face(bone, (elbow_f, tip, elbow_b), (0.6, TIP_U, 0.6))


def feathers():
    cv = Canvas(32, 8)
    light, dark = (150, 105, 62), (46, 32, 24)
    for x in range(32):
        t = min(1.0, max(0.0, (x / 31 - 0.25) / 0.7))
        c = tuple(int(light[i] + (dark[i] - light[i]) * t) for i in range(3))
        for y in range(8):
            cv.put(x, y, c + (255,))
    return cv


def beat_keys(side):
    """Euler keys of a wing: three beats from the glide, then the glide (wings a little
    raised) to the end of the circle. `side`: the sign that raises this wing about z."""
    glide = 20
    keys = [(0.0, glide)]
    t = 0.1
    for _ in range(3):
        keys += [(t, 38), (t + 0.2, -28)]
        t += 0.4
    keys += [(t, glide), (CLIP_LENGTH, glide)]
    return [[round(k, 3), 0, 0, side * a] for k, a in keys]


def clip():
    turn = [[round(CLIP_LENGTH * q / 4, 3), 0, 90 * q, 0] for q in range(5)]
    return {"name": "fly", "wrapMode": "loop", "length": CLIP_LENGTH, "curves": [
        {"path": "Pivot", "property": "euler", "keys": turn},
        {"path": "Pivot/Body/WingL", "property": "euler", "interpolation": "smooth", "keys": beat_keys(-1)},
        {"path": "Pivot/Body/WingR", "property": "euler", "interpolation": "smooth", "keys": beat_keys(1)}]}


def template():
    sx, sy, sz = SHOULDER
    # Turning about +y carries a point on +x toward -z: the nose points along -z,
    # and the body leans toward the circle's centre.
    bones = {"name": "Pivot", "children": [
        {"name": "Body", "position": [CIRCLE, 0, 0], "rotation": [0, 180, BANK], "children": [
            {"name": "WingL", "position": [-sx, sy, sz]},
            {"name": "WingR", "position": [sx, sy, sz]}]}]}
    paths = {"Body": "Pivot/Body", "WingL": "Pivot/Body/WingL", "WingR": "Pivot/Body/WingR"}
    mesh = {"name": "Mesh", "components": [{
        "type": "SkinnedMeshRenderer", "sharedMesh": "Effects/Hawk/Hawk",
        "sharedMaterials": ["Effects/Hawk/Feathers"],
        "bones": [{"ref": paths[b]} for b in BONES], "rootBone": {"ref": "Pivot/Body"}}]}
    return {"name": "Hawk", "components": [
        {"type": "Animation", "playAutomatically": False},
        {"type": "hawk", "flyAnimation": "Effects/Hawk/fly"}], "children": [bones, mesh]}


def main():
    m = Mesh()
    body(m)
    wing(m, 1, -1)
    wing(m, 2, 1)
    out = os.path.join(RES, "Effects", "Hawk")
    os.makedirs(out, exist_ok=True)
    write_gltf(os.path.join(out, "Hawk.gltf"), "Hawk", "tools/bird_gen.py", m.pos, m.nrm, m.uv, m.tri, m.bone)
    feathers().save(os.path.join(out, "Feathers.png"))
    save_json("Effects/Hawk/Feathers.mat.json", {"shader": "Diffuse", "mainTexture": "Effects/Hawk/Feathers"})
    save_json("Effects/Hawk/fly.anim.json", clip())
    save_json("Effects/Hawk.prefab.json", template())
    print("Hawk: %d triangles, %d vertices" % (len(m.tri), len(m.pos)))


if __name__ == "__main__":
    main()
