"""The runners' skeleton, body shapes and ragdoll, from a few proportions per
character. Used by character_gen.py (which writes the files) and by the clip
maker (which needs the bone lengths)."""
from charmath import QI, add, qmul, qrot

# Bone order: the skin's joint order, the renderer's bone list and the child
# order of every bone (the runner and its ragdoll twin copy poses child by child).
BONES = [
    # key, name, parent key
    ("P", "Bip001", None),
    ("S", "Bip001 Spine", "P"),
    ("C", "Bip001 Spine1", "S"),
    ("N", "Bip001 Neck", "C"),
    ("H", "Bip001 Head", "N"),
    ("LC", "Bip001 L Clavicle", "C"),
    ("LU", "Bip001 L UpperArm", "LC"),
    ("LF", "Bip001 L Forearm", "LU"),
    ("LH", "Bip001 L Hand", "LF"),
    ("RC", "Bip001 R Clavicle", "C"),
    ("RU", "Bip001 R UpperArm", "RC"),
    ("RF", "Bip001 R Forearm", "RU"),
    ("RH", "Bip001 R Hand", "RF"),
    ("LT", "Bip001 L Thigh", "P"),
    ("LK", "Bip001 L Calf", "LT"),
    ("LA", "Bip001 L Foot", "LK"),
    ("RT", "Bip001 R Thigh", "P"),
    ("RK", "Bip001 R Calf", "RT"),
    ("RA", "Bip001 R Foot", "RK"),
]
KEYS = [b[0] for b in BONES]
NAME = {b[0]: b[1] for b in BONES}
PARENT = {b[0]: b[2] for b in BONES}
CHILDREN = {k: [b[0] for b in BONES if b[2] == k] for k in KEYS}


def path_of(key):
    """Slash path of a bone below the object that holds the skeleton."""
    parts = []
    while key:
        parts.append(NAME[key])
        key = PARENT[key]
    return "/".join(reversed(parts))


# Proportions in world units (a runner is a little over one unit tall). The
# character's left is -x: the model faces +z.
CHARACTERS = {
    1: dict(name="Ally", foot=0.06, calf=0.21, thigh=0.21, hipw=0.065, pelvis_up=0.05, spine=0.09,
            chest=0.17, neck=0.05, head=0.135, clav=0.05, shoulder=0.185, uarm=0.16, farm=0.14, hand=0.06,
            r_thigh=0.055, r_calf=0.045, r_uarm=0.038, r_farm=0.033, r_hand=0.036,
            pelvis=(0.11, 0.075), waist=(0.095, 0.07), chestr=(0.115, 0.08), footl=0.13, footw=0.05,
            style="ponytail", arm_out=3),
    2: dict(name="Flash", foot=0.06, calf=0.25, thigh=0.25, hipw=0.06, pelvis_up=0.05, spine=0.10,
            chest=0.18, neck=0.06, head=0.125, clav=0.05, shoulder=0.18, uarm=0.18, farm=0.16, hand=0.06,
            r_thigh=0.05, r_calf=0.04, r_uarm=0.035, r_farm=0.03, r_hand=0.034,
            pelvis=(0.10, 0.07), waist=(0.09, 0.065), chestr=(0.112, 0.075), footl=0.14, footw=0.05,
            style="spiky", arm_out=0),
    3: dict(name="Woody", foot=0.06, calf=0.19, thigh=0.19, hipw=0.075, pelvis_up=0.05, spine=0.09,
            chest=0.17, neck=0.045, head=0.13, clav=0.06, shoulder=0.215, uarm=0.16, farm=0.14, hand=0.06,
            r_thigh=0.062, r_calf=0.05, r_uarm=0.045, r_farm=0.038, r_hand=0.04,
            pelvis=(0.135, 0.085), waist=(0.13, 0.085), chestr=(0.14, 0.09), footl=0.14, footw=0.055,
            style="cowboy", arm_out=6),
    4: dict(name="Space", foot=0.07, calf=0.2, thigh=0.2, hipw=0.08, pelvis_up=0.05, spine=0.09,
            chest=0.18, neck=0.05, head=0.13, clav=0.06, shoulder=0.235, uarm=0.16, farm=0.14, hand=0.065,
            r_thigh=0.066, r_calf=0.058, r_uarm=0.05, r_farm=0.046, r_hand=0.045,
            pelvis=(0.14, 0.095), waist=(0.14, 0.095), chestr=(0.15, 0.1), footl=0.15, footw=0.065,
            style="astronaut", arm_out=12),
}


