"""The interrogation room's props: the chair, the ropes, the handcuffs and their broken pieces,
and the room itself (floor, walls, window, hanging lamp).

    blender -b --python tools/models/interrogation.py

Every model is in the frame of the scene object it stands for (scale 1), so it can take the place
of that object's primitive meshes; see the manifest for the object paths.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mathutils import Vector  # noqa: E402

import krimble_mesh as km  # noqa: E402

RB = km.rounded_box
CB = km.chamfer_box

WOOD = km.Material("Wood", "#9A6434", 0.7)
WOOD_DARK = km.Material("WoodDark", "#6E4424", 0.7)
METAL = km.Material("Metal", "#6E7782", 0.45)
STEEL = km.Material("Steel", "#B9C2CC", 0.35)
STRAP = km.Material("Strap", "#4A3426", 0.8)
ROPE = km.Material("Rope", "#D2AC6E", 0.95)
ROPE_DARK = km.Material("RopeEnd", "#B58C50", 0.95)


def chair():
    """The interrogation chair: a chunky wooden seat, back and arms on steel legs, laid out on the
    scene's chair parts (their colliders and primitive sizes), so that it follows them."""
    km.reset()
    o = km.scene_objects("suspect.json")
    base = "/Interrogation/Chair"

    def part(name):
        """Centre and size of a chair part: its collider, else its primitive's scale."""
        ob = o[base + "/" + name]
        size = km.local_scale(ob)
        for c in ob.get("components", []):
            if c["component"] == "BoxCollider":
                size = Vector(c["size"])
        return Vector(ob.get("position", (0, 0, 0))), size

    m = km.Model([WOOD, WOOD_DARK, METAL, STRAP])
    seat, seat_size = part("Seat")
    m.add(CB((seat_size.x + 0.02, seat_size.y + 0.005, seat_size.z + 0.02), 0.03).moved(seat), "Wood")
    # The back: a frame of two posts with three rounded slats.
    back, back_size = part("Back")
    top = back.y + back_size.y / 2
    bottom = seat.y + seat_size.y / 2
    for sx in (-1, 1):
        m.add(CB((0.07, top - bottom + 0.02, 0.07), 0.028).moved((sx * (back_size.x / 2 - 0.025), (top + bottom) / 2,
                                                                     back.z)), "WoodDark")
    for k in range(3):
        y = bottom + (top - bottom) * (0.22 + 0.29 * k)
        m.add(CB((back_size.x - 0.06, 0.15 if k < 2 else 0.17, 0.05), 0.022).moved((0, y, back.z)), "Wood")
    m.add(CB((back_size.x + 0.06, 0.07, 0.085), 0.03).moved((0, top, back.z)), "WoodDark")
    for side, sx in (("L", 1), ("R", -1)):
        # Arms on posts, each with a leather strap where the wrist is cuffed.
        arm, arm_size = part("Arm" + side)
        post, post_size = part("Post" + side)
        arm_bottom = arm.y - arm_size.y / 2
        m.add(CB((arm_size.x + 0.025, arm_size.y + 0.01, arm_size.z + 0.04), 0.022).moved(arm), "Wood")
        m.add(CB((0.05, arm_bottom - bottom + 0.01, 0.05), 0.02).moved((post.x, (arm_bottom + bottom) / 2, post.z)),
              "Metal")
        m.add(CB((0.05, arm_bottom - bottom + 0.01, 0.05), 0.02).moved((post.x, (arm_bottom + bottom) / 2,
                                                                         arm.z + arm_size.z / 2 - 0.03)), "Metal")
        wrist = Vector(o[base + "/Restraints/" + ("SolEl" if side == "L" else "SagEl")]["position"])
        m.add(CB((arm_size.x + 0.04, arm_size.y + 0.024, 0.07), 0.02).moved((arm.x, arm.y + 0.003, wrist.z)), "Strap")
        for z in ("LegLF", "LegLB") if side == "L" else ("LegRF", "LegRB"):
            leg, leg_size = part(z)
            m.add(km.cylinder(0.028, leg_size.y, 8, caps=False).moved(leg), "Metal")
            m.add(km.cylinder(0.04, 0.02, 8, bevel=0.006).moved((leg.x, 0.01, leg.z)), "Metal")
    # A crossbar between the front legs, where the ankles are cuffed.
    front, _ = part("LegLF")
    m.add(km.cylinder(0.018, 2 * abs(front.x), 8).transform(km.trs((0, 0.12, front.z), (0, 0, 90))), "Metal")
    km.node("Chair", m)
    meta = {
        "what": "the interrogation chair: seat, slatted back, arms with wrist straps, steel legs",
        "family": "interrogation",
        "replaces": ["/Interrogation/Chair"],
        "place": "at /Interrogation/Chair (its colliders stay: Seat, Back, ArmL, ArmR); the model replaces "
                 "the Mesh children and the posts and legs",
    }
    return km.export("interrogation_chair.glb", meta), m


