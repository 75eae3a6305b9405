"""The puzzle's devices and their room: two phones, two computers, two bicycle locks, two cabinets
and two safes (the locked cases), and the stage they fly onto.

    blender -b --python tools/models/devices.py

Each device is in the frame of its scene object (puzzle.json, under /Puzzle/Devices), in metres
and without the scene's scales: the scene's device objects are scaled boxes whose children sit in
the scaled space; here every part has its true size and place. The node tree follows the scene:
the root carries the body (with the `Screen` slot for the phone and computer picture), and
`Keys/Key1`..`Keys/Key0` and the enter button are nodes of their own, named like the scene's key
objects, each with a `Key` material the game can tint (the enter button's is `Enter`, green). The lock's `Shackle` and the cabinets' and
safes' `DoorHinge` are nodes too, so their animations keep moving them.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mathutils import Vector  # noqa: E402

import krimble_mesh as km  # noqa: E402

CB = km.chamfer_box
RB = km.rounded_box
M = km.Material
ROOT = "/Puzzle/Devices"
ENTER = M("Enter", "#3DBE6A", 0.45, note="the enter button")


def objs():
    return km.scene_objects("puzzle.json")


def metric(path, root):
    """Position of a scene object relative to the device root, in metres (through the scales)."""
    return km.relative_matrix(objs(), path, root).to_translation()


def key_size(path, root):
    o = objs()[path]
    size = Vector((1, 1, 1))
    for c in o.get("components", []):
        if c["component"] == "BoxCollider":
            size = Vector(c["size"])
    s = km.world_scale(objs(), path, root)
    return Vector((size.x * s.x, size.y * s.y, s.z))


def front_screen(width, height, z):
    """A screen facing -z at depth z: one quad, texture coordinates 0..1 with u along +x and v up
    (glTF flips v on export)."""
    part = km.plain_box((width, height, 0.002))
    keep = [k for k, t in enumerate(part.tag) if t == "-z"]
    part.f = [part.f[k] for k in keep]
    part.uv, part.tag = [None] * len(keep), ["-z"] * len(keep)
    for k, f in enumerate(part.f):
        part.uv[k] = tuple(((part.v[i].x + width / 2) / width, (part.v[i].y + height / 2) / height) for i in f)
    return part.moved((0, 0, z))


def keys(root_path, root_node, key_mat, shape):
    """Nodes for the keys and the enter button: root_node/<group>/<key>, at the scene's places."""
    o = objs()
    made = []
    groups = {}
    for p in sorted(o):
        if not p.startswith(root_path + "/"):
            continue
        comps = [c["component"] for c in o[p].get("components", [])]
        is_key = "Key" in comps or o[p].get("tag") in ("EnterButton", "EnterButtonPhone")
        if not is_key:
            continue
        group_path = p.rsplit("/", 1)[0]
        if group_path not in groups:
            g = km.empty(group_path.rsplit("/", 1)[1], km.trs(metric(group_path, root_path)), root_node)
            groups[group_path] = g
        g = groups[group_path]
        pos = metric(p, root_path) - metric(group_path, root_path)
        size = key_size(p, root_path)
        enter = o[p].get("tag") in ("EnterButton", "EnterButtonPhone")
        mat = ENTER if enter else key_mat
        m = km.Model([mat])
        m.add(shape(size, enter), mat.name)
        km.node(o[p]["name"], m, km.trs(pos), g)
        made.append(p)
    return made


def export(filename, what, replaces, extra=None):
    meta = {"what": what, "family": "devices", "replaces": [replaces],
            "place": "in the frame of %s at scale 1 (the scene's scales are already applied to every part); the "
                     "node tree follows the scene's children" % replaces}
    if extra:
        meta.update(extra)
    return km.export(filename, meta)


# --------------------------------------------------------------------------------------------


