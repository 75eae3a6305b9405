"""Renders preview sheets of the committed models (Eevee, headless; not committed).

    xvfb-run -a blender -b --python tools/models/preview.py -- [family ...]

Families: suspects, customers, characters (detective, police, sheep), interrogation, tools,
office, devices, revealed. Without a family, all of them. The sheets go to
/tmp/krimble_previews/<family>.png (KRIMBLE_PREVIEW_DIR overrides). Every picture is made from the
.glb files in assets/models, imported back into Blender, and is mirrored left to right so that it
shows what the game's left-handed cameras show.
"""

import glob
import os
import sys

import numpy

# Blender 3.4's glTF importer still uses numpy.bool, which numpy 1.24 removed.
if not hasattr(numpy, "bool"):
    numpy.bool = bool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

import krimble_mesh as km  # noqa: E402

OUT = km.PREVIEW_DIR


def fresh():
    km.reset()


def place(filename, m_game=None):
    """Imports assets/models/<filename> under an empty at the game matrix m_game; returns the
    empty and the imported objects."""
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=os.path.join(km.MODELS_DIR, filename))
    new = [o for o in bpy.data.objects if o not in before]
    holder = km.empty("place_" + os.path.splitext(filename)[0], m_game)
    for o in new:
        if o.parent is None:
            o.parent = holder
    bpy.context.view_layer.update()
    return holder, new


def faces(objs, face, skin=None):
    """Shows a face texture on the Face material of imported people (preview only)."""
    for o in objs:
        if o.type != "MESH":
            continue
        for mat in o.data.materials:
            if mat and mat.name.split(".")[0] == "Face":
                tone = skin or mat.get("srgb", "#F0C4A0")
                km.face_on_material(mat.name, face, tone)


def rig_of(objs):
    for o in objs:
        if o.type == "ARMATURE":
            return o
    return None


def shot(name, eye, target, size=(240, 320), fov=36, background="#E9EEF5", **kw):
    km.preview_setup(size, background)
    return km.render_view(os.path.join(OUT, "tiles", name + ".png"), eye, target, fov=fov, **kw)


def models(prefix):
    return sorted(os.path.basename(p) for p in glob.glob(os.path.join(km.MODELS_DIR, prefix + "*.glb")))


# --------------------------------------------------------------------------------------------


def squirm(rig_ob, flat=True):
    """A laughing squirm: spine bent back and sideways, head tilted, an arm up, a knee up."""
    if flat:
        upper = ["Torso", "Head", "UpperArmR", "ForeArmR", "UpperArmL", "ForeArmL"]
        km.pose(rig_ob, upper, (-10, 15, -14), pivot=(0, 0.72, 0.0))
        km.pose(rig_ob, "Head", (12, 20, 25))
        km.pose(rig_ob, ["UpperArmR", "ForeArmR"], (0, 0, -55))
        km.pose(rig_ob, "ForeArmR", (-40, 0, -40))
        km.pose(rig_ob, ["ThighL", "ShinL"], (-30, 0, 0))
        km.pose(rig_ob, "ShinL", (-20, 0, 0))


def suspects():
    tiles, heads, posed = [], [], []
    faces_cycle = ["normal", "gulme", "agla", "korkut", "kacis", "dondurma", "yukari"]
    for k, fn in enumerate(models("suspect_")):
        fresh()
        holder, objs = place(fn)
        faces(objs, faces_cycle[k % len(faces_cycle)])
        label = fn[len("suspect_"):-4]
        tiles.append((shot(fn[:-4], (0, 1.35, -2.2), (0, 1.16, 0), (216, 384), 55, sensor="VERTICAL"), label))
        heads.append((shot(fn[:-4] + "_head", (0.35, 1.6, -0.75), (0, 1.45, 0), (200, 200), 30), label))
        if label.endswith("_0") or label.endswith("_5"):
            squirm(rig_of(objs))
            posed.append((shot(fn[:-4] + "_posed", (-1.1, 1.35, -2.6), (0, 0.86, -0.1), (240, 320), 36),
                           label + " bent"))
    km.contact_sheet(tiles, os.path.join(OUT, "suspects.png"), 10, title="suspects, seen by the interrogation camera")
    km.contact_sheet(heads, os.path.join(OUT, "suspects_heads.png"), 10, title="suspect heads (faces: game textures)")
    km.contact_sheet(posed, os.path.join(OUT, "suspects_posed.png"), 4, title="suspects bent by the ragdoll's bones")


