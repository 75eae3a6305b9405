"""The seven tools: the finger hand, the feather, the fish, the water pistol, the sock, the
garbage bag and the ice cream.

    blender -b --python tools/models/interrogation_tools.py

Each model is in the frame of its tool object under /Interrogation/Tools (the point the game moves
to the finger, or the water jet's nozzle), built from where the scene's primitive parts sit.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mathutils import Vector  # noqa: E402

import krimble_mesh as km  # noqa: E402

RB = km.rounded_box
M = km.Material


def export(name, model, node, what, replaces, place):
    km.node(node, model)
    meta = {"what": what, "family": "tools", "replaces": replaces, "place": place}
    print(name, model.triangles(), "triangles")
    return km.export(name, meta)


def hand():
    """A pointing cartoon hand: the index finger up to the origin, leaning a little away from the
    camera, the other three fingers curled on the side away from the thumb (which sticks out
    towards +x), the palm and a shirt cuff below it on the camera's side (-z)."""
    km.reset()
    m = km.Model([M("Skin", "#F3C9A5", 0.65), M("Cuff", "#2E86DE", 0.7), M("Nail", "#FBE3D2", 0.5)])
    tilt = km.euler(30, 0, 0)
    up = tilt @ Vector((0, 1, 0))
    out = tilt @ Vector((0, 0, -1))       # the back of the hand faces the camera
    tip = Vector((0.0, -0.004, -0.03))
    knuckle = tip - up * 0.085
    m.add(km.tube([knuckle, tip - up * 0.014], lambda t: 0.0165 - 0.002 * t, n=10, cap_rings=3), "Skin")
    nail = km.ellipsoid((0.011, 0.013, 0.004), 1)
    nail.transform(km.trs(tip - up * 0.017 + out * 0.013, (30, 0, 0)))
    m.add(nail, "Nail")
    palm_c = knuckle - up * 0.045 + Vector((-0.03, 0, 0)) - out * 0.006
    palm = RB((0.09, 0.092, 0.05), 0.026, 1).transform(km.trs(palm_c, (30, 0, 0)))
    m.add(palm, "Skin")
    for k in range(3):
        # Curled into the palm: a knuckle bump, then folded away from the camera and down.
        x = -0.024 - 0.022 * k
        root = knuckle + Vector((x, -0.006 - 0.004 * k, 0)) - up * 0.006
        curl = km.fillet([root, root + up * 0.012 - out * 0.012, root - up * 0.012 - out * 0.03], 0.01, 3)
        m.add(km.tube(curl, 0.0145 - 0.001 * k, n=8, cap_rings=2), "Skin")
    thumb_root = palm_c + Vector((0.04, -0.02, 0)) - out * 0.01
    thumb = km.fillet([thumb_root, thumb_root + Vector((0.03, 0.02, 0)) - out * 0.01,
                       thumb_root + Vector((0.042, 0.036, 0)) - out * 0.03], 0.02, 3)
    m.add(km.tube(thumb, 0.015, n=8, cap_rings=2), "Skin")
    cuff = km.cylinder(0.05, 0.045, 14, bevel=0.012)
    cuff.transform(km.trs(palm_c - up * 0.075, (30, 0, 0), (1.0, 1.0, 0.62)))
    m.add(cuff, "Cuff")
    return export("tool_hand.glb", m, "Hand", "the finger tool: a pointing hand with a shirt cuff",
                  ["/Interrogation/Tools/Hand"], "at /Interrogation/Tools/Hand; the fingertip is the object's origin")