def phone(index, frame_color, accent):
    km.reset()
    path = ROOT + "/Phones/Phone%d" % index
    o = objs()[path]
    s = km.local_scale(o)
    body = km.Model([M("Frame", frame_color, 0.4), M("Screen", "#FFFFFF", 0.3, note="the game puts the screen picture here (UV 0..1)"),
                     M("Glass", "#15171C", 0.2), M("Speaker", "#3A3D45", 0.5), M("Button", accent, 0.4)])
    fw, fh = s.x * 1.08, s.y * 1.078
    body.add(RB((fw, fh, 0.016), 0.02, 2).moved((0, 0, 0.003)), "Frame")
    body.add(CB((s.x * 1.02, s.y * 1.02, 0.004), 0.0015).moved((0, 0, -0.0045)), "Glass")
    body.add(front_screen(s.x, s.y, -0.0068), "Screen")
    body.add(CB((0.05, 0.006, 0.003), 0.001).moved((0, s.y * 0.52, -0.0075)), "Speaker")
    body.add(km.cylinder(0.005, 0.003, 8).transform(km.trs((0.035, s.y * 0.52, -0.0075), (90, 0, 0))), "Speaker")
    for y in (0.06, 0.02):
        body.add(CB((0.004, 0.03, 0.006), 0.0015).moved((fw / 2 + 0.001, y, 0.002)), "Button")
    # The camera bump on the back.
    body.add(RB((0.05, 0.05, 0.006), 0.012, 1).moved((-0.055, s.y * 0.38, 0.013)), "Frame")
    body.add(km.cylinder(0.01, 0.004, 10).transform(km.trs((-0.055, s.y * 0.38, 0.017), (90, 0, 0))), "Glass")
    root = km.node("Phone%d" % index, body)
    key_mat = M("Key", "#FFFFFF", 0.4, alpha=0.35, note="an on-screen key: mostly clear, the game tints it")
    keys(path, root, key_mat, lambda size, enter: CB((size.x * 0.92, size.y * 0.92, 0.0015), 0.004))
    return export("phone_%d.glb" % index, "phone %d: a %s smartphone with an on-screen keypad" % (
        index, "black" if index == 1 else "rose"), path, {"screenMaterial": "Screen"})


def computer(index, bezel, key_color):
    km.reset()
    path = ROOT + "/Computers/Computer%d" % index
    o = objs()[path]
    s = km.local_scale(o)
    body = km.Model([M("Bezel", bezel, 0.5), M("Screen", "#FFFFFF", 0.3, note="the game puts the screen picture here (UV 0..1)"),
                     M("Stand", km.shade_hex(bezel, 0.85), 0.5), M("Keyboard", "#2C2F36", 0.6), M("Light", "#3DBE6A", 0.3, emission="#3DBE6A")])
    body.add(RB((s.x * 1.09, s.y * 1.14, 0.03), 0.014, 2).moved((0, 0, 0.01)), "Bezel")
    body.add(front_screen(s.x, s.y, -0.0055), "Screen")
    body.add(km.cylinder(0.004, 0.003, 8).transform(km.trs((s.x * 0.48, -s.y * 0.54, -0.006), (90, 0, 0))), "Light")
    neck = metric(path + "/Neck", path)
    body.add(CB((0.045, 0.09, 0.025), 0.008).moved(neck + Vector((0, 0.0, 0.0))), "Stand")
    # The keypad panel below the screen, leaning back a little, as the scene has its keys.
    kb = metric(path + "/Keyboard", path)
    kbs = km.world_scale(objs(), path + "/Keyboard", path)
    body.add(RB((kbs.x * 1.05, kbs.y * 1.15, 0.018), 0.008, 1).moved(kb + Vector((0, 0, 0.004))), "Keyboard")
    body.add(RB((kbs.x * 0.5, 0.02, 0.09), 0.006, 1).moved(kb + Vector((0, -kbs.y * 0.6, 0.04))), "Stand")
    root = km.node("Computer%d" % index, body)
    key_mat = M("Key", key_color, 0.5)
    keys(path, root, key_mat, lambda size, enter: CB((size.x * 0.9, size.y * 0.9, 0.012), 0.004).moved((0, 0, -0.004)))
    return export("computer_%d.glb" % index, "computer %d: a monitor with a keypad below it" % index, path,
                  {"screenMaterial": "Screen"})


