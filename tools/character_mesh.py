"""The runners' skinned meshes: every body part is a tube of rings (limbs, torso,
head, hats) carried rigidly by one bone, so the figure is jointed like a toy.

Texture regions (pixels of the 256 x 256 clothes texture, top-left origin) are
shared by every character and every cloth, so a cloth is only a texture.
"""
import math

from charmath import QI, add, cross, dot, normalize, qaxis, qmul, qrot, sub
from character_rig import KEYS, rest_offsets, forward_kinematics

TEX = 256
REGIONS = {
    "head": (0, 0, 128, 64),     # head or helmet, wrapped: front of the face at the centre
    "hair": (128, 0, 64, 32),
    "hat": (192, 0, 64, 32),
    "skin": (128, 32, 32, 32),   # neck
    "hand": (160, 32, 32, 32),
    "extra": (192, 32, 64, 32),  # ponytail, backpack, spikes
    "torso": (0, 64, 128, 64),   # chest at the top, belly at the bottom, front at the centre
    "pelvis": (128, 64, 64, 32),
    "arm": (192, 64, 64, 32),
    "forearm": (128, 96, 64, 32),
    "belt": (192, 96, 64, 32),
    "thigh": (0, 128, 64, 64),
    "calf": (64, 128, 64, 64),
    "shoe": (128, 128, 64, 32),
    "sole": (128, 160, 64, 32),
}


class Part:
    """Rings from top to bottom: (y, rx, rz) in the part's frame; the frame sits in
    its bone at `at`, turned by `turn`. v runs over [v0, v1] of the region."""

    def __init__(self, bone, region, rings, at=(0, 0, 0), turn=QI, v0=0.0, v1=1.0, cap_top=True, cap_bottom=True,
                 sides=None, u_turn=0.0):
        self.bone, self.region, self.rings = bone, region, rings
        self.at, self.turn, self.v0, self.v1 = at, turn, v0, v1
        self.cap_top, self.cap_bottom, self.sides, self.u_turn = cap_top, cap_bottom, sides, u_turn


def sphere_rings(cy, rx, ry, rz, n, lat0=0.0, lat1=180.0):
    out = []
    for i in range(n + 1):
        a = math.radians(lat0 + (lat1 - lat0) * i / n)
        out.append((cy + ry * math.cos(a), max(rx * math.sin(a), 1e-4), max(rz * math.sin(a), 1e-4)))
    return out


def tube(y0, y1, r0, r1, n=1, d0=None, d1=None):
    """A straight tube from y0 (top) to y1 with radii r (x) and d (z)."""
    d0 = r0 if d0 is None else d0
    d1 = r1 if d1 is None else d1
    return [(y0 + (y1 - y0) * i / n, r0 + (r1 - r0) * i / n, d0 + (d1 - d0) * i / n) for i in range(n + 1)]


