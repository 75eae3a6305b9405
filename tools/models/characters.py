"""The detective at the office desk and the police officer at the front desk.

    blender -b --python tools/models/characters.py

Both are skinned people with the customers' armature (bone names of the suspects, with parents).
The detective's bind pose is seated at the desk, hands on the desk top, facing +z, as the scene's
/Office/Detective sits; the police officer stands facing +z like /FrontDesk/Police.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mathutils import Vector  # noqa: E402

import krimble_mesh as km  # noqa: E402
import krimble_people as kp  # noqa: E402


def detective():
    km.reset()
    # Canonical frame faces -z; the desk top (y 0.75) starts 0.22 in front of the chair.
    hands = {"R": Vector((-0.13, 0.8, -0.36)), "L": Vector((0.13, 0.8, -0.36))}
    skel = kp.seated_skeleton(hip=0.5, shoulder=1.1, hands=hands)
    # The skin tone that the detective's face picture (faces/detective.png) is painted for.
    style = kp.Style(skin="#E0AC69", hair="#4A2F1F", hair_style="crop", hat="fedora", hat_color="#6B4A2E",
                     top="coat", top_color="#C8A56A", accent="#7A5A35", bottom="trousers", bottom_color="#3F3A36",
                     shoes="#3B2A20", soles="#2B2B30", build="average", belt=True, tie=False)
    _, _, model, _ = kp.make_person("Detective", skel, style, turn=True, rig_name="Rig")
    meta = {
        "what": "the detective in a trench coat and fedora, seated at the office desk",
        "family": "detective",
        "replaces": ["/Office/Detective"],
        "place": "at /Office/Detective (on the desk chair), identity transform; faces +z towards the desk",
        "faceMaterial": "Face",
        "faces": "+z",
        "bindPose": "seated, hands on the desk top",
    }
    print("detective", model.triangles(), "triangles")
    return km.export("detective.glb", meta)


def police():
    km.reset()
    skel = kp.standing_skeleton()
    style = kp.Style(skin="#C68642", hair="#231E1C", hair_style="buzz", hat="police", hat_color="#15203F",
                     top="long", top_color="#1F3A7A", accent="#E3B93C", bottom="trousers", bottom_color="#15203F",
                     shoes="#1F1F22", soles="#1F1F22", build="broad", belt=True, badge=True, tie=True)
    _, _, model, _ = kp.make_person("Police", skel, style, turn=True, rig_name="Rig")
    meta = {
        "what": "the police officer of the front desk: blue uniform, cap, badge",
        "family": "police",
        "replaces": ["/FrontDesk/Police"],
        "place": "at /FrontDesk/Police, identity transform; stands facing +z, feet on y = 0",
        "faceMaterial": "Face",
        "faces": "+z",
        "bindPose": "standing, arms down",
    }
    print("police", model.triangles(), "triangles")
    return km.export("police.glb", meta)


if __name__ == "__main__":
    for p in (detective(), police()):
        print("wrote", p)