def bicycle_lock(index, color, round_body):
    km.reset()
    path = ROOT + "/Bicycles/BicycleLock%d" % index
    body = km.Model([M("Body", color, 0.4), M("Display", "#1E4A2C", 0.3, emission="#163A22"),
                     M("Trim", km.shade_hex(color, 0.75), 0.5), M("Screw", "#9AA1AB", 0.4)])
    if round_body:
        disc = km.cylinder(0.1, 0.06, 24, bevel=0.014).transform(km.trs((0, -0.01, 0), (90, 0, 0)))
        body.add(disc, "Body")
        body.add(km.torus(0.1, 0.008, 24, 4).transform(km.trs((0, -0.01, -0.02), (90, 0, 0))), "Trim")
    else:
        body.add(RB((0.17, 0.24, 0.06), 0.025, 2).moved((0, -0.01, 0)), "Body")
        body.add(RB((0.15, 0.025, 0.062), 0.008, 1).moved((0, 0.1, 0)), "Trim")
    body.add(RB((0.12, 0.042, 0.006), 0.006, 1).moved((0, 0.07, -0.03)), "Trim")
    body.add(CB((0.11, 0.035, 0.004), 0.001).moved((0, 0.07, -0.032)), "Display")
    for sx in (-1, 1):
        body.add(km.cylinder(0.006, 0.004, 8).transform(km.trs((sx * 0.06, -0.11 if not round_body else -0.07, -0.031),
                                                               (90, 0, 0))), "Screw")
    root = km.node("BicycleLock%d" % index, body)
    # The shackle: a U of steel that the Open animation lifts by 6 cm.
    sh = km.Model([M("Steel", "#AEB5BE", 0.3)])
    u = km.tube(km.fillet([Vector((-0.055, 0.09, 0)), Vector((-0.055, 0.21, 0)), Vector((0.055, 0.21, 0)),
                           Vector((0.055, 0.09, 0))], 0.05, 5), 0.012, n=10, cap0="flat", cap1="flat")
    sh.add(u, "Steel")
    km.node("Shackle", sh, km.trs(metric(path + "/Shackle", path)), root)
    ch = km.Model([M("Chain", "#7E848C", 0.4)])
    for k in range(7):
        # Links along x, each stretched along it and turned a quarter from its neighbours.
        link = km.torus(0.016, 0.005, 8, 3)
        centre = metric(path + "/Chain/Link%d" % k, path) - metric(path + "/Chain", path)
        link.transform(km.trs(Vector((centre.x, 0.175, centre.z)), (90 if k % 2 else 0, 0, 0), (1.55, 1, 1)))
        ch.add(link, "Chain")
    km.node("Chain", ch, km.trs(metric(path + "/Chain", path)), root)
    key_mat = M("Key", "#E8EAEE" if index == 1 else "#3A3D45", 0.5)
    keys(path, root, key_mat, lambda size, enter: km.cylinder(size.x * 0.45, 0.008, 10).transform(
        km.trs((0, 0, -0.002), (90, 0, 0))))
    return export("bicycle_lock_%d.glb" % index, "bicycle lock %d: a %s combination lock with a keypad, shackle and "
                  "chain" % (index, "round red" if round_body else "yellow"), path)