def body_parts(c, detail):
    """Every part of character c; detail 1 (high tier) or 0 (low tier)."""
    hi = detail == 1
    sph = 8 if hi else 4
    P = []
    pw, pd = c["pelvis"]
    ww, wd = c["waist"]
    cw, cd = c["chestr"]
    # Hips and belly.
    P.append(Part("P", "pelvis", [(0.07, ww * 0.98, wd * 0.98), (0.0, pw, pd), (-0.05, pw * 0.92, pd * 0.9),
                                   (-0.075, pw * 0.6, pd * 0.6)]))
    P.append(Part("S", "torso", tube(c["spine"] + 0.01, -0.02, ww, ww * 0.98, 1, wd, wd * 0.98), v0=0.72, v1=1.0,
                  cap_top=False, cap_bottom=False))
    ch = c["chest"]
    P.append(Part("C", "torso", [(ch + 0.015, c["head"] * 0.35, c["head"] * 0.3), (ch - 0.01, cw * 0.8, cd * 0.8),
                                   (ch * 0.75, cw, cd), (ch * 0.35, cw * 0.97, cd * 0.95), (0.0, ww, wd)],
                  v0=0.0, v1=0.72, cap_bottom=False))
    P.append(Part("N", "skin", tube(c["neck"] + 0.02, -0.01, c["head"] * 0.32, c["head"] * 0.35),
                  cap_top=False, cap_bottom=False))
    hr = c["head"]
    if c["style"] == "astronaut":
        P.append(Part("H", "head", sphere_rings(hr * 0.95, hr * 1.3, hr * 1.25, hr * 1.3, sph + 2)))
    else:
        P.append(Part("H", "head", sphere_rings(hr * 0.95, hr, hr * 1.05, hr * 0.97, sph + 2)))
    for s in "LR":
        # The shoulder: a bar from the chest to the arm's socket (the arms hang clear
        # of the chest so that the twin's colliders never touch) and a ball on the arm.
        sx = -1 if s == "L" else 1
        span = c["shoulder"] - c["clav"] * 0.4
        P.append(Part(s + "C", "arm", tube(span / 2, -span / 2, c["r_uarm"] * 0.95, c["r_uarm"] * 0.95, 1,
                                          c["r_uarm"] * 1.1, c["r_uarm"] * 1.1),
                      at=(sx * (span / 2 - c["clav"] * 0.6), -0.004, 0.0), turn=qaxis((0, 0, 1), 90), v0=0.0, v1=0.25))
        P.append(Part(s + "U", "arm", sphere_rings(0.0, c["r_uarm"] * 1.22, c["r_uarm"] * 1.22, c["r_uarm"] * 1.22, sph),
                      v0=0.0, v1=0.3))
        P.append(Part(s + "U", "arm", tube(0.02, -c["uarm"], c["r_uarm"] * 1.1, c["r_uarm"] * 0.9, 2)))
        # Balls at the elbow and the knee, as at the shoulder: a bent joint shows no gap
        # between the two tubes.
        elbow = max(c["r_uarm"] * 0.9, c["r_farm"]) * 1.02
        P.append(Part(s + "F", "forearm", sphere_rings(0.0, elbow, elbow, elbow, sph), v0=0.0, v1=0.15))
        P.append(Part(s + "F", "forearm", tube(0.0, -c["farm"], c["r_farm"], c["r_farm"] * 0.82, 2)))
        P.append(Part(s + "H", "hand", sphere_rings(-c["hand"] * 0.45, c["r_hand"] * 0.8, c["hand"] * 0.6,
                                                    c["r_hand"], sph)))
        P.append(Part(s + "T", "thigh", tube(0.03, -c["thigh"], c["r_thigh"] * 1.05, c["r_thigh"] * 0.85, 2)))
        knee = max(c["r_thigh"] * 0.85, c["r_calf"]) * 1.02
        P.append(Part(s + "K", "calf", sphere_rings(0.0, knee, knee, knee, sph), v0=0.0, v1=0.12))
        P.append(Part(s + "K", "calf", tube(0.0, -c["calf"], c["r_calf"], c["r_calf"] * 0.8, 2)))
        # The shoe lies along +z: its frame's y axis turned onto z.
        fl, fw, fh = c["footl"], c["footw"], c["foot"]
        P.append(Part(s + "A", "shoe", [(fl * 0.5, fw * 0.7, fh * 0.35), (fl * 0.35, fw, fh * 0.5),
                                        (-fl * 0.25, fw, fh * 0.5), (-fl * 0.5, fw * 0.85, fh * 0.45)],
                      at=(0.0, -fh * 0.5, fl * 0.28), turn=qaxis((1, 0, 0), 90), sides=6 if hi else 4))
    style = c["style"]
    if style == "ponytail":
        P.append(Part("H", "hair", sphere_rings(0.0, hr * 1.07, hr * 1.1, hr * 1.08, sph, 0, 112),
                      at=(0.0, hr * 0.98, -0.012), turn=qaxis((1, 0, 0), -28), cap_bottom=False))
        P.append(Part("H", "extra", sphere_rings(0.0, hr * 0.32, hr * 0.75, hr * 0.36, sph),
                      at=(0.0, hr * 0.95, -hr * 1.15), turn=qaxis((1, 0, 0), 35)))
    elif style == "spiky":
        P.append(Part("H", "hair", sphere_rings(0.0, hr * 1.07, hr * 1.1, hr * 1.08, sph, 0, 100),
                      at=(0.0, hr * 0.98, -0.015), turn=qaxis((1, 0, 0), -16), cap_bottom=False))
        for ax, az in [(-30, 0), (-55, 0), (-80, 0), (-45, 35), (-45, -35), (-70, 40), (-70, -40)]:
            q = qmul(qaxis((0, 1, 0), az * 1.5), qaxis((1, 0, 0), ax))
            P.append(Part("H", "extra", tube(hr * 1.55, hr * 0.7, 0.002, hr * 0.3, 1),
                          at=(0.0, hr * 0.98, -0.01), turn=q, cap_top=False, sides=5 if hi else 4))
    elif style == "cowboy":
        P.append(Part("H", "hair", sphere_rings(0.0, hr * 1.05, hr * 1.08, hr * 1.06, sph, 0, 100),
                      at=(0.0, hr * 0.98, -0.02), turn=qaxis((1, 0, 0), -15), cap_bottom=False))
        top = hr * 1.55
        P.append(Part("H", "hat", [(0.016, hr * 1.75, hr * 1.9), (0.0, hr * 1.9, hr * 2.0), (-0.012, hr * 1.7, hr * 1.8)],
                      at=(0.0, top, 0.0), turn=qaxis((1, 0, 0), -8), sides=12 if hi else 6))
        P.append(Part("H", "hat", [(0.16, hr * 0.7, hr * 0.75), (0.12, hr * 0.95, hr * 1.0), (0.0, hr * 1.02, hr * 1.05)],
                      at=(0.0, top, -0.01), turn=qaxis((1, 0, 0), -8), cap_bottom=False, sides=10 if hi else 6))
    elif style == "astronaut":
        P.append(Part("C", "extra", tube(ch * 0.9, ch * 0.05, cw * 0.75, cw * 0.75, 1, cd * 0.45, cd * 0.45),
                      at=(0.0, 0.0, -cd - cd * 0.35), sides=4))
        P.append(Part("N", "belt", tube(0.03, -0.02, hr * 0.75, hr * 0.8), cap_top=False, cap_bottom=False))
    return P


