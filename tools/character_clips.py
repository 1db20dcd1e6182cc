"""Keyframes of every clip the runners play, made from a few poses and cycles.

A pose maps a bone key to Euler degrees (x, y, z) in the bone's rest frame and
"pos" to the pelvis offset. Signs, for a figure facing +z: x < 0 swings a
hanging limb forward (and lifts a thigh), x > 0 bends a knee or leans the spine
forward; z > 0 raises the right arm sideways, z < 0 the left one.
"""
import math

from charmath import qcanon, qeuler, qnorm
from character_rig import KEYS, forward_kinematics, hip_height


def lerp_pose(a, b, t):
    keys = set(a) | set(b)
    out = {}
    for k in keys:
        va = a.get(k, (0, 0, 0))
        vb = b.get(k, (0, 0, 0))
        out[k] = tuple(va[i] + (vb[i] - va[i]) * t for i in range(3))
    return out


def keyed(frames):
    """A pose function from (time, pose) keys, eased between keys."""
    def f(t):
        if t <= frames[0][0]:
            return frames[0][1]
        for (t0, p0), (t1, p1) in zip(frames, frames[1:]):
            if t <= t1:
                u = (t - t0) / (t1 - t0)
                return lerp_pose(p0, p1, u * u * (3 - 2 * u))
        return frames[-1][1]
    return f


