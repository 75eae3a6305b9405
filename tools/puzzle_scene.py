#!/usr/bin/env python3
"""Builds the code-entry puzzle of the office scene, drawn by the models of assets/models.

Writes assets/scenes/office/puzzle.json and the materials assets/materials/puzzle/*.json.
Run from anywhere:  python3 tools/puzzle_scene.py   (standard library only; the pictures come
from tools/puzzle_pictures.py).

The puzzle room is centred at (27, 0, 0), beside the interrogation room, which is open to it:
the wall between them is left out of both, so the camera's glide from the interrogation to the
puzzle never passes through a wall or out of the rooms. Every model stands at the same spot so
that one puzzle camera, at (27, 1.25, -0.8) looking along +z, shows each of them; the reveal
moves that camera 3 units along +z, so the showcase of a revealed object lies 1.4 units beyond it,
where it spins in the air. Each model carries its own pedestal (the room's, as a "Stand" child):
it flies in with the model, so the camera never shows an empty pedestal.

Each model: child 0 the text display, child 1 the reveal point, then its parts, each part an
object at the place of the model file's node of its name, at scale 1. A key's own scale is 1, so
the press bounce (x scale - 0.3, then back) squashes it and lets it go; keys and enter buttons are
on layer 10 with a box collider. Phone and computer models draw their screen on the model object
itself (its first material's main texture is the screen; the rest of the body is drawn by the
"Body" child); a cabinet's latch bar is a part of its own, which goes away when the code is right.
The phones' keys are pictures on the screen (sprites in a "Keys" container whose scale is the key
size).

The answer pictures of a question live in "/PuzzleCanvas/Icons": each slot holds the picture
(child 0, an Image with a ButtonValue that takes the tap), the right mark (1) and the wrong mark (2).
"""

import math

import model_parts
import ui_kit as kit
from scene_parts import obj, write_materials, write_scene

# The two rooms' floors meet at x = 23 without overlapping.
STAGE = [27.0, 0.0, 0.0]
KEY_LAYER, UI_LAYER = 10, 5
KEY_MASK = 1 << KEY_LAYER
# Key colliders reach well behind the key: the physics ray cast misses some boxes only a
# centimetre deep when seen at an angle.
KEY_DEPTH = 3
CAMERA_AT = [STAGE[0], 1.25, -0.8]

# The showroom's own colours, lighter than the model's: a bright stage for the device.
ROOM_LOOK = {"Wall": "#8C9AC6", "WallBand": "#B3BFE2", "Floor": "#66719A", "FloorLine": "#7C88B2", "Spot": "#9AA7D2"}
PALETTE = {
    "room_" + slot.lower(): colour + "FF" for slot, colour in ROOM_LOOK.items()
}
PALETTE.update({
    "phone_screen": {"shader": "unlit", "color": "#FFFFFFFF", "mainTexture": "puzzle/wallpaper0"},
    "computer_screen": {"shader": "unlit", "color": "#FFFFFFFF", "mainTexture": "puzzle/computer_login"},
})
WALLPAPERS = ["puzzle/wallpaper%d" % i for i in range(4)]


def m(name):
    return "puzzle/" + name


def display(position, scale=None, size=10, color="#FFFFFFFF"):
    """Child 0 of every model: the typed digits appear here."""
    local_scale = scale if scale is not None else [1, 1, 1]
    return obj("Display", position, None, local_scale,
               [{"component": "TextMesh", "text": "", "color": color, "fontSize": size, "characterSize": 0.004,
                 "anchor": "MIDDLE_CENTER"}])


def label(digit, z, size, color="#202228FF"):
    return obj("Label", [0, 0, z], components=[{"component": "TextMesh", "text": str(digit), "color": color,
                                                 "fontSize": 10, "characterSize": round(size, 5), "anchor": "MIDDLE_CENTER"}])


