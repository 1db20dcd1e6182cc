"""Small drawing helpers shared by the asset tools: an RGBA canvas and a PNG writer.

Plain Python (zlib, struct), so the tools need nothing installed. Canvas
coordinates are pixels with the origin at the top-left, as in the image file.
"""
import base64
import json
import math
import random
import struct
import zlib


def write_png(path, w, h, rgba):
    """rgba: bytearray of w * h * 4 bytes, top row first."""
    rows = bytearray()
    stride = w * 4
    for y in range(h):
        rows.append(0)
        rows += rgba[y * stride:(y + 1) * stride]

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def shade(c, k):
    """Colour c (0..255 channels) times k, clamped."""
    return tuple(max(0, min(255, c[i] * k)) for i in range(3)) + tuple(c[3:])


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)
        if fill != (0, 0, 0, 0):
            self.rect(0, 0, w, h, fill)

    def put(self, x, y, c, a=1.0):
        """Blends colour c (3 or 4 channels, 0..255) over the pixel with coverage a."""
        if not (0 <= x < self.w and 0 <= y < self.h) or a <= 0:
            return
        i = (y * self.w + x) * 4
        ca = (c[3] / 255.0 if len(c) > 3 else 1.0) * min(1.0, a)
        da = self.px[i + 3] / 255.0
        oa = ca + da * (1 - ca)
        if oa <= 0:
            return
        for k in range(3):
            v = (c[k] * ca + self.px[i + k] * da * (1 - ca)) / oa
            self.px[i + k] = int(max(0, min(255, round(v))))
        self.px[i + 3] = int(round(oa * 255))

    def rect(self, x0, y0, w, h, c):
        for y in range(int(y0), int(y0 + h)):
            for x in range(int(x0), int(x0 + w)):
                self.put(x, y, c)

    def shape(self, x0, y0, x1, y1, inside, c):
        """Fills the pixels of the box whose centre passes inside(px, py) -> coverage 0..1."""
        for y in range(max(0, int(math.floor(y0))), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(math.floor(x0))), min(self.w, int(math.ceil(x1)))):
                a = inside(x + 0.5, y + 0.5)
                if a > 0:
                    self.put(x, y, c, a)

    def ellipse(self, cx, cy, rx, ry, c):
        def inside(px, py):
            d = math.hypot((px - cx) / rx, (py - cy) / ry)
            return max(0.0, min(1.0, (1 - d) * min(rx, ry) + 0.5))
        self.shape(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, inside, c)

    def circle(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def ring(self, cx, cy, r, width, c):
        def inside(px, py):
            d = abs(math.hypot(px - cx, py - cy) - r)
            return max(0.0, min(1.0, width / 2 - d + 0.5))
        self.shape(cx - r - width, cy - r - width, cx + r + width, cy + r + width, inside, c)

    def line(self, x0, y0, x1, y1, width, c):
        dx, dy = x1 - x0, y1 - y0
        L2 = dx * dx + dy * dy or 1e-9

        def inside(px, py):
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / L2))
            d = math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))
            return max(0.0, min(1.0, width / 2 - d + 0.5))
        self.shape(min(x0, x1) - width, min(y0, y1) - width, max(x0, x1) + width, max(y0, y1) + width, inside, c)

    def polygon(self, pts, c):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(px, py):
            n, hit = len(pts), False
            for i in range(n):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return 1.0 if hit else 0.0
        self.shape(min(xs), min(ys), max(xs) + 1, max(ys) + 1, inside, c)

    def star(self, cx, cy, r, c, points=5, inner=0.45, turn=0.0):
        pts = []
        for i in range(points * 2):
            a = turn - math.pi / 2 + i * math.pi / points
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.polygon(pts, c)

    def noise(self, x0, y0, w, h, amount, seed):
        """Darkens and lightens pixels a little: cloth and skin grain."""
        rnd = random.Random(seed)
        for y in range(int(y0), int(y0 + h)):
            for x in range(int(x0), int(x0 + w)):
                if 0 <= x < self.w and 0 <= y < self.h:
                    i = (y * self.w + x) * 4
                    k = 1 + (rnd.random() - 0.5) * amount
                    for j in range(3):
                        self.px[i + j] = int(max(0, min(255, self.px[i + j] * k)))

    def radial(self, cx, cy, r, inner, outer):
        """A soft round spot from colour inner at the centre to outer at radius r."""
        def inside(px, py):
            return 1.0 if math.hypot(px - cx, py - cy) <= r else 0.0
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r + 1))):
            for x in range(max(0, int(cx - r)), min(self.w, int(cx + r + 1))):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
                if d <= 1:
                    self.put(x, y, mix(inner, outer, d))

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


def write_gltf(path, name, generator, pos, nrm, uv, tri, bones=None):
    """One mesh as a glTF file with its buffer inline. pos, nrm and uv are in the
    engine's (left-handed) space with v up the image; the file holds them mirrored in z
    with the winding reversed and v down, which the engine's loader undoes. bones: one
    bone index a vertex, each held wholly by its bone (a skinned mesh), or None."""
    n = len(pos)
    pos = [(p[0], p[1], -p[2]) for p in pos]
    nrm = [(v[0], v[1], -v[2]) for v in nrm]
    uv = [(t[0], 1.0 - t[1]) for t in uv]
    idx = [k for t in tri for k in (t[0], t[2], t[1])]
    blobs, views, accessors = b"", [], []

    def put(data, count, ctype, kind, target, minmax=None):
        nonlocal blobs
        while len(blobs) % 4:
            blobs += b"\0"
        views.append({"buffer": 0, "byteOffset": len(blobs), "byteLength": len(data), "target": target})
        blobs += data
        a = {"bufferView": len(views) - 1, "componentType": ctype, "count": count, "type": kind}
        if minmax:
            a["min"], a["max"] = minmax
        accessors.append(a)
        return len(accessors) - 1

    lo = [min(p[k] for p in pos) for k in range(3)]
    hi = [max(p[k] for p in pos) for k in range(3)]
    attrs = {
        "POSITION": put(b"".join(struct.pack("<3f", *p) for p in pos), n, 5126, "VEC3", 34962, (lo, hi)),
        "NORMAL": put(b"".join(struct.pack("<3f", *v) for v in nrm), n, 5126, "VEC3", 34962),
        "TEXCOORD_0": put(b"".join(struct.pack("<2f", *t) for t in uv), n, 5126, "VEC2", 34962),
    }
    if bones is not None:
        attrs["JOINTS_0"] = put(b"".join(struct.pack("<4H", b, 0, 0, 0) for b in bones), n, 5123, "VEC4", 34962)
        attrs["WEIGHTS_0"] = put(b"".join(struct.pack("<4f", 1, 0, 0, 0) for _ in bones), n, 5126, "VEC4", 34962)
    indices = put(b"".join(struct.pack("<I", k) for k in idx), len(idx), 5125, "SCALAR", 34963)
    doc = {
        "asset": {"version": "2.0", "generator": generator},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": [{"attributes": attrs, "indices": indices}]}],
        "buffers": [{"byteLength": len(blobs),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(blobs).decode()}],
        "bufferViews": views,
        "accessors": accessors,
    }
    with open(path, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")
