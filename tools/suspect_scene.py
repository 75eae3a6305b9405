#!/usr/bin/env python3
"""Builds the suspect area of the office scene: the rigs from primitives, drawn by the models.

Writes the roots "/TouchCanvas" and "/Interrogation" of assets/scenes/office/suspect.json (any
other root of that file is kept as it is) and the materials assets/materials/interrogation/*.json.
Run from anywhere:  python3 tools/suspect_scene.py   (standard library only).
The tool bar and the idle hint belong in the case canvas's game panel ("/CaseCanvas/Game", in
caseflow.json) so that they come and go with the interrogation's controls;
`python3 tools/suspect_scene.py --print-case-panel` prints them, one object per line.

The interrogation room is centred at (20, 0, 0); the suspect sits in the chair there facing -z,
towards the interrogation camera at (20, 1.35, -2.2). Layers: 8 body zones (static triggers
tagged "Controller", each with a Controller), 9 the simulated bodies of the rigs, 5 UI.

Rig 0 is "/Interrogation/Suspects": its children 0 and 1 are the Male and Female model groups
that the case controller shows one model of; its other children are the bodies, which carry no
drawing of their own: each model is one skinned mesh whose bones are the bodies. Rig 1 is
"/Interrogation/Sheep" (the special mission's suspect), drawn by the sheep's skinned mesh on its
own bodies. The chair, the room and the tools are models too (assets/models, tools/models/).
Both rigs share one skeleton: the hips are kinematic on the seat, the spine hangs on a driven
joint on the hips, the head on a driven joint on the torso (whose pivot is the neck), and the
forearms and shins are tied to the four restraint points of the chair.
"""

import json
import math
import os
import sys

import model_parts
import ui_kit as kit
from scene_parts import ROOT, obj, r4

SCENE = os.path.join(ROOT, "assets", "scenes", "office", "suspect.json")
# The suspect area's tests stand the tool bar and the idle hint in a game panel of their own.
TEST_PANEL = os.path.join(ROOT, "tests", "suspect", "interaction", "case_panel.json")
MATERIALS = os.path.join(ROOT, "assets", "materials", "interrogation")

ROOM = (20.0, 0.0, 0.0)
ZONE_LAYER, BODY_LAYER, UI_LAYER = 8, 9, 5

# --- small vector and quaternion helpers ([x, y, z], quaternions [x, y, z, w]) ----------------


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def length(a):
    return math.sqrt(a[0] ** 2 + a[1] ** 2 + a[2] ** 2)



def from_to(a, b):
    """The shortest rotation turning unit vector a onto unit vector b."""
    cross = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    w = 1.0 + a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
    n = math.sqrt(cross[0] ** 2 + cross[1] ** 2 + cross[2] ** 2 + w * w)
    return [cross[0] / n, cross[1] / n, cross[2] / n, w / n]


def write_materials():
    # The rigs, the chair, the room and the tools are drawn by their models; the water jet is
    # the one thing left drawn with a material of this folder.
    os.makedirs(MATERIALS, exist_ok=True)
    with open(os.path.join(MATERIALS, "water.json"), "w") as f:
        json.dump({"shader": "transparent", "color": "#5AA0EBC8"}, f)
        f.write("\n")


def m(name):
    return "interrogation/" + name


# --- the skeleton (rig-local coordinates; the rig root sits at ROOM) ----------------------------

HIPS = [0.0, 0.58, 0.02]
SPINE = [0.0, 0.68, 0.0]   # where the spine joint turns the torso
NECK = [0.0, 1.30, 0.0]    # the torso's pivot, and where the head joint turns the head
HEAD = [0.0, 1.45, 0.0]
HEAD_RADIUS = 0.15


def limb_points(s):
    """Shoulder, elbow, wrist, hip, knee, ankle for side s (-1 the suspect's right, +1 its left)."""
    return {
        # The forearms lie on the chair's arms with the elbows well bent: the arm has slack to
        # follow the shoulder as the torso sways and leans while the wrist is held at its cuff.
        "shoulder": [0.21 * s, 1.22, 0.0], "elbow": [0.26 * s, 0.98, 0.06], "wrist": [0.30 * s, 0.86, -0.15],
        "hip": [0.10 * s, 0.57, 0.0], "knee": [0.11 * s, 0.57, -0.45], "ankle": [0.12 * s, 0.10, -0.52],
    }