def build(c, detail):
    """Vertices, normals, uvs (engine convention: v = 0 at the image's bottom),
    bone indices and triangles (clockwise from outside) of the whole figure at rest."""
    pos, rot = forward_kinematics(c, {})
    keyindex = {k: i for i, k in enumerate(KEYS)}
    V, N, UV, J, T = [], [], [], [], []
    for part in body_parts(c, detail):
        sides = part.sides or (10 if detail else 5)
        rx0, ry0, rw, rh = REGIONS[part.region]
        inset = 1.5
        u_of = lambda f: (rx0 + inset + (rw - 2 * inset) * f) / TEX
        v_of = lambda f: 1.0 - (ry0 + inset + (rh - 2 * inset) * (part.v0 + (part.v1 - part.v0) * f)) / TEX
        bone_pos = pos[part.bone]

        def place(p):
            return add(bone_pos, add(part.at, qrot(part.turn, p)))

        # Arc length down the profile gives v.
        rings = part.rings
        acc = [0.0]
        for i in range(1, len(rings)):
            acc.append(acc[-1] + math.hypot(rings[i][0] - rings[i - 1][0], rings[i][1] - rings[i - 1][1]))
        total = acc[-1] or 1.0
        grid = []
        for i, (y, rx, rz) in enumerate(rings):
            row = []
            for k in range(sides + 1):
                a = -math.pi + 2 * math.pi * k / sides + part.u_turn
                row.append(place((rx * math.sin(a), y, rz * math.cos(a))))
            grid.append(row)
        centre_line = [place((0.0, y, 0.0)) for (y, _, _) in rings]

        def tri(a, b, cc, na, nb, nc, ua, ub, uc):
            n = cross(sub(b, a), sub(cc, a))
            mid = scale3(add(add(a, b), cc), 1 / 3)
            out = sub(mid, outward_ref(mid))
            flip = dot(n, out) < 0
            if detail == 0:  # low tier: flat faces
                fn = normalize(n if not flip else (-n[0], -n[1], -n[2]))
                na = nb = nc = fn
            verts = [(a, na, ua), (b, nb, ub), (cc, nc, uc)]
            if flip:
                verts = [verts[0], verts[2], verts[1]]
            base = len(V)
            for p, nn, uu in verts:
                V.append(p)
                N.append(nn)
                UV.append(uu)
                J.append(keyindex[part.bone])
            T.extend([base, base + 1, base + 2])

        def outward_ref(p):
            # The nearest point of the part's centre line: faces turn away from it.
            best, bd = centre_line[0], 1e9
            for i in range(len(centre_line) - 1):
                a, b = centre_line[i], centre_line[i + 1]
                ab = sub(b, a)
                L2 = dot(ab, ab)
                t = 0.0 if L2 < 1e-12 else max(0.0, min(1.0, dot(sub(p, a), ab) / L2))
                q = add(a, scale3(ab, t))
                d = dot(sub(p, q), sub(p, q))
                if d < bd:
                    best, bd = q, d
            return best

        # Smooth normals from the profile.
        def normal_at(i, k):
            if max(rings[i][1], rings[i][2]) < 1e-3:  # a pole: the axis itself
                j = i + 1 if i == 0 else i - 1
                return normalize(sub(centre_line[i], centre_line[j]))
            up = grid[i - 1][k] if i > 0 else grid[i][k]
            dn = grid[i + 1][k] if i + 1 < len(grid) else grid[i][k]
            kp, km = (k + 1) % sides, (k - 1) % sides
            along = sub(dn, up)
            around = sub(grid[i][kp], grid[i][km])
            n = normalize(cross(along, around))
            ref = sub(grid[i][k], outward_ref(grid[i][k]))
            if dot(n, ref) < 0:
                n = (-n[0], -n[1], -n[2])
            if length3(n) < 0.5:
                n = normalize(ref)
            return n

        for i in range(len(grid) - 1):
            for k in range(sides):
                a, b = grid[i][k], grid[i][k + 1]
                cc, d = grid[i + 1][k], grid[i + 1][k + 1]
                ua, ub = (u_of(k / sides), v_of(acc[i] / total)), (u_of((k + 1) / sides), v_of(acc[i] / total))
                uc, ud = (u_of(k / sides), v_of(acc[i + 1] / total)), (u_of((k + 1) / sides), v_of(acc[i + 1] / total))
                na, nb, nc, nd = normal_at(i, k), normal_at(i, (k + 1) % sides), normal_at(i + 1, k), normal_at(i + 1, (k + 1) % sides)
                if length3(sub(a, b)) > 1e-3:
                    tri(a, b, d, na, nb, nd, ua, ub, ud)
                if length3(sub(cc, d)) > 1e-3:
                    tri(a, d, cc, na, nd, nc, ua, ud, uc)
        for end, rowi, on in ((0, 0, part.cap_top), (1, len(grid) - 1, part.cap_bottom)):
            if not on:
                continue
            row = grid[rowi]
            ctr = centre_line[rowi]
            if max(length3(sub(p, ctr)) for p in row) < 1e-3:
                continue
            nrm = normalize(sub(centre_line[rowi], centre_line[1 if rowi == 0 else rowi - 1]))
            cu = (u_of(0.5), v_of(0.0 if rowi == 0 else 1.0))
            for k in range(sides):
                a, b = row[k], row[k + 1]
                n = cross(sub(b, a), sub(ctr, a))
                verts = [(a, cu), (b, cu), (ctr, cu)] if dot(n, nrm) >= 0 else [(a, cu), (ctr, cu), (b, cu)]
                base = len(V)
                for p, uu in verts:
                    V.append(p)
                    N.append(nrm)
                    UV.append(uu)
                    J.append(keyindex[part.bone])
                T.extend([base, base + 1, base + 2])
    V, N, UV, J, T = weld(V, N, UV, J, T)
    return dict(positions=V, normals=N, uvs=UV, joints=J, triangles=T)


def weld(V, N, UV, J, T):
    """Shares vertices that are equal in every attribute."""
    index, outV, outN, outUV, outJ, remap = {}, [], [], [], [], []
    for i in range(len(V)):
        key = tuple(round(x, 5) for x in V[i] + N[i] + UV[i]) + (J[i],)
        if key not in index:
            index[key] = len(outV)
            outV.append(V[i])
            outN.append(N[i])
            outUV.append(UV[i])
            outJ.append(J[i])
        remap.append(index[key])
    return outV, outN, outUV, outJ, [remap[t] for t in T]


def scale3(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def length3(a):
    return math.sqrt(dot(a, a))


def bind_translations(c):
    """World rest position of every bone (rest rotations are identity)."""
    pos, _ = forward_kinematics(c, {})
    return [pos[k] for k in KEYS]


__all__ = ["build", "bind_translations", "REGIONS", "TEX", "rest_offsets"]
