#!/usr/bin/env python3
"""Makes the four runners: skinned meshes (glTF 2.0, high and low tier), the
twelve clothes textures and materials, every clip (.anim.json) and the runner
templates with their ragdoll twins.

    python3 tools/character_gen.py

Output under assets/Resources/: Character/{Models,Textures,Cloth,Anim}/...,
Character/character_0N.prefab.json and Character_low/character_0N.prefab.json.
A runner template holds two objects side by side: "Player" (the runner: clip
player, bones, skinned mesh, speed trail) and "Ragdoll" (the twin: the same bone
tree, whose bones carry bodies, colliders and character joints). Both bone trees
list their children in one order, so a pose copies child by child.
"""
import base64
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from charmath import qrot, sub, add, length  # noqa: E402
from character_rig import (CHARACTERS, CHILDREN, KEYS, NAME, connected, forward_kinematics,  # noqa: E402
                           path_of, ragdoll, rest_offsets)
from character_mesh import bind_translations, build  # noqa: E402
from character_clips import clips_for, sample, to_quats  # noqa: E402
from character_tex import cloth_texture  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
RAGDOLL_LAYER = 8


def r(x, n=4):
    v = round(x, n)
    return 0.0 if v == 0 else v


def vec(v, n=4):
    return [r(x, n) for x in v]


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")


# glTF ---------------------------------------------------------------------

def mirror_v(v):
    """Engine (left-handed) to glTF (right-handed): z mirrored."""
    return (v[0], v[1], -v[2])


def write_gltf(path, name, c, mesh, texture_uri):
    V, N, UV, J, T = mesh["positions"], mesh["normals"], mesh["uvs"], mesh["joints"], mesh["triangles"]
    buf = bytearray()
    views, accessors = [], []

    def add_view(data, target=None):
        while len(buf) % 4:
            buf.append(0)
        off = len(buf)
        buf.extend(data)
        view = {"buffer": 0, "byteOffset": off, "byteLength": len(data)}
        if target:
            view["target"] = target
        views.append(view)
        return len(views) - 1

    def add_acc(data, comp, count, typ, target=None, mn=None, mx=None):
        acc = {"bufferView": add_view(data, target), "componentType": comp, "count": count, "type": typ}
        if mn is not None:
            acc["min"], acc["max"] = mn, mx
        accessors.append(acc)
        return len(accessors) - 1

    P = [mirror_v(v) for v in V]
    pos_acc = add_acc(b"".join(struct.pack("<3f", *p) for p in P), 5126, len(P), "VEC3", 34962,
                      [min(p[i] for p in P) for i in range(3)], [max(p[i] for p in P) for i in range(3)])
    nrm_acc = add_acc(b"".join(struct.pack("<3f", *mirror_v(n)) for n in N), 5126, len(N), "VEC3", 34962)
    # glTF's v runs down the image.
    uv_acc = add_acc(b"".join(struct.pack("<2f", u[0], 1.0 - u[1]) for u in UV), 5126, len(UV), "VEC2", 34962)
    jnt_acc = add_acc(b"".join(struct.pack("<4B", j, 0, 0, 0) for j in J), 5121, len(J), "VEC4", 34962)
    wgt_acc = add_acc(b"".join(struct.pack("<4f", 1.0, 0.0, 0.0, 0.0) for _ in J), 5126, len(J), "VEC4", 34962)
    # Mirroring turns the engine's clockwise fronts counter-clockwise.
    idx = []
    for i in range(0, len(T), 3):
        idx += [T[i], T[i + 2], T[i + 1]]
    idx_acc = add_acc(b"".join(struct.pack("<H", i) for i in idx), 5123, len(idx), "SCALAR", 34963)
    binds = bind_translations(c)
    ibm = b""
    for t in binds:
        m = mirror_v((-t[0], -t[1], -t[2]))
        ibm += struct.pack("<16f", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, m[0], m[1], m[2], 1)
    ibm_acc = add_acc(ibm, 5126, len(binds), "MAT4")

    off = rest_offsets(c)
    nodes = [{"name": name, "children": [1, 1 + len(KEYS)]}]
    node_of = {k: 1 + i for i, k in enumerate(KEYS)}
    for k in KEYS:
        n = {"name": NAME[k], "translation": vec(mirror_v(off[k]), 5)}
        if CHILDREN[k]:
            n["children"] = [node_of[ch] for ch in CHILDREN[k]]
        nodes.append(n)
    nodes.append({"name": "Mesh", "mesh": 0, "skin": 0})
    gltf = {
        "asset": {"version": "2.0", "generator": "tools/character_gen.py"},
        "scene": 0,
        "scenes": [{"name": name, "nodes": [0]}],
        "nodes": nodes,
        "meshes": [{"name": name, "primitives": [{
            "attributes": {"POSITION": pos_acc, "NORMAL": nrm_acc, "TEXCOORD_0": uv_acc,
                           "JOINTS_0": jnt_acc, "WEIGHTS_0": wgt_acc},
            "indices": idx_acc, "material": 0}]}],
        "skins": [{"name": name, "joints": [node_of[k] for k in KEYS], "inverseBindMatrices": ibm_acc,
                   "skeleton": node_of["P"]}],
        "materials": [{"name": name, "pbrMetallicRoughness": {"baseColorTexture": {"index": 0},
                                                              "metallicFactor": 0.0, "roughnessFactor": 0.9}}],
        "textures": [{"source": 0}],
        "images": [{"uri": texture_uri}],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(buf), "uri": os.path.basename(path)[:-5] + ".bin"}],
    }
    with open(path[:-5] + ".bin", "wb") as f:
        f.write(buf)
    write_json(path, gltf)
    return len(T) // 3


