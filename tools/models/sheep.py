"""The sheep of the special mission: one skinned mesh on the suspect rig's bones, seated like a
person in the chair (its bodies are under /Interrogation/Sheep in suspect.json, with the same
names and places as the suspects').

    blender -b --python tools/models/sheep.py

Material slots: 0 Dark (legs, ears), 1 Wool, 2 Head, 3 Face (the game puts the face textures on
material 3 of the sheep), 4 Hooves.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mathutils import Vector  # noqa: E402

import krimble_mesh as km  # noqa: E402
import krimble_people as kp  # noqa: E402

DARK = km.Material("Dark", "#2E2A29", 0.8)
WOOL = km.Material("Wool", "#F7F4EC", 0.95)
# The dark face that the sheep's face picture (faces/sheep.png) is painted for.
HEAD = km.Material("Head", "#3A3534", 0.7)
FACE = km.Material("Face", "#3A3534", 0.7, note="front of the head; the game puts the face texture here (UV 0..1)")
HOOVES = km.Material("Hooves", "#55504E", 0.5)


def woolly(part, centre_of, amount=0.12, freq=(7, 11)):
    """Pushes the surface in and out in rounded lumps, like fleece."""
    def bump(p):
        c = centre_of(p)
        d = p - c
        r = d.length
        if r < 1e-9:
            return p
        a = math.atan2(d.z, d.x)
        b = math.atan2(d.y, math.hypot(d.x, d.z))
        k = 1 + amount * (0.5 + 0.5 * math.sin(freq[0] * a) * math.cos(freq[1] * b))
        return c + d * k
    part.deform(bump)
    part.recompute_normals()
    return part


def build():
    km.reset()
    skel = kp.suspect_skeleton("/Interrogation/Sheep")
    m = km.Model([DARK, WOOL, HEAD, FACE, HOOVES])
    hip = (skel.origin("ThighR") + skel.origin("ThighL")) / 2
    sh = (skel.origin("UpperArmR") + skel.origin("UpperArmL")) / 2
    yb, yh, ys = hip.y - 0.09, hip.y, sh.y
    # The fleece: a plain body under a cloud of overlapping balls of wool.
    secs = [
        (yb, 0.1, 0.09, 2.0, 0.03),
        (yb + 0.04, 0.17, 0.15, 2.0, 0.03),
        ((yh + ys) / 2, 0.19, 0.14, 2.0, 0.0),
        (ys, 0.16, 0.11, 2.0, 0.0),
        (ys + 0.07, 0.06, 0.05, 2.0, 0.0),
    ]
    y_lo, y_hi = yh + 0.1, yh + 0.25
    trunk_w = lambda p, s: kp.blend("Hips", "Torso", y_lo, y_hi, p.y)
    m.add(km.loft(secs, n=12), "Wool", trunk_w)
    balls = []
    for k in range(3):
        y = yb + 0.12 + k * 0.2
        for j in range(4):
            a = 2 * math.pi * (j + 0.5 * (k % 2)) / 4 + 0.4
            balls.append((Vector((0.15 * math.cos(a), y, 0.01 + 0.12 * math.sin(a))), 0.125))
    for sx in (-1, 1):
        balls.append((Vector((sx * 0.07, ys + 0.0, -0.03)), 0.1))
    for centre, r in balls:
        m.add(km.sphere(r, 1).moved(centre), "Wool", trunk_w)

    # Head: the people's head box, longer in front; the front cells carry the Face.
    c = skel.origin("Head") + Vector((0, 0.0, -0.01))
    head = kp.face_head((0.27, 0.3, 0.3), 0.12).moved(c)
    m.add(head, "Head", "Head", slot_of=lambda t: "Face" if kp.is_face(t) else "Head")
    for k, (x, y, z) in enumerate([(0, 0.15, 0.02), (-0.08, 0.13, -0.04), (0.08, 0.13, -0.04), (0, 0.13, -0.1)]):
        m.add(km.sphere(0.06 if k else 0.075, 1).moved(c + Vector((x, y, z))), "Wool", "Head")
    for sx in (-1, 1):
        ear = km.ellipsoid((0.08, 0.03, 0.045), 1)
        ear.transform(km.trs(c + Vector((sx * 0.19, 0.06, 0.02)), (0, sx * -10, sx * -25)))
        m.add(ear, "Dark", "Head")
    neck = km.tube([sh + Vector((0, 0.02, 0)), c + Vector((0, -0.1, 0.01))], 0.06, n=10, cap0=None, cap1=None)
    m.add(neck, "Wool", lambda p, s: kp.blend("Torso", "Head", 0.03, 0.09, s))

    for side in ("R", "L"):
        ua, fa, th, sh_b = "UpperArm" + side, "ForeArm" + side, "Thigh" + side, "Shin" + side
        # Front legs: dark and thin, with a woolly sleeve over the upper part.
        path = km.fillet([skel.origin(ua), skel.origin(fa), skel.point(fa, (0, -(skel.forearm() - 0.03), 0))], 0.05, 3)
        s_el = kp._arc_at(path, skel.origin(fa))
        leg = km.tube(path, 0.032, n=8, cap_rings=2)
        m.add(leg, "Dark", lambda p, s, ua=ua, fa=fa, s_el=s_el: kp.blend(ua, fa, s_el - 0.03, s_el + 0.03, s))
        m.add(km.sphere(0.085, 1).transform(skel.m[ua] @ km.trs((0, -0.07, 0))), "Wool", ua)
        hoof = km.cylinder(0.042, 0.05, 8, bevel=0.012).moved((0, -(skel.forearm() - 0.005), 0))
        hoof.transform(skel.m[fa])
        m.add(hoof, "Hooves", fa)
        # Hind legs: a fleecy thigh, a dark shin and a hoof at the ankle.
        for y, r in ((-0.08, 0.115), (-0.27, 0.105)):
            ball = km.sphere(r, 1).transform(skel.m[th] @ km.trs((0, y, 0)))
            m.add(ball, "Wool", {"Hips": 0.4, th: 0.6} if y > -0.1 else th)
        shin = km.tube([skel.point(sh_b, (0, 0.04, 0)), skel.point(sh_b, (0, -(skel.shin() - 0.055), 0))], 0.036, n=8,
                       cap_rings=2)
        m.add(shin, "Dark", sh_b)
        hoof = km.cylinder(0.05, 0.06, 8, bevel=0.014).moved((0, -(skel.shin() - 0.025), -0.01))
        hoof.transform(skel.m[sh_b])
        m.add(hoof, "Hooves", sh_b)

    rig_ob = km.rig("Rig", skel.bones())
    m.build("Sheep", rig=rig_ob)
    meta = {
        "what": "the sheep of the special mission, seated in the chair",
        "family": "sheep",
        "replaces": ["/Interrogation/Sheep"],
        "place": "at /Interrogation/Sheep, identity transform; the bones follow the sheep rig's bodies (its visual "
                 "children Wool, Tuft, Face, Crown, Ears, Leg and Fleece go)",
        "bonesFollow": "/Interrogation/Sheep/<bone>",
        "faceMaterial": "Face",
        "faceMaterialIndex": 3,
        "bindPose": "the sheep rig's pose in suspect.json (seated)",
    }
    print("sheep", m.triangles(), "triangles")
    return km.export("sheep.glb", meta)


if __name__ == "__main__":
    print("wrote", build())