def rope_part(length, radius, strands=3, twist=5.0, n=8, rings=18):
    """A twisted rope along y, centred: the radius ripples round the strands; frayed ends."""
    rows = []
    h = length / 2
    for i in range(rings + 1):
        y = -h + length * i / rings
        row = []
        for j in range(n):
            a = 2 * math.pi * j / n
            phase = a * strands - (y / length) * twist * 2 * math.pi
            r = radius * (0.86 + 0.14 * math.cos(phase))
            row.append(Vector((r * math.cos(a), y, r * math.sin(a))))
        rows.append(row)
    body = km.grid(rows, wrap=True, outward=lambda p: Vector((p.x, 0, p.z)))
    top = list(range(len(rows) * n - n, len(rows) * n))
    km.cap(body, list(range(0, n)), (0, -h - 0.004, 0), (0, -1, 0))
    km.cap(body, top, (0, h + 0.004, 0), (0, 1, 0))
    return body


def ropes():
    """The three ropes across the chair back, each in its own object's frame (along local y)."""
    km.reset()
    objs = km.scene_objects("caseflow.json")
    parts = []
    for name in ("UpperRope", "MiddleRope", "LowerRope"):
        o = objs["/Restraints/Ropes/" + name]
        s = km.local_scale(o)
        m = km.Model([ROPE, ROPE_DARK])
        m.add(rope_part(2 * s.y, s.x / 2 * 1.05), "Rope")
        # Whipped ends: a darker binding near each end.
        for y in (-s.y + 0.025, s.y - 0.025):
            m.add(km.cylinder(s.x / 2 * 1.12, 0.025, 9, caps=False).moved((0, y, 0)), "RopeEnd")
        km.node(name, m, km.local_matrix(o))
        parts.append(name)
    meta = {
        "what": "three twisted ropes with bound ends, one node per rope",
        "family": "interrogation",
        "replaces": ["/Restraints/Ropes/UpperRope", "/Restraints/Ropes/MiddleRope", "/Restraints/Ropes/LowerRope"],
        "place": "each node in the frame of the scene object of its name (rope along local y); nodes sit "
                 "where the scene's ropes sit under /Restraints/Ropes",
    }
    return km.export("ropes.glb", meta)


def cuff_ring(radius=0.05, tube=0.012):
    """One handcuff ring around local y: a steel band with a hinge and a lock box."""
    m = km.Model([STEEL, METAL])
    band = km.torus(radius, tube, 16, 5).transform(km.trs((0, 0, 0), None, (1, 1.6, 1)))
    m.add(band, "Steel")
    m.add(RB((0.03, 0.034, 0.03), 0.01, 1).moved((radius + 0.008, 0, 0)), "Metal")
    m.add(km.cylinder(0.009, 0.03, 8).moved((-radius - 0.004, 0, 0)), "Metal")
    return m


def chain(model, start, direction, links=3, size=0.022):
    d = Vector(direction).normalized()
    for k in range(links):
        centre = Vector(start) + d * (size * 0.85 * (k + 0.5))
        link = km.torus(size * 0.42, size * 0.13, 10, 4)
        link.transform(km.trs(centre, d.to_track_quat("Y", "Z") @ km.euler(90, 0, 0) @ km.euler(0, 90 * (k % 2), 0),
                              (1, 1, 1.5)))
        model.add(link, "Steel")