# Clips --------------------------------------------------------------------

def write_clip(path, clip, base, c):
    rot, pos = sample(clip, base)
    name, wrap, length, _, _ = clip
    curves = []
    hip = rest_offsets(c)["P"]
    pk = [[r(t, 3)] + vec(add(hip, p)) for t, p in pos]
    if all(k[1:] == pk[0][1:] for k in pk):
        pk = [pk[0], [r(length, 3)] + pk[0][1:]]
    curves.append({"path": path_of("P"), "property": "position", "keys": pk})
    for k in KEYS:
        keys = [[r(t, 3)] + vec((q[1], q[2], q[3], q[0])) for t, q in rot[k]]
        if all(x[1:] == keys[0][1:] for x in keys):
            keys = [keys[0], [r(length, 3)] + keys[0][1:]]
        curves.append({"path": path_of(k), "property": "rotation", "keys": keys})
    write_json(path, {"name": name, "wrapMode": wrap, "length": length, "curves": curves}, compact=True)


# Templates ----------------------------------------------------------------

def bone_node(k, c, twin, bodies, prefix):
    off = rest_offsets(c)
    node = {"name": NAME[k], "position": vec(off[k], 5)}
    if twin:
        node["layer"] = RAGDOLL_LAYER
        if k in bodies:
            b = bodies[k]
            comps = [{"type": "Rigidbody", "mass": b["mass"], "drag": 0.05, "angularDrag": 0.3}]
            shape = b["shape"]
            if shape[0] == "box":
                comps.append({"type": "BoxCollider", "center": vec(shape[1]), "size": vec(shape[2])})
            elif shape[0] == "sphere":
                comps.append({"type": "SphereCollider", "center": vec(shape[1]), "radius": r(shape[2])})
            else:
                comps.append({"type": "CapsuleCollider", "center": vec(shape[1]), "radius": r(shape[2]),
                              "height": r(shape[3]), "direction": 1})
            if "joint" in b:
                low, high, s1, s2 = b["joint"]
                comps.append({"type": "CharacterJoint", "connectedBody": {"ref": prefix + path_of(connected(k, bodies))},
                              "axis": [1, 0, 0], "swingAxis": [0, 1, 0], "lowTwistLimit": low, "highTwistLimit": high,
                              "swing1Limit": s1, "swing2Limit": s2})
            node["components"] = comps
    kids = [bone_node(ch, c, twin, bodies, prefix) for ch in CHILDREN[k]]
    if kids:
        node["children"] = kids
    return node


