"""Shared helpers of the model scripts: meshes built in game space, materials, rigs and export.

Every script builds its models in the game's own coordinates (metres, y up, x right, z forward;
left-handed) and this module hands them to Blender so that the exported glTF file holds exactly
those numbers. Blender and its glTF exporter only turn the axes round: a game point (x, y, z)
lives in Blender at (x, -z, y), and the exporter's "+Y up" conversion brings it back to (x, y, z).
The numbers are never mirrored, so the file is already in game coordinates; seen in a right-handed
glTF viewer the models look mirrored and face away, which is expected (see README.md).

Run inside Blender only (bpy); the glb readers used by the checks live in glb_file.py.
"""

import math
import os
import sys

import bpy
from mathutils import Matrix, Quaternion, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glb_file  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MODELS_DIR = os.path.join(ROOT, "assets", "models")
SCENES_DIR = os.path.join(ROOT, "assets", "scenes")
PREVIEW_DIR = os.environ.get("KRIMBLE_PREVIEW_DIR", "/tmp/krimble_previews")

# Blender coordinates of a game point, and the exporter's inverse ("+Y up") as a matrix.
TO_GLTF = Matrix(((1, 0, 0, 0), (0, 0, 1, 0), (0, -1, 0, 0), (0, 0, 0, 1)))
TO_BLENDER = TO_GLTF.transposed()


def to_blender(v):
    return Vector((v[0], -v[2], v[1]))


def object_matrix_to_blender(m_game):
    """Blender matrix_world of an object whose glTF node should carry the game matrix m_game."""
    return TO_BLENDER @ m_game @ TO_GLTF


def bone_matrix_to_blender(m_game):
    """Edit-bone matrix whose exported joint has the game matrix m_game (the exporter multiplies
    a bone's rest matrix by the axis change only on the left)."""
    return TO_BLENDER @ m_game


# --------------------------------------------------------------------------------------------
# Game-space transforms


def V(x, y=None, z=None):
    if y is None:
        return Vector(x)
    return Vector((x, y, z))


def euler(x, y, z):
    """The game's Euler rotation in degrees: z first, then x, then y."""
    qx = Quaternion((1, 0, 0), math.radians(x))
    qy = Quaternion((0, 1, 0), math.radians(y))
    qz = Quaternion((0, 0, 1), math.radians(z))
    return qy @ qx @ qz


def quat_xyzw(q):
    """A scene quaternion written [x, y, z, w]."""
    return Quaternion((q[3], q[0], q[1], q[2])).normalized()


def scene_rotation(value):
    """A scene file's rotation: Euler degrees [x, y, z] or a quaternion [x, y, z, w]."""
    if value is None:
        return Quaternion()
    if len(value) == 4:
        return quat_xyzw(value)
    return euler(*value)


def trs(t=(0, 0, 0), r=None, s=None):
    """A 4x4 game matrix from translation, rotation (Quaternion, Euler triple or None) and scale."""
    if r is None:
        r = Quaternion()
    elif not isinstance(r, Quaternion):
        r = scene_rotation(list(r))
    m = Matrix.Translation(Vector(t)) @ r.to_matrix().to_4x4()
    if s is not None:
        if isinstance(s, (int, float)):
            s = (s, s, s)
        m = m @ Matrix.Diagonal((s[0], s[1], s[2], 1.0))
    return m


# --------------------------------------------------------------------------------------------
# Colours


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix_hex(a, b, t):
    ca, cb = hex_rgb(a), hex_rgb(b)
    c = [ca[i] * (1 - t) + cb[i] * t for i in range(3)]
    return "#" + "".join("%02X" % int(round(max(0, min(1, x)) * 255)) for x in c)


def shade_hex(h, f):
    """The colour h made darker (f < 1) or lighter (f > 1, towards white)."""
    if f <= 1:
        return mix_hex(h, "#000000", 1 - f)
    return mix_hex(h, "#FFFFFF", f - 1)


# --------------------------------------------------------------------------------------------
# Parts: pieces of triangle/quad surface in game space


def _transformed(m, verts, normals, faces, uvs):
    """Points, normals, faces and per-corner texture coordinates moved by a 4x4 game matrix: the
    normals by its inverse transpose, and the faces turned round if it mirrors."""
    m3 = m.to_3x3()
    nm = m3.inverted_safe().transposed()
    verts = [m @ p for p in verts]
    normals = [(nm @ n).normalized() for n in normals]
    if m3.determinant() < 0:
        faces = [tuple(reversed(f)) for f in faces]
        uvs = [tuple(reversed(uv)) if uv else uv for uv in uvs]
    return verts, normals, faces, uvs


class Part:
    """Vertices with normals, faces (tuples of vertex indices, outward by cross(b - a, c - a))
    and optional per-corner texture coordinates."""

    def __init__(self):
        self.v = []
        self.n = []
        self.f = []
        self.uv = []  # per face: tuple of (u, v) per corner, or None
        self.tag = []  # per face: free label used to pick materials (ring band, cube side...)
        self.param = []  # per vertex: free parameter (arc length, height...) used for weights

    def add_vertex(self, p, n, param=0.0):
        self.v.append(Vector(p))
        self.n.append(Vector(n).normalized() if Vector(n).length > 0 else Vector((0, 1, 0)))
        self.param.append(param)
        return len(self.v) - 1

    def add_face(self, idx, uv=None, tag=None):
        self.f.append(tuple(idx))
        self.uv.append(uv)
        self.tag.append(tag)

    def extend(self, other):
        base = len(self.v)
        self.v += [p.copy() for p in other.v]
        self.n += [n.copy() for n in other.n]
        self.param += list(other.param)
        for f, uv, tag in zip(other.f, other.uv, other.tag):
            self.f.append(tuple(i + base for i in f))
            self.uv.append(uv)
            self.tag.append(tag)
        return self

    def copy(self):
        return Part().extend(self)

    def transform(self, m):
        """Applies a 4x4 game matrix (normals by the inverse transpose; a mirror keeps faces out)."""
        self.v, self.n, self.f, self.uv = _transformed(m, self.v, self.n, self.f, self.uv)
        return self

    def moved(self, t):
        return self.transform(Matrix.Translation(Vector(t)))

    def deform(self, fn):
        """fn(p) -> new p; normals are recomputed from the faces afterwards where they moved."""
        self.v = [Vector(fn(p.copy())) for p in self.v]
        return self

    def recompute_normals(self, weld=1e-5):
        """Smooth normals from the faces, shared by vertices at the same place (closes seams)."""
        acc = [Vector((0, 0, 0)) for _ in self.v]
        for f in self.f:
            for k in range(1, len(f) - 1):
                a, b, c = self.v[f[0]], self.v[f[k]], self.v[f[k + 1]]
                fn = (b - a).cross(c - a)
                for i in (f[0], f[k], f[k + 1]):
                    acc[i] += fn
        groups = {}
        for i, p in enumerate(self.v):
            key = (round(p.x / weld), round(p.y / weld), round(p.z / weld))
            groups.setdefault(key, []).append(i)
        for idx in groups.values():
            s = Vector((0, 0, 0))
            for i in idx:
                s += acc[i]
            for i in idx:
                if s.length > 1e-12:
                    self.n[i] = s.normalized()
        return self

    def triangles(self):
        return sum(len(f) - 2 for f in self.f)

    def bounds(self):
        lo = Vector((min(p.x for p in self.v), min(p.y for p in self.v), min(p.z for p in self.v)))
        hi = Vector((max(p.x for p in self.v), max(p.y for p in self.v), max(p.z for p in self.v)))
        return lo, hi