def feather():
    """A long curved feather with notched edges, its tip at the origin."""
    km.reset()
    m = km.Model([M("Feather", "#FAFAFA", 0.9), M("FeatherTip", "#F48FB1", 0.9), M("Quill", "#8A7A66", 0.6)])
    rot = km.euler(-30, 0, 25)
    centre = Vector((0.04, -0.09, -0.05))
    rows, tags = [], []
    n_len, n_round = 16, 10
    for i in range(n_len + 1):
        t = i / n_len                     # 0 at the quill end, 1 at the tip
        y = -0.11 + 0.22 * t
        w = 0.03 * math.sin(math.pi * min(1.0, 0.12 + t * 0.95)) ** 0.7
        notch = 1.0 - (0.25 if i in (5, 9, 12) else 0.0)
        bend = 0.025 * (t - 0.5) ** 2
        row = []
        for j in range(n_round):
            a = 2 * math.pi * j / n_round
            row.append(Vector((math.cos(a) * w * notch + bend, y, math.sin(a) * 0.004)))
        rows.append(row)
        tags.append("FeatherTip" if t > 0.78 else "Feather")
    vane = km.grid(rows, wrap=True, tags=tags[:-1], outward=lambda p: Vector((p.x, 0, p.z)))
    km.cap(vane, list(range(0, n_round)), Vector((rows[0][0].x - 0.022, -0.11, 0)), (0, -1, 0), "Feather")
    vane.transform(km.trs(centre, rot))
    m.add(vane, "Feather", slot_of=lambda t: t)
    quill = km.tube([Vector((0, -0.12, 0)), Vector((0, -0.2, 0))], 0.004, n=6, cap_rings=1)
    quill.transform(km.trs(centre, rot))
    m.add(quill, "Quill")
    spine = km.tube([Vector((0.003, -0.11, 0)), Vector((0.0, 0.1, 0))], 0.0025, n=5, cap_rings=1)
    spine.transform(km.trs(centre, rot) @ km.trs((0, 0, 0), None, (1, 1, 1.9)))
    m.add(spine, "Quill")
    return export("tool_feather.glb", m, "Feather", "the feather tool: a long white feather with a pink tip",
                  ["/Interrogation/Tools/Feather"], "at /Interrogation/Tools/Feather; the feather's tip is at the origin")


def fish():
    """An orange cartoon fish lying along x, head at -x, looking at -z (the camera)."""
    km.reset()
    m = km.Model([M("Fish", "#F68C28", 0.5), M("Fin", "#E0601C", 0.6), M("Belly", "#FFD29A", 0.6),
                  M("Eye", "#FFFFFF", 0.3), M("Pupil", "#1E1E22", 0.3)])
    prof = [(0, 0.1), (0.02, 0.095), (0.038, 0.075), (0.045, 0.04), (0.045, 0.0), (0.04, -0.04),
            (0.028, -0.075), (0.015, -0.095), (0.012, -0.1)]
    body = km.lathe(prof, 16)
    body.transform(km.trs((0, 0, 0), (0, 0, 90), (1.0, 1.0, 0.62)))
    m.add(body, "Fish")
    belly = km.ellipsoid((0.06, 0.02, 0.022), 1).moved((-0.01, -0.03, 0))
    m.add(belly, "Belly")
    tail = RB((0.055, 0.075, 0.01), 0.004, 1)
    tail.deform(lambda p: Vector((p.x, p.y * (0.4 + 0.6 * (p.x + 0.0275) / 0.055), p.z)))
    tail.recompute_normals()
    tail.moved((0.115, 0, 0))
    m.add(tail, "Fin")
    dorsal = RB((0.06, 0.03, 0.008), 0.004, 1).transform(km.trs((0.0, 0.045, 0), (0, 0, -12)))
    m.add(dorsal, "Fin")
    for sz in (-1, 1):
        m.add(km.ellipsoid((0.016, 0.016, 0.008), 1).moved((-0.055, 0.012, sz * 0.022)), "Eye")
        m.add(km.ellipsoid((0.008, 0.008, 0.004), 1).moved((-0.06, 0.012, sz * 0.029)), "Pupil")
        fin = RB((0.03, 0.012, 0.02), 0.005, 1).transform(km.trs((-0.01, -0.012, sz * 0.028), (0, sz * 20, -25)))
        m.add(fin, "Fin")
    m.add(km.torus(0.008, 0.003, 8, 4).transform(km.trs((-0.097, -0.006, 0), (0, 0, 90))), "Fin")
    return export("tool_fish.glb", m, "Fish", "the fish tool: an orange cartoon fish",
                  ["/Interrogation/Tools/Fish"], "at /Interrogation/Tools/Fish (its kinematic body stays)")