def runner_template(ch, c, low, clip_names):
    name = "character_0%d" % ch
    bodies = ragdoll(c)
    mesh = "Character/Models/" + name + ("_low" if low else "")
    player = {
        "name": "Player",
        "tag": "Player",
        "components": [{"type": "Animation", "clip": "Character/Anim/%d/idle" % ch,
                        "clips": ["Character/Anim/%d/%s" % (ch, n) for n in clip_names],
                        "playAutomatically": True},
                       {"type": "ThirdPersonController", "leap": {"ref": "Ragdoll", "component": "CarController2"},
                        "head": {"ref": "Player/" + path_of("H")}, "body": {"ref": "Player/" + path_of("P")}}]
        # The procedural leg animation the runner switches on while it idles on firm
        # ground; the low tier has none.
        + ([] if low else [{"type": "LegAnimator"}]),
        "children": [
            bone_node("P", c, False, bodies, ""),
            {"name": "Mesh", "components": [{
                "type": "SkinnedMeshRenderer", "sharedMesh": mesh,
                "sharedMaterials": ["Character/Cloth/%d/1" % ch],
                "bones": [{"ref": "Player/" + path_of(k)} for k in KEYS],
                "rootBone": {"ref": "Player/" + path_of("P")}}]},
            {"name": "Trail", "active": not low, "position": [0, r(rest_offsets(c)["P"][1]), -0.1],
             "components": [{"type": "TrailRenderer", "time": 0.35, "startWidth": 0.35, "endWidth": 0.0,
                             "startColor": [1, 0.85, 0.3, 0.8], "endColor": [1, 0.4, 0.1, 0],
                             "minVertexDistance": 0.05,
                             "sharedMaterials": ["Effects/Materials/Trail"]}]},
        ],
    }
    twin = {
        "name": "Ragdoll",
        # The root's body follows the pelvis through the fixed joint, so that the
        # runner, copying the root, lies where the body lies.
        "components": [{"type": "Rigidbody", "mass": 0.3, "useGravity": False},
                       {"type": "FixedJoint", "connectedBody": {"ref": "Ragdoll/" + path_of("P")}},
                       {"type": "CarController2", "root": {"ref": "Player"}}],
        "children": [bone_node("P", c, True, bodies, "Ragdoll/")],
    }
    return {"name": name, "children": [player, twin] + ([] if low else [run_dust()])}


def run_dust():
    """Faint puffs at the runner's feet, left behind as it runs. The puffs come from a
    sibling of "Player" that follows it with `EffectFollow`, rather than from a child,
    so that they keep rising when the runner turns, tumbles or lies knocked down. The
    follower's position when it is made is its offset from the runner: the template
    is made at the origin, so the puffs come from just above the runner's feet."""
    return {"name": "Dust", "position": [0, 0.05, 0], "rotation": [-90, 0, 0], "components": [
        {"type": "ParticleSystem", "sharedMaterials": ["Effects/Materials/Puff"], "duration": 1, "startLifetime": 0.45,
         "startSpeed": 0.25, "startSize": 0.28, "startColor": [0.85, 0.8, 0.7, 0.35], "emissionRate": 8,
         "shapeAngle": 60, "shapeRadius": 0.12, "gravityModifier": -0.02, "simulationSpace": 1},
        {"type": "EffectFollow", "tt": {"ref": "Player"}}]}


# Checks -------------------------------------------------------------------