def limb_in_cuff_frame(cuff, bone):
    """The direction of a suspect limb in the frame that a cuff object takes when it rides on its
    restraint point (FollowBone's offset rotation), so that the ring goes round the limb."""
    cf = km.scene_objects("caseflow.json")["/Restraints/Handcuffs/" + cuff]
    follow = [c for c in cf["components"] if c["component"] == "FollowBone"][0]
    point = km.scene_objects("suspect.json")[follow["bone"]]
    frame = km.scene_rotation(point.get("rotation")) @ km.scene_rotation(follow.get("offsetRotation"))
    body = km.scene_objects("suspect.json")["/Interrogation/Suspects/" + bone]
    limb = km.scene_rotation(body.get("rotation")) @ Vector((0, -1, 0))
    return frame.inverted() @ limb, frame.inverted() @ Vector((0, -1, 0))


def cuffs():
    """Wrist cuffs and ankle cuffs: a ring round the fore-arm (or shin) as the suspect sits, in the
    frame the cuff objects take on their restraint points, with a short chain hanging down; and a
    broken half for the floor."""
    paths = []
    km.reset()
    along, down = limb_in_cuff_frame("LeftWrist", "ForeArmL")
    m = cuff_ring().transform(km.trs((0, 0, 0), Vector((0, 1, 0)).rotation_difference(along)))
    chain(m, down * 0.058, down, 2)
    km.node("Cuff", m)
    paths.append(km.export("handcuff_wrist.glb", {
        "what": "a wrist handcuff: the ring round the fore-arm resting on the chair arm, a short chain hanging down",
        "family": "interrogation",
        "replaces": ["/Restraints/Handcuffs/LeftWrist", "/Restraints/Handcuffs/RightWrist"],
        "place": "in the frame of the wrist object as it rides on its restraint point (its FollowBone's offset "
                 "rotation [0, 0, 90]), scale 1; the object's FollowBone and shake tween stay",
    }))
    km.reset()
    along, down = limb_in_cuff_frame("LeftAnkle", "ShinL")
    m = cuff_ring(0.058, 0.013).transform(km.trs((0, 0, 0), Vector((0, 1, 0)).rotation_difference(along)))
    chain(m, Vector((0.0, -0.03, 0.066)), down + Vector((0, 0, 0.25)), 3)
    km.node("Cuff", m)
    paths.append(km.export("handcuff_ankle.glb", {
        "what": "an ankle cuff: a ring round the ankle with a short chain",
        "family": "interrogation",
        "replaces": ["/Restraints/Handcuffs/LeftAnkle", "/Restraints/Handcuffs/RightAnkle"],
        "place": "in the frame of the ankle object, scale 1; FollowBone and the shake tween stay",
    }))
    km.reset()
    m = km.Model([STEEL, METAL])
    ring = km.torus(0.045, 0.011, 16, 5)
    half = km.Part()
    half.v, half.n, half.param = ring.v, ring.n, ring.param
    for f, uv, t in zip(ring.f, ring.uv, ring.tag):
        c = sum((ring.v[i] for i in f), Vector()) / len(f)
        if c.z > -0.01:
            half.add_face(f, uv, t)
    m.add(half.moved((0, 0.011, 0)), "Steel")
    m.add(RB((0.03, 0.024, 0.026), 0.008, 1).moved((0.05, 0.012, 0.0)), "Metal")
    chain(m, (-0.05, 0.008, 0.0), (-1, 0, 0.3), 2)
    km.node("Piece", m)
    paths.append(km.export("handcuff_broken.glb", {
        "what": "a broken handcuff half lying on the floor, with a bit of chain",
        "family": "interrogation",
        "replaces": ["/Restraints/BrokenCuffs/Piece0", "/Restraints/BrokenCuffs/Piece1",
                     "/Restraints/BrokenCuffs/Piece2", "/Restraints/BrokenCuffs/Piece3"],
        "place": "in the frame of each piece object, scale 1 (resting on y = 0 of that frame)",
    }))
    return paths


FLOOR = km.Material("Floor", "#6A7380", 0.9)
FLOOR_TILE = km.Material("FloorTile", "#7D8794", 0.9)
WALL = km.Material("Wall", "#A9B4C2", 0.9)
WALL_LOW = km.Material("WallLow", "#5B6B80", 0.9)
TRIM = km.Material("Trim", "#3E4856", 0.8)
MARK = km.Material("Marks", "#EEF2F6", 0.9)
GLASS = km.Material("Glass", "#243447", 0.2)
LAMP = km.Material("LampShade", "#3C4654", 0.5)
BULB = km.Material("Bulb", "#FFF3C4", 0.3, emission="#FFF3C4")
CORD = km.Material("Cord", "#23272E", 0.8)