def water_pistol():
    """A chunky toy water pistol: the nozzle's tip at the origin pointing +z, the barrel back
    towards -z, the grip below, a tank on top."""
    km.reset()
    m = km.Model([M("Pistol", "#3CB45A", 0.5), M("Tank", "#F39C12", 0.4), M("Trigger", "#FFCA28", 0.5),
                  M("Tip", "#E74C3C", 0.5)])
    body = RB((0.05, 0.055, 0.15), 0.02, 2).moved((0, -0.012, -0.085))
    m.add(body, "Pistol")
    nozzle = km.cylinder(0.011, 0.03, 10, bevel=0.004).transform(km.trs((0, -0.01, -0.012), (90, 0, 0)))
    m.add(nozzle, "Tip")
    grip = RB((0.036, 0.085, 0.042), 0.014, 1).transform(km.trs((0, -0.07, -0.135), (15, 0, 0)))
    m.add(grip, "Pistol")
    tank = km.capsule(0.022, 0.09, 12, 3).transform(km.trs((0, 0.032, -0.1), (90, 0, 0)))
    m.add(tank, "Tank")
    m.add(km.cylinder(0.008, 0.02, 8).moved((0, 0.06, -0.11)), "Trigger")
    trigger = km.torus(0.014, 0.004, 10, 4).transform(km.trs((0, -0.05, -0.1), (0, 90, 0), (1, 1.2, 1)))
    m.add(trigger, "Trigger")
    m.add(RB((0.012, 0.022, 0.01), 0.004, 1).moved((0, -0.05, -0.096)), "Trigger")
    return export("tool_water_pistol.glb", m, "Nozzle", "the water pistol tool: a green toy water pistol",
                  ["/Interrogation/Tools/WaterJet/Nozzle"],
                  "at /Interrogation/Tools/WaterJet/Nozzle (replaces Barrel and Grip); the jet leaves the origin along +z")


def sock():
    """A smelly striped sock: the cuff up, the heel down, the toe towards -x."""
    km.reset()
    m = km.Model([M("Sock", "#C8C8D2", 0.9), M("Stripe", "#DC3C3C", 0.9), M("Patch", "#8E8E9C", 0.9),
                  M("Stink", "#9CCC65", 0.9)])
    path = km.subdivide(km.fillet([Vector((0, 0.11, 0)), Vector((0, -0.035, 0)), Vector((-0.1, -0.04, 0))], 0.04, 5),
                        0.015)

    def slot(s):
        if s < 0.012:
            return "Stripe"
        if 0.03 < s < 0.045 or 0.06 < s < 0.075:
            return "Stripe"
        if s > 0.2:
            return "Patch"
        return "Sock"

    part = km.tube(path, lambda t: 0.033 if t < 0.9 else 0.033 - (t - 0.9) * 0.05, n=12, cap0="flat", cap1="round",
                   cap_rings=3, tags_of=slot)
    part.transform(km.trs((0, 0, 0), None, (1.0, 1.0, 0.55)))
    m.add(part, "Sock", slot_of=lambda t: t)
    heel = km.ellipsoid((0.034, 0.03, 0.02), 1).moved((0.008, -0.045, 0))
    m.add(heel, "Patch")
    for k, (x, y) in enumerate([(0.03, 0.16), (-0.02, 0.19), (0.01, 0.23)]):
        m.add(km.sphere(0.012 - 0.002 * k, 1).moved((x, y, -0.01)), "Stink")
    return export("tool_sock.glb", m, "Sock", "the sock tool: a grey sock with red stripes and a whiff of stink",
                  ["/Interrogation/Tools/Sock"], "at /Interrogation/Tools/Sock (its kinematic body stays)")