def model_key(file, name, at, size, dark, number=None, enter_tag=None):
    """A key of a model, at scale 1 where the file puts it: `size` is its width, height and depth."""
    comps = [model_parts.renderer(file, name)]
    if number is not None:
        comps.append({"component": "Key", "NumberValue": number})
    comps.append({"component": "BoxCollider", "size": [round(size[0], 5), round(size[1], 5), round(size[2] * KEY_DEPTH, 5)]})
    text = str(number) if number is not None else "OK"
    # Just in front of the key's face.
    front = model_parts.mesh_bounds(file, name)[0][2] - 0.0008
    children = [obj("Label", [0, 0, round(front, 5)], components=[{
        "component": "TextMesh", "text": text, "color": "#F2F2F2FF" if dark or number is None else "#202228FF",
        "fontSize": 10, "characterSize": round((0.055 if number is not None else 0.06) * size[1], 5),
        "anchor": "MIDDLE_CENTER"}])]
    return obj(name, at, layer=KEY_LAYER, tag=enter_tag, components=comps, children=children)


def key_phone(digit, at):
    return obj("Key%d" % digit, at, layer=KEY_LAYER,
               components=[{"component": "SpriteRenderer", "sprite": "puzzle/phone_key", "color": "#FFFFFFFF",
                            "sortingOrder": 0},
                           {"component": "Key", "NumberValue": digit, "Phonee": True},
                           {"component": "BoxCollider", "size": [0.96, 0.96, KEY_DEPTH]}],
               children=[label(digit, -0.05, 0.055)])


def keypad_grid(make, spacing=1.15):
    """1 2 3 / 4 5 6 / 7 8 9 / _ 0 _ around the container's centre, in key sizes."""
    keys = []
    for digit in range(1, 10):
        row, col = (digit - 1) // 3, (digit - 1) % 3
        keys.append(make(digit, [(col - 1) * spacing, (1.5 - row) * spacing, 0]))
    keys.append(make(0, [0, -1.5 * spacing, 0]))
    return keys


