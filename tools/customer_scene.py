#!/usr/bin/env python3
"""Builds the customers of the office scene from their models (assets/models, tools/models/).

Writes assets/scenes/office/customers.json and the face materials it needs.
Run from anywhere:  python3 tools/customer_scene.py   (standard library only).

"/Customer" carries the CustomerManager (its own object is the customer: showing it again re-seats
the customer) and the Animator with the bool "walk" and the trigger "stand". Child 0 holds the ten
men, child 1 the ten women, all hidden until a case picks one. The customer walks in from the door
at (0, 0, 6) to "/CustomerMarks/WalkEnd", turns to the fixed yaw of +45 degrees and steps onto
"/CustomerMarks/Seat"; the models are turned by 135 degrees inside the object, so that at that
yaw they face the detective's desk (-z). Each model is one skinned mesh over a tree of bone
objects at the file's bind pose (standing); the animator sits it down by turning the thighs
forward and the shins back and lowering it. The chairs set the seat's height when shown, so the
customer object comes first in this file: its Awake publishes the manager before any chair's
OnEnable asks for it.
"""

import model_parts
from scene_parts import obj, write_scene

SEAT = [0.6, 0.0, 1.2]
WALK_END = [0.6, 0.0, 1.85]
DOOR = [0.0, 0.0, 6.0]
ARRIVAL_YAW = 45.0
MODEL_YAW = 135.0
SIT_DROP = 0.42

FACE = "faces/normal"
# Thighs forward, shins back down: seated on a chair.
SIT_THIGH, SIT_SHIN = -90.0, 90.0
WALK_SWING = 22.0


def person(group, name, file):
    """A standing figure, feet at the origin, facing its local +z."""
    renderer = model_parts.renderer(file, skinned=True, overrides={"Face": model_parts.face_material(file, FACE)},
                                    rootBone="/Customer/%s/%s/Hips" % (group, name))
    return obj(name, [0, 0, 0], [0, MODEL_YAW, 0], active=False, components=[renderer],
               children=[model_parts.bone_tree(file)])


def models():
    return [("Male", "Man%d" % i, "customer_male_%d.glb" % i) for i in range(10)] + \
           [("Female", "Woman%d" % i, "customer_female_%d.glb" % i) for i in range(10)]


def groups():
    people = {"Male": [], "Female": []}
    for group, name, file in models():
        people[group].append(person(group, name, file))
    return obj("Male", children=people["Male"]), obj("Female", children=people["Female"])


def leg_paths(group, name):
    base = "%s/%s/Hips/" % (group, name)
    return {side: (base + "Thigh" + side, base + "Thigh%s/Shin%s" % (side, side)) for side in "RL"}


def pose_tracks(drop, thigh, shin):
    tracks = [{"path": g, "property": "POSITION", "keys": [{"time": 0, "value": [0, drop, 0]}]} for g in ("Male", "Female")]
    for group, name, _ in models():
        for side, (thigh_path, shin_path) in leg_paths(group, name).items():
            tracks.append({"path": thigh_path, "property": "ROTATION", "keys": [{"time": 0, "value": [thigh, 0, 0]}]})
            tracks.append({"path": shin_path, "property": "ROTATION", "keys": [{"time": 0, "value": [shin, 0, 0]}]})
    return tracks


def walk_tracks():
    tracks = pose_tracks(0, 0, 0)
    for t in tracks[:2]:
        t["keys"] = [{"time": 0, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 0.03, 0]}, {"time": 0.4, "value": [0, 0, 0]}]
    # The legs swing in turn, a step each 0.2 s.
    for t in tracks[2:]:
        if "/Shin" in t["path"]:
            continue
        a = WALK_SWING if t["path"].endswith("ThighR") else -WALK_SWING
        t["keys"] = [{"time": 0, "value": [a, 0, 0]}, {"time": 0.2, "value": [-a, 0, 0]}, {"time": 0.4, "value": [a, 0, 0]}]
    return tracks


def animator():
    return {"component": "Animator",
            "parameters": [{"name": "walk", "type": "BOOL"}, {"name": "stand", "type": "TRIGGER"}],
            "states": [{"name": "Idle", "length": 0.1, "tracks": pose_tracks(0, 0, 0)},
                       {"name": "Walk", "length": 0.4, "loop": True, "tracks": walk_tracks()},
                       {"name": "Sit", "length": 0.1, "tracks": pose_tracks(-SIT_DROP, SIT_THIGH, SIT_SHIN)}],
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


def chair(name, file, active, y_pos):
    """A chair model; `y_pos` is where this chair puts the customer's seat point."""
    return obj(name, SEAT, active=active,
               components=[model_parts.renderer(file), {"component": "SetCustomerSandalye", "YPos": y_pos}])


def chairs():
    return obj("CustomerChairs", children=[
        chair("Chair0", "customer_chair_0.glb", True, 0.0),
        chair("Chair1", "customer_chair_1.glb", False, 0.04),
        chair("Chair2", "customer_chair_2.glb", False, 0.08),
    ])


def marks():
    return obj("CustomerMarks", children=[obj("WalkEnd", WALK_END), obj("Seat", SEAT)])


if __name__ == "__main__":
    write_scene("customers.json", {"objects": [customer(), marks(), chairs()]})