def cabinet(path, filename, what, wall, door, key_color, inside, dial=False):
    km.reset()
    o = objs()
    size_back = km.world_scale(o, path + "/Back", path)
    w, h = size_back.x, size_back.y
    d = km.world_scale(o, path + "/Left", path).z
    t = 0.018
    body = km.Model([M("Wall", wall, 0.6), M("Inside", inside, 0.8), M("Trim", km.shade_hex(wall, 0.8), 0.5),
                     M("Latch", "#B0B5BD", 0.35)])
    for name in ("Back", "Left", "Right", "Top", "Bottom", "Panel"):
        c = metric(path + "/" + name, path)
        sc = km.world_scale(o, path + "/" + name, path)
        sz = Vector((max(sc.x, t), max(sc.y, t), max(sc.z, t)))
        body.add(CB(tuple(sz), 0.005).moved(c), "Wall")
    # An inner lining and a shelf, seen once the door swings open.
    body.add(km.plain_box((w - 2 * t, h - 2 * t, 0.004)).moved((0, 0, metric(path + "/Back", path).z - t / 2 - 0.002)),
             "Inside")
    body.add(CB((w - 2 * t, 0.012, d * 0.8), 0.003).moved((0, -0.06, 0.01)), "Inside")
    # Feet and a top cornice in the trim colour.
    for sx in (-1, 1):
        for sz_ in (-1, 1):
            body.add(CB((0.03, 0.02, 0.03), 0.005).moved((sx * (w / 2 - 0.03), -h / 2 - 0.01, sz_ * (d / 2 - 0.03))),
                     "Trim")
    body.add(CB((w + 0.02, 0.02, d + 0.02), 0.006).moved((0, h / 2 + 0.005, 0)), "Trim")
    if "Latch" in [p.rsplit("/", 1)[1] for p in o if p.startswith(path + "/")]:
        lc = metric(path + "/Latch", path)
        ls = km.world_scale(o, path + "/Latch", path)
        body.add(CB((ls.x, ls.y, ls.z), 0.004).moved(lc), "Latch")
    root = km.node(path.rsplit("/", 1)[1], body)
    # The door on its hinge: the Open animation turns DoorHinge by -110 degrees about y.
    hinge = metric(path + "/DoorHinge", path)
    dm = km.Model([M("Door", door, 0.55), M("Handle", "#C9CED6", 0.3), M("Dial", "#2B2D33", 0.4)])
    leaf = metric(path + "/DoorHinge/Leaf", path) - hinge
    ls = km.world_scale(o, path + "/DoorHinge/Leaf", path)
    dm.add(CB((ls.x, ls.y, max(ls.z, t)), 0.006).moved(leaf), "Door")
    dm.add(CB((ls.x * 0.8, ls.y * 0.85, 0.006), 0.002).moved(leaf + Vector((0, 0, -max(ls.z, t) / 2 - 0.002))), "Door")
    if path + "/DoorHinge/Handle" in o:
        hp = metric(path + "/DoorHinge/Handle", path) - hinge
        dm.add(km.capsule(0.007, 0.07, 8, 2).moved(hp), "Handle")
    else:
        # A safe's lever near the free edge of the door.
        hp = leaf + Vector((ls.x * 0.4, -ls.y * 0.25, -max(ls.z, t) / 2 - 0.012))
        dm.add(CB((0.012, 0.06, 0.012), 0.004).moved(hp), "Handle")
    for k in range(2):
        dm.add(km.cylinder(0.006, 0.06, 8).moved((0.0, (k - 0.5) * h * 0.7, 0.0)), "Handle")
    if dial:
        dp = metric(path + "/DoorHinge/Dial", path) - hinge
        dm.add(km.cylinder(0.035, 0.012, 20, bevel=0.004).transform(km.trs(dp, (90, 0, 0))), "Dial")
        dm.add(km.cylinder(0.012, 0.02, 10).transform(km.trs(dp + Vector((0, 0, -0.008)), (90, 0, 0))), "Handle")
        for k in range(3):
            sp = metric(path + "/DoorHinge/Spoke%d" % k, path) - hinge
            a = o[path + "/DoorHinge/Spoke%d" % k].get("rotation", [0, 0, 0])
            dm.add(km.capsule(0.006, 0.05, 6, 2).transform(km.trs(sp, a)), "Handle")
    if path + "/DoorHinge/Vent" in o:
        vp = metric(path + "/DoorHinge/Vent", path) - hinge
        for k in range(3):
            dm.add(CB((0.12, 0.006, 0.004), 0.001).moved(vp + Vector((0, 0.012 * (k - 1), -0.004))), "Handle")
    km.node("DoorHinge", dm, km.trs(hinge), root)
    key_mat = M("Key", key_color, 0.45)
    keys(path, root, key_mat, lambda size, enter: CB((size.x * (0.85 if not enter else 0.95), size.y * 0.85, 0.009),
                                                      0.003).moved((0, 0, -0.002)))
    return export(filename, what, path)