def _orient(part, face, outward):
    """Reorders a face so that its normal points along `outward`."""
    a, b, c = (part.v[i] for i in face[:3])
    if (b - a).cross(c - a).dot(outward) < 0:
        return tuple(reversed(face)), True
    return tuple(face), False


def grid(rows, wrap=False, normals=None, params=None, tags=None, uvs=None, outward=None):
    """A surface from a grid of points rows[i][j] (i along, j around).

    wrap closes the rows around (j = last joins j = 0; texture coordinates need an open grid
    with a repeated seam column instead). Normals are given per point or estimated from the
    grid (central differences, so closed grids have no seam) and turned to face outward(p)
    (default: away from the centre of the point's row). tags[i] labels the faces between rows
    i and i+1; uvs[i][j] gives texture coordinates; params[i] goes to each vertex of row i.
    """
    if uvs is not None and wrap:
        raise ValueError("texture coordinates need an open grid")
    part = Part()
    ni, nj = len(rows), len(rows[0])
    rows = [[Vector(p) for p in row] for row in rows]
    centres = [sum(row, Vector()) / nj for row in rows]
    idx = []
    for i in range(ni):
        row = []
        for j in range(nj):
            p = rows[i][j]
            if normals is not None:
                n = Vector(normals[i][j])
            else:
                i0, i1 = max(i - 1, 0), min(i + 1, ni - 1)
                if wrap:
                    j0, j1 = (j - 1) % nj, (j + 1) % nj
                else:
                    j0, j1 = max(j - 1, 0), min(j + 1, nj - 1)
                n = (rows[i1][j] - rows[i0][j]).cross(rows[i][j1] - rows[i][j0])
                if n.length < 1e-12:
                    n = p - centres[i]
                out = outward(p) if outward else p - centres[i]
                if n.dot(out) < 0:
                    n = -n
            row.append(part.add_vertex(p, n, params[i] if params else 0.0))
        idx.append(row)
    jmax = nj if wrap else nj - 1
    for i in range(ni - 1):
        for j in range(jmax):
            j2 = (j + 1) % nj
            corners = [(i, j), (i, j2), (i + 1, j2), (i + 1, j)]
            # Drop the corners that collapse (a pole): quads become triangles.
            clean = []
            for c in corners:
                k = idx[c[0]][c[1]]
                if not clean or (part.v[k] - part.v[idx[clean[-1][0]][clean[-1][1]]]).length > 1e-9:
                    clean.append(c)
            if len(clean) > 2 and (part.v[idx[clean[0][0]][clean[0][1]]] - part.v[idx[clean[-1][0]][clean[-1][1]]]).length <= 1e-9:
                clean.pop()
            if len(clean) < 3:
                continue
            face = [idx[a][b] for a, b in clean]
            uv = tuple(uvs[a][b] for a, b in clean) if uvs is not None else None
            hint = sum((part.n[k] for k in face), Vector())
            a, b, c = (part.v[k] for k in face[:3])
            if (b - a).cross(c - a).dot(hint) < 0:
                face.reverse()
                if uv:
                    uv = tuple(reversed(uv))
            part.add_face(face, uv, tags[i] if tags else None)
    return part


def cap(part, ring, centre, normal, tag=None, uv_of=None):
    """Closes a loop of vertex indices with a fan around a new centre vertex (flat normal)."""
    ring_v = [part.v[i] for i in ring]
    c = part.add_vertex(centre, normal)
    own = [part.add_vertex(p, normal) for p in ring_v]
    n = len(own)
    for k in range(n):
        face = (c, own[k], own[(k + 1) % n])
        face, flipped = _orient(part, face, Vector(normal))
        uv = None
        if uv_of:
            uv = tuple(uv_of(part.v[i]) for i in face)
        part.add_face(face, uv, tag)
    return part


# --------------------------------------------------------------------------------------------
# Primitives (game space, centred on the origin unless said)


def _axis_steps(inner, seg, flat_seg):
    """Steps across one cube face along one axis: (angle in the rounding, side of the flat)."""
    steps = []
    for k in range(seg + 1):
        steps.append((-math.pi / 4 + (math.pi / 4) * k / seg, -1.0))
    if inner > 1e-9:
        for k in range(1, flat_seg):
            steps.append((0.0, -1.0 + 2.0 * k / flat_seg))
        steps.append((0.0, 1.0))
    for k in range(1, seg + 1):
        steps.append(((math.pi / 4) * k / seg, 1.0))
    return steps


