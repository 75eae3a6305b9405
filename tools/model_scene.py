#!/usr/bin/env python3
"""Brings the model renderers of the hand-written scene files up to date with the models.

The scene builders of tools/ write their files whole; caseflow.json, effects.json, frontdesk.json
and progress.json are written by hand. In those, every renderer of a model mesh lists the model's
materials slot by slot: run this after the models change (tools/models/build_all.sh) to list them
again from the manifest, keeping each slot a file gives a material of its own (a face picture),
and to set the police officer's bone objects to the file's bind pose.
Run from anywhere:  python3 tools/model_scene.py   (standard library only).
"""

import json
import os
import re

import model_parts
from scene_parts import ROOT

SCENES = os.path.join(ROOT, "assets", "scenes", "office")
HAND_WRITTEN = ["caseflow.json", "effects.json", "frontdesk.json", "progress.json"]


def refreshed(renderer):
    """The renderer's materials listed again for its model mesh (other fields as they are)."""
    mesh = renderer.get("mesh", "")
    if not mesh.startswith("models/"):
        return renderer
    file, _, node = mesh[len("models/"):].partition("#")
    own = {}
    if "submeshes" not in renderer:
        # A slot keeps a material that is not the model's own (its face with a picture).
        slots = model_parts.slots(file, node or None)
        for slot, material in zip(slots, renderer.get("materials", [])):
            if not material.startswith("models/"):
                own[slot] = material
        out = dict(renderer)
        out["materials"] = model_parts.materials(file, node or None, own)
        return out
    return renderer


def walk(o, fix):
    for c in o.get("components", []):
        if c.get("component") in ("MeshRenderer", "SkinnedMeshRenderer"):
            c.update(fix(c))
    for child in o.get("children", []):
        walk(child, fix)


def police_bones(scene):
    for root in scene.get("objects", []):
        for o in root.get("children", []):
            if o.get("name") == "Police":
                o["children"] = [c for c in o.get("children", []) if c.get("name") != "Hips"]
                o["children"].insert(0, model_parts.bone_tree("police.glb"))


def refresh_text(text):
    """Files written with one renderer per line keep their layout: each renderer is replaced in
    place."""
    pattern = re.compile(r'\{"component": "(?:Skinned)?MeshRenderer", "mesh": "models/[^\n]*?\}(?=,?\s*\n)')
    return pattern.sub(lambda m: json.dumps(refreshed(json.loads(m.group(0)))), text)


def main():
    for name in HAND_WRITTEN:
        path = os.path.join(SCENES, name)
        with open(path) as f:
            text = f.read()
        scene = json.loads(text)
        for indent in (1, 2):
            if json.dumps(scene, indent=indent) + "\n" == text:
                walk({"children": scene.get("objects", []) + scene.get("templates", [])}, refreshed)
                if name == "frontdesk.json":
                    police_bones(scene)
                text = json.dumps(scene, indent=indent) + "\n"
                break
        else:
            text = refresh_text(text)
        json.loads(text)
        with open(path, "w") as f:
            f.write(text)
        print(path)


if __name__ == "__main__":
    main()