def hip_height(c):
    return c["foot"] + c["calf"] + c["thigh"] + 0.02


def rest_offsets(c):
    """Local position of each bone in its parent at rest (rest rotations are identity)."""
    o = {
        "P": (0.0, hip_height(c), 0.0),
        "S": (0.0, c["pelvis_up"], 0.0),
        "C": (0.0, c["spine"], 0.0),
        "N": (0.0, c["chest"], 0.0),
        "H": (0.0, c["neck"], 0.0),
    }
    for side, sx in (("L", -1.0), ("R", 1.0)):
        o[side + "C"] = (sx * c["clav"], c["chest"] - 0.035, 0.0)
        o[side + "U"] = (sx * (c["shoulder"] - c["clav"]), 0.0, 0.0)
        o[side + "F"] = (0.0, -c["uarm"], 0.0)
        o[side + "H"] = (0.0, -c["farm"], 0.0)
        o[side + "T"] = (sx * c["hipw"], -0.02, 0.0)
        o[side + "K"] = (0.0, -c["thigh"], 0.0)
        o[side + "A"] = (0.0, -c["calf"], 0.0)
    return o


def forward_kinematics(c, local_rot, pelvis_offset=(0, 0, 0)):
    """World (model-space) position and rotation of every bone for a pose."""
    off = rest_offsets(c)
    pos, rot = {}, {}
    for k in KEYS:
        p = PARENT[k]
        lp = add(off[k], pelvis_offset) if k == "P" else off[k]
        lq = local_rot.get(k, QI)
        if p is None:
            pos[k], rot[k] = lp, lq
        else:
            pos[k] = add(pos[p], qrot(rot[p], lp))
            rot[k] = qmul(rot[p], lq)
    return pos, rot


def ragdoll(c):
    """The twin's bodies: bone key -> collider, mass and joint (in bone space)."""
    head_r = c["head"] * (1.3 if c["style"] == "astronaut" else 1.0)
    pw, pd = c["pelvis"]
    cw, cd = c["chestr"]
    body = {
        "P": dict(mass=3.0, shape=("box", (0.0, 0.0, 0.0), (2 * pw * 0.9, 0.13, 2 * pd))),
        "C": dict(mass=3.0, shape=("box", (0.0, (c["chest"] - 0.5 * c["spine"]) / 2, 0.0),
                                   (2 * cw * 0.95, c["chest"] + 0.5 * c["spine"], 2 * cd)),
                  joint=(-20, 30, 20, 15)),
        "H": dict(mass=1.2, shape=("sphere", (0.0, c["head"] * 0.95, 0.0), head_r), joint=(-40, 40, 40, 20)),
    }
    for s in "LR":
        body[s + "U"] = dict(mass=0.6, shape=("capsule", (0.0, -c["uarm"] / 2, 0.0), c["r_uarm"], c["uarm"]),
                             joint=(-100, 60, 30, 70))
        body[s + "F"] = dict(mass=0.5, shape=("capsule", (0.0, -c["farm"] / 2, 0.0), c["r_farm"], c["farm"]),
                             joint=(-130, 0, 5, 5))
        body[s + "H"] = dict(mass=0.25, shape=("sphere", (0.0, -c["hand"] / 2, 0.0), c["r_hand"]),
                             joint=(-40, 40, 20, 20))
        body[s + "T"] = dict(mass=1.5, shape=("capsule", (0.0, -c["thigh"] / 2, 0.0), c["r_thigh"], c["thigh"]),
                             joint=(-100, 30, 15, 25))
        # The calf's capsule reaches the sole: only "Calf" bones may touch the ground.
        reach = c["calf"] + c["foot"]
        body[s + "K"] = dict(mass=1.0, shape=("capsule", (0.0, -reach / 2 + c["r_calf"] * 0.5, 0.0),
                                              c["r_calf"], reach + c["r_calf"]),
                             joint=(0, 130, 5, 5))
    return body


def connected(key, bodies):
    """The nearest ancestor that has a body."""
    p = PARENT[key]
    while p is not None and p not in bodies:
        p = PARENT[p]
    return p