def rounded_box(size, radius, seg=2, flat_seg=1, tag_sides=False):
    """A box of the given full size whose edges and corners are rounded with `radius` (clamped
    to the half sizes): radius = half size gives a sphere or a capsule-like pill. Exact normals.
    Faces are tagged with the side they belong to ('+x', '-z', ...) when tag_sides is set, and
    each vertex keeps its unit direction in `param` as (side, a, b) grid coordinates."""
    h = [size[0] / 2, size[1] / 2, size[2] / 2]
    r = min(radius, *h)
    if r <= 1e-9:
        return plain_box(size)
    inner = [max(hh - r, 0.0) for hh in h]
    part = Part()
    weld = {}

    def vertex(p, n):
        key = (round(p[0], 6), round(p[1], 6), round(p[2], 6))
        if key not in weld:
            weld[key] = part.add_vertex(p, n)
        return weld[key]

    for axis in range(3):
        b, c = (axis + 1) % 3, (axis + 2) % 3
        for s in (1.0, -1.0):
            sb = _axis_steps(inner[b], seg, flat_seg)
            sc = _axis_steps(inner[c], seg, flat_seg)
            idx = []
            for (ab, fb) in sb:
                row = []
                for (ac, fc) in sc:
                    d = [0.0, 0.0, 0.0]
                    d[axis] = s
                    d[b] = math.tan(ab)
                    d[c] = math.tan(ac)
                    dn = Vector(d).normalized()
                    p = [0.0, 0.0, 0.0]
                    p[axis] = s * inner[axis]
                    p[b] = fb * inner[b]
                    p[c] = fc * inner[c]
                    pos = Vector(p) + dn * r
                    row.append(vertex(pos, dn))
                idx.append(row)
            side = ("+" if s > 0 else "-") + "xyz"[axis]
            out = Vector((0, 0, 0))
            out[axis] = s
            for i in range(len(sb) - 1):
                for j in range(len(sc) - 1):
                    face = [idx[i][j], idx[i + 1][j], idx[i + 1][j + 1], idx[i][j + 1]]
                    uniq = []
                    for k in face:
                        if k not in uniq:
                            uniq.append(k)
                    if len(uniq) < 3:
                        continue
                    a, bb, cc = (part.v[k] for k in uniq[:3])
                    if (bb - a).cross(cc - a).length < 1e-14:
                        continue
                    mid = sum((part.v[k] for k in uniq), Vector()) / len(uniq)
                    face2, _ = _orient(part, uniq, mid if mid.length > 0 else out)
                    part.add_face(face2, None, (side, i, j) if tag_sides else side)
    return part


def plain_box(size):
    """A box with sharp edges: six flat quads (12 triangles)."""
    part = Part()
    h = Vector(size) / 2
    for axis in range(3):
        for s in (1.0, -1.0):
            n = Vector((0, 0, 0))
            n[axis] = s
            o1, o2 = (axis + 1) % 3, (axis + 2) % 3
            ps = []
            for u, v in ((1, 1), (-1, 1), (-1, -1), (1, -1)):
                p = Vector((0, 0, 0))
                p[axis] = s * h[axis]
                p[o1] = u * h[o1]
                p[o2] = v * h[o2]
                ps.append(p)
            idx = [part.add_vertex(p, n) for p in ps]
            face, _ = _orient(part, idx, n)
            part.add_face(face, None, ("+" if s > 0 else "-") + "xyz"[axis])
    return part


def chamfer_box(size, bevel=0.01):
    """A box with flat 45-degree bevels on its edges and corners (44 triangles, flat shaded):
    the cheap chunky shape of most furniture parts."""
    h = [size[0] / 2, size[1] / 2, size[2] / 2]
    b = min(bevel, *(x * 0.49 for x in h))
    if b <= 0:
        return plain_box(size)
    part = Part()
    pts = {}
    for axis in range(3):
        for s in (1, -1):
            for u in (1, -1):
                for v in (1, -1):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = s * h[axis]
                    o1, o2 = (axis + 1) % 3, (axis + 2) % 3
                    p[o1] = u * (h[o1] - b)
                    p[o2] = v * (h[o2] - b)
                    pts[(axis, s, u, v)] = Vector(p)

    def face(ps):
        c = sum(ps, Vector()) / len(ps)
        n = (ps[1] - ps[0]).cross(ps[2] - ps[0])
        if n.dot(c) < 0:
            ps = list(reversed(ps))
            n = -n
        idx = [part.add_vertex(p, n) for p in ps]
        part.add_face(idx)

    for axis in range(3):
        for s in (1, -1):
            face([pts[(axis, s, 1, 1)], pts[(axis, s, -1, 1)], pts[(axis, s, -1, -1)], pts[(axis, s, 1, -1)]])
    # Edges: between the faces of two axes, along the third.
    for a in range(3):
        for b2 in range(a + 1, 3):
            c = 3 - a - b2
            for sa in (1, -1):
                for sb in (1, -1):
                    def corner(face_axis, face_sign, other_axis, other_sign, along_sign):
                        o1, o2 = (face_axis + 1) % 3, (face_axis + 2) % 3
                        val = {other_axis: other_sign, c: along_sign}
                        return pts[(face_axis, face_sign, val[o1], val[o2])]
                    face([corner(a, sa, b2, sb, 1), corner(a, sa, b2, sb, -1),
                          corner(b2, sb, a, sa, -1), corner(b2, sb, a, sa, 1)])
    for sx in (1, -1):
        for sy in (1, -1):
            for sz in (1, -1):
                sg = (sx, sy, sz)
                ps = []
                for axis in range(3):
                    o1, o2 = (axis + 1) % 3, (axis + 2) % 3
                    ps.append(pts[(axis, sg[axis], sg[o1], sg[o2])])
                face(ps)
    return part


def sphere(radius=0.5, seg=3):
    return rounded_box((2 * radius,) * 3, radius, seg)


def ellipsoid(radii, seg=3):
    return sphere(1.0, seg).transform(Matrix.Diagonal((radii[0], radii[1], radii[2], 1.0)))


def lathe(profile, n=16, tags=None, y_axis_uv=False, smooth=True):
    """A surface of revolution about +y from a profile of (radius, y) points. A radius of 0 at
    either end closes it to a point. Faces between profile points k and k+1 get tags[k]."""
    rows = []
    for (r, y) in profile:
        rows.append([Vector((r * math.cos(2 * math.pi * j / n), y, r * math.sin(2 * math.pi * j / n)))
                     for j in range(n)])
    # Normals from the profile itself, so that the poles and creases behave.
    normals = []
    m = len(profile)
    for k in range(m):
        r0, y0 = profile[max(k - 1, 0)]
        r1, y1 = profile[min(k + 1, m - 1)]
        tr, ty = r1 - r0, y1 - y0
        # Perpendicular in the (r, y) plane, pointing outward (away from the axis).
        nr, ny = ty, -tr
        if (nr, ny) == (0, 0):
            nr = 1.0
        ln = math.hypot(nr, ny)
        nr, ny = nr / ln, ny / ln
        normals.append([Vector((nr * math.cos(2 * math.pi * j / n), ny, nr * math.sin(2 * math.pi * j / n)))
                        for j in range(n)])
    # The sign of the profile normal depends on the direction of travel; fix by radius test.
    mid = m // 2
    test_r, test_y = profile[mid]
    if normals[mid][0].x < 0 and test_r > 0:
        normals = [[-v for v in row] for row in normals]
    part = grid(rows, wrap=True, normals=normals if smooth else None, tags=tags,
                outward=lambda p: Vector((p.x, 0, p.z)) if Vector((p.x, 0, p.z)).length > 1e-9 else Vector((0, p.y, 0)))
    if not smooth:
        part.recompute_normals()
    return part