def clips_for(ch, c):
    hip = hip_height(c)
    out_arm = c["arm_out"]
    lean = {1: 0, 2: 6, 3: -2, 4: -4}[ch]
    swing = {1: 1.0, 2: 1.25, 3: 0.9, 4: 0.75}[ch]
    bow = 5 if ch == 3 else 0

    def base(p):
        """Adds the character's stance to a pose: arms out, bow legs."""
        p = dict(p)
        for s, sign in (("L", -1), ("R", 1)):
            x, y, z = p.get(s + "U", (0, 0, 0))
            p[s + "U"] = (x, y, z + sign * out_arm)
            x, y, z = p.get(s + "T", (0, 0, 0))
            p[s + "T"] = (x, y, z + sign * bow)
            x, y, z = p.get(s + "K", (0, 0, 0))
            p[s + "K"] = (x, y, z - sign * bow)
        return p

    def cycle(period, fn):
        return lambda t: fn(2 * math.pi * t / period)

    def run(ph):
        s, co = math.sin(ph), math.cos(ph)
        a = 45 * swing
        return {
            "LT": (-a * s - 10, 0, 0), "RT": (a * s - 10, 0, 0),
            "LK": (20 + 60 * max(0, co), 0, 0), "RK": (20 + 60 * max(0, -co), 0, 0),
            "LA": (8 * s, 0, 0), "RA": (-8 * s, 0, 0),
            "LU": (40 * swing * s, 0, -8), "RU": (-40 * swing * s, 0, 8),
            "LF": (-85, 0, 0), "RF": (-85, 0, 0),
            "P": (6 + lean * 0.5, 8 * s, 0), "S": (8 + lean, 0, 0), "C": (5, -10 * s, 0), "H": (-12 - lean, 10 * s, 0),
            "pos": (0, 0.03 * math.cos(2 * ph) - 0.025, 0),
        }

    def walk(ph):
        s, co = math.sin(ph), math.cos(ph)
        return {
            "LT": (-24 * s, 0, 0), "RT": (24 * s, 0, 0),
            "LK": (5 + 35 * max(0, co), 0, 0), "RK": (5 + 35 * max(0, -co), 0, 0),
            "LA": (6 * s, 0, 0), "RA": (-6 * s, 0, 0),
            "LU": (22 * s, 0, -4), "RU": (-22 * s, 0, 4), "LF": (-18, 0, 0), "RF": (-18, 0, 0),
            "P": (0, 5 * s, 0), "S": (2, 0, 0), "C": (1, -5 * s, 0),
            "pos": (0, 0.012 * math.cos(2 * ph) - 0.012, 0),
        }

    def back(ph):
        p = walk(-ph)
        p["S"] = (-6, 0, 0)
        p["H"] = (8, 0, 0)
        return p

    def idle(ph):
        s = math.sin(ph)
        return {"C": (2 * s, 0, 0), "S": (1, 0, 0), "H": (-2 * s, 6 * math.sin(ph), 0),
                "LU": (0, 0, -4 - 2 * s), "RU": (0, 0, 4 + 2 * s), "LF": (-12, 0, 0), "RF": (-12, 0, 0),
                "LT": (-3, 0, 0), "RT": (-3, 0, 0), "LK": (5, 0, 0), "RK": (5, 0, 0),
                "pos": (0, -0.006 * (1 - math.cos(ph)), 0)}

    def welcome(ph):
        s = math.sin(ph)
        return {"RU": (-15, 0, 150), "RF": (-25, 0, 25 * s), "RH": (0, 0, 10 * s),
                "LU": (0, 0, -8), "LF": (-30, 0, 0), "C": (0, 12, -4), "H": (-5, -10, -6 * s),
                "LK": (6, 0, 0), "RK": (6, 0, 0), "LT": (-4, 0, 0), "RT": (-4, 0, 0),
                "pos": (0, -0.005 + 0.01 * abs(s), 0)}

    def failed(ph):
        s = math.sin(ph)
        return {"H": (32 + 3 * s, 0, 0), "C": (16, 0, 0), "S": (8 + 2 * s, 0, 0),
                "LU": (6, 0, -2), "RU": (6, 0, 2), "LF": (-6, 0, 0), "RF": (-6, 0, 0),
                "LT": (-6, 0, 0), "RT": (-6, 0, 0), "LK": (12, 0, 0), "RK": (12, 0, 0),
                "pos": (0, -0.025 - 0.008 * s, 0)}

    def win(ph):
        up, down = max(0, math.sin(ph)), max(0, -math.sin(ph))
        return {"LU": (-10 + 10 * up, 0, -150), "RU": (-10 + 10 * up, 0, 150), "LF": (-15, 0, -10), "RF": (-15, 0, 10),
                "LT": (-25 * down - 8 * up, 0, 0), "RT": (-25 * down - 8 * up, 0, 0),
                "LK": (50 * down + 15 * up, 0, 0), "RK": (50 * down + 15 * up, 0, 0),
                "S": (10 * down - 6 * up, 0, 0), "H": (-12 * up, 0, 0),
                "pos": (0, 0.16 * up - 0.07 * down, 0)}

    crouch_pose = {"pos": (0, -(hip * 0.42), 0), "LT": (-95, 0, -6), "RT": (-95, 0, 6), "LK": (120, 0, 0), "RK": (120, 0, 0),
                   "LA": (-25, 0, 0), "RA": (-25, 0, 0), "S": (32, 0, 0), "C": (18, 0, 0), "H": (-32, 0, 0),
                   "LU": (-35, 0, -18), "RU": (-35, 0, 18), "LF": (-55, 0, 0), "RF": (-55, 0, 0)}

    def crouched(ph):
        p = dict(crouch_pose)
        x, y, z = p["pos"]
        p["pos"] = (x, y + 0.008 * math.sin(ph), z)
        return p

    def crouched_moving(ph):
        p = dict(crouch_pose)
        s = math.sin(ph)
        p["LT"] = (-90 - 8 * s, 0, -6)
        p["RT"] = (-90 + 8 * s, 0, 6)
        p["LK"] = (120 + 10 * s, 0, 0)
        p["RK"] = (120 - 10 * s, 0, 0)
        p["LU"] = (-35 + 12 * s, 0, -18)
        p["RU"] = (-35 - 12 * s, 0, 18)
        x, y, z = p["pos"]
        p["pos"] = (x, y + 0.01 * math.cos(2 * ph), z)
        return p

    def drop(ph):
        s, co = math.sin(ph), math.cos(ph)
        return {"LU": (-150 + 10 * s, 0, -15), "RU": (-150 - 10 * s, 0, 15), "LF": (-20, 0, 0), "RF": (-20, 0, 0),
                "LT": (-30 * s - 20, 0, 0), "RT": (30 * s - 20, 0, 0), "LK": (40 + 20 * co, 0, 0), "RK": (40 - 20 * co, 0, 0),
                "S": (-5, 0, 0), "H": (-15, 0, 0)}

    def drop1(ph):
        s, co = math.sin(ph), math.cos(ph)
        return {"LU": (40 * co, 0, -90 + 60 * s), "RU": (-40 * co, 0, 90 - 60 * math.sin(ph + 1.6)),
                "LF": (-40 - 30 * s, 0, 0), "RF": (-40 + 30 * s, 0, 0),
                "LT": (-40 + 30 * s, 0, -10), "RT": (-40 - 30 * s, 0, 10), "LK": (60 + 30 * co, 0, 0), "RK": (60 - 30 * co, 0, 0),
                "S": (-10, 0, 6 * s), "H": (-10, 15 * s, 0)}

    # The hanging pose: hands on the ledge, which stands 0.9 above the runner's
    # origin and 0.13 ahead of it (on a step's near edge).
    hang = {"LU": (-160, 0, -10), "RU": (-160, 0, 10), "LF": (-25, 0, 0), "RF": (-25, 0, 0),
            "LT": (-10, 0, 0), "RT": (-10, 0, 0), "LK": (15, 0, 0), "RK": (15, 0, 0), "S": (-4, 0, 0), "H": (-20, 0, 0)}
    pos, _ = forward_kinematics(c, to_quats(hang))
    hand_y = (pos["LH"][1] + pos["RH"][1]) / 2 - c["hand"] * 0.5
    hand_z = (pos["LH"][2] + pos["RH"][2]) / 2
    hang["pos"] = (0, 0.92 - hand_y, 0.17 - hand_z)

    def grovel(ph):
        p = dict(hang)
        s = math.sin(ph)
        p["LT"] = (-10 + 8 * s, 0, 0)
        p["RT"] = (-10 - 8 * s, 0, 0)
        return p

    stand = {}
    lie_y = -(hip - 0.11)
    squat = dict(crouch_pose, S=(20, 0, 0), C=(10, 0, 0), H=(-10, 0, 0), LU=(-10, 0, -10), RU=(-10, 0, 10))
    arise = keyed([
        (0.0, {"P": (88, 0, 0), "pos": (0, lie_y, 0), "LU": (-150, 0, -20), "RU": (-150, 0, 20), "H": (-30, 0, 0)}),
        (0.2, {"P": (60, 0, 0), "pos": (0, -hip * 0.55, 0), "LT": (-30, 0, 0), "RT": (-30, 0, 0), "LK": (95, 0, 0),
               "RK": (95, 0, 0), "LU": (-60, 0, -10), "RU": (-60, 0, 10), "H": (-40, 0, 0)}),
        (0.4, squat),
        (0.6, stand),
    ])
    arise2 = keyed([
        (0.0, {"P": (-88, 0, 0), "pos": (0, lie_y, 0), "LU": (10, 0, -30), "RU": (10, 0, 30), "H": (20, 0, 0)}),
        (0.2, {"P": (-10, 0, 0), "pos": (0, lie_y + 0.04, 0), "LT": (-85, 0, -5), "RT": (-85, 0, 5),
               "LU": (35, 0, -15), "RU": (35, 0, 15), "S": (15, 0, 0)}),
        (0.4, squat),
        (0.6, stand),
    ])
    grovel_arise = keyed([
        (0.0, hang),
        (0.25, {"pos": (0, hang["pos"][1] + 0.55, 0.12), "P": (25, 0, 0), "LU": (-40, 0, -15), "RU": (-40, 0, 15),
                "LF": (-100, 0, 0), "RF": (-100, 0, 0), "LT": (-70, 0, 0), "RT": (-20, 0, 0), "LK": (100, 0, 0), "RK": (40, 0, 0)}),
        (0.5, dict(squat, pos=(0, 0.9 + squat["pos"][1], 0.2))),
    ])

    launch = {"LT": (-25, 0, 0), "RT": (-25, 0, 0), "LK": (45, 0, 0), "RK": (45, 0, 0), "S": (15, 0, 0),
              "LU": (40, 0, -10), "RU": (40, 0, 10), "pos": (0, -0.06, 0)}
    stretch = {"LU": (-150, 0, -20), "RU": (-150, 0, 20), "LT": (-5, 0, 0), "RT": (-5, 0, 0), "LA": (30, 0, 0), "RA": (30, 0, 0),
               "H": (-10, 0, 0)}
    tuck = {"LU": (-40, 0, -110), "RU": (-40, 0, 110), "LF": (-30, 0, 0), "RF": (-30, 0, 0), "LT": (-55, 0, 0),
            "RT": (-55, 0, 0), "LK": (85, 0, 0), "RK": (85, 0, 0), "S": (8, 0, 0)}
    reach = {"LU": (-20, 0, -70), "RU": (-20, 0, 70), "LF": (-20, 0, 0), "RF": (-20, 0, 0), "LT": (-18, 0, 0),
             "RT": (-18, 0, 0), "LK": (18, 0, 0), "RK": (18, 0, 0), "LA": (10, 0, 0), "RA": (10, 0, 0)}
    land = {"LT": (-55, 0, -4), "RT": (-55, 0, 4), "LK": (95, 0, 0), "RK": (95, 0, 0), "LA": (-35, 0, 0), "RA": (-35, 0, 0),
            "S": (22, 0, 0), "LU": (-45, 0, -25), "RU": (-45, 0, 25), "LF": (-30, 0, 0), "RF": (-30, 0, 0),
            "pos": (0, -hip * 0.2, 0)}
    stride = {"LT": (-70, 0, 0), "LK": (35, 0, 0), "RT": (22, 0, 0), "RK": (65, 0, 0), "LU": (50, 0, -10),
              "RU": (-70, 0, 15), "LF": (-60, 0, 0), "RF": (-40, 0, 0), "S": (12, 0, 0), "H": (-12, 0, 0)}
    push = {"LT": (-50, 0, 0), "LK": (75, 0, 0), "RT": (30, 0, 0), "RK": (20, 0, 0), "LU": (35, 0, -10), "RU": (-45, 0, 10),
            "LF": (-80, 0, 0), "RF": (-80, 0, 0), "S": (14, 0, 0), "pos": (0, -0.03, 0)}
    gather = {"LT": (-45, 0, 0), "LK": (25, 0, 0), "RT": (-15, 0, 0), "RK": (55, 0, 0), "LU": (-30, 0, -20),
              "RU": (-30, 0, 20), "LF": (-50, 0, 0), "RF": (-50, 0, 0), "S": (5, 0, 0)}
    skid = {"S": (-16, 0, 0), "C": (-4, 0, 0), "LT": (-42, 0, 0), "LK": (8, 0, 0), "RT": (18, 0, 0), "RK": (45, 0, 0),
            "LU": (-50, 0, -25), "RU": (-50, 0, 25), "LF": (-30, 0, 0), "RF": (-30, 0, 0), "pos": (0, -0.05, 0)}

    if ch == 4:  # the astronaut floats away on its second win pose
        win01 = keyed([
            (0.0, {}),
            (0.5, {"pos": (0, 0.35, 0), "P": (35, 0, 0), "RU": (-170, 0, 10), "RF": (-10, 0, 0), "LU": (25, 0, -20),
                   "LT": (10, 0, -5), "RT": (18, 0, 5), "LK": (20, 0, 0), "RK": (35, 0, 0), "H": (-30, 0, 0)}),
            (1.2, {"pos": (0, 0.5, 0), "P": (45, 0, 5), "RU": (-170, 0, 10), "RF": (-10, 0, 0), "LU": (30, 0, -25),
                   "LT": (15, 0, -5), "RT": (25, 0, 5), "LK": (25, 0, 0), "RK": (45, 0, 0), "H": (-35, 0, 0)}),
            (2.0, {"pos": (0, 0.35, 0), "P": (35, 0, -5), "RU": (-170, 0, 10), "RF": (-10, 0, 0), "LU": (25, 0, -20),
                   "LT": (10, 0, -5), "RT": (18, 0, 5), "LK": (20, 0, 0), "RK": (35, 0, 0), "H": (-30, 0, 0)}),
        ])
    else:  # a fist pump
        up = {"RU": (-172, 0, 8), "RF": (-20, 0, 0), "LU": (-20, 0, -35), "LF": (-110, 0, 0), "C": (-4, -12, 0), "H": (-12, 0, 0)}
        down = {"RU": (-120, 0, 20), "RF": (-110, 0, 0), "LU": (-20, 0, -35), "LF": (-110, 0, 0), "C": (4, -12, 0),
                "LK": (20, 0, 0), "RK": (20, 0, 0), "LT": (-10, 0, 0), "RT": (-10, 0, 0), "pos": (0, -0.03, 0)}
        win01 = keyed([(0.0, {}), (0.3, up), (0.6, down), (0.9, up), (1.2, down), (1.6, up), (2.0, {})])

    rest = {}
    return [
        # name, wrap mode, length, pose(t), keys per second
        ("idle", "loop", 2.4, cycle(2.4, idle), 5),
        ("walk", "loop", 0.9, cycle(0.9, walk), 13),
        ("run", "loop", 0.5, cycle(0.5, run), 24),
        ("back", "loop", 0.8, cycle(0.8, back), 15),
        ("run_stop", "clampforever", 0.5, keyed([(0.0, run(0.0)), (0.15, skid), (0.5, rest)]), 20),
        ("jump", "clampforever", 0.45, keyed([(0.0, launch), (0.15, stretch), (0.45, tuck)]), 20),
        ("jump_land", "clampforever", 0.45, keyed([(0.0, tuck), (0.45, reach)]), 15),
        ("jump_stand", "clampforever", 0.4, keyed([(0.0, land), (0.4, rest)]), 15),
        ("run_jump", "clampforever", 0.45, keyed([(0.0, push), (0.45, stride)]), 15),
        ("run_jump_land", "clampforever", 0.45, keyed([(0.0, stride), (0.45, gather)]), 15),
        ("run_jump_stand", "clampforever", 0.4, keyed([(0.0, land), (0.4, run(0.0))]), 15),
        ("crouch", "clampforever", 0.2, keyed([(0.0, rest), (0.2, crouch_pose)]), 25),
        ("crouched", "loop", 1.0, cycle(1.0, crouched), 6),
        ("crouched_moving", "loop", 0.8, cycle(0.8, crouched_moving), 15),
        ("arise", "clampforever", 0.6, arise, 20),
        ("arise2", "clampforever", 0.6, arise2, 20),
        ("grovel", "loop", 1.2, cycle(1.2, grovel), 8),
        ("grovel_arise", "clampforever", 0.5, grovel_arise, 20),
        ("drop", "loop", 0.6, cycle(0.6, drop), 15),
        ("drop1", "loop", 0.5, cycle(0.5, drop1), 20),
        ("welcome", "loop", 1.6, cycle(1.6, welcome), 10),
        ("failed", "loop", 2.4, cycle(2.4, failed), 5),
        ("win", "loop", 0.9, cycle(0.9, win), 15),
        ("win_01", "once", 2.0, win01, 10),
    ], base


def to_quats(pose):
    return {k: qeuler(*v) for k, v in pose.items() if k != "pos"}


def sample(clip, base):
    """Key tracks of one clip: {bone: [(t, quat)]}, [(t, pelvis offset)]."""
    name, wrap, length, fn, rate = clip
    n = max(2, int(round(length * rate)))
    rot = {k: [] for k in KEYS}
    pos = []
    last = {k: (1, 0, 0, 0) for k in KEYS}
    for i in range(n + 1):
        t = length * i / n
        p = base(fn(t))
        for k in KEYS:
            q = qnorm(qeuler(*p.get(k, (0, 0, 0))))
            q = qcanon(q, last[k])
            last[k] = q
            rot[k].append((t, q))
        pos.append((t, p.get("pos", (0, 0, 0))))
    return rot, pos