def interrogation():
    fresh()
    objs = km.scene_objects("caseflow.json")
    place("interrogation_room.glb")
    place("interrogation_chair.glb")
    _, person = place("suspect_male_1.glb")
    faces(person, "gulme")
    sus = km.scene_objects("suspect.json")
    for name in ("LeftWrist", "RightWrist", "LeftAnkle", "RightAnkle"):
        # Where the cuff rides: on its restraint point, turned by its FollowBone's offset.
        follow = [c for c in objs["/Restraints/Handcuffs/" + name]["components"] if c["component"] == "FollowBone"][0]
        point = sus[follow["bone"]]
        m = km.trs(point["position"], km.scene_rotation(point.get("rotation")) @ km.scene_rotation(follow["offsetRotation"]))
        place("handcuff_wrist.glb" if "Wrist" in name else "handcuff_ankle.glb", m)
    place("ropes.glb")
    tiles = [(shot("interrogation_game", (0, 1.35, -2.2), (0, 1.16, 0), (270, 480), 55, sensor="VERTICAL"),
              "game camera"),
             (shot("interrogation_side", (-1.7, 1.3, -1.5), (0, 0.75, 0.05), (360, 480), 45), "side"),
             (shot("interrogation_back", (1.3, 1.9, 1.3), (0, 0.8, 0.1), (360, 480), 45), "behind"),
             (shot("interrogation_room", (1.8, 2.3, -2.6), (0, 1.0, 0.5), (480, 480), 60), "room")]
    fresh()
    for k, name in enumerate(("Piece0", "Piece1", "Piece2", "Piece3")):
        place("handcuff_broken.glb", km.local_matrix(objs["/Restraints/BrokenCuffs/" + name]))
    place("interrogation_chair.glb")
    place("interrogation_room.glb")
    tiles.append((shot("interrogation_broken", (0.3, 1.1, -1.5), (0.0, 0.0, -0.35), (360, 480), 45), "broken cuffs"))
    km.contact_sheet(tiles, os.path.join(OUT, "interrogation.png"), 5, title="interrogation room, chair, ropes, cuffs")


def sit(rig_ob):
    """The customers' sitting: thighs forward, shins down again (children follow their parents)."""
    for side in ("R", "L"):
        km.pose(rig_ob, "Thigh" + side, (-90, 0, 0))
        km.pose(rig_ob, "Shin" + side, (90, 0, 0))


def customers():
    tiles, seated = [], []
    for k, fn in enumerate(models("customer_female_") + models("customer_male_")):
        fresh()
        holder, objs = place(fn)
        faces(objs, "normal")
        label = fn[len("customer_"):-4]
        tiles.append((shot(fn[:-4], (0.5, 1.3, 3.2), (0, 0.9, 0), (200, 340), 36), label))
        if label in ("female_0", "female_4", "male_1", "male_4"):
            sit(rig_of(objs))
            seated.append((shot(fn[:-4] + "_sit", (1.9, 1.2, 2.3), (0, 0.85, 0.1), (200, 340), 38), label + " sitting"))
    km.contact_sheet(tiles + seated, os.path.join(OUT, "customers.png"), 12, title="customers (facing +z), and sitting")


def characters():
    tiles = []
    fresh()
    place("interrogation_room.glb")
    place("interrogation_chair.glb")
    _, sheep = place("sheep.glb")
    faces(sheep, "sheep")
    tiles.append((shot("sheep_game", (0, 1.35, -2.2), (0, 1.16, 0), (270, 480), 55, sensor="VERTICAL"), "sheep, game camera"))
    tiles.append((shot("sheep_side", (-1.5, 1.4, -1.6), (0, 0.9, 0.0), (360, 480), 40), "sheep, side"))
    squirm(rig_of(sheep))
    tiles.append((shot("sheep_posed", (-0.8, 1.4, -2.2), (0, 0.9, 0.0), (360, 480), 40), "sheep, bent"))
    for fn, eye, target in (("detective.glb", (1.3, 1.5, 2.3), (0, 0.8, 0)), ("police.glb", (0.6, 1.5, 2.6), (0, 1.0, 0))):
        if os.path.exists(os.path.join(km.MODELS_DIR, fn)):
            fresh()
            _, objs = place(fn)
            faces(objs, "detective" if fn == "detective.glb" else "normal")
            tiles.append((shot(fn[:-4], eye, target, (360, 480), 40), fn[:-4]))
    km.contact_sheet(tiles, os.path.join(OUT, "characters.png"), 5, title="sheep, detective, police")