SIDES = (("R", -1, "Sag"), ("L", 1, "Sol"))  # suffix, side, the restraint names' prefix


def bone_rotation(a, b):
    """Rotation of a limb body whose local -y runs from a to b."""
    d = sub(b, a)
    n = length(d)
    return from_to([0.0, -1.0, 0.0], [d[0] / n, d[1] / n, d[2] / n]), n


def limbs():
    """(name, pivot, rotation, length, radius, mass, parent, end restraint or None)."""
    out = []
    for suffix, s, prefix in SIDES:
        p = limb_points(s)
        q, n = bone_rotation(p["shoulder"], p["elbow"])
        out.append(("UpperArm" + suffix, p["shoulder"], q, n, 0.045, 2.0, "Torso", None))
        q, n = bone_rotation(p["elbow"], p["wrist"])
        out.append(("ForeArm" + suffix, p["elbow"], q, n, 0.04, 1.5, "UpperArm" + suffix, prefix + "El"))
        q, n = bone_rotation(p["hip"], p["knee"])
        out.append(("Thigh" + suffix, p["hip"], q, n, 0.07, 4.0, "Hips", None))
        q, n = bone_rotation(p["knee"], p["ankle"])
        out.append(("Shin" + suffix, p["knee"], q, n, 0.055, 3.0, "Thigh" + suffix, prefix + "Ayak"))
    return out


def restraint_points():
    pts = {}
    for suffix, s, prefix in SIDES:
        p = limb_points(s)
        pts[prefix + "El"] = p["wrist"]
        pts[prefix + "Ayak"] = p["ankle"]
    return pts


RESTRAINTS = "/Interrogation/Chair/Restraints/"


def limits(x, y, z):
    """Symmetric angle limits in degrees about the joint's x, y and z axes, from rest."""
    return {"enabled": True, "low": [-x, -y, -z], "high": [x, y, z]}


def point_joint(connected, anchor):
    return {"component": "ConfigurableJoint", "connectedBody": connected, "anchor": r4(anchor)}


def limb_joint(connected, anchor, spring, reach):
    # A limb hangs at its rest pose on a soft spring and turns only as far as a body can.
    return {"component": "ConfigurableJoint", "connectedBody": connected, "anchor": r4(anchor),
            "drive": {"positionSpring": spring, "positionDamper": spring / 8}, "angularLimits": limits(*reach)}


def driven_joint(connected, anchor, force, reach):
    return {"component": "ConfigurableJoint", "connectedBody": connected, "anchor": r4(anchor),
            "drive": {"maximumForce": force, "maximumSpeed": 720}, "angularLimits": limits(*reach)}


# How far each joint turns from rest (degrees about its x, y, z axes). The body step aims the
# spine and the head no further than these (the reaction asks for up to 30 at the spine and 55 at
# the head): bowed forward and turned at once, a seated body's face must still read from the
# camera, so the spine leans and twists up to 15 (the laugh's sway of 12 fits) and the neck bows
# up to 20 and turns up to 25. The limbs turn about what a seated body allows. The elbows and
# knees rest bent, so their range about the hinge (x) keeps them from straightening through.
SPINE_REACH = (15, 15, 15)
NECK_REACH = (20, 25, 30)
SHOULDER_REACH = (45, 30, 45)
ELBOW_REACH = (35, 8, 8)
HIP_REACH = (25, 15, 15)
KNEE_REACH = (30, 8, 8)
# Spring stiffness (N m per radian) of the limbs' rest pose.
LIMB_SPRING = {"UpperArm": 60.0, "ForeArm": 25.0, "Thigh": 200.0, "Shin": 80.0}
LIMB_REACH = {"UpperArm": SHOULDER_REACH, "ForeArm": ELBOW_REACH, "Thigh": HIP_REACH, "Shin": KNEE_REACH}


