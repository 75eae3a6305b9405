#!/usr/bin/env python3
"""Builds the code-entry puzzle of the office scene from primitives.

Writes assets/scenes/office/puzzle.json and the materials assets/materials/puzzle/*.json.
Run from anywhere:  python3 tools/puzzle_scene.py   (standard library only; the pictures come
from tools/puzzle_pictures.py).

The puzzle room is centred at (40, 0, 0). Every model stands at the same spot above the pedestal
so that one puzzle camera, at (40, 1.25, -0.8) looking along +z, shows each of them; the reveal
moves that camera 3 units along +z, so the showcase of a revealed object lies 1.4 units beyond it.

Each model: child 0 the text display, child 1 the reveal point, then its parts. Keys sit in a
"Keys" container whose scale is the key size, so a key's own scale is 1 and the press bounce
(x scale - 0.3, then back) keeps it a key; keys and enter buttons are on layer 10 with a box
collider. Phone and computer models carry the screen mesh on the model itself (its material's
main texture is the screen), so their children undo the model's scale.

The answer pictures of a question live in "/PuzzleCanvas/Icons": each slot holds the picture
(child 0, an Image with a ButtonValue that takes the tap), the right mark (1) and the wrong mark (2).
"""

import math

import ui_kit as kit
from scene_parts import obj, shape, mesh, within, write_materials, write_scene

STAGE = [40.0, 0.0, 0.0]
KEY_LAYER, UI_LAYER = 10, 5
KEY_MASK = 1 << KEY_LAYER
# Key colliders reach well behind the key: the physics ray cast misses some boxes only a
# centimetre deep when seen at an angle.
KEY_DEPTH = 3
CAMERA_AT = [40.0, 1.25, -0.8]

PALETTE = {
    "pedestal": "#3B4250FF", "pedestal_top": "#566075FF", "floor": "#2A2E38FF", "wall": "#434A5CFF",
    "phone_frame_black": "#1D1F24FF", "phone_frame_rose": "#D98FA0FF",
    "bezel": "#202228FF", "bezel_silver": "#B8BCC4FF", "keyboard": "#2C2F36FF",
    "key_light": "#E8EAEEFF", "key_dark": "#3A3D45FF", "key_steel": "#C9CED6FF", "key_brass": "#E2C26CFF",
    "enter_green": "#3DBE6AFF", "lcd": "#15331FFF", "lock_yellow": "#F2C230FF", "lock_red": "#D8423AFF",
    "steel": "#9AA1ABFF", "steel_dark": "#5C636EFF", "chain": "#7E848CFF",
    "wood": "#8A5A33FF", "wood_dark": "#5E3C21FF", "locker_white": "#E4E7EBFF", "locker_blue": "#4C7BC8FF",
    "safe_green": "#3F5E4AFF", "safe_gold": "#C9A440FF", "dial": "#2B2D33FF", "latch": "#B0B5BDFF",
    "answers_back": "#1E2433E6",
    "phone_screen": {"shader": "unlit", "color": "#FFFFFFFF", "mainTexture": "puzzle/wallpaper0"},
    "computer_screen": {"shader": "unlit", "color": "#FFFFFFFF", "mainTexture": "puzzle/computer_login"},
}
WALLPAPERS = ["puzzle/wallpaper%d" % i for i in range(4)]


def m(name):
    return "puzzle/" + name


def display(position, scale=None, size=10, color="#FFFFFFFF"):
    """Child 0 of every model: the typed digits appear here."""
    local_scale = scale if scale is not None else [1, 1, 1]
    return obj("Display", position, None, local_scale,
               [{"component": "TextMesh", "text": "", "color": color, "fontSize": size, "characterSize": 0.004,
                 "anchor": "MIDDLE_CENTER"}])


def label(digit, z, color="#202228FF"):
    return obj("Label", [0, 0, z], components=[{"component": "TextMesh", "text": str(digit), "color": color,
                                                 "fontSize": 10, "characterSize": 0.055, "anchor": "MIDDLE_CENTER"}])


def key_3d(digit, at, material):
    return obj("Key%d" % digit, at, layer=KEY_LAYER,
               components=[mesh("box", m(material)), {"component": "Key", "NumberValue": digit},
                           {"component": "BoxCollider", "size": [1, 1, KEY_DEPTH]}],
               children=[label(digit, -0.52, "#F2F2F2FF" if material == "key_dark" else "#202228FF")])