def tools():
    objs = km.scene_objects("suspect.json")
    where = {"tool_hand.glb": "/Interrogation/Tools/Hand", "tool_feather.glb": "/Interrogation/Tools/Feather",
             "tool_fish.glb": "/Interrogation/Tools/Fish", "tool_water_pistol.glb": "/Interrogation/Tools/WaterJet",
             "tool_sock.glb": "/Interrogation/Tools/Sock", "tool_garbage_bag.glb": "/Interrogation/Tools/GarbageBag",
             "tool_ice_cream.glb": "/Interrogation/Tools/IceCream"}
    tiles = []
    for fn, path in where.items():
        fresh()
        place(fn)
        tiles.append((shot(fn[:-4], (0.12, -0.02, -0.45), (0, -0.06, 0), (240, 240), 40, background="#9FB0C4"),
                      fn[5:-4]))
    # In play: the hand at the suspect's face, as the scene puts it (the interrogation is at x = 20).
    fresh()
    place("interrogation_room.glb")
    place("interrogation_chair.glb")
    _, person = place("suspect_female_3.glb")
    faces(person, "gulme")
    for fn in ("tool_hand.glb",):
        m = km.local_matrix(objs[where[fn]])
        m.translation -= Vector((20, 0, 0))
        place(fn, m)
    tiles.append((shot("tools_in_play", (0, 1.35, -2.2), (0, 1.16, 0), (270, 480), 55, sensor="VERTICAL"), "hand at work"))
    km.contact_sheet(tiles, os.path.join(OUT, "tools.png"), 4, title="the seven tools, and the hand in play")


def office():
    shop = km.scene_objects("shop.json")
    fx = km.scene_objects("effects.json")
    cust = km.scene_objects("customers.json")
    tiles = []

    def world(objs, path):
        """World matrix of a scene object (its parents' transforms, without scales)."""
        m = Matrix.Identity(4)
        parts = path.strip("/").split("/")
        for k in range(1, len(parts) + 1):
            m = m @ km.local_matrix(objs["/" + "/".join(parts[:k])])
        return m

    def office_scene(level):
        fresh()
        place("office_room.glb")
        item = [n for n in sorted(p for p in shop if p.startswith("/Shop/Furniture/Items/") and p.count("/") == 4)][level]
        place("desk_%s.glb" % item.rsplit("/", 1)[1].lower(), world(shop, item))
        chair_m = world(shop, item + "/Chair")
        _, det = place("detective.glb", chair_m)
        faces(det, "detective")
        for name in ("Plant", "Painting", "FloorLamp", "Bookshelf", "Rug"):
            place("decor_%s.glb" % {"FloorLamp": "floor_lamp"}.get(name, name.lower()),
                  world(shop, "/Shop/Decor/Items/4_Rug/" + name))
        place("table_4_recordertable.glb", world(shop, "/Shop/Tables/Items/4_RecorderTable"))
        place("ceiling_fan.glb", world(fx, "/Effects/CeilingFan"))
        place("globe.glb", world(fx, "/Effects/Globe"))
        place("coin_sign.glb", world(fx, "/Effects/CoinSign"))
        place("customer_chair_1.glb", world(cust, "/CustomerChairs/Chair1"))
        seat = world(cust, "/CustomerChairs/Chair0")
        # The customer sits on the seat point facing the detective (-z), lowered as the scene's Sit does.
        m = km.trs(seat.to_translation() + Vector((0, -0.42 + 0.04, 0)), (0, 180, 0))
        _, who = place("customer_female_2.glb", m)
        sit(rig_of(who))
        faces(who, "normal")

    office_scene(4)
    tiles.append((shot("office_customer_view", (0, 1.7, -3.5), (0, 1.7 - 3.5 * 0.2126, 0), (270, 480), 50,
                       sensor="VERTICAL"), "customer view (furniture 4)"))
    tiles.append((shot("office_upgrade_view", (-0.9, 2.7, 4.6), (-0.9, 2.7 - 0.62487, 3.6), (270, 480), 50,
                       sensor="VERTICAL"), "upgrade view"))
    tiles.append((shot("office_wide", (2.6, 2.6, -3.8), (-0.5, 0.9, 1.2), (480, 480), 62), "the office"))
    km.contact_sheet(tiles, os.path.join(OUT, "office.png"), 3, title="the office")
    # Every furniture set, decor item, table and customer chair on its own.
    items = []
    for fn in models("desk_") + models("decor_") + models("table_") + models("customer_chair_") + \
            ["ceiling_fan.glb", "globe.glb", "coin_sign.glb"]:
        fresh()
        holder, objs = place(fn)
        lo, hi = _bounds(objs)
        c = (lo + hi) / 2
        r = max((hi - lo).length, 0.3)
        items.append((shot(fn[:-4], c + Vector((0.55, 0.45, 1.0)).normalized() * r * 1.6, c, (220, 220), 38,
                           background="#C9D3DF"), fn[:-4]))
    km.contact_sheet(items, os.path.join(OUT, "office_items.png"), 6, title="office items (seen from +z, the shop's side)")


def _bounds(objs):
    lo = Vector((1e9, 1e9, 1e9))
    hi = -lo
    for o in objs:
        if o.type != "MESH":
            continue
        for v in o.data.vertices:
            p = km.TO_GLTF.to_3x3() @ (o.matrix_world @ v.co)
            lo = Vector((min(lo.x, p.x), min(lo.y, p.y), min(lo.z, p.z)))
            hi = Vector((max(hi.x, p.x), max(hi.y, p.y), max(hi.z, p.z)))
    return lo, hi