def puzzle_room():
    km.reset()
    o = objs()
    base = "/Puzzle/Room"
    floor = km.Model([M("Floor", "#2E3442", 0.8), M("FloorLine", "#3C4456", 0.8), M("Spot", "#46506A", 0.7)])
    for ix in range(8):
        for iz in range(8):
            floor.add(km.plain_box((0.98, 0.02, 0.98)).moved((-3.5 + ix, -0.01, -3.5 + iz)),
                      "Floor" if (ix + iz) % 2 else "FloorLine")
    floor.add(km.cylinder(1.1, 0.008, 32).moved((0, 0.004, -2.0)), "Spot")
    km.node("Floor", floor, km.local_matrix(o[base + "/Floor"]))
    for name in ("BackWall", "LeftWall", "RightWall"):
        wo = o[base + "/" + name]
        s = km.local_scale(wo)
        m = km.Model([M("Wall", "#434A5C", 0.9), M("WallBand", "#59627A", 0.9)])
        m.add(km.plain_box(tuple(s)), "Wall")
        band = Vector(s)
        band.y = 0.12
        if band.x > band.z:
            band.z += 0.02
        else:
            band.x += 0.02
        m.add(km.plain_box(tuple(band)).moved((0, -0.6, 0)), "WallBand")
        km.node(name, m, km.local_matrix(wo))
    top = km.Model([M("PedestalTop", "#6B7896", 0.5), M("Gold", "#E8B931", 0.35)])
    ts = km.local_scale(o[base + "/PedestalTop"])
    top.add(CB(tuple(ts), 0.012), "PedestalTop")
    top.add(CB((ts.x + 0.02, 0.012, ts.z + 0.02), 0.004).moved((0, -ts.y / 2, 0)), "Gold")
    km.node("PedestalTop", top, km.local_matrix(o[base + "/PedestalTop"]))
    col = km.Model([M("Pedestal", "#3B4250", 0.6), M("Gold", "#E8B931", 0.35)])
    cs = km.local_scale(o[base + "/PedestalColumn"])
    col.add(km.lathe([(0.0, cs.y), (cs.x * 0.45, cs.y), (cs.x * 0.38, cs.y * 0.8), (cs.x * 0.38, -cs.y * 0.8),
                      (cs.x * 0.6, -cs.y), (0.0, -cs.y)], 16), "Pedestal")
    col.add(km.torus(cs.x * 0.4, 0.01, 16, 4).moved((0, cs.y * 0.75, 0)), "Gold")
    km.node("PedestalColumn", col, km.local_matrix(o[base + "/PedestalColumn"]))
    show = km.Model([M("Pedestal", "#3B4250", 0.6), M("Gold", "#E8B931", 0.35)])
    ss = km.local_scale(o[base + "/Showstand"])
    show.add(km.cylinder(ss.x / 2, ss.y * 2, 20, bevel=0.02), "Pedestal")
    show.add(km.torus(ss.x / 2, 0.012, 20, 4).moved((0, ss.y - 0.01, 0)), "Gold")
    km.node("Showstand", show, km.local_matrix(o[base + "/Showstand"]))
    return km.export("puzzle_room.glb", {
        "what": "the puzzle stage: checkered floor with a spot, walls with a band, the pedestal and the show stand",
        "family": "rooms",
        "replaces": [base + "/" + n for n in ("Floor", "BackWall", "LeftWall", "RightWall", "PedestalTop",
                                               "PedestalColumn", "Showstand")],
        "place": "at /Puzzle/Room; each node sits where the scene object of its name sits (scale 1)",
    })


if __name__ == "__main__":
    paths = [phone(1, "#1D1F24", "#3A3D45"), phone(2, "#D98FA0", "#F2C1CC"),
             computer(1, "#202228", "#E8EAEE"), computer(2, "#B8BCC4", "#3A3D45"),
             bicycle_lock(1, "#F2C230", False), bicycle_lock(2, "#D8423A", True),
             cabinet(ROOT + "/Cabinets/Cabinet1", "cabinet_1.glb", "cabinet 1: a wooden cabinet with a keypad",
                     "#8A5A33", "#5E3C21", "#E2C26C", "#C9A77A"),
             cabinet(ROOT + "/Cabinets/Cabinet2", "cabinet_2.glb", "cabinet 2: a white locker with a blue door",
                     "#E4E7EB", "#4C7BC8", "#C9CED6", "#9FB3CF"),
             cabinet(ROOT + "/Cases/Safe1", "safe_1.glb", "locked case 1: a green safe with a dial", "#3F5E4A",
                     "#5C636E", "#C9CED6", "#2B3A30", dial=True),
             cabinet(ROOT + "/Cases/Safe2", "safe_2.glb", "locked case 2: a golden safe with a dial", "#C9A440",
                     "#9AA1AB", "#C9CED6", "#6B5420", dial=True),
             puzzle_room()]
    for p in paths:
        print("wrote", p)
