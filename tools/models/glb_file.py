"""Reads the glTF 2.0 binary files that the model scripts write (no Blender needed).

Only what the manifest and the checks look at: the JSON part, accessors as numpy arrays, node
matrices (local and global) and a summary of each file; and the scene files' object trees, which
the model scripts read too. Plain Python 3 with numpy.
"""

import json
import math
import os
import struct

import numpy as np

COMPONENTS = {5120: np.int8, 5121: np.uint8, 5122: np.int16, 5123: np.uint16, 5125: np.uint32, 5126: np.float32}
WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


class GlbError(Exception):
    pass


class Glb:
    def __init__(self, path):
        self.path = path
        with open(path, "rb") as fh:
            data = fh.read()
        if len(data) < 20 or data[:4] != b"glTF":
            raise GlbError("%s: not a glTF binary file" % path)
        version, length = struct.unpack_from("<II", data, 4)
        if version != 2 or length != len(data):
            raise GlbError("%s: glTF version %d, length %d of %d bytes" % (path, version, length, len(data)))
        jlen, jtype = struct.unpack_from("<II", data, 12)
        if jtype != 0x4E4F534A:
            raise GlbError("%s: first chunk is not JSON" % path)
        self.json = json.loads(data[20:20 + jlen].decode("utf-8"))
        self.bin = b""
        off = 20 + jlen
        if off < len(data):
            blen, btype = struct.unpack_from("<II", data, off)
            if btype != 0x004E4942:
                raise GlbError("%s: second chunk is not BIN" % path)
            self.bin = data[off + 8:off + 8 + blen]
        self.size = len(data)
        self.nodes = self.json.get("nodes", [])
        self.parent = {}
        for i, n in enumerate(self.nodes):
            for c in n.get("children", []):
                self.parent[c] = i

    def accessor(self, index):
        acc = self.json["accessors"][index]
        view = self.json["bufferViews"][acc["bufferView"]]
        dtype = COMPONENTS[acc["componentType"]]
        width = WIDTH[acc["type"]]
        start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        count = acc["count"]
        stride = view.get("byteStride", 0)
        item = np.dtype(dtype).itemsize * width
        if stride and stride != item:
            raw = np.frombuffer(self.bin, dtype=np.uint8, count=stride * (count - 1) + item, offset=start)
            rows = [np.frombuffer(raw[k * stride:k * stride + item].tobytes(), dtype=dtype) for k in range(count)]
            arr = np.array(rows)
        else:
            arr = np.frombuffer(self.bin, dtype=dtype, count=count * width, offset=start).reshape(count, width)
        if acc.get("normalized"):
            arr = arr.astype(np.float64) / float(np.iinfo(dtype).max)
        return arr

    def local_matrix(self, i):
        n = self.nodes[i]
        if "matrix" in n:
            return np.array(n["matrix"], dtype=np.float64).reshape(4, 4).T
        t = n.get("translation", [0, 0, 0])
        r = n.get("rotation", [0, 0, 0, 1])
        s = n.get("scale", [1, 1, 1])
        return trs_matrix(t, r, s)

    def global_matrix(self, i):
        m = self.local_matrix(i)
        while i in self.parent:
            i = self.parent[i]
            m = self.local_matrix(i) @ m
        return m

    def node_path(self, i):
        names = [self.nodes[i].get("name", "?")]
        while i in self.parent:
            i = self.parent[i]
            names.append(self.nodes[i].get("name", "?"))
        return "/".join(reversed(names))

    def extras(self):
        scenes = self.json.get("scenes", [])
        if not scenes:
            return {}
        return scenes[self.json.get("scene", 0)].get("extras", {}).get("krimble", {})

    def triangles(self, mesh_index=None):
        total = 0
        for mi, mesh in enumerate(self.json.get("meshes", [])):
            if mesh_index is not None and mi != mesh_index:
                continue
            for prim in mesh["primitives"]:
                if prim.get("mode", 4) != 4:
                    continue
                if "indices" in prim:
                    total += self.json["accessors"][prim["indices"]]["count"] // 3
                else:
                    total += self.json["accessors"][prim["attributes"]["POSITION"]]["count"] // 3
        return total

    def mesh_nodes(self):
        return [i for i, n in enumerate(self.nodes) if "mesh" in n]

    def world_points(self, node_index):
        """The mesh's positions where the file puts them: through the node's global matrix, or
        as they are for a skinned mesh (bind positions in the model's space)."""
        n = self.nodes[node_index]
        mesh = self.json["meshes"][n["mesh"]]
        pts = []
        for prim in mesh["primitives"]:
            pts.append(self.accessor(prim["attributes"]["POSITION"]).astype(np.float64))
        p = np.concatenate(pts)
        if "skin" in n:
            return p
        m = self.global_matrix(node_index)
        return (np.c_[p, np.ones(len(p))] @ m.T)[:, :3]

    def bounds(self):
        lo, hi = None, None
        for i in self.mesh_nodes():
            p = self.world_points(i)
            a, b = p.min(axis=0), p.max(axis=0)
            lo = a if lo is None else np.minimum(lo, a)
            hi = b if hi is None else np.maximum(hi, b)
        return lo, hi


def scene_objects(path):
    """The objects and templates of a scene file as {object path: object entry}; templates'
    paths start with '#' (as scene references write them)."""
    with open(path) as fh:
        data = json.load(fh)
    out = {}

    def walk(o, parent):
        p = parent + "/" + o["name"]
        out[p] = o
        for c in o.get("children", []):
            walk(c, p)

    for o in data.get("objects", []):
        walk(o, "")
    for t in data.get("templates", []):
        walk(t, "#")
    return out


def quat_matrix(q):
    x, y, z, w = q
    return np.array([
        [1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
        [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
        [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)],
    ])


def trs_matrix(t, r, s):
    m = np.eye(4)
    m[:3, :3] = quat_matrix(r) @ np.diag(s)
    m[:3, 3] = t
    return m


def euler_matrix(x, y, z):
    """The game's Euler rotation (degrees): z first, then x, then y."""
    def axis(a, deg):
        c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
        if a == 0:
            return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])
        if a == 1:
            return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])
        return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])
    return axis(1, y) @ axis(0, x) @ axis(2, z)


def summary(path):
    """What the manifest records of one file."""
    g = Glb(path)
    meshes = []
    for i in g.mesh_nodes():
        n = g.nodes[i]
        mesh = g.json["meshes"][n["mesh"]]
        slots = []
        for prim in mesh["primitives"]:
            mat = g.json["materials"][prim["material"]] if "material" in prim else {}
            slots.append(mat.get("name", "?"))
        meshes.append({
            "node": g.node_path(i),
            "materials": slots,
            "triangles": g.triangles(n["mesh"]),
            "skinned": "skin" in n,
        })
    bones = []
    for skin in g.json.get("skins", []):
        bones += [g.nodes[j]["name"] for j in skin["joints"]]
    lo, hi = g.bounds()
    return {
        "file": os.path.basename(path),
        "bytes": g.size,
        "triangles": g.triangles(),
        "nodes": [g.node_path(i) for i in range(len(g.nodes))],
        "meshes": meshes,
        "bones": bones,
        "bounds": {"min": [round(float(x), 4) for x in lo], "max": [round(float(x), 4) for x in hi]},
        "extras": g.extras(),
    }