def keypad_row(make, spacing=1.15):
    """1 2 3 4 5 / 6 7 8 9 0 around the container's centre."""
    keys = []
    for i, digit in enumerate([1, 2, 3, 4, 5, 6, 7, 8, 9, 0]):
        keys.append(make(digit, [(i % 5 - 2) * spacing, (0.5 - i // 5) * spacing, 0]))
    return keys


def reveal_point(position):
    return obj("RevealPoint", position)


def model_keys(file, container_at, key, grid, dark):
    """The container of a model's number keys: keys at the grid's places times the key size."""
    model_parts.check_place(file, "Keys", container_at)
    def make(digit, at):
        place = [at[0] * key[0], at[1] * key[1], 0]
        model_parts.check_place(file, "Key%d" % digit, place)
        return model_key(file, "Key%d" % digit, place, key, dark, digit)
    return obj("Keys", container_at, children=grid(make))


def screen_device(file, name, position, parts, spritess):
    """A model whose first material shows the screen: the object draws the screen submesh, its
    child "Body" every other part of the same mesh."""
    screen = model_parts.slots(file, name).index("Screen")
    body = [k for k in range(len(model_parts.slots(file, name))) if k != screen]
    all_slots = model_parts.materials(file, name)
    screen_material = m("phone_screen" if "phone" in file else "computer_screen")
    renderer = dict(model_parts.renderer(file, name), submeshes=[screen], materials=[screen_material])
    body_renderer = dict(model_parts.renderer(file, name), submeshes=body, materials=[all_slots[k] for k in body])
    return obj(name, position, active=False, components=[renderer, spritess],
               children=parts + [obj("Body", components=[body_renderer])])


# --- phones -------------------------------------------------------------------------------------


def phone(name, file, position, size):
    """The model is the screen; its Spritess picks a wallpaper each time it is shown."""
    key = 0.046
    # The keys are pictures just in front of the model's screen (the model's own key meshes, at
    # the screen's surface, are not used).
    keys_at = [0, -size[1] * 0.12, -0.0088]
    enter = obj("Enter", [1.15, -1.5 * 1.15, 0], layer=KEY_LAYER, tag="EnterButtonPhone",
                components=[{"component": "SpriteRenderer", "sprite": "puzzle/phone_enter", "sortingOrder": 0},
                            {"component": "BoxCollider", "size": [0.96, 0.96, KEY_DEPTH]}])
    parts = [display([0, size[1] * 0.3, -0.008], size=12), reveal_point([0, 0, 0.004]),
             obj("Keys", keys_at, None, [key, key, key], children=keypad_grid(key_phone) + [enter])]
    return screen_device(file, name, position, parts,
                         {"component": "Spritess", "Phone": True, "BackGrounds": WALLPAPERS,
                          "CloseObjes": ["/Puzzle/Devices/Phones/%s/Keys" % name]})


# --- computers ----------------------------------------------------------------------------------


def computer(name, file, position, screen, dark_keys):
    key = [0.034, 0.034, 0.014]
    parts = [display([0, -screen[1] * 0.12, -0.008], size=9, color="#303040FF"), reveal_point([0, 0, 0.02]),
             model_keys(file, [0, -screen[1] * 0.5 - 0.11, -0.045], key, keypad_row, dark_keys)]
    return screen_device(file, name, position, parts, {"component": "Spritess", "Computer": True})


# --- bicycle locks ------------------------------------------------------------------------------


def open_animator(track_path, closed, opened, prop="POSITION"):
    """"Open" set: the track goes from `closed` to `opened` over 0.5 s and stays."""
    def state(name, keys, length):
        return {"name": name, "length": length,
                "tracks": [{"path": track_path, "property": prop, "keys": keys}]}
    return {"component": "Animator",
            "parameters": [{"name": "Open", "type": "BOOL"}],
            "states": [state("Closed", [{"time": 0, "value": closed}], 0.1),
                       state("Opened", [{"time": 0, "value": closed}, {"time": 0.5, "value": opened}], 0.5)],
            "transitions": [{"from": "Closed", "to": "Opened",
                             "conditions": [{"parameter": "Open", "mode": "IF"}]}]}


def part(file, name, at, **kw):
    model_parts.check_place(file, name, at)
    if file == "puzzle_room.glb":
        kw.setdefault("overrides", {slot: m("room_" + slot.lower()) for slot in ROOM_LOOK})
    return model_parts.model_object(name, file, name, position=at, **kw)


def bicycle(name, file, position, dark_keys):
    children = [display([0, 0.07, -0.036]), reveal_point([0, 0, 0]),
                part(file, "Shackle", [0, 0, 0]), part(file, "Chain", [0, 0, 0.05]),
                model_keys(file, [0, -0.045, -0.034], [0.03, 0.03, 0.01], keypad_grid, dark_keys)]
    return obj(name, position, active=False,
               components=[model_parts.renderer(file, name), open_animator("Shackle", [0, 0, 0], [0, 0.06, 0])],
               children=children)


# --- cabinets and safes -------------------------------------------------------------------------


def cabinet_like(name, file, position, size, enter, latch, spritess):
    """A door on the left two thirds of the front, the keypad panel on the right third."""
    w, h, d = size
    panel_x = w / 2 - w * 0.17
    children = [display([panel_x, h * 0.32, -d / 2 - 0.004], size=8), reveal_point([-w * 0.16, -h * 0.05, 0]),
                part(file, "DoorHinge", [-w / 2, 0, -d / 2])]
    children.append(model_keys(file, [panel_x, -h * 0.02, -d / 2 - 0.012], [0.026, 0.026, 0.01], keypad_grid, False))
    if enter:
        pad_at = [panel_x, -h * 0.33, -d / 2 - 0.012]
        model_parts.check_place(file, "EnterPad", pad_at)
        children.append(obj("EnterPad", pad_at, children=[
            model_key(file, "Enter", [0, 0, 0], [0.06, 0.028, 0.012], True, enter_tag="EnterButton")]))
    slots = model_parts.slots(file, name)
    body = [k for k, slot in enumerate(slots) if slot != "Latch"]
    renderer = dict(model_parts.renderer(file, name), submeshes=body,
                    materials=[model_parts.materials(file, name)[k] for k in body])
    if latch:
        # The latch bar across the door and the panel goes away when the code is right.
        k = slots.index("Latch")
        children.append(obj("Latch", components=[dict(model_parts.renderer(file, name), submeshes=[k],
                                                      materials=[model_parts.materials(file, name)[k]])]))
    components = [renderer, open_animator("DoorHinge", [0, 0, 0], [0, -110, 0], "ROTATION")]
    if spritess:
        components.append(spritess)
    return obj(name, position, active=False, components=components, children=children)


def cabinet(name, file, position, size):
    return cabinet_like(name, file, position, size, True, True,
                        {"component": "Spritess", "Cabine": True,
                         "CloseObjes": ["/Puzzle/Devices/Cabinets/%s/Latch" % name]})


def safe(name, file, position, size):
    return cabinet_like(name, file, position, size, False, False, None)


# --- the stage ----------------------------------------------------------------------------------

MODEL_AT = [0, 1.15, 0]
PEDESTAL = [("PedestalTop", [0, 0.875, 0.03]), ("PedestalColumn", [0, 0.43, 0.03])]


def with_stand(device):
    """The room's pedestal under the model, as a part of the model: shown, scaled and flown in
    with it. Appended after the model's other children (the game finds the display and the
    reveal point by their indices 0 and 1)."""
    at = device["position"]
    stand = obj("Stand", [-at[0], -at[1], -at[2]], children=[
        part("puzzle_room.glb", name, place) for name, place in PEDESTAL])
    device["children"].append(stand)
    return device


def devices():
    phones = obj("Phones", active=False, children=[
        phone("Phone1", "phone_1.glb", MODEL_AT, [0.2, 0.38]),
        phone("Phone2", "phone_2.glb", MODEL_AT, [0.22, 0.4]),
    ])
    computers = obj("Computers", active=False, children=[
        computer("Computer1", "computer_1.glb", [0, 1.3, 0.02], [0.36, 0.225], False),
        computer("Computer2", "computer_2.glb", [0, 1.3, 0.02], [0.34, 0.21], True),
    ])
    bicycles = obj("Bicycles", active=False, children=[
        bicycle("BicycleLock1", "bicycle_lock_1.glb", [0, 1.1, 0], False),
        bicycle("BicycleLock2", "bicycle_lock_2.glb", [0, 1.1, 0], True),
    ])
    cabinets = obj("Cabinets", active=False, children=[
        cabinet("Cabinet1", "cabinet_1.glb", [0, 1.14, 0.05], [0.36, 0.42, 0.26]),
        cabinet("Cabinet2", "cabinet_2.glb", [0, 1.16, 0.05], [0.3, 0.46, 0.24]),
    ])
    cases = obj("Cases", active=False, children=[
        safe("Safe1", "safe_1.glb", [0, 1.13, 0.05], [0.36, 0.36, 0.3]),
        safe("Safe2", "safe_2.glb", [0, 1.12, 0.05], [0.32, 0.32, 0.28]),
    ])
    for group in (phones, computers, bicycles, cabinets, cases):
        for device in group["children"]:
            with_stand(device)
    return obj("Devices", STAGE, children=[phones, computers, bicycles, cabinets, cases])


def room():
    # The left wall (x = -2.5 of the stage) would stand between this room and the interrogation's.
    f = "puzzle_room.glb"
    return obj("Room", STAGE, children=[
        part(f, "Floor", [0, 0, 2]), part(f, "BackWall", [0, 2, 6]), part(f, "RightWall", [2.5, 2, 2]),
        obj("Lamp", [0, 2.6, -0.6], components=[{"component": "Light", "type": "POINT", "intensity": 1.4, "range": 7}]),
    ])


def puzzle_camera():
    sparkle = obj("RevealSparkle", [0, 0, 1.6], active=False, components=[
        {"component": "ParticleSystem", "duration": 1.5, "loop": False, "startLifetime": 0.8, "startSize": 0.05,
         "startSpeed": 0.6, "startColor": "#FFE680FF", "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]}}])
    return obj("PuzzleCamera", CAMERA_AT, [0, 0, 0], active=False, tag="MainCamera",
               components=[{"component": "Camera", "fieldOfView": 50, "backgroundColor": "#6F7A96FF"}],
               children=[sparkle])


def marks():
    return obj("Marks", [0, 0, 0], children=[
        obj("FlyInFrom", [STAGE[0], 1.9, 0.4]),
        obj("Showcase", [STAGE[0], 1.0, 3.6]),
    ])


def effects():
    return obj("Effects", [0, 0, 0], children=[
        obj("Spawn", [STAGE[0], 1.15, -0.05], components=[
            {"component": "ParticleSystem", "duration": 1.0, "loop": False, "playOnAwake": False, "startLifetime": 0.7,
             "startSize": 0.04, "startSpeed": 0.5, "startColor": "#9AD8FFFF",
             "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]}}]),
    ])


# --- the answer pictures ------------------------------------------------------------------------


def rect(anchor, pivot, at, size):
    return {"component": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
            "anchoredPosition": at, "sizeDelta": size}


def answer_slot(i):
    col, row = i % 2, i // 2
    at = [(col - 0.5) * 470, (0.5 - row) * 470]
    picture = obj("Picture", layer=KEY_LAYER, components=[
        rect([0.5, 0.5], [0.5, 0.5], [0, 0], [380, 380]), {"component": "Image", "preserveAspect": True},
        {"component": "ButtonValue"}])
    right = obj("RightMark", layer=UI_LAYER, active=False, components=[
        rect([0.5, 0.5], [0.5, 0.5], [120, 120], [170, 170]),
        {"component": "Image", "sprite": "puzzle/mark_right", "raycastTarget": False}])
    wrong = obj("WrongMark", layer=UI_LAYER, active=False, components=[
        rect([0.5, 0.5], [0.5, 0.5], [120, 120], [170, 170]),
        {"component": "Image", "sprite": "puzzle/mark_wrong", "raycastTarget": False}])
    # The tile under the picture takes no touch: the picture's own handler does.
    return obj("Answer%d" % i, layer=UI_LAYER, components=[rect([0.5, 0.5], [0.5, 0.5], at, [440, 440]),
                                                          kit.image("ui/slot", sliced=True),
                                                          kit.shadow(spread=10, offset=(0, -6), alpha=0.3)],
               children=[picture, right, wrong])


def answers_canvas():
    prompt = obj("Prompt", layer=UI_LAYER, components=[
        rect([0.5, 1], [0.5, 1], [0, -24], [900, 90]), kit.text("Tap the right answer", 54, kit.GOLD, fit=28),
        kit.text_shadow()])
    icons = obj("Icons", layer=UI_LAYER, active=False, components=[
        rect([0.5, 0], [0.5, 0], [0, kit.SAFE_BOTTOM + 40], [1020, 1100]),
        kit.image("ui/panel_dark", sliced=True), kit.shadow(spread=20, offset=(0, -10))],
        children=[prompt, obj("Grid", layer=UI_LAYER, components=[rect([0.5, 0.5], [0.5, 0.5], [0, -40], [960, 960])],
                              children=[answer_slot(i) for i in range(4)])])
    return obj("PuzzleCanvas", layer=UI_LAYER, components=[{"component": "Canvas", "sortingOrder": 15}], children=[icons])


# --- the stage controller -----------------------------------------------------------------------


def eastage():
    return obj("Puzzle", components=[{
        "component": "Eastage",
        "ElectronikObjParent": "/Puzzle/Devices",
        "PhoneParent": "/Puzzle/Devices/Phones",
        "ComputerParent": "/Puzzle/Devices/Computers",
        "BicycleParent": "/Puzzle/Devices/Bicycles",
        "CabineParent": "/Puzzle/Devices/Cabinets",
        "CaseObj": "/Puzzle/Devices/Cases",
        "IconsParent": "/PuzzleCanvas/Icons",
        "ReplyIcons": ["/PuzzleCanvas/Icons/Grid/Answer%d/Picture" % i for i in range(4)],
        "PhoneSprites": ["puzzle/phone_home0", "puzzle/phone_home1", "puzzle/phone_home2"],
        "ComputerSprites": ["puzzle/computer_desktop"],
        "ByVeskCamera": "/Cameras/MainCamera",
        "ByPoldCamera": "/Puzzle/PuzzleCamera",
        "startPos": "/Puzzle/Marks/FlyInFrom",
        "sonucObjeSergi": "/Puzzle/Marks/Showcase",
        "spawnParticle": "/Puzzle/Effects/Spawn",
        "ButtonValueLayer": KEY_MASK,
        "NumberMaxPass": 3,
    }], children=[devices(), room(), puzzle_camera(), marks(), effects()])


if __name__ == "__main__":
    write_materials("puzzle", PALETTE)
    write_scene("puzzle.json", {"objects": [eastage(), answers_canvas()]})
