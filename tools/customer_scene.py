#!/usr/bin/env python3
"""Builds the customers of the office scene from primitives.

Writes assets/scenes/office/customers.json and the materials assets/materials/customers/*.json.
Run from anywhere:  python3 tools/customer_scene.py   (standard library only).

"/Customer" carries the CustomerManager (its own object is the customer: showing it again re-seats
the customer) and the Animator with the bool "walk" and the trigger "stand". Child 0 holds the ten
men, child 1 the ten women, all hidden until a case picks one. The customer walks in from the door
at (0, 0, 6) to "/CustomerMarks/WalkEnd", turns to the fixed yaw of +45 degrees and steps onto
"/CustomerMarks/Seat"; the models are turned by 135 degrees inside the object, so that at that
yaw they face the detective's desk (-z). The chairs set the seat's height when shown, so the
customer object comes first in this file: its Awake publishes the manager before any chair's
OnEnable asks for it.
"""

from scene_parts import obj, shape, write_materials, write_scene

SEAT = [0.6, 0.0, 1.2]
WALK_END = [0.6, 0.0, 1.85]
DOOR = [0.0, 0.0, 6.0]
ARRIVAL_YAW = 45.0
MODEL_YAW = 135.0
SIT_DROP = 0.42

SHIRTS = ["#2E86DEFF", "#E74C3CFF", "#27AE60FF", "#F39C12FF", "#8E44ADFF",
          "#16A085FF", "#D35400FF", "#2C3E50FF", "#C0392BFF", "#7F8C8DFF"]
DRESSES = ["#E91E63FF", "#9C27B0FF", "#3F51B5FF", "#00BCD4FF", "#FF9800FF",
           "#795548FF", "#8BC34AFF", "#F44336FF", "#607D8BFF", "#FFC107FF"]
SKINS = ["#F1C27DFF", "#E0AC69FF", "#C68642FF", "#8D5524FF", "#FFDBACFF"]
HAIRS = ["#2B1B17FF", "#6B4226FF", "#D8B25CFF", "#A0522DFF", "#9E9E9EFF"]

PALETTE = {"trousers": "#34495EFF", "shoe": "#1F1F22FF", "eye": "#1A1A1AFF", "chair_wood": "#7A5230FF",
           "chair_cushion": "#A83232FF", "chair_leather": "#3B2A20FF", "chair_chrome": "#B8BEC6FF"}
PALETTE.update({"shirt%d" % i: c for i, c in enumerate(SHIRTS)})
PALETTE.update({"dress%d" % i: c for i, c in enumerate(DRESSES)})
PALETTE.update({"skin%d" % i: c for i, c in enumerate(SKINS)})
PALETTE.update({"hair%d" % i: c for i, c in enumerate(HAIRS)})


def m(name):
    return "customers/" + name


def person(name, top, skin, hair, woman, variant):
    """A standing figure, feet at the origin, facing its local +z; the legs hang from a hip pivot
    that the sitting pose turns forward."""
    legs = obj("Legs", [0, 0.9, 0], children=[
        shape("LeftLeg", "capsule", m(top if woman else "trousers"), [-0.08, -0.43, 0], [0.12, 0.23, 0.12]),
        shape("RightLeg", "capsule", m(top if woman else "trousers"), [0.08, -0.43, 0], [0.12, 0.23, 0.12]),
        shape("LeftShoe", "box", m("shoe"), [-0.08, -0.86, 0.04], [0.1, 0.07, 0.18]),
        shape("RightShoe", "box", m("shoe"), [0.08, -0.86, 0.04], [0.1, 0.07, 0.18]),
    ])
    parts = [legs,
             shape("Torso", "capsule", m(top), [0, 1.18, 0], [0.34, 0.3, 0.22]),
             shape("LeftArm", "capsule", m(top), [-0.22, 1.16, 0], [0.09, 0.24, 0.09], [0, 0, -8]),
             shape("RightArm", "capsule", m(top), [0.22, 1.16, 0], [0.09, 0.24, 0.09], [0, 0, 8]),
             shape("Head", "sphere", m(skin), [0, 1.6, 0], [0.24, 0.26, 0.24]),
             shape("LeftEye", "sphere", m("eye"), [-0.05, 1.63, 0.11], [0.03, 0.03, 0.02]),
             shape("RightEye", "sphere", m("eye"), [0.05, 1.63, 0.11], [0.03, 0.03, 0.02])]
    if woman:
        parts.append(shape("Skirt", "cylinder", m(top), [0, 0.86, 0], [0.36, 0.12, 0.3]))
        parts.append(shape("Hair", "sphere", m(hair), [0, 1.64, -0.03], [0.27, 0.28, 0.27]))
        length = 0.22 if variant % 2 == 0 else 0.12
        parts.append(shape("LongHair", "box", m(hair), [0, 1.6 - length / 2, -0.09], [0.24, length + 0.1, 0.08]))
    else:
        parts.append(shape("Hair", "box", m(hair), [0, 1.72, -0.01], [0.23, 0.06 + 0.02 * (variant % 3), 0.23]))
        if variant % 3 == 1:
            parts.append(shape("Beard", "box", m(hair), [0, 1.52, 0.08], [0.16, 0.06, 0.08]))
        if variant % 4 == 2:
            parts.append(shape("Tie", "box", m("shirt%d" % ((variant + 3) % 10)), [0, 1.2, 0.11], [0.05, 0.3, 0.02]))
    return obj(name, [0, 0, 0], [0, MODEL_YAW, 0], active=False, children=parts)


