"""Small helpers shared by the scene builders of tools/: scene objects, meshes, materials.

Positions, rotations and scales are plain [x, y, z] lists (rotations in Euler degrees); values
are rounded so that the written files stay readable and stable from run to run.
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def r4(v):
    return [round(x, 4) + 0.0 for x in v]


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, layer=None, tag=None,
        active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = r4(position)
    if rotation is not None:
        o["rotation"] = r4(rotation)
    if scale is not None:
        o["scale"] = r4(scale) if isinstance(scale, list) else r4([scale] * 3)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(mesh_name, material):
    return {"component": "MeshRenderer", "mesh": mesh_name, "materials": [material]}


def shape(name, mesh_name, material, position, scale, rotation=None, layer=None, active=True):
    return obj(name, position, rotation, scale, [mesh(mesh_name, material)], layer=layer, active=active)


def within(parent_scale, position, scale):
    """Local position and scale that give a child of a parent scaled by `parent_scale` (and not
    rotated) the world offset `position` and the world size `scale`."""
    return ([position[i] / parent_scale[i] for i in range(3)], [scale[i] / parent_scale[i] for i in range(3)])


def write_materials(folder, palette):
    """palette: name -> colour "#RRGGBBAA", or a dict of material fields."""
    out = os.path.join(ROOT, "assets", "materials", folder)
    os.makedirs(out, exist_ok=True)
    for name, entry in palette.items():
        fields = entry if isinstance(entry, dict) else {"shader": "standard", "color": entry}
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(fields, f)
            f.write("\n")


def write_scene(fragment, scene):
    path = os.path.join(ROOT, "assets", "scenes", "office", fragment)
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print(path)