def cylinder(radius, height, n=16, caps=True, bevel=0.0):
    """A cylinder along y centred on the origin, optionally with a small rounded bevel."""
    h = height / 2
    if bevel > 0:
        b = min(bevel, radius * 0.9, h * 0.9)
        prof = [(0, h), (radius - b, h)]
        for k in range(1, 4):
            a = (math.pi / 2) * k / 4
            prof.append((radius - b + b * math.sin(a), h - b + b * math.cos(a)))
        prof += [(radius, h - b), (radius, -h + b)]
        for k in range(1, 4):
            a = (math.pi / 2) * k / 4
            prof.append((radius - b + b * math.cos(a), -h + b - b * math.sin(a)))
        prof += [(radius - b, -h), (0, -h)]
        if not caps:
            prof = prof[1:-1]
        return lathe(prof, n)
    part = lathe([(radius, h), (radius, -h)], n)
    if caps:
        top = [i for i, p in enumerate(part.v) if abs(p.y - h) < 1e-9]
        bot = [i for i, p in enumerate(part.v) if abs(p.y + h) < 1e-9]
        cap(part, top, (0, h, 0), (0, 1, 0))
        cap(part, bot, (0, -h, 0), (0, -1, 0))
    return part


def capsule(radius, length, n=12, rings=4):
    """A capsule along y, centred, `length` from tip to tip (like a pill)."""
    h = max(length / 2 - radius, 0.0)
    prof = []
    for k in range(rings + 1):
        a = (math.pi / 2) * k / rings
        prof.append((radius * math.sin(a), h + radius * math.cos(a)))
    for k in range(rings + 1):
        a = (math.pi / 2) * k / rings
        prof.append((radius * math.cos(a), -h - radius * math.sin(a)))
    return lathe(prof, n)


def torus(major, minor, n=24, m=8):
    """A ring in the x-z plane around +y."""
    rows = []
    for i in range(m + 1):
        a = 2 * math.pi * i / m
        rows.append([Vector(((major + minor * math.cos(a)) * math.cos(2 * math.pi * j / n),
                             minor * math.sin(a),
                             (major + minor * math.cos(a)) * math.sin(2 * math.pi * j / n))) for j in range(n)])
    normals = [[Vector((math.cos(2 * math.pi * i / m) * math.cos(2 * math.pi * j / n), math.sin(2 * math.pi * i / m),
                        math.cos(2 * math.pi * i / m) * math.sin(2 * math.pi * j / n))) for j in range(n)] for i in range(m + 1)]
    return grid(rows, wrap=True, normals=normals,
                outward=lambda p: p - Vector((p.x, 0, p.z)).normalized() * major)


def _frames(points):
    """Parallel-transport frames (tangent, normal, binormal) along a polyline."""
    ts = []
    for k in range(len(points)):
        a = points[max(k - 1, 0)]
        b = points[min(k + 1, len(points) - 1)]
        ts.append((b - a).normalized())
    t0 = ts[0]
    ref = Vector((0, 0, 1)) if abs(t0.z) < 0.9 else Vector((1, 0, 0))
    n0 = (ref - t0 * ref.dot(t0)).normalized()
    frames = []
    n = n0
    for k, t in enumerate(ts):
        if k > 0:
            # Rotate the previous normal by the turn from the previous tangent to this one.
            rot = ts[k - 1].rotation_difference(t)
            n = rot @ n
            n = (n - t * n.dot(t)).normalized()
        frames.append((t, n, t.cross(n)))
    return frames


def fillet(points, radius, steps=4):
    """A polyline with each inner corner replaced by an arc of roughly `radius`."""
    pts = [Vector(p) for p in points]
    if len(pts) < 3:
        return pts
    out = [pts[0]]
    for k in range(1, len(pts) - 1):
        a, b, c = pts[k - 1], pts[k], pts[k + 1]
        d1, d2 = (a - b), (c - b)
        ang = d1.angle(d2)
        if ang > math.pi - 1e-3:
            out.append(b)
            continue
        cut = min(radius / math.tan(ang / 2), d1.length * 0.45, d2.length * 0.45)
        p1 = b + d1.normalized() * cut
        p2 = b + d2.normalized() * cut
        for s in range(steps + 1):
            t = s / steps
            # Quadratic Bezier through the corner: close to a circular arc and smooth.
            out.append(p1 * (1 - t) ** 2 + b * 2 * t * (1 - t) + p2 * t * t)
    out.append(pts[-1])
    return out


def subdivide(points, step):
    """A polyline with extra points so that no segment is longer than `step`."""
    pts = [Vector(p) for p in points]
    out = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        k = max(1, int(math.ceil((b - a).length / step)))
        for i in range(1, k + 1):
            out.append(a.lerp(b, i / k))
    return out