def body(rig, name, pivot, rotation, mass, colliders, joints, visuals=(), kinematic=False):
    comps = list(colliders) + [{"component": "Rigidbody", "mass": mass, "angularDrag": 2.0, "drag": 0.5}]
    if kinematic:
        comps[-1].update({"isKinematic": True, "useGravity": False})
    comps += joints
    return obj(name, pivot, rotation, None, comps, list(visuals), layer=BODY_LAYER)


def skeleton(rig, visuals):
    """The bodies of one rig. `visuals(name, length)` gives the meshes drawn on each body."""
    path = "/Interrogation/" + rig + "/"
    torso_centre = [0.0, -0.30, 0.0]
    out = [
        body(rig, "Hips", HIPS, None, 8.0, [{"component": "BoxCollider", "size": [0.34, 0.16, 0.30]}],
             [driven_joint(path + "Torso", sub(SPINE, HIPS), 900, SPINE_REACH)], visuals("Hips", 0), kinematic=True),
        body(rig, "Torso", NECK, None, 12.0,
             [{"component": "BoxCollider", "center": torso_centre, "size": [0.36, 0.52, 0.18]}],
             [driven_joint(path + "Head", [0, 0, 0], 250, NECK_REACH)], visuals("Torso", 0)),
        body(rig, "Head", HEAD, None, 4.0, [{"component": "SphereCollider", "radius": HEAD_RADIUS}], [],
             visuals("Head", 0)),
    ]
    for name, pivot, q, n, radius, mass, parent, restraint in limbs():
        kind = name[:-1]
        joints = [limb_joint(path + parent, [0, 0, 0], LIMB_SPRING[kind], LIMB_REACH[kind])]
        if restraint:
            joints.append(point_joint(RESTRAINTS + restraint, [0, -n, 0]))
        col = {"component": "CapsuleCollider", "center": [0, -n / 2, 0], "radius": radius, "height": n}
        out.append(body(rig, name, pivot, q, mass, [col], joints, visuals(name, n)))
    return out