def texture_on(objs, slot, png):
    """Previews only: an image on the named material of imported objects."""
    img = bpy.data.images.load(os.path.join(km.ROOT, "assets", "textures", png), check_existing=True)
    for o in objs:
        if o.type != "MESH":
            continue
        for mat in o.data.materials:
            if mat and mat.name.split(".")[0] == slot:
                nodes = mat.node_tree.nodes
                tex = nodes.new("ShaderNodeTexImage")
                tex.image = img
                bsdf = [n for n in nodes if n.type == "BSDF_PRINCIPLED"][0]
                mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
                bsdf.inputs["Emission"].default_value = (0, 0, 0, 1)


def turn_node(objs, name, rotation_game):
    for o in objs:
        if o.name.split(".")[0] == name:
            o.matrix_basis = o.matrix_basis @ km.TO_BLENDER @ km.euler(*rotation_game).to_matrix().to_4x4() @ km.TO_GLTF


def devices():
    pz = km.scene_objects("puzzle.json")
    tiles = []
    screens = {"phone_1.glb": "puzzle/phone_home0.png", "phone_2.glb": "puzzle/phone_home1.png",
               "computer_1.glb": "puzzle/computer_login.png", "computer_2.glb": "puzzle/computer_desktop.png"}
    where = {"phone_1.glb": "Phones/Phone1", "phone_2.glb": "Phones/Phone2", "computer_1.glb": "Computers/Computer1",
             "computer_2.glb": "Computers/Computer2", "bicycle_lock_1.glb": "Bicycles/BicycleLock1",
             "bicycle_lock_2.glb": "Bicycles/BicycleLock2", "cabinet_1.glb": "Cabinets/Cabinet1",
             "cabinet_2.glb": "Cabinets/Cabinet2", "safe_1.glb": "Cases/Safe1", "safe_2.glb": "Cases/Safe2"}
    for fn, rel in where.items():
        for opened in ((False, True) if ("cabinet" in fn or "safe" in fn or "lock" in fn) else (False,)):
            fresh()
            place("puzzle_room.glb")
            _, objs = place(fn, km.local_matrix(pz["/Puzzle/Devices/" + rel]))
            if fn in screens:
                texture_on(objs, "Screen", screens[fn])
            label = fn[:-4]
            if opened:
                turn_node(objs, "DoorHinge", (0, -110, 0))
                for o in objs:
                    if o.name.split(".")[0] == "Shackle":
                        o.location.z += 0.06
                label += " open"
            tiles.append((shot(label.replace(" ", "_"), (0.25, 1.35, -0.75), (0, 1.18, 0), (240, 300), 42), label))
    fresh()
    place("puzzle_room.glb")
    tiles.append((shot("puzzle_room", (0, 1.25, -0.8), (0, 1.25, 1), (240, 300), 50), "stage (puzzle camera)"))
    km.contact_sheet(tiles, os.path.join(OUT, "devices.png"), 6, title="devices on the puzzle stage")


def revealed():
    tiles = []
    for fn in models("revealed_"):
        fresh()
        place("puzzle_room.glb")
        holder, objs = place(fn, km.trs((0, 1.0, 3.6)))
        tiles.append((shot(fn[:-4], (0.12, 1.12, 3.15), (0, 1.0, 3.6), (220, 220), 40), fn[9:-4]))
    fresh()
    pz = km.scene_objects("puzzle.json")
    place("puzzle_room.glb")
    _, objs = place("cabinet_1.glb", km.local_matrix(pz["/Puzzle/Devices/Cabinets/Cabinet1"]))
    turn_node(objs, "DoorHinge", (0, -110, 0))
    reveal = km.relative_matrix(pz, "/Puzzle/Devices/Cabinets/Cabinet1/RevealPoint", "/Puzzle/Devices/Cabinets/Cabinet1")
    place("revealed_trophy.glb", km.local_matrix(pz["/Puzzle/Devices/Cabinets/Cabinet1"]) @ reveal)
    tiles.append((shot("revealed_in_cabinet", (0.2, 1.3, -0.7), (0, 1.12, 0), (220, 220), 40), "trophy in cabinet 1"))
    km.contact_sheet(tiles, os.path.join(OUT, "revealed.png"), 7, title="revealed objects (on the show stand)")


FAMILIES = {"revealed": revealed, "devices": devices, "office": office, "tools": tools, "suspects": suspects, "customers": customers, "interrogation": interrogation,
            "characters": characters}


def main():
    names = km.argv() or list(FAMILIES)
    for n in names:
        FAMILIES[n]()
        print("preview", os.path.join(OUT, n + ".png"))


if __name__ == "__main__":
    main()
