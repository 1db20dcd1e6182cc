#!/usr/bin/env python3
"""Writes the two show models of the older character selection:
CharacterShow/woman01 and CharacterShow/man01, small figures of built-in meshes
(a body capsule and a head sphere) with a material each.

Run from the repository root: python3 tools/character_show.py
"""
import json
import os

OUT = os.path.join("assets", "Resources", "CharacterShow")

# name -> (body colour, head colour, height scale)
MODELS = {
    "woman01": ([0.93, 0.42, 0.55, 1], [0.98, 0.84, 0.72, 1], 0.92),
    "man01": ([0.27, 0.48, 0.86, 1], [0.92, 0.76, 0.62, 1], 1.0),
}


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def model(name, height):
    part = lambda label, mesh, pos, scale: {
        "name": label,
        "position": pos,
        "scale": scale,
        "components": [
            {"type": "MeshFilter", "sharedMesh": "Builtin/" + mesh},
            {"type": "MeshRenderer", "sharedMaterials": ["CharacterShow/Materials/%s_%s" % (name, label.lower())]},
        ],
    }
    return {
        "name": name,
        "children": [
            part("Body", "Capsule", [0, 0.9 * height, 0], [0.5, 0.9 * height, 0.5]),
            part("Head", "Sphere", [0, 1.95 * height, 0], [0.42, 0.42, 0.42]),
        ],
    }


def main():
    os.makedirs(os.path.join(OUT, "Materials"), exist_ok=True)
    for name, (body, head, height) in MODELS.items():
        write(os.path.join(OUT, "Materials", name + "_body.mat.json"), {"shader": "Diffuse", "color": body})
        write(os.path.join(OUT, "Materials", name + "_head.mat.json"), {"shader": "Diffuse", "color": head})
        write(os.path.join(OUT, name + ".prefab.json"), model(name, height))


if __name__ == "__main__":
    main()