def zone_boxes():
    """(zone, centre, size) of the six body zones, in rig coordinates.

    Static boxes around the head and the upper body as drawn, wide enough for the way the body
    moves while it is worked (the sway of the torso carries the shoulders and the head about 0.15
    to either side, the head turns and leans by about 0.1): a zone stays under a finger that
    holds still while the body answers, and every point of the drawn head, torso, armpits and
    upper arms is ticklish from the interrogation and the confession views. The head's four
    quarters split at its centre line and at the height of its centre; the upper body splits at
    the centre line. Their front faces lie a little in front of the face and the chest, where the
    hand and the feather are put.
    """
    head_x, head_low, head_mid, head_top = 0.45, 1.27, HEAD[1], 1.70
    head_front, head_back = -0.26, 0.12
    body_x, body_low, body_front, body_back = 0.46, 0.68, -0.18, 0.14
    # Neighbours overlap a little, so that a ray along a seam still meets one of them.
    seam = 0.005

    def box(zone, x0, x1, y0, y1, z0, z1):
        return (zone, [(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2], [x1 - x0, y1 - y0, z1 - z0])

    out = []
    for zone, left, upper in (("KAFA_SAG_UST", False, True), ("KAFA_SOL_UST", True, True),
                              ("KAFA_SAG_ALT", False, False), ("KAFA_SOL_ALT", True, False)):
        x0, x1 = (-seam, head_x) if left else (-head_x, seam)
        y0, y1 = (head_mid - seam, head_top) if upper else (head_low, head_mid + seam)
        out.append(box(zone, x0, x1, y0, y1, head_front, head_back))
    for zone, left in (("GOVDE_SAG_UST", False), ("GOVDE_SOL_UST", True)):
        x0, x1 = (-seam, body_x) if left else (-body_x, seam)
        out.append(box(zone, x0, x1, body_low, head_low + seam, body_front, body_back))
    return out


def zones():
    # Static triggers: only the touch ray looks at their layer.
    children = [obj(zone, centre, None, None,
                    [{"component": "BoxCollider", "isTrigger": True, "size": r4(size)},
                     {"component": "Controller", "controlMod": zone}], layer=ZONE_LAYER, tag="Controller")
                for zone, centre, size in zone_boxes()]
    return obj("Zones", [0, 0, 0], None, None, None, children)


def all_bodies(rig):
    return ["/Interrogation/" + rig + "/" + n for n in ["Hips", "Torso", "Head"] + [l[0] for l in limbs()]]


# --- the human models (rig 0's skins) ------------------------------------------------------------

# The case controller's list of suspects: ten men, then ten women (caseflow.json's "players").
MODELS_MALE = [("Man%d" % i, "suspect_male_%d.glb" % i) for i in range(10)]
MODELS_FEMALE = [("Woman%d" % i, "suspect_female_%d.glb" % i) for i in range(10)]
FACE = "faces/normal"


def human_model(name, file):
    """One skinned mesh whose joints follow the rig's bodies; the face picture lies on its face
    slot (material 0), where the body's answers put theirs."""
    rig = "/Interrogation/Suspects/"
    renderer = model_parts.renderer(file, skinned=True, overrides={"Face": model_parts.face_material(file, FACE)},
                                    bones=[rig + b for b in model_parts.BONES])
    # Models are hidden until the case controller shows the one it picks.
    return obj(name, [0, 0, 0], None, None, [renderer], active=False)


def suspects_rig():
    male = obj("Male", [0, 0, 0], None, None, None, [human_model(*x) for x in MODELS_MALE])
    female = obj("Female", [0, 0, 0], None, None, None, [human_model(*x) for x in MODELS_FEMALE])
    children = [male, female] + skeleton("Suspects", lambda name, n: []) + [zones()]
    return obj("Suspects", list(ROOM), None, None, None, children)


# --- the sheep (rig 1) -------------------------------------------------------------------------


def sheep_rig():
    # The sheep's face is on the fourth material of its mesh, as the body's answers expect.
    rig = "/Interrogation/Sheep/"
    model = obj("Model", [0, 0, 0], None, None, [model_parts.renderer(
        "sheep.glb", skinned=True, overrides={"Face": model_parts.face_material("sheep.glb", "faces/sheep")},
        bones=[rig + b for b in model_parts.BONES])])
    return obj("Sheep", list(ROOM), None, None, None, skeleton("Sheep", lambda name, n: []) + [zones(), model],
               active=False)


# --- chair, room, tools --------------------------------------------------------------------------


def chair():
    # One model draws the whole chair; the seat, back and arms keep their colliders.
    parts = [
        obj("Seat", [0, 0.44, 0.05], None, None, [{"component": "BoxCollider", "size": [0.52, 0.08, 0.5]}]),
        obj("Back", [0, 0.95, 0.28], None, None, [{"component": "BoxCollider", "size": [0.52, 0.9, 0.06]}]),
    ]
    for suffix, s in (("L", 1), ("R", -1)):
        parts.append(obj("Arm" + suffix, [0.35 * s, 0.80, -0.08], None, None,
                         [{"component": "BoxCollider", "size": [0.06, 0.04, 0.42]}]))
    # The restraint points: kinematic bodies the forearms and shins are tied to; the body step
    # moves them outwards (and the feet up) with the restraint meter.
    points = [obj(name, pos, None, None, [{"component": "Rigidbody", "isKinematic": True, "useGravity": False}])
              for name, pos in sorted(restraint_points().items())]
    parts.append(obj("Restraints", [0, 0, 0], None, None, None, points))
    return obj("Chair", list(ROOM), None, None, [model_parts.renderer("interrogation_chair.glb")], parts)


def room():
    def part(name, position, components=()):
        model_parts.check_place("interrogation_room.glb", name, position)
        return obj(name, position, None, None, [model_parts.renderer("interrogation_room.glb", name)] + list(components))
    # The room is open at +x (its left wall is left out) to the puzzle room beside it, through
    # which the camera glides to the puzzle.
    return obj("Room", list(ROOM), None, None, None, [
        part("Floor", [0, -0.05, 0], [{"component": "BoxCollider", "size": [6, 0.1, 6]}]),
        part("BackWall", [0, 1.5, 1.6]),
        part("RightWall", [-2.5, 1.5, 0]),
        part("Lamp", [0, 2.6, -0.2]),
    ])


def kinematic():
    return {"component": "Rigidbody", "isKinematic": True, "useGravity": False}


def tools():
    w = lambda p: add(list(ROOM), p)  # world points of the room
    tool = lambda file: model_parts.renderer(file)
    hand = obj("Hand", w([0, 1.45, -0.2]), None, None, [tool("tool_hand.glb")], active=False)
    feather = obj("Feather", w([0, 1.45, -0.2]), None, None, [tool("tool_feather.glb")], active=False)
    start = w([0, 1.3, -1.1])
    fish = obj("Fish", start, None, None, [kinematic(), tool("tool_fish.glb")], active=False)
    nozzle = w([0.08, 1.28, -0.7])
    jet = obj("WaterJet", nozzle, None, None,
              [{"component": "LineRenderer", "materials": [m("water")], "useWorldSpace": True,
                "positions": [r4(nozzle), r4(w([0, 1.45, -0.17]))], "startWidth": 0.02, "endWidth": 0.035,
                "startColor": "#8CC8FFFF", "endColor": "#5AA0EBFF"}], [
        obj("Nozzle", [0, 0, 0], None, None, [tool("tool_water_pistol.glb")]),
        obj("Spray", [0, 0, 0], None, None,
            [{"component": "ParticleSystem", "duration": 1, "loop": True, "startLifetime": 0.25, "startSpeed": 2,
              "startSize": 0.02, "startColor": "#AAD8FFFF", "emission": {"rateOverTime": 60}}]),
    ], active=False)
    sock = obj("Sock", start, None, None, [kinematic(), tool("tool_sock.glb")], active=False)
    bag = obj("GarbageBag", start, None, None, [kinematic(), tool("tool_garbage_bag.glb")], active=False)
    ice = obj("IceCream", start, None, None, [kinematic(), tool("tool_ice_cream.glb")], active=False)
    return obj("Tools", [0, 0, 0], None, None, None, [hand, feather, fish, jet, sock, bag, ice])


# --- the case's escape animation and the body's manager -----------------------------------------


def escape_animator():
    # Played once the suspect breaks free (the bodies are frozen by then): stand up, run off.
    x, y, z = ROOM
    keys = [(0.0, [x, y, z]), (0.3, [x, y + 0.15, z - 0.25]), (0.6, [x + 0.5, y + 0.05, z - 0.5]),
            (0.9, [x + 1.1, y + 0.15, z - 0.6]), (1.2, [x + 1.7, y + 0.05, z - 0.6]),
            (1.5, [x + 2.4, y + 0.15, z - 0.6]), (1.8, [x + 3.2, y + 0.05, z - 0.6])]
    track = lambda path: {"path": path, "property": "POSITION",
                          "keys": [{"time": t, "value": r4(v)} for t, v in keys]}
    return {"component": "Animator", "enabled": False,
            "states": [{"name": "Escape", "tracks": [track("Suspects"), track("Sheep")]}]}


def ragdoll_manager():
    faces = {"spriteIsNormal": "normal", "spriteIsLaughs": "gulme", "spriteIsAgliyor": "agla",
             "spriteIsDondurma": "dondurma", "spriteIsKorktu": "korkut", "spriteYukariBakan": "yukari",
             "spriteIsRun": "kacis"}
    c = {
        "component": "RagdollManager",
        "myRagdollObjects": ["/Interrogation/Suspects", "/Interrogation/Sheep"],
        "myMeshArray": ["/Interrogation/Suspects/Male/Man0", "/Interrogation/Sheep/Model"],
        "mSpinJArray": ["/Interrogation/Suspects/Hips", "/Interrogation/Sheep/Hips"],
        "mHeadJArray": ["/Interrogation/Suspects/Torso", "/Interrogation/Sheep/Torso"],
        "myMaterialIndex": 0,
        "maxLaughsDistance": 12,
        # The body answers from the very first press, not only after a first release.
        "ontorture": True,
        # A full meter pulls the cuffs this far: the hands and feet strain, the arms stay whole.
        "restraintReach": RESTRAINT_REACH,
        "kilitSolEl": RESTRAINTS + "SolEl", "kilitSagEl": RESTRAINTS + "SagEl",
        "kilitSagAyak": RESTRAINTS + "SagAyak", "kilitSolAyak": RESTRAINTS + "SolAyak",
        "animator": "/Interrogation",
        "allJoints": all_bodies("Suspects") + all_bodies("Sheep"),
    }
    c.update({k: "faces/" + v for k, v in faces.items()})
    return c


RESTRAINT_REACH = 0.1
HOVER_DISTANCE = 0.35


def interrogation():
    # The rig's own bodies never push each other apart (they overlap at every joint).
    layers = {"component": "PhysicsLayers", "ignoreCollisions": [{"a": BODY_LAYER, "b": BODY_LAYER}]}
    return obj("Interrogation", [0, 0, 0], None, None, [ragdoll_manager(), escape_animator(), layers],
               [room(), chair(), suspects_rig(), sheep_rig(), tools()])


# --- the touch surface and the tool bar -----------------------------------------------------------

TOOLS = ["parmak", "tuy", "balik", "su_tabanca", "corap", "cop_torbasi", "dondurma"]


def rect(anchor_min, anchor_max, size, position=(0, 0), pivot=(0.5, 0.5)):
    return {"component": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(position), "sizeDelta": list(size)}


def image(sprite=None, color="#FFFFFFFF", hits=False):
    c = {"component": "Image", "color": color, "raycastTarget": hits}
    if sprite:
        c["sprite"] = sprite
    return c


def ui(name, comps, children=None, active=True):
    return obj(name, None, None, None, comps, children, layer=UI_LAYER, active=active)


def tool_button(i, tool):
    full = rect((0, 0), (1, 1), (0, 0))
    corner = lambda x, y: rect((x, y), (x, y), (44, 44))
    marks = [
        # 0: hidden at every refresh; 1 available; 2 the stored tool; 3 locked; 4 offered for an
        # advertisement; 5 won as the prize item (switched on by the prize grant only).
        ui("Dim", [full, image(color="#00000066")], active=False),
        ui("Available", [rect((0, 0), (1, 0), (-16, 8), (0, -10)), image("tools/mark_available")]),
        ui("Selected", [rect((0, 0), (1, 1), (44, 44)), image("tools/mark_selected")], active=False),
        ui("Lock", [rect((0.5, 0.5), (0.5, 0.5), (72, 72)), image("tools/mark_lock")], active=False),
        ui("Ad", [corner(0.95, 0.95), image("tools/mark_ad")], active=False),
        ui("New", [corner(0.05, 0.95), image("tools/mark_new")], active=False),
    ]
    # The tile behind the icon is its shadow, so that the marks stay the button's children 0-5
    # and draw over the icon.
    return ui("Tool%d" % i, [
        rect((0.5, 0.5), (0.5, 0.5), (112, 112), ((i - 3) * 146, 4)),
        image("tools/" + tool, hits=True),
        kit.shadow(spread=12, offset=(0, -2), alpha=1.0, sprite="ui/slot") | {"color": "#FFFFFFFF"},
        {"component": "Button",
         "onClick": [{"target": "/TouchCanvas/TouchSurface", "component": "TouchManager", "method": "SetSilah",
                      "arg": i}]},
    ], marks)


# The tool bar and the idle hint go with the case canvas's game panel (caseflow.json holds it;
# --print-case-panel prints them for it), so that they show only while a case is played.
IN_CASE_PANEL = True
BAR = ("/CaseCanvas/Game" if IN_CASE_PANEL else "/TouchCanvas") + "/ToolBar"
HINT = ("/CaseCanvas/Game" if IN_CASE_PANEL else "/TouchCanvas") + "/IdleHint"


def touch_canvas():
    t = "/Interrogation/Tools/"
    touch = {
        "component": "TouchManager",
        "currentSilah": "PARMAK", "mekanik": "GIDIKLAMA",
        "controlLayer": 1 << ZONE_LAYER,
        "tutorialManual": HINT,
        "toolParent": "/Interrogation/Tools",
        "elGidiklamaObject": t + "Hand", "tuyController": t + "Feather", "balikObject": t + "Fish",
        "kokuObject": t + "Sock", "copObject": t + "GarbageBag", "dondurmaObject": t + "IceCream",
        "lineRenderer": t + "WaterJet", "hortumStartPos": t + "WaterJet/Nozzle",
        "suParticleTransform": t + "WaterJet/Spray",
        "aracBtParent": BAR + "/Frame/Row/Buttons",
        "onTouch": False,
        # Near enough to the face to be smelt, and in view from the confession's close-up.
        "hoverDistance": HOVER_DISTANCE,
    }
    stretch = rect((0, 0), (1, 1), (0, 0))
    surface = ui("TouchSurface", [stretch, image(color="#00000000", hits=True), touch])
    children = [surface] + ([] if IN_CASE_PANEL else case_panel_objects())
    # Drawn below the case canvas: the case's controls lie over the touch surface.
    return ui("TouchCanvas", [{"component": "Canvas", "sortingOrder": -10}], children)


def case_panel_objects():
    """The idle hint and the tool bar: they belong with the case canvas's game panel, so that
    they come and go with it; printed by --print-case-panel for that fragment."""
    stretch = rect((0, 0), (1, 1), (0, 0))
    hint = ui("IdleHint", [rect((0.5, 0.5), (0.5, 0.5), (200, 200), (0, -80)), image("tools/idle_hint")], [
        ui("Label", [rect((0.5, 0), (0.5, 0), (640, 96), (0, -64)), kit.image("ui/toast", sliced=True)], [
            ui("Text", [rect((0, 0), (1, 1), (-40, -8), (0, 2)), kit.text("Drag on the suspect!", 44, fit=22)])]),
    ], active=False)
    buttons = ui("Buttons", [stretch], [tool_button(i, tool) for i, tool in enumerate(TOOLS)])
    # The bar panel is three levels above the buttons' parent; it shows once the interrogation
    # refreshes the bar and more than one tool is available.
    bar = ui("ToolBar", [rect((0, 0), (1, 0), (-24, 184), (0, kit.SAFE_BOTTOM), (0.5, 0)),
                         kit.image("ui/panel_dark", sliced=True, hits=True), kit.shadow(spread=12, offset=(0, -4), alpha=0.3)],
             [ui("Frame", [stretch], [ui("Row", [stretch], [buttons])])], active=False)
    return [hint, bar]


# --- the fragment ------------------------------------------------------------------------------------


def main():
    if "--print-case-panel" in sys.argv:
        for o in case_panel_objects():
            print(json.dumps(o))
        return
    write_materials()
    ours = [touch_canvas(), interrogation()]
    names = {o["name"] for o in ours}
    kept = []
    if os.path.exists(SCENE):
        with open(SCENE) as f:
            old = json.load(f)
        kept = [o for o in old.get("objects", []) if o.get("name") not in names]
        extra = {k: v for k, v in old.items() if k != "objects"}
    else:
        extra = {}
    data = dict(extra)
    data["objects"] = ours + kept
    with open(SCENE, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print(SCENE)
    if IN_CASE_PANEL:
        game = ui("Game", [rect((0, 0), (1, 1), (0, 0))], case_panel_objects())
        with open(TEST_PANEL, "w") as f:
            json.dump({"objects": [ui("CaseCanvas", [{"component": "Canvas", "sortingOrder": 10}], [game])]}, f, indent=1)
            f.write("\n")
        print(TEST_PANEL)


if __name__ == "__main__":
    main()
