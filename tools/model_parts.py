"""The committed models (assets/models/*.glb) as the scene builders of tools/ place them.

A model mesh is named "models/FILE.glb#NODE" (the node's name where the file has one of that
name, else its path); its materials are listed slot by slot as the model's own
("models/FILE.glb#SLOT") unless a builder gives one of its own for a slot (a face with its picture).
The slots come from the models' manifest; a person's skin colour, for a face material that lays
the face picture over it, from the file itself. Standard library only.
"""

import json
import os
import struct

from scene_parts import ROOT, obj, write_materials

MODELS = os.path.join(ROOT, "assets", "models")
# People and the sheep: the ragdoll's bodies, which the joints of their skins are named after.
BONES = ["Hips", "Torso", "Head", "UpperArmR", "ForeArmR", "ThighR", "ShinR", "UpperArmL", "ForeArmL", "ThighL", "ShinL"]

_manifest = None


def manifest_entry(file):
    global _manifest
    if _manifest is None:
        with open(os.path.join(MODELS, "manifest.json")) as f:
            _manifest = {m["file"]: m for m in json.load(f)["models"]}
    if file not in _manifest:
        raise KeyError("%s is not in assets/models/manifest.json" % file)
    return _manifest[file]


def _mesh_entry(file, node):
    meshes = manifest_entry(file)["meshes"]
    if node is None:
        if len(meshes) != 1:
            raise KeyError("%s holds %d meshes: name one" % (file, len(meshes)))
        return meshes[0]
    for m in meshes:
        if m["node"] == node or m["node"].split("/")[-1] == node:
            return m
    raise KeyError("%s has no mesh %s" % (file, node))


def mesh_name(file, node=None):
    """The scene's name of a model mesh: the node's own name when no other mesh shares it."""
    entry = _mesh_entry(file, node)
    if node is None:
        return "models/" + file
    short = entry["node"].split("/")[-1]
    same = [m for m in manifest_entry(file)["meshes"] if m["node"].split("/")[-1] == short]
    return "models/%s#%s" % (file, short if len(same) == 1 else entry["node"])


def slots(file, node=None):
    return list(_mesh_entry(file, node)["materials"])


def materials(file, node=None, overrides=None):
    """The slot-by-slot materials of a mesh: the model's own, or `overrides[slot]`."""
    overrides = overrides or {}
    return [overrides.get(s, "models/%s#%s" % (file, s)) for s in slots(file, node)]


def renderer(file, node=None, overrides=None, skinned=False, **fields):
    c = {"component": "SkinnedMeshRenderer" if skinned else "MeshRenderer", "mesh": mesh_name(file, node),
         "materials": materials(file, node, overrides)}
    c.update(fields)
    return c


def model_object(name, file, node=None, position=None, rotation=None, overrides=None, components=(), children=None,
                 active=True, layer=None, **fields):
    """An object drawing one model mesh, in the frame it is placed in at scale 1."""
    return obj(name, position, rotation, None, [renderer(file, node, overrides, **fields)] + list(components), children,
               active=active, layer=layer)


def _glb_json(file):
    with open(os.path.join(MODELS, file), "rb") as f:
        data = f.read()
    length, kind = struct.unpack_from("<II", data, 12)
    if data[:4] != b"glTF" or kind != 0x4E4F534A:
        raise ValueError("%s is not a glTF binary file" % file)
    return json.loads(data[20:20 + length].decode("utf-8"))


def face_colour(file, slot="Face"):
    """The sRGB colour ("#RRGGBB") of a person's face slot, their skin."""
    for m in _glb_json(file).get("materials", []):
        if m.get("name") == slot:
            return m.get("extras", {}).get("srgb", "#FFFFFF").upper()
    raise KeyError("%s has no %s material" % (file, slot))


def face_material(file, picture, slot="Face"):
    """A material that lays `picture` over the skin of `file`'s face slot; shared by every model
    of that skin and picture. Writes assets/materials/people/face_<skin>_<picture>.json."""
    colour = face_colour(file, slot)
    name = "face_%s_%s" % (colour[1:].lower(), picture.replace("/", "_"))
    write_materials("people", {name: {"shader": "decal", "color": colour + "FF", "mainTexture": picture}})
    return "people/" + name


def node_translation(file, node):
    """A node's translation in its parent's frame ([0, 0, 0] when it has none)."""
    for n in _glb_json(file).get("nodes", []):
        if n.get("name") == node:
            return [float(x) for x in n.get("translation", [0, 0, 0])]
    raise KeyError("%s has no node %s" % (file, node))


def check_place(file, node, position, tolerance=1e-3):
    """Stops the builder when the scene and the model no longer agree on where a node sits."""
    t = node_translation(file, node)
    if any(abs(a - b) > tolerance for a, b in zip(t, position)):
        raise ValueError("%s: node %s sits at %s, the scene puts it at %s" % (file, node, t, position))


def _round(v, digits=6):
    return [round(float(x), digits) + 0.0 for x in v]


def bone_tree(file):
    """The joints of `file`'s skin as scene objects, nested as in the file, each at its bind pose
    (translation and rotation, no scale): a skinned renderer whose rootBone is the returned
    object poses the mesh from them. Returns the root joint's object."""
    g = _glb_json(file)
    nodes = g["nodes"]
    joints = set(g["skins"][0]["joints"])
    parent = {c: i for i, n in enumerate(nodes) for c in n.get("children", [])}

    def build(i):
        n = nodes[i]
        o = {"name": n["name"]}
        if "translation" in n:
            o["position"] = _round(n["translation"])
        if "rotation" in n:
            o["rotation"] = _round(n["rotation"])
        kids = [build(c) for c in n.get("children", []) if c in joints]
        if kids:
            o["children"] = kids
        return o

    roots = [j for j in sorted(joints) if parent.get(j) not in joints]
    if len(roots) != 1:
        raise ValueError("%s: the skin has %d root joints" % (file, len(roots)))
    return build(roots[0])


def bone_paths(tree, prefix=""):
    """Every joint's path below the object that holds `tree`, by name."""
    path = prefix + tree["name"]
    out = {tree["name"]: path}
    for c in tree.get("children", []):
        out.update(bone_paths(c, path + "/"))
    return out


def mesh_bounds(file, node):
    """The box of a node's mesh in the node's frame, ([min x, y, z], [max x, y, z]), from the
    positions' own bounds in the file."""
    g = _glb_json(file)
    n = next(n for n in g["nodes"] if n.get("name") == node)
    lo, hi = [1e9] * 3, [-1e9] * 3
    for p in g["meshes"][n["mesh"]]["primitives"]:
        a = g["accessors"][p["attributes"]["POSITION"]]
        lo = [min(x, y) for x, y in zip(lo, a["min"])]
        hi = [max(x, y) for x, y in zip(hi, a["max"])]
    return lo, hi