def groups():
    men = [person("Man%d" % i, "shirt%d" % i, "skin%d" % (i % 5), "hair%d" % (i % 5), False, i) for i in range(10)]
    women = [person("Woman%d" % i, "dress%d" % i, "skin%d" % ((i + 2) % 5), "hair%d" % ((i + 1) % 5), True, i)
             for i in range(10)]
    return obj("Male", children=men), obj("Female", children=women)


def pose_tracks(drop, leg_pitch):
    tracks = [{"path": g, "property": "POSITION", "keys": [{"time": 0, "value": [0, drop, 0]}]} for g in ("Male", "Female")]
    for g, prefix in (("Male", "Man"), ("Female", "Woman")):
        for i in range(10):
            tracks.append({"path": "%s/%s%d/Legs" % (g, prefix, i), "property": "ROTATION",
                           "keys": [{"time": 0, "value": [leg_pitch, 0, 0]}]})
    return tracks


def walk_tracks():
    tracks = pose_tracks(0, 0)
    for t in tracks[:2]:
        t["keys"] = [{"time": 0, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 0.03, 0]}, {"time": 0.4, "value": [0, 0, 0]}]
    return tracks


def animator():
    return {"component": "Animator",
            "parameters": [{"name": "walk", "type": "BOOL"}, {"name": "stand", "type": "TRIGGER"}],
            "states": [{"name": "Idle", "length": 0.1, "tracks": pose_tracks(0, 0)},
                       {"name": "Walk", "length": 0.4, "loop": True, "tracks": walk_tracks()},
                       {"name": "Sit", "length": 0.1, "tracks": pose_tracks(-SIT_DROP, -90)}],
            "transitions": [
                {"from": "*", "to": "Walk", "conditions": [{"parameter": "walk", "mode": "IF"}], "duration": 0.15},
                {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "walk", "mode": "IF_NOT"}], "duration": 0.15},
                {"from": "*", "to": "Sit", "conditions": [{"parameter": "stand", "mode": "IF"}], "duration": 0.3},
            ]}


def customer():
    men, women = groups()
    # The animator comes first: re-enabling the object resets it before the manager's re-seat
    # fires "stand".
    return obj("Customer", DOOR, [0, ARRIVAL_YAW, 0], components=[
        animator(),
        {"component": "CustomerManager", "musteriSonPos": "/CustomerMarks/WalkEnd",
         "musteriOturPos": "/CustomerMarks/Seat", "customerObject": "/Customer"}],
        children=[men, women])


def chair(name, seat_height, cushion, frame, active, y_pos):
    """Seat, back and legs; `y_pos` is where this chair puts the customer's seat point."""
    h = seat_height
    parts = [shape("Seat", "box", m(cushion), [0, h - 0.03, 0], [0.46, 0.06, 0.44]),
             shape("Back", "box", m(frame), [0, h + 0.3, 0.2], [0.46, 0.56, 0.05])]
    for i, (x, z) in enumerate(((-0.2, -0.18), (0.2, -0.18), (-0.2, 0.18), (0.2, 0.18))):
        parts.append(shape("Leg%d" % i, "cylinder", m(frame), [x, (h - 0.06) / 2, z], [0.04, (h - 0.06) / 2, 0.04]))
    return obj(name, SEAT, active=active, components=[{"component": "SetCustomerSandalye", "YPos": y_pos}],
               children=parts)


def chairs():
    return obj("CustomerChairs", children=[
        chair("Chair0", 0.46, "chair_wood", "chair_wood", True, 0.0),
        chair("Chair1", 0.5, "chair_cushion", "chair_wood", False, 0.04),
        chair("Chair2", 0.54, "chair_leather", "chair_chrome", False, 0.08),
    ])


def marks():
    return obj("CustomerMarks", children=[obj("WalkEnd", WALK_END), obj("Seat", SEAT)])


if __name__ == "__main__":
    write_materials("customers", PALETTE)
    write_scene("customers.json", {"objects": [customer(), marks(), chairs()]})