def tube(points, radius, n=10, cap0="round", cap1="round", cap_rings=3, tags_of=None, twist=0.0):
    """A tube along a polyline. radius is a number or a function of the arc length fraction
    (0..1). cap0/cap1: 'round', 'flat' or None. Each vertex keeps its arc length in `param`
    (negative inside the first cap, beyond the total inside the last); tags_of(s) labels a face
    by the arc length of its start."""
    pts = [Vector(p) for p in points]
    lengths = [0.0]
    for k in range(1, len(pts)):
        lengths.append(lengths[-1] + (pts[k] - pts[k - 1]).length)
    total = lengths[-1]
    rad = radius if callable(radius) else (lambda t, r=radius: r)
    frames = _frames(pts)
    rows, params, normals = [], [], []

    def ring(c, t, nn, bb, r, normal_tilt=None, dr=0.0):
        row, nrow = [], []
        for j in range(n):
            a = 2 * math.pi * j / n + twist
            radial = nn * math.cos(a) + bb * math.sin(a)
            row.append(c + radial * r)
            if normal_tilt is not None:
                nrow.append(normal_tilt(radial))
            else:
                nrow.append((radial - t * dr).normalized())
        return row, nrow

    if cap0 == "round":
        t, nn, bb = frames[0]
        r0 = rad(0.0)
        for k in range(cap_rings, 0, -1):
            a = (math.pi / 2) * k / cap_rings
            c = pts[0] - t * (r0 * math.sin(a))
            row, nrow = ring(c, t, nn, bb, r0 * math.cos(a),
                             normal_tilt=lambda radial, a=a, t=t: (radial * math.cos(a) - t * math.sin(a)).normalized())
            if k == cap_rings:
                row = [c] * n  # the tip
            rows.append(row)
            normals.append(nrow)
            params.append(-r0 * math.sin(a))
    for k, p in enumerate(pts):
        t, nn, bb = frames[k]
        f = lengths[k] / total if total > 0 else 0
        eps = 1e-3
        dr = (rad(min(f + eps, 1)) - rad(max(f - eps, 0))) / (2 * eps * total) if total > 0 else 0.0
        row, nrow = ring(p, t, nn, bb, rad(f), dr=dr)
        rows.append(row)
        normals.append(nrow)
        params.append(lengths[k])
    if cap1 == "round":
        t, nn, bb = frames[-1]
        r1 = rad(1.0)
        for k in range(1, cap_rings + 1):
            a = (math.pi / 2) * k / cap_rings
            c = pts[-1] + t * (r1 * math.sin(a))
            row, nrow = ring(c, t, nn, bb, r1 * math.cos(a),
                             normal_tilt=lambda radial, a=a, t=t: (radial * math.cos(a) + t * math.sin(a)).normalized())
            if k == cap_rings:
                row = [c] * n
            rows.append(row)
            normals.append(nrow)
            params.append(total + r1 * math.sin(a))
    tags = None
    if tags_of:
        tags = [tags_of(params[i]) for i in range(len(rows) - 1)]
    part = grid(rows, wrap=True, normals=normals, params=params, tags=tags,
                outward=lambda p: p - _closest_on(pts, p))
    first = list(range(0, n))
    last = list(range((len(rows) - 1) * n, len(rows) * n))
    if cap0 == "flat":
        cap(part, first, pts[0], -frames[0][0], tags[0] if tags else None)
    if cap1 == "flat":
        cap(part, last, pts[-1], frames[-1][0], tags[-1] if tags else None)
    return part


def _closest_on(pts, p):
    best, bd = pts[0], 1e9
    for k in range(len(pts) - 1):
        a, b = pts[k], pts[k + 1]
        ab = b - a
        t = 0.0 if ab.length_squared == 0 else max(0.0, min(1.0, (p - a).dot(ab) / ab.length_squared))
        q = a + ab * t
        d = (p - q).length
        if d < bd:
            best, bd = q, d
    return best


def superellipse_ring(centre, a, b, e, n, phase=0.0):
    """Points of a rounded rectangle-like ring in the x-z plane (exponent e: 2 = ellipse)."""
    pts = []
    for j in range(n):
        t = 2 * math.pi * j / n + phase
        c, s = math.cos(t), math.sin(t)
        x = a * math.copysign(abs(c) ** (2.0 / e), c)
        z = b * math.copysign(abs(s) ** (2.0 / e), s)
        pts.append(Vector((centre[0] + x, centre[1], centre[2] + z)))
    return pts


def loft(sections, n=16, close_bottom=True, close_top=True, tags=None):
    """A closed body from horizontal sections: each (y, half-width, half-depth, exponent,
    centre z[, centre x]) from bottom to top. Ends are closed by a point at the end section's
    centre. `param` holds each vertex's height."""
    rows, params = [], []
    for s in sections:
        y, a, b, e, cz = s[:5]
        cx = s[5] if len(s) > 5 else 0.0
        rows.append(superellipse_ring((cx, y, cz), a, b, e, n))
        params.append(y)
    t = list(tags) if tags else None
    if close_bottom:
        y, a, b, e, cz = sections[0][:5]
        cx = sections[0][5] if len(sections[0]) > 5 else 0.0
        rows.insert(0, [Vector((cx, y - 0.0, cz))] * n)
        params.insert(0, y)
        if t is not None:
            t.insert(0, t[0])
    if close_top:
        y, a, b, e, cz = sections[-1][:5]
        cx = sections[-1][5] if len(sections[-1]) > 5 else 0.0
        rows.append([Vector((cx, y, cz))] * n)
        params.append(y)
        if t is not None:
            t.append(t[-1])
    part = grid(rows, wrap=True, params=params, tags=t,
                outward=lambda p: Vector((p.x, 0, p.z)) - Vector((0, 0, 0)))
    # The ends are flat points in the grid: smooth their normals straight down/up.
    if close_bottom:
        for i in range(n):
            part.n[i] = Vector((0, -1, 0))
    if close_top:
        for i in range(len(part.v) - n, len(part.v)):
            part.n[i] = Vector((0, 1, 0))
    return part


def shell(base, select, thickness, inset=0.0, inner_faces=False):
    """A thick skin over the faces of `base` picked by select(face_index) -> bool: the picked
    faces pushed out along the normals by `thickness` (a number or fn(normal) -> number), and
    a rim down to an inner copy pushed out by `inset` (negative: inside the base) along the
    open edges. The inner copy itself is only drawn with inner_faces: on a head it is hidden."""
    picked = [k for k in range(len(base.f)) if select(k)]
    used = sorted({i for k in picked for i in base.f[k]})
    part = Part()
    outer, inner = {}, {}
    thick = thickness if callable(thickness) else (lambda n, t=thickness: t)
    for i in used:
        outer[i] = part.add_vertex(base.v[i] + base.n[i] * thick(base.n[i]), base.n[i])
        inner[i] = part.add_vertex(base.v[i] + base.n[i] * inset, -base.n[i])
    edges = {}
    centre_of = {}
    for k in picked:
        f = base.f[k]
        part.add_face([outer[i] for i in f], None, base.tag[k])
        if inner_faces:
            part.add_face([inner[i] for i in reversed(f)], None, base.tag[k])
        c = sum((base.v[i] for i in f), Vector()) / len(f)
        for e in range(len(f)):
            a, b = f[e], f[(e + 1) % len(f)]
            key = (min(a, b), max(a, b))
            edges.setdefault(key, []).append((a, b))
            centre_of.setdefault(key, []).append(c)
    for key, uses in edges.items():
        if len(uses) != 1:
            continue
        a, b = uses[0]
        # The rim faces away from the covered face, along the surface.
        away = (base.v[a] + base.v[b]) / 2 - centre_of[key][0]
        pa_o, pb_o = part.v[outer[a]], part.v[outer[b]]
        pa_i, pb_i = part.v[inner[a]], part.v[inner[b]]
        quad = [pb_o, pa_o, pa_i, pb_i]
        n = (quad[1] - quad[0]).cross(quad[2] - quad[0])
        if n.dot(away) < 0:
            quad.reverse()
            n = -n
        if n.length < 1e-12:
            continue
        n.normalize()
        # Soften: lean the rim's normals towards the surface normal at the top edge.
        up = (base.n[a] + base.n[b]).normalized()
        idx = []
        for p in quad:
            top = p in (pa_o, pb_o)
            idx.append(part.add_vertex(p, (n + up * (0.8 if top else 0.0)).normalized()))
        part.add_face(idx, None, "rim")
    return part