def key_phone(digit, at):
    return obj("Key%d" % digit, at, layer=KEY_LAYER,
               components=[{"component": "SpriteRenderer", "sprite": "puzzle/phone_key", "color": "#FFFFFFE6",
                            "sortingOrder": 1},
                           {"component": "Key", "NumberValue": digit, "Phonee": True},
                           {"component": "BoxCollider", "size": [0.96, 0.96, KEY_DEPTH]}],
               children=[label(digit, -0.05)])


def keypad_grid(make, spacing=1.15):
    """1 2 3 / 4 5 6 / 7 8 9 / _ 0 _ around the container's centre."""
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


# --- phones -------------------------------------------------------------------------------------


def phone(name, position, size, frame):
    """The model is the screen; its Spritess picks a wallpaper each time it is shown."""
    s = [size[0], size[1], 0.012]
    children = []
    p, sc = within(s, [0, size[1] * 0.3, -0.008], [1, 1, 1])
    children.append(display(p, sc, size=12))
    p, sc = within(s, [0, 0, 0.004], [1, 1, 1])
    children.append(reveal_point(p))
    p, sc = within(s, [0, 0, 0.005], [size[0] + 0.016, size[1] + 0.03, 0.012])
    children.append(shape("Frame", "box", m(frame), p, sc))
    key = 0.046
    p, sc = within(s, [0, -size[1] * 0.12, -0.0075], [key, key, key])
    enter = obj("Enter", [1.15, -1.5 * 1.15, 0], layer=KEY_LAYER, tag="EnterButtonPhone",
                components=[{"component": "SpriteRenderer", "sprite": "puzzle/phone_enter", "sortingOrder": 1},
                            {"component": "BoxCollider", "size": [0.96, 0.96, KEY_DEPTH]}])
    keys = obj("Keys", p, None, sc, children=keypad_grid(key_phone) + [enter])
    children.append(keys)
    p, sc = within(s, [0, size[1] * 0.5 + 0.008, 0.004], [size[0] * 0.3, 0.006, 0.01])
    children.append(shape("Speaker", "box", m("phone_frame_black"), p, sc))
    return obj(name, position, None, s, active=False,
               components=[mesh("box", m("phone_screen")),
                           {"component": "Spritess", "Phone": True, "BackGrounds": WALLPAPERS,
                            "CloseObjes": ["/Puzzle/Devices/Phones/%s/Keys" % name]}],
               children=children)


# --- computers ----------------------------------------------------------------------------------


def computer(name, position, screen, bezel, key_material, stand_material):
    s = [screen[0], screen[1], 0.012]
    children = []
    p, sc = within(s, [0, -screen[1] * 0.12, -0.008], [1, 1, 1])
    children.append(display(p, sc, size=9, color="#303040FF"))
    p, sc = within(s, [0, 0, 0.02], [1, 1, 1])
    children.append(reveal_point(p))
    p, sc = within(s, [0, 0, 0.006], [screen[0] + 0.03, screen[1] + 0.03, 0.02])
    children.append(shape("Bezel", "box", m(bezel), p, sc))
    p, sc = within(s, [0, -screen[1] * 0.5 - 0.035, 0.02], [0.04, 0.07, 0.02])
    children.append(shape("Neck", "box", m(stand_material), p, sc))
    key = 0.034
    p, sc = within(s, [0, -screen[1] * 0.5 - 0.11, -0.03], [0.2, 0.085, 0.012])
    children.append(shape("Keyboard", "box", m("keyboard"), p, sc))
    p, sc = within(s, [0, -screen[1] * 0.5 - 0.11, -0.045], [key, key, 0.014])
    children.append(obj("Keys", p, None, sc, children=keypad_row(lambda d, at: key_3d(d, at, key_material))))
    return obj(name, position, None, s, active=False,
               components=[mesh("box", m("computer_screen")), {"component": "Spritess", "Computer": True}],
               children=children)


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