def garbage_bag():
    """A lumpy black garbage bag tied with a yellow twist, a fish bone poking out."""
    km.reset()
    m = km.Model([M("Bag", "#34343C", 0.35), M("Tie", "#E6C83C", 0.6), M("Bone", "#EDE6D6", 0.7)])
    bag = km.sphere(0.1, 2).transform(km.trs((0, 0, 0), None, (1.0, 1.1, 1.0)))

    def lumps(p):
        a = math.atan2(p.z, p.x)
        k = 1 + 0.06 * math.sin(5 * a + 2 * p.y * 20) + 0.05 * math.cos(3 * a - p.y * 30)
        pinch = 1 - 0.45 * max(0.0, (p.y - 0.06) / 0.05) ** 2
        return Vector((p.x * k * pinch, p.y, p.z * k * pinch))

    bag.deform(lumps)
    bag.recompute_normals()
    m.add(bag, "Bag")
    neck = km.lathe([(0.0, 0.2), (0.03, 0.19), (0.045, 0.17), (0.022, 0.14), (0.02, 0.11), (0.0, 0.1)], 10)
    m.add(neck, "Bag")
    m.add(km.torus(0.024, 0.008, 12, 4).moved((0, 0.125, 0)), "Tie")
    for sx in (-1, 1):
        m.add(RB((0.04, 0.012, 0.016), 0.005, 1).transform(km.trs((sx * 0.035, 0.13, 0), (0, 0, sx * 25))), "Tie")
    spine = km.tube([Vector((0.05, 0.07, -0.04)), Vector((0.1, 0.13, -0.06))], 0.004, n=6, cap_rings=1)
    m.add(spine, "Bone")
    for k in range(3):
        c = Vector((0.06, 0.08, -0.045)).lerp(Vector((0.095, 0.125, -0.058)), k / 2)
        rib = km.tube([c + Vector((-0.012, 0.012, 0)), c + Vector((0.012, -0.012, 0))], 0.0025, n=5, cap_rings=1)
        m.add(rib, "Bone")
    return export("tool_garbage_bag.glb", m, "GarbageBag", "the garbage bag tool: a lumpy black bag with a fish bone",
                  ["/Interrogation/Tools/GarbageBag"], "at /Interrogation/Tools/GarbageBag (its kinematic body stays)")


def ice_cream():
    """A waffle cone pointing back at -z with a strawberry scoop, a drip and a cherry at +z."""
    km.reset()
    m = km.Model([M("Cone", "#E2B26E", 0.8), M("Waffle", "#B98445", 0.8), M("Cream", "#F596BE", 0.6),
                  M("Cherry", "#D32F2F", 0.3)])
    n = 12
    rows = []
    for k in range(9):
        t = k / 8
        r = 0.028 * t
        y = -0.13 + 0.13 * t
        rows.append([Vector((r * math.cos(2 * math.pi * j / n), y, r * math.sin(2 * math.pi * j / n))) for j in range(n)])
    cone = km.grid(rows, wrap=True, outward=lambda p: Vector((p.x, 0, p.z)))
    # Every other cell darker, turning round: a waffle pattern.
    for f in range(len(cone.f)):
        i, j = divmod(f, n)
        cone.tag[f] = "Waffle" if (i + j) % 2 else "Cone"
    rim = km.torus(0.03, 0.006, 12, 4)
    cone.transform(km.trs((0, 0, -0.0), (90, 0, 0)))
    rim.transform(km.trs((0, 0, 0.0), (90, 0, 0)))
    m.add(cone, "Cone", slot_of=lambda t: t)
    m.add(rim, "Cone")
    scoop = km.sphere(0.046, 2)
    scoop.deform(lambda p: p * (1 + 0.05 * math.sin(7 * math.atan2(p.x, p.y))))
    scoop.recompute_normals()
    m.add(scoop.moved((0, 0, 0.04)), "Cream")
    m.add(km.torus(0.036, 0.01, 14, 4).transform(km.trs((0, 0, 0.012), (90, 0, 0))), "Cream")
    m.add(km.sphere(0.013, 1).moved((0, 0.012, 0.088)), "Cherry")
    m.add(km.tube([Vector((0, 0.02, 0.098)), Vector((0.004, 0.045, 0.105))], 0.0015, n=4, cap_rings=1), "Waffle")
    return export("tool_ice_cream.glb", m, "IceCream", "the ice-cream tool: a waffle cone with a strawberry scoop and a cherry",
                  ["/Interrogation/Tools/IceCream"], "at /Interrogation/Tools/IceCream (its kinematic body stays); the "
                  "scoop points along +z")


if __name__ == "__main__":
    for fn in (hand, feather, fish, water_pistol, sock, garbage_bag, ice_cream):
        print("wrote", fn())