# --------------------------------------------------------------------------------------------
# Models: parts collected with materials, weights and vertex shading, turned into Blender objects


class Material:
    def __init__(self, name, color, roughness=0.7, texture=None, emission=None, alpha=None, note=None):
        self.name = name
        self.color = color  # sRGB hex
        self.roughness = roughness
        self.texture = texture  # bpy image, a function making one, or None
        self.emission = emission  # sRGB hex or None
        self.alpha = alpha
        self.note = note


_material_cache = {}


def blender_material(m):
    if m.name in _material_cache and _material_cache[m.name].name == m.name:
        return _material_cache[m.name]
    mat = bpy.data.materials.new(m.name)
    mat.use_nodes = True
    mat.use_backface_culling = True
    nodes = mat.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    lin = [srgb_to_linear(c) for c in hex_rgb(m.color)]
    bsdf.inputs["Base Color"].default_value = (*lin, 1.0)
    bsdf.inputs["Metallic"].default_value = 0.0
    bsdf.inputs["Roughness"].default_value = m.roughness
    mat.diffuse_color = (*lin, 1.0)
    mat.roughness = m.roughness
    if m.texture is not None:
        tex = nodes.new("ShaderNodeTexImage")
        # A texture may be given as a function that makes the image in the current file.
        tex.image = m.texture() if callable(m.texture) else m.texture
        tex.interpolation = "Linear"
        mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    if m.emission:
        el = [srgb_to_linear(c) for c in hex_rgb(m.emission)]
        bsdf.inputs["Emission"].default_value = (*el, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if m.alpha is not None:
        bsdf.inputs["Alpha"].default_value = m.alpha
        mat.blend_method = "BLEND"
    mat["srgb"] = m.color.upper()
    if m.note:
        mat["note"] = m.note
    _material_cache[m.name] = mat
    return mat


class Model:
    """A mesh under construction: parts with a material slot, skin weights and a vertex shade."""

    def __init__(self, slots):
        # slots: list of Material in the order they should appear as primitives.
        self.slots = list(slots)
        self.slot_index = {m.name: i for i, m in enumerate(self.slots)}
        self.v, self.n, self.w, self.shade = [], [], [], []
        self.f, self.fslot, self.fuv = [], [], []

    def add(self, part, slot, weights=None, shade=1.0, slot_of=None):
        """slot: material name; slot_of(tag) may pick another per face. weights: bone name,
        dict {bone: w}, or fn(position, param) -> dict. shade: number or fn(position, normal)."""
        base = len(self.v)
        for i, p in enumerate(part.v):
            self.v.append(p.copy())
            self.n.append(part.n[i].copy())
            if weights is None:
                self.w.append({})
            elif isinstance(weights, str):
                self.w.append({weights: 1.0})
            elif isinstance(weights, dict):
                self.w.append(dict(weights))
            else:
                self.w.append(weights(p, part.param[i]))
            self.shade.append(shade(p, part.n[i]) if callable(shade) else shade)
        for f, uv, tag in zip(part.f, part.uv, part.tag):
            self.f.append(tuple(i + base for i in f))
            name = slot_of(tag) if slot_of else slot
            if name is None:
                name = slot
            if name not in self.slot_index:
                raise KeyError("no material slot %r" % name)
            self.fslot.append(self.slot_index[name])
            self.fuv.append(uv)
        return self

    def triangles(self):
        return sum(len(f) - 2 for f in self.f)

    def merge(self, other, m=None):
        """Adds another model's parts (optionally moved by the game matrix m); slots by name."""
        o = other.copy()
        if m is not None:
            o.transform(m)
        for mat in o.slots:
            if mat.name not in self.slot_index:
                self.slot_index[mat.name] = len(self.slots)
                self.slots.append(mat)
        base = len(self.v)
        self.v += o.v
        self.n += o.n
        self.w += o.w
        self.shade += o.shade
        for f, s, uv in zip(o.f, o.fslot, o.fuv):
            self.f.append(tuple(i + base for i in f))
            self.fslot.append(self.slot_index[o.slots[s].name])
            self.fuv.append(uv)
        return self

    def copy(self):
        c = Model(self.slots)
        c.v = [p.copy() for p in self.v]
        c.n = [n.copy() for n in self.n]
        c.w = [dict(w) for w in self.w]
        c.shade = list(self.shade)
        c.f, c.fslot, c.fuv = list(self.f), list(self.fslot), list(self.fuv)
        return c

    def transform(self, m):
        self.v, self.n, self.f, self.fuv = _transformed(m, self.v, self.n, self.f, self.fuv)
        return self

    def build(self, name, parent=None, rig=None, collection=None):
        """Makes the Blender mesh object `name` (mesh data of the same name)."""
        used = sorted(set(self.fslot))
        # Keep only used slots, in the declared order, so primitive k is material k.
        remap = {old: new for new, old in enumerate(used)}
        me = bpy.data.meshes.new(name)
        verts = [to_blender(p) for p in self.v]
        me.from_pydata(verts, [], [list(f) for f in self.f])
        me.update()
        for k in used:
            me.materials.append(blender_material(self.slots[k]))
        mi = [remap[s] for s in self.fslot]
        me.polygons.foreach_set("material_index", mi)
        # Texture coordinates per corner (0, 0 where a face has none).
        if any(uv is not None for uv in self.fuv):
            layer = me.uv_layers.new(name="UVMap")
            data = []
            for f, uv in zip(self.f, self.fuv):
                if uv is None:
                    data += [0.0, 0.0] * len(f)
                else:
                    for (u, v) in uv:
                        data += [u, v]
            layer.data.foreach_set("uv", data)
        # Vertex shade as a colour attribute (exported as COLOR_0, which glTF multiplies in).
        if any(abs(s - 1.0) > 1e-6 for s in self.shade):
            ca = me.color_attributes.new("Shade", "FLOAT_COLOR", "POINT")
            flat = []
            for s in self.shade:
                flat += [s, s, s, 1.0]
            ca.data.foreach_set("color", flat)
        me.polygons.foreach_set("use_smooth", [True] * len(me.polygons))
        me.use_auto_smooth = True
        me.auto_smooth_angle = math.pi
        me.normals_split_custom_set_from_vertices([to_blender(n).normalized() for n in self.n])
        ob = bpy.data.objects.new(name, me)
        (collection or bpy.context.scene.collection).objects.link(ob)
        if rig is not None:
            ob.parent = rig
            mod = ob.modifiers.new("Armature", "ARMATURE")
            mod.object = rig
            groups = {}
            for b in rig.data.bones:
                groups[b.name] = ob.vertex_groups.new(name=b.name)
            for i, w in enumerate(self.w):
                tot = sum(w.values())
                if tot <= 0:
                    raise ValueError("%s: vertex %d has no skin weight" % (name, i))
                # At most four influences, as glTF carries them.
                best = sorted(w.items(), key=lambda kv: (-kv[1], kv[0]))[:4]
                tot = sum(x for _, x in best)
                for bone, x in best:
                    if x > 0:
                        groups[bone].add([i], x / tot, "REPLACE")
        elif parent is not None:
            ob.parent = parent
        return ob


# --------------------------------------------------------------------------------------------
# Scene objects (nodes) and rigs


def reset():
    """A fresh, empty Blender file."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _material_cache.clear()


def empty(name, m_game=None, parent=None):
    """A node without a mesh: `m_game` is its transform relative to the parent (game space)."""
    ob = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(ob)
    if parent is not None:
        ob.parent = parent
    ob.matrix_basis = object_matrix_to_blender(m_game if m_game is not None else Matrix.Identity(4))
    return ob


def node(name, model, m_game=None, parent=None):
    """A mesh node: `model` is in the node's own frame; m_game places the node in its parent."""
    ob = model.build(name, parent=parent)
    ob.matrix_basis = object_matrix_to_blender(m_game if m_game is not None else Matrix.Identity(4))
    return ob


def rig(name, bones, parent=None):
    """An armature: bones is a list of (name, game matrix relative to the model root, parent
    name or None). The exported joint of each bone has exactly that global matrix."""
    arm = bpy.data.armatures.new(name)
    ob = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(ob)
    if parent is not None:
        ob.parent = parent
    bpy.context.view_layer.objects.active = ob
    bpy.ops.object.mode_set(mode="EDIT")
    made = {}
    for bname, m, pname in bones:
        eb = arm.edit_bones.new(bname)
        eb.head = (0, 0, 0)
        eb.tail = (0, 0.08, 0)
        eb.matrix = bone_matrix_to_blender(m)
        if pname:
            eb.parent = made[pname]
            eb.use_connect = False
        made[bname] = eb
    bpy.ops.object.mode_set(mode="OBJECT")
    return ob


def pose(rig_ob, bones, rotation_game, pivot=None):
    """Turns bones of the rig by a game-space rotation about a pivot (default: the first bone's
    joint), on top of their current pose; for previews. On a flat rig, list every bone that
    should move along; on a rig with parents, the children follow by themselves."""
    if isinstance(bones, str):
        bones = [bones]
    q = rotation_game if isinstance(rotation_game, Quaternion) else euler(*rotation_game)
    rot = q.to_matrix().to_4x4()
    for k, bone in enumerate(bones):
        pb = rig_ob.pose.bones[bone]
        cur = TO_GLTF @ pb.matrix
        if pivot is None:
            pivot = cur.to_translation()
        p = Vector(pivot)
        pb.matrix = TO_BLENDER @ (Matrix.Translation(p) @ rot @ Matrix.Translation(-p) @ cur)
        bpy.context.view_layer.update()


# --------------------------------------------------------------------------------------------
# Export


def export(filename, meta):
    """Writes assets/models/<filename> from the current Blender file. `meta` (what the model
    is, which scene objects it stands for, notes) rides in the scene's extras as "krimble"."""
    os.makedirs(MODELS_DIR, exist_ok=True)
    path = os.path.join(MODELS_DIR, filename)
    bpy.context.scene.name = os.path.splitext(filename)[0]
    bpy.context.scene["krimble"] = meta
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_yup=True,
        export_apply=False,
        export_texcoords=True,
        export_normals=True,
        export_tangents=False,
        export_colors=True,
        export_materials="EXPORT",
        export_image_format="AUTO",
        export_cameras=False,
        export_lights=False,
        export_extras=True,
        export_animations=False,
        export_skins=True,
        export_all_influences=False,
        export_morph=False,
        export_def_bones=False,
        use_selection=False,
        use_visible=False,
        use_renderable=False,
        use_active_collection=False,
        export_copyright="Krimble",
    )
    return path