def bicycle(name, position, body_material, round_body):
    children = [display([0, 0.07, -0.036]), reveal_point([0, 0, 0])]
    if round_body:
        children.append(shape("Body", "cylinder", m(body_material), [0, -0.01, 0], [0.2, 0.03, 0.2], [90, 0, 0]))
    else:
        children.append(shape("Body", "box", m(body_material), [0, -0.01, 0], [0.17, 0.24, 0.06]))
    children.append(shape("Screen", "box", m("lcd"), [0, 0.07, -0.031], [0.11, 0.035, 0.004]))
    shackle = obj("Shackle", [0, 0, 0], children=[
        shape("Left", "cylinder", m("steel"), [-0.055, 0.15, 0], [0.022, 0.06, 0.022]),
        shape("Right", "cylinder", m("steel"), [0.055, 0.15, 0], [0.022, 0.06, 0.022]),
        shape("Top", "cylinder", m("steel"), [0, 0.21, 0], [0.022, 0.066, 0.022], [0, 0, 90]),
    ])
    children.append(shackle)
    children.append(obj("Chain", [0, 0, 0.05], children=[
        shape("Link%d" % i, "cylinder", m("chain"), [(i - 3) * 0.045, 0.17 + 0.01 * (i % 2), 0.0],
              [0.03, 0.012, 0.03], [0, 0, 90]) for i in range(7)]))
    key = 0.03
    children.append(obj("Keys", [0, -0.045, -0.034], None, [key, key, 0.01],
                        children=keypad_grid(lambda d, at: key_3d(d, at, "key_dark" if round_body else "key_light"))))
    return obj(name, position, active=False,
               components=[open_animator("Shackle", [0, 0, 0], [0, 0.06, 0])], children=children)


# --- cabinets and safes -------------------------------------------------------------------------


def hollow_box(width, height, depth, material, open_side_x):
    """Back, sides, top and bottom of a cabinet; its front is left open for the door and panel."""
    t = 0.015
    return [
        shape("Back", "box", m(material), [0, 0, depth / 2 - t / 2], [width, height, t]),
        shape("Left", "box", m(material), [-width / 2 + t / 2, 0, 0], [t, height, depth]),
        shape("Right", "box", m(material), [width / 2 - t / 2, 0, 0], [t, height, depth]),
        shape("Top", "box", m(material), [0, height / 2 - t / 2, 0], [width, t, depth]),
        shape("Bottom", "box", m(material), [0, -height / 2 + t / 2, 0], [width, t, depth]),
        shape("Panel", "box", m(material), [open_side_x, 0, -depth / 2 + t / 2], [width * 0.34, height, t]),
    ]


def cabinet_like(name, position, size, body, door, keys_material, door_extra, enter, spritess):
    """A door on the left two thirds of the front, the keypad panel on the right third."""
    w, h, d = size
    panel_x = w / 2 - w * 0.17
    door_w = w * 0.66
    children = [display([panel_x, h * 0.32, -d / 2 - 0.004], size=8), reveal_point([-w * 0.16, -h * 0.05, 0])]
    children += hollow_box(w, h, d, body, panel_x)
    hinge_x = -w / 2
    door_parts = [shape("Leaf", "box", m(door), [door_w / 2, 0, 0], [door_w, h - 0.01, 0.015])] + door_extra(door_w, h)
    children.append(obj("DoorHinge", [hinge_x, 0, -d / 2], children=door_parts))
    key = 0.026
    children.append(obj("Keys", [panel_x, -h * 0.02, -d / 2 - 0.012], None, [key, key, 0.01],
                        children=keypad_grid(lambda dg, at: key_3d(dg, at, keys_material))))
    if enter:
        children.append(obj("EnterPad", [panel_x, -h * 0.33, -d / 2 - 0.012], None, [0.06, 0.028, 0.012],
                            children=[obj("Enter", [0, 0, 0], layer=KEY_LAYER, tag="EnterButton",
                                          components=[mesh("box", m("enter_green")), {"component": "BoxCollider", "size": [1, 1, KEY_DEPTH]}],
                                          children=[obj("Label", [0, 0, -0.52], None, [0.5, 1, 1],
                                                        [{"component": "TextMesh", "text": "OK", "color": "#FFFFFFFF",
                                                          "fontSize": 10, "characterSize": 0.06,
                                                          "anchor": "MIDDLE_CENTER"}])])]))
    components = [open_animator("DoorHinge", [0, 0, 0], [0, -110, 0], "ROTATION")]
    if spritess:
        components.append(spritess)
    return obj(name, position, active=False, components=components, children=children)


def cabinet(name, position, size, body, door, with_latch):
    def extra(door_w, h):
        parts = [shape("Handle", "box", m("latch"), [door_w - 0.02, 0, -0.012], [0.01, 0.06, 0.01])]
        if with_latch:
            parts.append(shape("Vent", "box", m("steel_dark"), [door_w / 2, h * 0.3, -0.009], [door_w * 0.6, 0.02, 0.003]))
        return parts
    latch_path = "/Puzzle/Devices/Cabinets/%s/Latch" % name
    model = cabinet_like(name, position, size, body, door, "key_brass" if body == "wood" else "key_steel", extra, True,
                         {"component": "Spritess", "Cabine": True, "CloseObjes": [latch_path]})
    w, h, d = size
    # The latch bar across the door and the panel goes away when the code is right.
    model["children"].append(shape("Latch", "box", m("latch"), [w * 0.02, -h * 0.12, -d / 2 - 0.02], [w * 0.5, 0.02, 0.012]))
    return model


