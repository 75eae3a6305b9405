#!/usr/bin/env python3
"""Writes assets/models/manifest.json from the .glb files themselves.

    /usr/bin/python3 tools/models/manifest.py        (numpy; no Blender needed)

Each model script stores what a file is and which scene objects it stands for in the file's
scene extras ("krimble"); this script adds what can be read from the file: nodes, meshes with
their material slots, bones, bounds, triangles and bytes. The list is sorted by file name, so
the manifest only changes when a model does.
"""

import glob
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import glb_file  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
MODELS = os.path.join(ROOT, "assets", "models")

CONVENTIONS = {
    "units": "metres",
    "axes": "the game's own: y up, x right, z forward (left-handed). The numbers in the files are game "
            "coordinates as they are: load positions, normals, rotations and matrices unchanged; do not negate z "
            "or reverse the winding (a triangle's cross(b - a, c - a) points out of the surface, as in the "
            "engine's own meshes)",
    "placing": "a model placed at the scene object named in 'replaces' with identity local transform and "
               "scale 1 takes that object's place; where a model has several top-level nodes, each sits where "
               "the scene object of its name sits relative to the model's root",
    "texcoords": "glTF's: v = 0 is the top row of the image",
    "colours": "baseColorFactor is linear, as glTF says; each material's extras.srgb holds the same colour as "
               "sRGB hex. Materials are metallic 0; COLOR_0, where present, multiplies the base colour",
    "materials": "a mesh has one primitive per material slot, in the order listed; the slot index is the "
                 "position in that list",
    "people": "one skinned mesh (up to 4 joints per vertex); joint names are the ragdoll's body names. A "
              "joint's bind-pose global transform equals its body's transform in the scene for the suspects and "
              "the sheep, so the skin matrix of joint j is bodyWorld(j) * inverseBindMatrix(j) (the model's root "
              "at /Interrogation/Suspects or /Interrogation/Sheep). The Face slot carries the face texture, UV "
              "0..1 over the front of the head",
}


def main():
    files = sorted(glob.glob(os.path.join(MODELS, "*.glb")))
    entries = []
    total = 0
    for path in files:
        s = glb_file.summary(path)
        extras = s.pop("extras")
        entry = {
            "file": s["file"],
            "what": extras.get("what", ""),
            "family": extras.get("family", ""),
            "replaces": extras.get("replaces", []),
            "place": extras.get("place", ""),
        }
        for key in sorted(extras):
            if key not in entry and key not in ("family",):
                entry[key] = extras[key]
        for mesh in s["meshes"]:
            if "Face" in mesh["materials"]:
                entry["faceMaterialIndex"] = mesh["materials"].index("Face")
        entry.update({
            "nodes": s["nodes"],
            "meshes": s["meshes"],
            "bones": s["bones"],
            "bounds": s["bounds"],
            "triangles": s["triangles"],
            "bytes": s["bytes"],
        })
        entries.append(entry)
        total += s["bytes"]
    out = {
        "about": "The game's 3D models, made by tools/models/*.py (see tools/models/README.md).",
        "conventions": CONVENTIONS,
        "totalBytes": total,
        "models": entries,
    }
    with open(os.path.join(MODELS, "manifest.json"), "w") as fh:
        json.dump(out, fh, indent=1, sort_keys=False)
        fh.write("\n")
    print("manifest: %d models, %d bytes" % (len(entries), total))


if __name__ == "__main__":
    main()