# --------------------------------------------------------------------------------------------
# Scene files


_scene_cache = {}


def scene_objects(filename):
    """The objects and templates of an office scene file, as {path: object dict}."""
    if filename not in _scene_cache:
        _scene_cache[filename] = glb_file.scene_objects(os.path.join(SCENES_DIR, "office", filename))
    return _scene_cache[filename]


def local_matrix(obj):
    """An object's local transform from its scene entry, without its scale."""
    return trs(obj.get("position", (0, 0, 0)), scene_rotation(obj.get("rotation")))


def local_scale(obj):
    s = obj.get("scale", (1, 1, 1))
    return Vector(s)


def relative_matrix(objects, path, root):
    """The transform of the object at `path` relative to the object at `root`, following the
    scene's parents with their scales (so a child of a scaled parent lands where the scene puts
    it), as a matrix without scale."""
    chain = []
    p = path
    while p != root:
        chain.append(p)
        p = p.rsplit("/", 1)[0]
        if not p or p == "#":
            raise KeyError("%s is not under %s" % (path, root))
    m = Matrix.Identity(4)
    for q in reversed(chain):
        o = objects[q]
        s = objects[q.rsplit("/", 1)[0]].get("scale", (1, 1, 1)) if q.rsplit("/", 1)[0] in objects else (1, 1, 1)
        m = m @ trs((0, 0, 0), None, s) @ local_matrix(o)
    # Strip the scale that the parents left in the matrix: keep position and rotation.
    t = m.to_translation()
    r = m.to_quaternion()
    return trs(t, r)