def room():
    """Floor, three walls with a two-tone paint, a line-up height chart on the back wall, a dark
    observation window on the left wall and the hanging lamp, each a node placed like the
    scene object of the same name under /Interrogation/Room."""
    km.reset()
    objs = km.scene_objects("suspect.json")
    base = "/Interrogation/Room"
    # Floor: big tiles, alternate ones a shade lighter; the top at the node's y = 0.05 (the scene's
    # floor box is 0.1 thick around its centre).
    f = km.Model([FLOOR, FLOOR_TILE, TRIM])
    tile = 0.6
    for ix in range(10):
        for iz in range(10):
            x, z = -3 + tile * (ix + 0.5), -3 + tile * (iz + 0.5)
            slot = "FloorTile" if (ix + iz) % 2 else "Floor"
            f.add(RB((tile - 0.012, 0.05, tile - 0.012), 0.0, 1).moved((x, 0.025, z)), slot)
    f.add(RB((6.0, 0.05, 6.0), 0.0, 1).moved((0, -0.02, 0)), "Trim")
    km.node("Floor", f, km.local_matrix(objs[base + "/Floor"]))

    def wall(name, length, along_x, window=False, chart=False):
        w = km.Model([WALL, WALL_LOW, TRIM, MARK, GLASS])
        # In the wall's own frame: its length along x (or z), 3 m tall, centred (y from -1.5).
        def box(size, centre, slot):
            sx, sy, sz = size
            cx, cy, cz = centre
            if not along_x:
                sx, sz = sz, sx
                cx, cz = cz, cx
            w.add(RB((sx, sy, sz), 0.0, 1).moved((cx, cy, cz)), slot)
        box((length, 1.9, 0.1), (0, 0.55, 0), "Wall")
        box((length, 1.1, 0.1), (0, -0.95, 0), "WallLow")
        box((length, 0.06, 0.14), (0, -0.4, 0), "Trim")
        box((length, 0.12, 0.13), (0, -1.44, 0), "Trim")
        if chart:
            # Height marks behind the suspect: a line every 25 cm, longer each metre.
            for k in range(1, 10):
                y = -1.5 + 0.25 * k
                wide = 1.4 if k % 4 == 0 else 1.0
                box((wide, 0.022, 0.02), (0, y, -0.055), "Marks")
        if window:
            box((1.5, 0.9, 0.04), (0.3, 0.25, 0), "Glass")
            for dy in (-0.48, 0.48):
                box((1.62, 0.07, 0.16), (0.3, 0.25 + dy, 0), "Trim")
            for dx in (-0.78, 0.78):
                box((0.07, 1.0, 0.16), (0.3 + dx, 0.25, 0), "Trim")
        return w

    km.node("BackWall", wall("BackWall", 6.0, True, chart=True), km.local_matrix(objs[base + "/BackWall"]))
    km.node("LeftWall", wall("LeftWall", 6.0, False, window=True), km.local_matrix(objs[base + "/LeftWall"]))
    km.node("RightWall", wall("RightWall", 6.0, False), km.local_matrix(objs[base + "/RightWall"]))
    lamp = km.Model([LAMP, BULB, CORD])
    lamp.add(km.lathe([(0.02, 0.09), (0.05, 0.08), (0.2, -0.03), (0.21, -0.05), (0.19, -0.05),
                       (0.045, 0.06), (0.02, 0.06)], 20), "LampShade")
    lamp.add(km.sphere(0.055, 2).moved((0, -0.02, 0)), "Bulb")
    lamp.add(km.cylinder(0.008, 0.36, 6).moved((0, 0.27, 0)), "Cord")
    km.node("Lamp", lamp, km.local_matrix(objs[base + "/Lamp"]))
    meta = {
        "what": "the interrogation room: tiled floor, two-tone walls, height chart, observation window, hanging lamp",
        "family": "rooms",
        "replaces": [base + "/Floor", base + "/BackWall", base + "/LeftWall", base + "/RightWall", base + "/Lamp"],
        "place": "at /Interrogation/Room; each node sits where the scene object of its name sits, scale 1",
    }
    return km.export("interrogation_room.glb", meta)


def main():
    for p in [chair()[0], ropes()] + cuffs() + [room()]:
        print("wrote", p)


if __name__ == "__main__":
    main()
