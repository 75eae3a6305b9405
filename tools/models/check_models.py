#!/usr/bin/env python3
"""Checks the committed models against the conventions the game relies on.

    /usr/bin/python3 tools/models/check_models.py        (numpy; no Blender needed)

For every assets/models/*.glb: it is listed in manifest.json with the same size; its materials
are metallic 0 and named; triangle budgets hold. For the skinned models: the joints carry the
scene's body names and, for the suspects and the sheep, sit exactly where the ragdoll's bodies
sit in suspect.json, each inverse bind matrix undoes its joint, every vertex is weighted; the Face
slot has texture coordinates inside 0..1 on the front of the head. For the devices: every key of
the scene's device has a node of the same name. Prints one line per problem and exits 1 if any.
"""

import glob
import json
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import glb_file  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
MODELS = os.path.join(ROOT, "assets", "models")
SCENES = os.path.join(ROOT, "assets", "scenes", "office")

PERSON_TRIANGLES = 3100
PROP_TRIANGLES = 2500
ROOM_TRIANGLES = 6000
TOTAL_BYTES = 20 * 1024 * 1024

problems = []


def problem(path, text):
    problems.append("%s: %s" % (os.path.relpath(path, ROOT), text))


def scene_objects(name):
    return glb_file.scene_objects(os.path.join(SCENES, name))


def scene_rotation(value):
    if value is None:
        return np.eye(3)
    if len(value) == 4:
        q = np.array(value, dtype=np.float64)
        return glb_file.quat_matrix(q / np.linalg.norm(q))
    return glb_file.euler_matrix(*value)


def check_rig_against_scene(path, g, rig_root):
    """Joints of a ragdoll-driven model: same names as the bodies, same bind transforms."""
    objs = scene_objects("suspect.json")
    skin = g.json["skins"][0]
    for j in skin["joints"]:
        name = g.nodes[j]["name"]
        body = objs.get(rig_root + "/" + name)
        if body is None:
            problem(path, "joint %s has no body %s/%s" % (name, rig_root, name))
            continue
        m = g.global_matrix(j)
        want_t = np.array(body.get("position", [0, 0, 0]), dtype=np.float64)
        want_r = scene_rotation(body.get("rotation"))
        if np.abs(m[:3, 3] - want_t).max() > 1e-4:
            problem(path, "joint %s at %s, its body at %s" % (name, np.round(m[:3, 3], 4), want_t))
        if np.abs(m[:3, :3] - want_r).max() > 1e-3:
            problem(path, "joint %s turned differently from its body" % name)


def check_skin(path, g, face_required):
    skin = g.json["skins"][0]
    ibm = g.accessor(skin["inverseBindMatrices"]).reshape(-1, 4, 4).transpose(0, 2, 1)
    for k, j in enumerate(skin["joints"]):
        if np.abs(g.global_matrix(j) @ ibm[k] - np.eye(4)).max() > 1e-4:
            problem(path, "inverse bind matrix of %s does not undo the joint" % g.nodes[j]["name"])
    node = [i for i in g.mesh_nodes() if "skin" in g.nodes[i]]
    if len(node) != 1:
        problem(path, "%d skinned meshes (one expected)" % len(node))
        return
    mesh = g.json["meshes"][g.nodes[node[0]]["mesh"]]
    names = []
    for prim in mesh["primitives"]:
        names.append(g.json["materials"][prim["material"]]["name"])
        w = g.accessor(prim["attributes"]["WEIGHTS_0"]).astype(np.float64)
        if np.abs(w.sum(axis=1) - 1).max() > 1e-3:
            problem(path, "vertices of %s whose weights do not add up to 1" % names[-1])
    if face_required:
        if "Face" not in names:
            problem(path, "no Face material")
            return
        prim = mesh["primitives"][names.index("Face")]
        uv = g.accessor(prim["attributes"]["TEXCOORD_0"])
        if uv.min() < -1e-5 or uv.max() > 1 + 1e-5 or uv.max(axis=0).min() < 0.99 or uv.min(axis=0).max() > 0.01:
            problem(path, "Face texture coordinates do not span 0..1")
        n = g.accessor(prim["attributes"]["NORMAL"])
        front = g.json.get("scenes")[0].get("extras", {}).get("krimble", {}).get("faces", "-z")
        axis = -1.0 if front == "-z" else 1.0
        if (n[:, 2] * axis).mean() < 0.5:
            problem(path, "the Face does not look towards %s" % front)


def check_keys(path, g, extras):
    """Device models: a node per key of the scene's device, named like it."""
    objs = scene_objects("puzzle.json")
    root = extras.get("replaces", [None])[0]
    if not root or root not in objs:
        return
    names = {n.get("name") for n in g.nodes}
    for p, o in objs.items():
        if p.startswith(root + "/") and any(c["component"] == "Key" for c in o.get("components", [])):
            if o["name"] not in names:
                problem(path, "no node for the key %s" % p)
        if p.startswith(root + "/") and o.get("tag") in ("EnterButton", "EnterButtonPhone"):
            if o["name"] not in names:
                problem(path, "no node for the enter button %s" % p)


def main():
    files = sorted(glob.glob(os.path.join(MODELS, "*.glb")))
    if not files:
        print("no models in", MODELS)
        return 1
    manifest_path = os.path.join(MODELS, "manifest.json")
    manifest = {}
    if os.path.exists(manifest_path):
        with open(manifest_path) as fh:
            manifest = {m["file"]: m for m in json.load(fh)["models"]}
    else:
        problems.append("assets/models/manifest.json is missing")
    total = 0
    for path in files:
        name = os.path.basename(path)
        try:
            g = glb_file.Glb(path)
        except glb_file.GlbError as e:
            problems.append(str(e))
            continue
        total += g.size
        extras = g.extras()
        if not extras.get("what"):
            problem(path, "no description in the scene's extras")
        if manifest and name not in manifest:
            problem(path, "not in manifest.json")
        elif manifest and manifest[name]["bytes"] != g.size:
            problem(path, "manifest.json has %d bytes, the file %d" % (manifest[name]["bytes"], g.size))
        for mat in g.json.get("materials", []):
            pbr = mat.get("pbrMetallicRoughness", {})
            if pbr.get("metallicFactor", 1.0) != 0:
                problem(path, "material %s is metallic" % mat.get("name"))
            if not mat.get("name") or "." in mat["name"] or mat["name"].startswith("Material"):
                problem(path, "material without a proper name: %r" % mat.get("name"))
        family = extras.get("family", "")
        tris = g.triangles()
        person = family in ("suspects", "customers", "detective", "police", "sheep")
        limit = PERSON_TRIANGLES if person else (ROOM_TRIANGLES if family == "rooms" else PROP_TRIANGLES)
        if tris > limit:
            problem(path, "%d triangles (at most %d for %s)" % (tris, limit, family or "a prop"))
        if g.json.get("skins"):
            check_skin(path, g, face_required=person)
            if family in ("suspects", "sheep"):
                check_rig_against_scene(path, g, extras.get("bonesFollow", "").rsplit("/", 1)[0])
        elif person:
            problem(path, "a person without a skin")
        if family == "devices":
            check_keys(path, g, extras)
    for name in manifest:
        if not os.path.exists(os.path.join(MODELS, name)):
            problems.append("manifest.json lists %s, which is missing" % name)
    if total > TOTAL_BYTES:
        problems.append("the models take %d bytes (at most %d)" % (total, TOTAL_BYTES))
    for p in problems:
        print(p)
    print("%d models, %d bytes, %d problems" % (len(files), total, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
