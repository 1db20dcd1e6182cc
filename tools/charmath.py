"""Vector, quaternion and matrix helpers for the character tools (engine space:
left-handed, y up, +z forward; Euler degrees applied z, then x, then y)."""
import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return scale(a, 1.0 / n) if n > 1e-12 else (0.0, 0.0, 0.0)


# Quaternions are (w, x, y, z).
QI = (1.0, 0.0, 0.0, 0.0)


def qmul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz,
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw)


def qaxis(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    n = normalize(axis)
    return (math.cos(h), n[0] * s, n[1] * s, n[2] * s)


def qeuler(x, y, z):
    """The engine's Euler rule: z first, then x, then y (q = qy * qx * qz)."""
    return qmul(qaxis((0, 1, 0), y), qmul(qaxis((1, 0, 0), x), qaxis((0, 0, 1), z)))


def qrot(q, v):
    w, x, y, z = q
    u = (x, y, z)
    t = scale(cross(u, v), 2)
    return add(add(v, scale(t, w)), cross(u, t))


def qnorm(q):
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def qcanon(q, ref):
    """q or -q, whichever lies nearer ref (keeps key tracks from flipping)."""
    return q if sum(a * b for a, b in zip(q, ref)) >= 0 else tuple(-c for c in q)