def safe(name, position, size, body, door):
    def extra(door_w, h):
        dial = shape("Dial", "cylinder", m("dial"), [door_w / 2, 0.02, -0.014], [0.07, 0.006, 0.07], [90, 0, 0])
        spokes = [shape("Spoke%d" % i, "box", m("latch"), [door_w / 2 + 0.05 * math.cos(a), 0.02 + 0.05 * math.sin(a), -0.018],
                        [0.008, 0.05, 0.008], [0, 0, math.degrees(a) + 90])
                  for i, a in enumerate((0.3, 0.3 + 2 * math.pi / 3, 0.3 + 4 * math.pi / 3))]
        return [dial] + spokes
    return cabinet_like(name, position, size, body, door, "key_steel", extra, False, None)


# --- the stage ----------------------------------------------------------------------------------

MODEL_AT = [0, 1.15, 0]


def devices():
    phones = obj("Phones", active=False, children=[
        phone("Phone1", MODEL_AT, [0.2, 0.38], "phone_frame_black"),
        phone("Phone2", MODEL_AT, [0.22, 0.4], "phone_frame_rose"),
    ])
    computers = obj("Computers", active=False, children=[
        computer("Computer1", [0, 1.3, 0.02], [0.36, 0.225], "bezel", "key_light", "bezel"),
        computer("Computer2", [0, 1.3, 0.02], [0.34, 0.21], "bezel_silver", "key_dark", "bezel_silver"),
    ])
    bicycles = obj("Bicycles", active=False, children=[
        bicycle("BicycleLock1", [0, 1.1, 0], "lock_yellow", False),
        bicycle("BicycleLock2", [0, 1.1, 0], "lock_red", True),
    ])
    cabinets = obj("Cabinets", active=False, children=[
        cabinet("Cabinet1", [0, 1.14, 0.05], [0.36, 0.42, 0.26], "wood", "wood_dark", True),
        cabinet("Cabinet2", [0, 1.16, 0.05], [0.3, 0.46, 0.24], "locker_white", "locker_blue", False),
    ])
    cases = obj("Cases", active=False, children=[
        safe("Safe1", [0, 1.13, 0.05], [0.36, 0.36, 0.3], "safe_green", "steel_dark"),
        safe("Safe2", [0, 1.12, 0.05], [0.32, 0.32, 0.28], "safe_gold", "steel"),
    ])
    return obj("Devices", STAGE, children=[phones, computers, bicycles, cabinets, cases])


def room():
    return obj("Room", STAGE, children=[
        shape("Floor", "plane", m("floor"), [0, 0, 2], [0.8, 1, 0.8]),
        shape("BackWall", "box", m("wall"), [0, 2, 6], [8, 4, 0.1]),
        shape("LeftWall", "box", m("wall"), [-2.5, 2, 2], [0.1, 4, 8]),
        shape("RightWall", "box", m("wall"), [2.5, 2, 2], [0.1, 4, 8]),
        shape("PedestalTop", "box", m("pedestal_top"), [0, 0.875, 0.03], [0.5, 0.05, 0.42]),
        shape("PedestalColumn", "cylinder", m("pedestal"), [0, 0.43, 0.03], [0.22, 0.42, 0.22]),
        shape("Showstand", "cylinder", m("pedestal"), [0, 0.35, 3.6], [0.3, 0.35, 0.3]),
        obj("Lamp", [0, 2.6, -0.6], components=[{"component": "Light", "type": "POINT", "intensity": 1.4, "range": 7}]),
    ])


def puzzle_camera():
    sparkle = obj("RevealSparkle", [0, 0, 1.6], active=False, components=[
        {"component": "ParticleSystem", "duration": 1.5, "loop": False, "startLifetime": 0.8, "startSize": 0.05,
         "startSpeed": 0.6, "startColor": "#FFE680FF", "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]}}])
    return obj("PuzzleCamera", CAMERA_AT, [0, 0, 0], active=False, tag="MainCamera",
               components=[{"component": "Camera", "fieldOfView": 50, "backgroundColor": "#161A24FF"}],
               children=[sparkle])


def marks():
    return obj("Marks", [0, 0, 0], children=[
        obj("FlyInFrom", [40, 1.9, 0.4]),
        obj("Showcase", [40, 1.0, 3.6]),
    ])


def effects():
    return obj("Effects", [0, 0, 0], children=[
        obj("Spawn", [40, 1.15, -0.05], components=[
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