def spheres_of(k, c, bodies, pos, rot):
    """The twin's collider of bone k as a chain of balls, in model space."""
    shape = bodies[k]["shape"]
    out = []
    if shape[0] == "sphere":
        out.append((add(pos[k], qrot(rot[k], shape[1])), shape[2]))
    elif shape[0] == "capsule":
        ctr, rad, h = shape[1], shape[2], shape[3]
        half = max(0.0, h / 2 - rad)
        for i in range(5):
            y = -half + 2 * half * i / 4
            out.append((add(pos[k], qrot(rot[k], (ctr[0], ctr[1] + y, ctr[2]))), rad))
    else:
        ctr, size = shape[1], shape[2]
        rad = min(size) / 2
        nx = [(-size[0] / 2 + rad) + (size[0] - 2 * rad) * i / 3 for i in range(4)]
        ny = [(-size[1] / 2 + rad) + (size[1] - 2 * rad) * i / 2 for i in range(3)]
        for x in nx:
            for y in ny:
                out.append((add(pos[k], qrot(rot[k], (ctr[0] + x, ctr[1] + y, ctr[2]))), rad))
    return out


# Clips the runner plays while in control: its twin copies them, and two of the
# twin's colliders that touch would count as a hit.
CHECKED = {"idle", "walk", "run", "back", "run_stop", "jump", "jump_land", "jump_stand", "run_jump",
           "run_jump_land", "run_jump_stand", "crouch", "crouched", "crouched_moving", "welcome", "win", "failed"}


def check_self_contact(ch, c, clips, base):
    bodies = ragdoll(c)
    keys = list(bodies)
    pairs = [(a, b) for i, a in enumerate(keys) for b in keys[i + 1:]
             if connected(a, bodies) != b and connected(b, bodies) != a]
    worst = []
    for clip in clips:
        if clip[0] not in CHECKED:
            continue
        name, _, length, fn, _ = clip
        for i in range(13):
            p = base(fn(length * i / 12))
            pos, rot = forward_kinematics(c, to_quats(p), p.get("pos", (0, 0, 0)))
            balls = {k: spheres_of(k, c, bodies, pos, rot) for k in keys}
            for a, b in pairs:
                gap = min(length_between(x, y) for x in balls[a] for y in balls[b])
                if gap < 0.004:
                    worst.append((name, round(i / 12, 2), NAME[a], NAME[b], round(gap, 3)))
    return worst


def length_between(x, y):
    return length(sub(x[0], y[0])) - x[1] - y[1]


def main():
    problems = []
    for ch, c in CHARACTERS.items():
        name = "character_0%d" % ch
        for n in (1, 2, 3):
            tex = "Character/Textures/cloth_%d_%d" % (ch, n)
            path = os.path.join(ROOT, tex + ".png")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            cloth_texture(ch, n).save(path)
            write_json(os.path.join(ROOT, "Character/Cloth/%d/%d.mat.json" % (ch, n)),
                       {"shader": "Diffuse", "mainTexture": tex})
        models = os.path.join(ROOT, "Character", "Models")
        os.makedirs(models, exist_ok=True)
        tris_hi = write_gltf(os.path.join(models, name + ".gltf"), name, c, build(c, 1),
                             "../Textures/cloth_%d_1.png" % ch)
        tris_lo = write_gltf(os.path.join(models, name + "_low.gltf"), name + "_low", c, build(c, 0),
                             "../Textures/cloth_%d_1.png" % ch)
        clips, base = clips_for(ch, c)
        for clip in clips:
            write_clip(os.path.join(ROOT, "Character/Anim/%d/%s.anim.json" % (ch, clip[0])), clip, base, c)
        names = [clip[0] for clip in clips]
        write_json(os.path.join(ROOT, "Character", name + ".prefab.json"), runner_template(ch, c, False, names))
        write_json(os.path.join(ROOT, "Character_low", name + ".prefab.json"), runner_template(ch, c, True, names))
        contacts = check_self_contact(ch, c, clips, base)
        problems += [(name,) + x for x in contacts]
        print("%s (%s): %d / %d triangles, %d clips" % (name, c["name"], tris_hi, tris_lo, len(clips)))
    if problems:
        print("twin colliders touching each other:")
        seen = set()
        for p in problems:
            key = p[:2] + p[3:5]
            if key not in seen:
                seen.add(key)
                print("  ", p)
        sys.exit(1)


if __name__ == "__main__":
    main()