def world_scale(objects, path, root):
    """The product of the scales from `root` (included) down to `path` (included)."""
    s = Vector((1, 1, 1))
    p = path
    while True:
        sc = objects[p].get("scale", (1, 1, 1))
        s = Vector((s.x * sc[0], s.y * sc[1], s.z * sc[2]))
        if p == root:
            return s
        p = p.rsplit("/", 1)[0]


# --------------------------------------------------------------------------------------------
# Previews


def _look_at(eye, target):
    """A Blender camera rotation looking from eye to target (both game space)."""
    e, t = to_blender(eye), to_blender(target)
    d = (t - e).normalized()
    return d.to_track_quat("-Z", "Y")


def preview_setup(size=(320, 320), background="#E9EEF5"):
    s = bpy.context.scene
    s.render.engine = "BLENDER_EEVEE"
    s.eevee.taa_render_samples = 24
    s.eevee.use_gtao = True
    s.eevee.gtao_distance = 0.3
    s.eevee.use_soft_shadows = True
    s.eevee.shadow_cube_size = "1024"
    s.eevee.shadow_cascade_size = "2048"
    s.view_settings.view_transform = "Standard"
    s.render.resolution_x, s.render.resolution_y = size
    s.render.resolution_percentage = 100
    s.render.film_transparent = False
    s.render.image_settings.file_format = "PNG"
    world = s.world or bpy.data.worlds.new("Preview")
    s.world = world
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (*[srgb_to_linear(c) for c in hex_rgb(background)], 1)
    bg.inputs["Strength"].default_value = 1.0
    if "PreviewSun" not in bpy.data.objects:
        sun = bpy.data.objects.new("PreviewSun", bpy.data.lights.new("PreviewSun", "SUN"))
        s.collection.objects.link(sun)
        sun.data.energy = 3.0
        sun.data.angle = math.radians(8)
        sun.rotation_euler = (math.radians(50), math.radians(10), math.radians(-35))
    if "PreviewCamera" not in bpy.data.objects:
        cam = bpy.data.objects.new("PreviewCamera", bpy.data.cameras.new("PreviewCamera"))
        s.collection.objects.link(cam)
        s.camera = cam


def render_view(path, eye, target, fov=30.0, ortho=None, mirror=True, sensor="AUTO"):
    """Renders the scene from a game-space eye towards a target. The image is mirrored left to
    right so that it shows what the game's left-handed camera shows."""
    s = bpy.context.scene
    cam = s.camera
    cam.location = to_blender(eye)
    cam.rotation_mode = "QUATERNION"
    cam.rotation_quaternion = _look_at(eye, target)
    if ortho:
        cam.data.type = "ORTHO"
        cam.data.ortho_scale = ortho
    else:
        cam.data.type = "PERSP"
        cam.data.sensor_fit = sensor
        if sensor == "VERTICAL":
            cam.data.angle_y = math.radians(fov)
        else:
            cam.data.angle = math.radians(fov)
    cam.data.clip_start = 0.01
    cam.data.clip_end = 100
    os.makedirs(os.path.dirname(path), exist_ok=True)
    s.render.filepath = path
    bpy.ops.render.render(write_still=True)
    if mirror:
        from PIL import Image
        Image.open(path).transpose(Image.FLIP_LEFT_RIGHT).save(path)
    return path


def hide_for_render(obs):
    for ob in obs:
        ob.hide_render = True


def contact_sheet(tiles, out, columns=5, label_height=18, title=None):
    """Puts rendered tiles (list of (path, label)) side by side in one PNG."""
    from PIL import Image, ImageDraw
    ims = [(Image.open(p).convert("RGB"), lab) for p, lab in tiles]
    w, h = ims[0][0].size
    rows = (len(ims) + columns - 1) // columns
    top = 24 if title else 0
    sheet = Image.new("RGB", (w * columns, top + rows * (h + label_height)), (255, 255, 255))
    d = ImageDraw.Draw(sheet)
    if title:
        d.text((6, 5), title, fill=(20, 20, 20))
    for k, (im, lab) in enumerate(ims):
        x, y = (k % columns) * w, top + (k // columns) * (h + label_height)
        sheet.paste(im, (x, y))
        d.text((x + 4, y + h + 3), lab, fill=(30, 30, 30))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    sheet.save(out)
    return out


def argv():
    """Arguments after Blender's own '--'."""
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def only():
    """The model named by '-- --only NAME', or None for all of a script's models."""
    args = argv()
    return args[args.index("--only") + 1] if "--only" in args and args.index("--only") + 1 < len(args) else None


def face_on_material(material_name, face, skin_hex):
    """Previews only: puts assets/textures/faces/<face>.png on a material, drawn over the
    model's own skin tone by the picture's alpha (as the game should draw it)."""
    import numpy as np
    from PIL import Image
    mat = bpy.data.materials.get(material_name)
    if mat is None:
        return
    src = Image.open(os.path.join(ROOT, "assets", "textures", "faces", face + ".png")).convert("RGBA")
    a = np.asarray(src).astype(np.float32) / 255.0
    target = np.array(hex_rgb(skin_hex), dtype=np.float32)
    alpha = a[:, :, 3:]
    if alpha.min() > 0.99:
        # An opaque picture painted on the light skin: swap that skin for the model's.
        painted = np.array([240, 196, 160], dtype=np.float32) / 255.0
        d = np.abs(a[:, :, :3] - painted).sum(axis=2)
        alpha = 1.0 - np.clip(1.0 - d / 0.25, 0.0, 1.0)[:, :, None]
    rgb = a[:, :, :3] * alpha + target * (1 - alpha)
    out = os.path.join(PREVIEW_DIR, "faces", "%s_%s.png" % (face, skin_hex.lstrip("#")))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    Image.fromarray((np.concatenate([rgb, np.ones_like(alpha)], axis=2) * 255).astype(np.uint8)).save(out)
    img = bpy.data.images.load(out, check_existing=True)
    nodes = mat.node_tree.nodes
    tex = nodes.new("ShaderNodeTexImage")
    tex.image = img
    bsdf = [n for n in nodes if n.type == "BSDF_PRINCIPLED"][0]
    mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
