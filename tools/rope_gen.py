#!/usr/bin/env python3
"""Writes the two link templates a swinging rope is built from:

    python3 tools/rope_gen.py

Outputs (committed; edit this script, not them):
    assets/Resources/RopeItem.prefab.json   a link of the chain (every link but the last)
    assets/Resources/EndItem.prefab.json    the last link, with the grip a body part catches
    assets/Resources/Rope/Materials/grip.mat.json
    assets/Resources/RopeSwing.prefab.json  the rope a level's placeholder "RopeSwing" makes

The rope's own line renderer draws the chain, so a link has no mesh: a light body,
a trigger capsule (the rope must never push what it touches, only report it) and a
ball joint, which the rope connects to the link above. The joint's anchor is the
link's own centre; the connected side is fitted where the bodies stand when the
joint is made, so the same link serves any spacing the rope lays its links at.
"""
import json
import os

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
GRIP = "Rope/Materials/grip"


def save_json(rel, data):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def body(mass):
    # Drag damps the chain so that the sweep of the end does not whip it about.
    return {"type": "Rigidbody", "mass": mass, "drag": 0.5, "angularDrag": 2}


def link():
    return {"name": "RopeItem", "components": [
        body(0.1),
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.06, "height": 0.24, "direction": 1},
        {"type": "PointToPointJoint"},
        {"type": "RopeItem"}]}


def end_link():
    grip = {"name": "Grip", "scale": [0.3, 0.3, 0.3],
            "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Sphere"},
                           {"type": "MeshRenderer", "sharedMaterials": [GRIP]}]}
    return {"name": "EndItem", "components": [
        body(0.3),
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.25},
        {"type": "PointToPointJoint"},
        {"type": "EndRope"}], "children": [grip]}


# The swinging rope of the levels: made where its placeholder stands (the footing of
# the gantry's post beside the lane, low enough to come into view before the runner
# reaches the rope), its anchor under the gantry's beam over the lane. Its end sweeps
# 3 units either side of the anchor at a little over 1 unit above the level's zero.
ROPE_LINKS = 16
ROPE_SWEEP_TIME = 2.0


def swing_rope():
    return {"name": "RopeSwing", "components": [
        {"type": "LineRenderer", "startWidth": 0.08, "endWidth": 0.08, "sharedMaterials": [GRIP]},
        {"type": "SceneDeleteTrigger"},
        {"type": "RopeScripte", "num": ROPE_LINKS, "time": ROPE_SWEEP_TIME, "tt": {"ref": "Anchor"}}],
        "children": [{"name": "Anchor", "position": [0, 6.2, 2.5],
                      "components": [{"type": "Rigidbody", "isKinematic": True}]}]}


def main():
    save_json(GRIP + ".mat.json", {"shader": "Diffuse", "color": [0.85, 0.55, 0.2, 1]})
    save_json("RopeItem.prefab.json", link())
    save_json("EndItem.prefab.json", end_link())
    save_json("RopeSwing.prefab.json", swing_rope())


if __name__ == "__main__":
    main()
