"""Stylised people for the suspects, customers, detective and police: one skinned mesh on an
armature whose bones carry the ragdoll's body names.

Everything is built in a canonical frame where the person faces -z and their right side is at -x
(the suspect's frame in the interrogation room); people that face +z in the scene (customers,
the detective) are turned half round at the end, bones included.

The body is a few smooth pieces that overlap at the joints and share skin weights there, so it
bends instead of showing separate capsules: a lofted trunk (hips to shoulders), a neck, a head
whose front is the Face material, tubes for the arms and legs that follow the bent pose, and
hands and shoes held rigidly by the fore-arm and shin bones.
"""

import math

from mathutils import Matrix, Vector

import krimble_mesh as km

BONES = ["Hips", "Torso", "Head", "UpperArmR", "ForeArmR", "ThighR", "ShinR",
         "UpperArmL", "ForeArmL", "ThighL", "ShinL"]
PARENTS = {"Hips": None, "Torso": "Hips", "Head": "Torso", "UpperArmR": "Torso", "ForeArmR": "UpperArmR",
           "ThighR": "Hips", "ShinR": "ThighR", "UpperArmL": "Torso", "ForeArmL": "UpperArmL",
           "ThighL": "Hips", "ShinL": "ThighL"}

# Material slots in the order they appear in every person's mesh (unused ones are left out,
# the Face always comes first so that its index is 0).
SLOT_ORDER = ["Face", "Skin", "Hair", "Shirt", "Dress", "Coat", "Trousers", "Skirt", "Shoes", "Soles",
              "Accent", "Hat"]

HEAD_SIZE = (0.305, 0.315, 0.295)
HEAD_RADIUS = 0.12
HEAD_SEG = 3          # cells per rounded half of a head side; 2 * 3 + 1 cells across a side
# The Face is the middle 5 x 5 cells of the front side (about 0.2 m square, like the scene's face
# card); the ring of cells around it is Skin: chin, cheeks and forehead, where hair may fall.
FACE_CELLS = range(1, 6)


def is_face(tag):
    return tag[0] == "-z" and tag[1] in FACE_CELLS and tag[2] in FACE_CELLS


def smoothstep(a, b, x):
    if b == a:
        return 1.0 if x >= b else 0.0
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def blend(bone_a, bone_b, a, b, x):
    t = smoothstep(a, b, x)
    if t <= 0:
        return {bone_a: 1.0}
    if t >= 1:
        return {bone_b: 1.0}
    return {bone_a: 1.0 - t, bone_b: t}


class Skeleton:
    """Bone matrices (bind pose, model frame, canonical facing -z) with limb lengths."""

    def __init__(self, matrices, lengths, hierarchy=True):
        self.m = dict(matrices)
        self.length = dict(lengths)
        self.hierarchy = hierarchy

    def origin(self, bone):
        return self.m[bone].to_translation()

    def point(self, bone, local):
        return self.m[bone] @ Vector(local)

    def forearm(self):
        """Length of a fore-arm from the elbow to the end of the wrist (the hand sits beyond)."""
        return self.length.get("ForeArmR", 0.235)

    def shin(self):
        """Length of a shin from the knee to the sole of the foot."""
        return self.length.get("ShinR", 0.475)

    def direction(self, bone, local=(0, -1, 0)):
        return (self.m[bone].to_3x3() @ Vector(local)).normalized()

    def bones(self):
        """(name, matrix, parent) for km.rig, parents first."""
        order = ["Hips", "Torso", "Head", "UpperArmR", "ForeArmR", "UpperArmL", "ForeArmL",
                 "ThighR", "ShinR", "ThighL", "ShinL"]
        return [(b, self.m[b], PARENTS[b] if self.hierarchy else None) for b in order]

    def turned(self, rotation):
        """The skeleton turned about the model's origin (a Matrix 4x4)."""
        s = Skeleton({b: rotation @ m for b, m in self.m.items()}, self.length, self.hierarchy)
        if hasattr(self, "head_offset"):
            s.head_offset = rotation.to_3x3() @ self.head_offset
        return s


def suspect_skeleton(rig_path="/Interrogation/Suspects"):
    """The ragdoll's bodies as they stand in the scene: their positions, rotations and collider
    lengths (the bind pose is the seated pose in the chair)."""
    objs = km.scene_objects("suspect.json")
    mats, lengths = {}, {}
    for b in BONES:
        o = objs[rig_path + "/" + b]
        mats[b] = km.local_matrix(o)
        for c in o.get("components", []):
            if c["component"] == "CapsuleCollider":
                lengths[b] = c["height"]
            elif c["component"] == "SphereCollider":
                lengths[b] = c["radius"]
            elif c["component"] == "BoxCollider":
                lengths[b] = c["size"][1]
    return Skeleton(mats, lengths, hierarchy=False)


def limb_matrix(origin, target):
    """A bone at `origin` whose -y axis points at `target`, its x axis as close to the model's x
    as the limb allows (so left and right limbs mirror each other)."""
    y = (Vector(origin) - Vector(target)).normalized()
    ref = Vector((1, 0, 0)) if abs(y.x) < 0.9 else Vector((0, 0, -1))
    x = (ref - y * ref.dot(y)).normalized()
    z = x.cross(y)
    m = Matrix((x, y, z)).transposed().to_4x4()
    m.translation = Vector(origin)
    return m


def skeleton_from_points(pts, head_offset):
    """A rig with parents from joint positions (canonical frame, facing -z): pelvis, waist,
    neck, and per side (R at -x, L at +x) hip, knee, ankle, shoulder, elbow, wrist. The hand
    lengths: a fore-arm 0.235 from the elbow (the wrist at 0.205), a shin 0.475 from the knee (the
    ankle at 0.4)."""
    m = {"Hips": km.trs(pts["pelvis"]), "Torso": km.trs(pts["waist"]), "Head": km.trs(pts["neck"])}
    for side in ("R", "L"):
        m["UpperArm" + side] = limb_matrix(pts["shoulder" + side], pts["elbow" + side])
        m["ForeArm" + side] = limb_matrix(pts["elbow" + side], pts["wrist" + side])
        m["Thigh" + side] = limb_matrix(pts["hip" + side], pts["knee" + side])
        m["Shin" + side] = limb_matrix(pts["knee" + side], pts["ankle" + side])
    skel = Skeleton(m, {"ForeArmR": 0.235, "ShinR": 0.475}, hierarchy=True)
    skel.head_offset = Vector(head_offset)
    return skel


def _towards(a, b, length):
    a, b = Vector(a), Vector(b)
    return a + (b - a).normalized() * length


def standing_skeleton(hip=0.9, shoulder=1.40):
    """A person standing upright, arms down (canonical frame). The Hips bone sits at the pelvis,
    Torso at the waist and Head at the neck, so that they turn where a body bends."""
    pts = {"pelvis": (0, hip, 0), "waist": (0, hip + 0.13, 0), "neck": (0, shoulder + 0.07, 0)}
    for side, sx in (("R", -1), ("L", 1)):
        pts["hip" + side] = (sx * 0.095, hip - 0.02, 0)
        pts["knee" + side] = (sx * 0.095, hip - 0.393, 0.0)
        pts["ankle" + side] = _towards(pts["knee" + side], (sx * 0.095, 0, 0.0), 0.4)
        pts["shoulder" + side] = (sx * 0.21, shoulder, 0)
        pts["elbow" + side] = (sx * 0.235, shoulder - 0.25, 0.01)
        pts["wrist" + side] = _towards(pts["elbow" + side], (sx * 0.245, shoulder - 0.6, -0.02), 0.205)
    return skeleton_from_points(pts, (0, 0.16, 0))


def seated_skeleton(hip=0.5, shoulder=1.1, hands=None):
    """A person seated on a chair (canonical frame, facing -z): thighs forward, shins down,
    hands resting at `hands` (a point per side before the body, e.g. on a desk) or on the lap."""
    pts = {"pelvis": (0, hip + 0.02, 0.02), "waist": (0, hip + 0.14, 0.01), "neck": (0, shoulder + 0.07, 0)}
    for side, sx in (("R", -1), ("L", 1)):
        pts["hip" + side] = (sx * 0.095, hip, 0)
        pts["knee" + side] = (sx * 0.1, hip, -0.39)
        pts["ankle" + side] = (sx * 0.1, hip - 0.4, -0.41)
        pts["shoulder" + side] = (sx * 0.21, shoulder, 0)
        target = Vector(hands[side]) if hands else Vector((sx * 0.13, hip + 0.12, -0.3))
        sh = Vector(pts["shoulder" + side])
        # Elbow: out and back from the straight line, so the arm bends naturally.
        mid = (sh + target) / 2 + Vector((sx * 0.06, -0.1, 0.06))
        pts["elbow" + side] = _towards(sh, mid, 0.25)
        pts["wrist" + side] = _towards(pts["elbow" + side], target, 0.205)
    return skeleton_from_points(pts, (0, 0.2, 0))


# --------------------------------------------------------------------------------------------
# Style


class Style:
    """What one person looks like. Colours are sRGB hex strings."""

    def __init__(self, **kw):
        self.female = False
        self.skin = "#F0C4A0"
        self.hair = "#6B4226"
        self.hair_style = "crop"
        self.beard = False
        self.hat = None            # None, "beanie", "cap", "fedora", "police"
        self.hat_color = "#2B2B30"
        self.top = "tee"           # tee, long, hoodie, striped, tank, dress, coat, sweater
        self.top_color = "#2E86DE"
        self.accent = "#F4F1EA"     # stripes, belt, collar, tie, hood lining...
        self.bottom = "trousers"   # trousers, shorts, skirt
        self.bottom_color = "#34495E"
        self.shoes = "#2B2B30"
        self.soles = "#F2F2F2"
        self.build = "average"     # slim, average, heavy, broad
        self.belt = False
        self.tie = False
        self.collar = False
        self.badge = False
        self.__dict__.update(kw)


BUILDS = {
    # half-widths of hips, waist, chest, shoulders; half-depths of waist and chest; belly
    "slim": dict(hip=0.155, waist=0.135, chest=0.158, shoulder=0.172, dwaist=0.095, dchest=0.098, belly=0.0),
    "average": dict(hip=0.165, waist=0.152, chest=0.172, shoulder=0.182, dwaist=0.105, dchest=0.105, belly=0.01),
    "heavy": dict(hip=0.18, waist=0.19, chest=0.188, shoulder=0.19, dwaist=0.135, dchest=0.12, belly=0.04),
    "broad": dict(hip=0.165, waist=0.158, chest=0.19, shoulder=0.205, dwaist=0.108, dchest=0.115, belly=0.0),
}


def slots_for(style, extra=()):
    colours = {
        "Face": style.skin, "Skin": style.skin, "Hair": style.hair, "Shirt": style.top_color,
        "Dress": style.top_color, "Coat": style.top_color, "Trousers": style.bottom_color,
        "Skirt": style.bottom_color, "Shoes": style.shoes, "Soles": style.soles,
        "Accent": style.accent, "Hat": style.hat_color,
    }
    rough = {"Face": 0.65, "Skin": 0.65, "Hair": 0.8, "Shoes": 0.5, "Soles": 0.8, "Hat": 0.75}
    notes = {"Face": "front of the head; the game puts the face texture here (UV 0..1 over the face)"}
    mats = []
    for name in SLOT_ORDER:
        mats.append(km.Material(name, colours[name], rough.get(name, 0.75), note=notes.get(name)))
    return mats


# --------------------------------------------------------------------------------------------
# The body


def build_person(skel, style, face_uv=True):
    """The person's mesh on `skel` (canonical frame). Returns the km.Model."""
    model = km.Model(slots_for(style))
    top_slot = {"dress": "Dress", "coat": "Coat"}.get(style.top, "Shirt")
    bottom_slot = "Dress" if style.top == "dress" else ("Skirt" if style.bottom == "skirt" else "Trousers")
    b = BUILDS[style.build]
    if style.female:
        b = dict(b)
        b["hip"] += 0.012
        b["waist"] -= 0.012
        b["shoulder"] -= 0.014
        b["chest"] -= 0.004

    _trunk(model, skel, style, b, top_slot, bottom_slot)
    if (style.bottom == "skirt" or style.top == "dress") and skel.direction("ThighR").y < -0.5:
        _skirt(model, skel, b, bottom_slot)
    _neck(model, skel, style)
    _head(model, skel, style, face_uv)
    for side in ("R", "L"):
        _arm(model, skel, style, side, top_slot)
        _hand(model, skel, style, side)
        _leg(model, skel, style, side, bottom_slot)
        _shoe(model, skel, style, side)
    return model


def _trunk(model, skel, style, b, top_slot, bottom_slot):
    hips = skel.origin("Hips")
    hip_joint = (skel.origin("ThighR") + skel.origin("ThighL")) / 2
    shoulder = (skel.origin("UpperArmR") + skel.origin("UpperArmL")) / 2
    yh = hip_joint.y
    ys = shoulder.y
    yb = yh - 0.075
    yn = ys + 0.085
    yw = yh + (ys - yh) * 0.3
    yc = yh + (ys - yh) * 0.74
    seated = skel.direction("ThighR").y > -0.5
    czh = hips.z + (0.02 if seated else 0.0)     # the seat pushes the pelvis back a little
    cz0 = shoulder.z
    dh = 0.135 if seated else 0.115
    belly = b["belly"]
    bust = 0.012 if style.female else 0.0
    arm_x = abs(skel.origin("UpperArmR").x)
    sh_w = max(b["shoulder"], arm_x - 0.005)
    secs = [
        (yb, b["hip"] * 0.55, dh * 0.55, 2.1, czh),
        (yb + 0.025, b["hip"] * 0.9, dh * 0.9, 2.3, czh),
        (yh, b["hip"], dh, 2.5, czh),
        (yh + 0.06, b["hip"] * 0.985, dh * 0.93, 2.5, czh * 0.6 + cz0 * 0.4),
        (yw - 0.022, b["waist"], b["dwaist"], 2.3, cz0 - belly * 0.4),
        (yw + 0.022, b["waist"], b["dwaist"], 2.3, cz0 - belly * 0.5),
        ((yw + yc) / 2, (b["waist"] + b["chest"]) / 2, (b["dwaist"] + b["dchest"]) / 2 + belly * 0.6, 2.3,
         cz0 - belly * 0.8),
        (yc, b["chest"], b["dchest"] + bust, 2.4, cz0 - bust * 0.8 - belly * 0.3),
        (ys - 0.045, sh_w, b["dchest"] * 0.9, 2.6, cz0),
        (ys + 0.015, sh_w * 0.9, b["dchest"] * 0.82, 2.4, cz0),
        (yn - 0.035, 0.12, 0.078, 2.2, cz0),
        (yn, 0.055, 0.045, 2.0, cz0),
    ]
    if style.top == "striped":
        # Add rings so that the stripes have straight edges.
        extra = []
        y = yw + 0.022
        while y < ys - 0.08:
            y += 0.055
            extra.append(y)
        secs = _insert_rings(secs, extra)
    belt_lo, belt_hi = yw - 0.022, yw + 0.022
    if style.top in ("dress", "coat"):
        # One garment from the hips up; a belt or sash marks the waist.
        def slot(ymid):
            if style.belt and belt_lo < ymid < belt_hi:
                return "Accent"
            return top_slot if ymid > yh + 0.03 or style.top == "coat" else bottom_slot
    else:
        def slot(ymid):
            if ymid < belt_lo:
                return bottom_slot
            if ymid < belt_hi:
                return "Accent" if style.belt else (bottom_slot if style.bottom != "skirt" else bottom_slot)
            if style.top == "striped" and ymid < ys - 0.04:
                k = int((ymid - belt_hi) / 0.055)
                return "Accent" if k % 2 == 1 else top_slot
            return top_slot
    tags = [(secs[i][0] + secs[i + 1][0]) / 2 for i in range(len(secs) - 1)]
    part = km.loft(secs, n=16, tags=tags)
    y_lo, y_hi = yw - 0.05, yw + 0.09

    def weights(p, h):
        return blend("Hips", "Torso", y_lo, y_hi, p.y)

    model.add(part, top_slot, weights, slot_of=slot)
    if style.tie:
        tie = km.rounded_box((0.045, 0.2, 0.02), 0.008, 1)
        front = Vector((0, yc - 0.05, cz0 - b["dchest"] - bust - 0.004))
        tie.transform(km.trs(front, (8, 0, 0)))
        knot = km.ellipsoid((0.026, 0.022, 0.015), 2).moved(front + Vector((0, 0.115, 0.02)))
        model.add(tie, "Accent", "Torso")
        model.add(knot, "Accent", "Torso")
    if style.collar:
        collar = km.torus(0.062, 0.018, 16, 6).moved((0, yn - 0.03, cz0))
        model.add(collar, "Accent", "Torso")
    if style.badge:
        badge = km.rounded_box((0.05, 0.055, 0.012), 0.01, 1)
        badge.moved((-0.08, yc + 0.02, cz0 - b["dchest"] - 0.002))
        model.add(badge, "Accent", "Torso")
    if style.top == "hoodie":
        hood = km.torus(0.085, 0.035, 12, 5).transform(km.trs((0, yn - 0.02, cz0 + 0.03), (-20, 0, 0)))
        model.add(hood, top_slot, "Torso")
        for sx in (-1, 1):
            cord = km.capsule(0.006, 0.09, 6, 2).moved((sx * 0.035, yn - 0.09, cz0 - b["dchest"] - 0.01))
            model.add(cord, "Accent", "Torso")
    if style.top == "coat":
        lapel = km.rounded_box((0.2, 0.16, 0.02), 0.01, 1)
        lapel.transform(km.trs((0, ys - 0.06, cz0 - b["dchest"] * 0.88 + 0.005), (10, 0, 0)))
        model.add(lapel, "Accent", "Torso")
        for k in range(2):
            btn = km.ellipsoid((0.012, 0.012, 0.006), 1).moved((0.03, yc - 0.06 - k * 0.08, cz0 - b["dchest"] - 0.004))
            model.add(btn, "Accent", "Torso")


def _skirt(model, skel, b, slot):
    """A standing person's skirt: a cone from the hips flaring out to the knees. Its hem goes
    along with the thighs (each side with its own), so it swings when they walk or sit."""
    hip = (skel.origin("ThighR") + skel.origin("ThighL")) / 2
    knee_y = (skel.origin("ShinR").y + skel.origin("ShinL").y) / 2
    top, hem = hip.y + 0.1, knee_y + 0.05
    prof = [(b["hip"] * 0.98, top), (b["hip"] * 1.05, hip.y), (b["hip"] * 1.16, (hip.y + hem) / 2),
            (b["hip"] * 1.3, hem), (b["hip"] * 1.22, hem - 0.012)]
    part = km.lathe(prof, 18).transform(km.trs((hip.x, 0, hip.z), None, (1.0, 1.0, 0.82)))

    def weights(p, s):
        # The front of the skirt (towards -z) goes with the thighs, its back stays with the hips.
        t = (1.0 - smoothstep(hem, top - 0.05, p.y)) * (1.0 - smoothstep(hip.z - 0.06, hip.z + 0.1, p.z))
        side = "ThighR" if p.x < hip.x else "ThighL"
        w = {"Hips": 1.0 - 0.8 * t}
        if t > 0:
            w[side] = 0.8 * t
        return w

    model.add(part, slot, weights)


def _insert_rings(secs, ys):
    """Sections with extra rings at the given heights, interpolated from their neighbours."""
    out = list(secs)
    for y in ys:
        for k in range(len(out) - 1):
            a, b = out[k], out[k + 1]
            if a[0] < y < b[0]:
                t = (y - a[0]) / (b[0] - a[0])
                out.insert(k + 1, tuple(a[i] + (b[i] - a[i]) * t for i in range(5)))
                break
    return out


def _neck(model, skel, style):
    shoulder = (skel.origin("UpperArmR") + skel.origin("UpperArmL")) / 2
    head = head_centre(skel)
    bottom = Vector((shoulder.x, shoulder.y + 0.02, shoulder.z))
    top = head + Vector((0, -0.1, 0.01))
    part = km.tube([bottom, top], 0.05, n=10, cap0=None, cap1=None)
    total = (top - bottom).length

    def weights(p, s):
        return blend("Torso", "Head", total * 0.35, total * 0.9, s)

    model.add(part, "Skin", weights)


def face_head(size, radius):
    """A rounded head box centred on the origin whose front cells (is_face) carry texture
    coordinates 0..1, by a projection onto the x-y plane (u along +x, v up)."""
    head = km.rounded_box(size, radius, HEAD_SEG, 1, tag_sides=True)
    face_faces = [k for k, t in enumerate(head.tag) if is_face(t)]
    pts = [head.v[i] for k in face_faces for i in head.f[k]]
    x0, x1 = min(p.x for p in pts), max(p.x for p in pts)
    y0, y1 = min(p.y for p in pts), max(p.y for p in pts)
    for k in face_faces:
        head.uv[k] = tuple(((head.v[i].x - x0) / (x1 - x0), (head.v[i].y - y0) / (y1 - y0)) for i in head.f[k])
    return head


def limb_weights(root_bone, upper, lower, s_root, root_band, s_mid, mid_band):
    """Skin weights along a limb tube by arc length: from the root bone into the upper bone
    around s_root, and from the upper into the lower bone around s_mid (bands: (before, after))."""
    def weights(p, s):
        if s < s_root + root_band[1]:
            return blend(root_bone, upper, s_root - root_band[0], s_root + root_band[1], s)
        return blend(upper, lower, s_mid - mid_band, s_mid + mid_band, s)
    return weights


def head_centre(skel):
    return skel.origin("Head") + getattr(skel, "head_offset", Vector((0, 0.005, 0)))


def _head(model, skel, style, face_uv):
    c = head_centre(skel)
    head = face_head(HEAD_SIZE, HEAD_RADIUS).moved(c)

    def slot(tag):
        return "Face" if is_face(tag) else "Skin"

    masks = hair_parts(model, c, style)
    # Cells under hair or a hat are never seen: leave them out of the head.
    keep = [k for k, t in enumerate(head.tag) if is_face(t) or not any(m(*t) for m in masks)]
    visible = km.Part()
    visible.v, visible.n, visible.param = head.v, head.n, head.param
    for k in keep:
        visible.add_face(head.f[k], head.uv[k], head.tag[k])
    model.add(visible, "Skin", "Head", slot_of=slot)
    for sx in (-1, 1):
        ear = km.ellipsoid((0.024, 0.042, 0.032), 1).moved(c + Vector((sx * (HEAD_SIZE[0] / 2 - 0.004), -0.008, 0.018)))
        model.add(ear, "Skin", "Head")


def _side_mask(style_name, female):
    """Which cells of an enlarged head box the hair covers: fn(side, i, j) -> bool."""
    def front_top(side, i, j):
        return side == "-z" and j == 6

    def crop(side, i, j):
        if side == "+y":
            return True
        if side == "+z":
            return j >= 2
        if side in ("+x", "-x"):
            return i >= 4 or (i >= 2 and j >= 4)
        return front_top(side, i, j)

    def full(side, i, j):
        if side in ("+y", "+z"):
            return True
        if side in ("+x", "-x"):
            return i >= 1 or j >= 3
        return front_top(side, i, j)

    def bald(side, i, j):
        if side == "+z":
            return 1 <= j <= 3
        if side in ("+x", "-x"):
            return 2 <= i <= 3 and j >= 4
        return False

    def mohawk(side, i, j):
        if side == "+y":
            return 2 <= j <= 4
        if side == "+z":
            return 2 <= i <= 4 and j >= 3
        if side == "-z":
            return j == 6 and 2 <= i <= 4
        return False

    def beard(side, i, j):
        if side == "-y":
            return i <= 3
        if side == "-z":
            return j == 0
        if side in ("+x", "-x"):
            return i <= 1 and j <= 2
        return False

    def cap(side, i, j):
        if side == "+y":
            return True
        if side == "+z":
            return j >= 4
        if side in ("+x", "-x"):
            return i >= 5
        return front_top(side, i, j)

    return {"crop": crop, "full": full, "bald": bald, "mohawk": mohawk, "beard": beard, "cap": cap}[style_name]


def _cover(centre, mask, thickness, grow=0.006, inset=-0.02, seg=HEAD_SEG, taper=0.55, down=False):
    """Hair (or a hat) over the head cells that `mask` picks: thickest on top (or, with down,
    at the bottom as for a beard), tapering to `taper` of that at the lowest edges."""
    base = km.rounded_box(tuple(s + 2 * grow for s in HEAD_SIZE), HEAD_RADIUS + grow, seg, 1, tag_sides=True)

    def thick(n):
        h = -n.y if down else n.y
        return thickness * (taper + (1 - taper) * smoothstep(-0.4, 0.8, h))

    part = km.shell(base, lambda k: mask(*base.tag[k]), thick, inset)
    return part.moved(centre)


HAIR_STYLES = ["crop", "quiff", "spiky", "bald", "buzz", "mohawk", "afro", "bob", "long", "ponytail", "bun",
               "pigtails", "curly"]


def hair_parts(model, c, style):
    """Hair, beard and hat on the head centred at c. Returns the masks of the head cells they
    cover, so that the head can leave those cells out."""
    masks = []

    def cover(mask, *args, **kw):
        masks.append(mask)
        return _cover(c, mask, *args, **kw)

    hs = style.hair_style
    H = lambda part: model.add(part, "Hair", "Head")
    top_y = HEAD_SIZE[1] / 2
    back_z = HEAD_SIZE[2] / 2
    hat = style.hat
    if hat in ("fedora", "police", "cap", "beanie"):
        # Only what shows under the hat.
        if hs in ("bald",):
            H(cover(_side_mask("bald", style.female), 0.02))
        elif hs in ("long", "bob", "ponytail", "pigtails", "curly"):
            H(cover(lambda s, i, j: (s == "+z" and j <= 4) or (s in ("+x", "-x") and 1 <= i <= 4 and j >= 2),
                     0.025))
        else:
            # Short hair shows as a band at the back, under the brim.
            H(cover(lambda s, i, j: (s == "+z" and 2 <= j <= 4) or (s in ("+x", "-x") and 3 <= i <= 4 and j >= 5),
                     0.014))
    elif hs == "crop":
        H(cover(_side_mask("crop", style.female), 0.024))
        for k, x in enumerate((-0.085, -0.02, 0.05)):
            tuft = km.ellipsoid((0.05, 0.03, 0.045), 1)
            tuft.transform(km.trs(c + Vector((x, top_y - 0.005 + 0.006 * k, -0.115)), (-35, 0, 15)))
            H(tuft)
    elif hs == "buzz":
        H(cover(_side_mask("crop", style.female), 0.01, grow=0.003))
    elif hs == "quiff":
        H(cover(_side_mask("crop", style.female), 0.024))
        H(km.ellipsoid((0.1, 0.05, 0.07), 2).transform(km.trs(c + Vector((0.02, top_y + 0.02, -0.09)), (-20, 0, -8))))
    elif hs == "spiky":
        H(cover(_side_mask("crop", style.female), 0.022))
        for k, (x, z) in enumerate([(0, -0.08), (-0.08, -0.03), (0.08, -0.03), (-0.045, 0.06), (0.045, 0.06)]):
            spike = km.lathe([(0, 0.075), (0.02, 0.04), (0.038, 0.0), (0, -0.03)], 6)
            tilt = (z * -300, 0, x * 300)
            spike.transform(km.trs(c + Vector((x, top_y + 0.01, z)), tilt))
            H(spike)
    elif hs == "bald":
        H(cover(_side_mask("bald", style.female), 0.022))
    elif hs == "mohawk":
        H(cover(_side_mask("bald", style.female), 0.012, grow=0.002))
        for k in range(5):
            a = math.radians(-60 + 30 * k)
            spot = c + Vector((0, math.cos(a) * (top_y + 0.005), math.sin(a) * (back_z + 0.005)))
            fin = km.ellipsoid((0.025, 0.06, 0.045), 1)
            fin.transform(km.trs(spot, (math.degrees(a), 0, 0)))
            H(fin)
    elif hs == "afro":
        H(cover(lambda s, i, j: _side_mask("full", True)(s, i, j) and not (s in ("+x", "-x") and i < 2 and j < 3),
                 0.045))
        for x, y, z in [(0, 0.12, -0.04), (-0.1, 0.09, 0.0), (0.1, 0.09, 0.0), (0, 0.1, 0.1), (-0.09, 0.04, 0.1),
                        (0.09, 0.04, 0.1), (-0.07, 0.13, 0.06), (0.07, 0.13, 0.06)]:
            H(km.sphere(0.075, 1).moved(c + Vector((x, y, z))))
    elif hs == "bob":
        H(cover(_side_mask("full", True), 0.03))
    elif hs == "curly":
        H(cover(_side_mask("full", True), 0.03))
        for x, y, z in [(-0.15, -0.1, 0.03), (0.15, -0.1, 0.03), (0, -0.11, 0.16), (-0.1, 0.12, -0.06),
                        (0.1, 0.12, -0.06), (0, 0.16, 0.0)]:
            H(km.sphere(0.05, 1).moved(c + Vector((x, y, z))))
    elif hs == "long":
        H(cover(_side_mask("full", True), 0.03))
        back = km.rounded_box((0.3, 0.3, 0.09), 0.04, 2)
        back.moved(c + Vector((0, -0.12, back_z - 0.005)))
        H(back)
    elif hs == "ponytail":
        H(cover(_side_mask("full", True), 0.022))
        tail = km.tube(km.fillet([c + Vector((0, 0.09, back_z + 0.02)), c + Vector((0, 0.06, back_z + 0.09)),
                                  c + Vector((0, -0.1, back_z + 0.1))], 0.05, 4),
                       lambda t: 0.04 * (1 - 0.55 * t), n=8, cap_rings=2)
        H(tail)
        tie = km.torus(0.032, 0.011, 10, 4).transform(km.trs(c + Vector((0, 0.085, back_z + 0.04)), (60, 0, 0)))
        model.add(tie, "Accent", "Head")
    elif hs == "bun":
        H(cover(_side_mask("full", True), 0.022))
        H(km.sphere(0.068, 2).moved(c + Vector((0, top_y + 0.03, back_z * 0.4))))
    elif hs == "pigtails":
        H(cover(_side_mask("full", True), 0.024))
        for sx in (-1, 1):
            tail = km.tube(km.fillet([c + Vector((sx * 0.15, 0.06, 0.05)), c + Vector((sx * 0.22, 0.02, 0.06)),
                                      c + Vector((sx * 0.23, -0.13, 0.07))], 0.04, 3),
                           lambda t: 0.038 * (1 - 0.5 * t), n=8, cap_rings=2)
            H(tail)
            tie = km.torus(0.03, 0.01, 10, 4).transform(km.trs(c + Vector((sx * 0.2, 0.05, 0.055)), (0, 0, sx * 70)))
            model.add(tie, "Accent", "Head")
    if style.beard:
        H(cover(_side_mask("beard", False), 0.03, grow=0.004, taper=0.35, down=True))
    if hat == "beanie":
        model.add(cover(_side_mask("cap", False), 0.035, grow=0.018), "Hat", "Head")
        fold = km.torus(HEAD_SIZE[0] / 2 + 0.02, 0.025, 16, 4)
        fold.transform(km.trs(c + Vector((0, 0.085, 0.0)), None, (1.0, 1.0, 0.97)))
        model.add(fold, "Hat", "Head")
        model.add(km.sphere(0.04, 1).moved(c + Vector((0, top_y + 0.06, 0.0))), "Accent", "Head")
    elif hat == "cap":
        model.add(cover(_side_mask("cap", False), 0.02, grow=0.014), "Hat", "Head")
        brim = km.rounded_box((0.24, 0.018, 0.13), 0.008, 1)
        brim.transform(km.trs(c + Vector((0, 0.118, -0.19)), (-8, 0, 0)))
        model.add(brim, "Hat", "Head")
    elif hat in ("fedora", "police"):
        crown_r = HEAD_SIZE[0] / 2 + 0.012
        if hat == "fedora":
            crown = km.lathe([(0, 0.13), (crown_r * 0.6, 0.135), (crown_r * 0.95, 0.11), (crown_r, 0.02),
                              (crown_r, 0.0), (0, 0.0)], 16)
            brim = km.lathe([(crown_r, 0.008), (0.22, 0.012), (0.235, 0.0), (0.22, -0.01), (crown_r, -0.004)], 18)
            band = km.cylinder(crown_r + 0.004, 0.028, 16, caps=False)
            y0 = 0.1
            model.add(crown.moved(c + Vector((0, y0, 0.0))), "Hat", "Head")
            model.add(brim.moved(c + Vector((0, y0, 0.0))), "Hat", "Head")
            model.add(band.moved(c + Vector((0, y0 + 0.018, 0.0))), "Accent", "Head")
        else:
            crown = km.lathe([(0, 0.1), (crown_r * 1.12, 0.1), (crown_r * 1.1, 0.08), (crown_r, 0.0), (0, 0.0)], 16)
            band = km.cylinder(crown_r + 0.004, 0.03, 16, caps=False)
            visor = km.rounded_box((0.22, 0.014, 0.1), 0.006, 1)
            visor.transform(km.trs(c + Vector((0, 0.098, -0.17)), (-12, 0, 0)))
            model.add(crown.moved(c + Vector((0, 0.1, 0.0))), "Hat", "Head")
            model.add(band.moved(c + Vector((0, 0.115, 0.0))), "Accent", "Head")
            model.add(visor, "Hat", "Head")
            model.add(km.rounded_box((0.04, 0.03, 0.01), 0.006, 1).moved(c + Vector((0, 0.15, -0.17))), "Accent", "Head")
    return masks


def _limb_path(points, bend_radius, steps=4):
    return km.fillet(points, bend_radius, steps)


def _arc_at(path, point):
    """Arc length along a polyline of the point closest to `point`."""
    best, bd, s = 0.0, 1e9, 0.0
    for k in range(len(path) - 1):
        a, b = path[k], path[k + 1]
        ab = b - a
        t = 0.0 if ab.length_squared == 0 else max(0.0, min(1.0, (point - a).dot(ab) / ab.length_squared))
        d = (a + ab * t - point).length
        if d < bd:
            best, bd = s + ab.length * t, d
        s += ab.length
    return best


def _arm(model, skel, style, side, top_slot):
    ua, fa = "UpperArm" + side, "ForeArm" + side
    shoulder = skel.origin(ua)
    elbow = skel.origin(fa)
    wrist = skel.point(fa, (0, -(skel.forearm() - 0.03), 0))
    start = shoulder - skel.direction(ua) * 0.01
    path = _limb_path([start, elbow, wrist], 0.06, 3)
    s_sh = _arc_at(path, shoulder)
    s_el = _arc_at(path, elbow)
    total = _arc_at(path, wrist)
    r_sh, r_el, r_wr = (0.062, 0.053, 0.046) if style.build != "heavy" else (0.07, 0.06, 0.05)
    if style.build == "slim":
        r_sh, r_el, r_wr = 0.056, 0.049, 0.043

    sleeve_end = {"tee": s_sh + 0.11, "tank": -1.0, "dress": s_sh + 0.06}.get(style.top, total + 1)

    def radius(t):
        s = t * total
        if s < s_el:
            r = r_sh + (r_el - r_sh) * smoothstep(0, s_el, s)
        else:
            r = r_el + (r_wr - r_el) * smoothstep(s_el, total, s)
        if s <= sleeve_end and style.top != "tank":
            r += 0.008
        # Thinner where the arm leaves the trunk, so the shoulder stays round.
        return r * (0.72 + 0.28 * smoothstep(0.0, 0.07, s))

    weights = limb_weights("Torso", ua, fa, s_sh, (0.02, 0.04), s_el, 0.035)

    def slot(s):
        return top_slot if s < sleeve_end else "Skin"

    tags = lambda s: slot(s + 1e-4)
    part = km.tube(path, radius, n=10, cap0="round", cap1="round", cap_rings=2, tags_of=tags)
    model.add(part, top_slot, weights, slot_of=lambda t: t)
    if style.top in ("long", "hoodie", "striped", "coat", "sweater"):
        # A cuff at the end of a long sleeve.
        end = skel.forearm() - 0.03
        cuff = km.tube([skel.point(fa, (0, -(end - 0.035), 0)), skel.point(fa, (0, -end, 0))], r_wr + 0.014, n=10,
                       cap0=None, cap1=None)
        model.add(cuff, "Accent" if style.top in ("striped", "coat") else top_slot, fa)


def _hand(model, skel, style, side):
    fa = "ForeArm" + side
    sx = -1 if side == "R" else 1
    # The hand's middle sits just beyond the fore-arm's end, where the ragdoll's hand rides.
    y = -(skel.forearm() + 0.033)
    mitten = km.rounded_box((0.06, 0.105, 0.088), 0.028, 1).moved((0, y, 0.004))
    thumb = km.capsule(0.02, 0.064, 6, 2).transform(km.trs((-sx * 0.008, y + 0.028, -0.045), (40, 0, -sx * 10)))
    for part in (mitten, thumb):
        part.transform(skel.m[fa])
        model.add(part, "Skin", fa)


def _leg(model, skel, style, side, bottom_slot):
    th, sh = "Thigh" + side, "Shin" + side
    hip = skel.origin(th)
    knee = skel.origin(sh)
    ankle = skel.point(sh, (0, -(skel.shin() - 0.075), 0))
    start = hip - skel.direction(th) * 0.07
    path = _limb_path([start, hip, knee, ankle], 0.075, 4)
    s_hip = _arc_at(path, hip)
    s_knee = _arc_at(path, knee)
    total = _arc_at(path, ankle)
    thick = {"slim": 0.0, "average": 0.004, "heavy": 0.014, "broad": 0.006}[style.build]
    r_hip, r_knee, r_ankle = 0.088 + thick, 0.072 + thick * 0.5, 0.062
    hem = {"shorts": s_knee - 0.06, "skirt": s_knee - 0.02}.get(style.bottom, total + 1)
    if style.top == "dress":
        hem = s_knee - 0.02
    flare = 0.016 if style.bottom == "skirt" or style.top == "dress" else 0.006

    def radius(t):
        s = t * total
        if s < s_knee:
            r = r_hip + (r_knee - r_hip) * smoothstep(s_hip, s_knee, s)
        else:
            r = r_knee + (r_ankle - r_knee) * smoothstep(s_knee, total, s)
        if s < hem:
            r += flare * (0.5 + 0.5 * smoothstep(s_hip, hem, s)) if hem < total else 0.0
        return r

    weights = limb_weights("Hips", th, sh, s_hip, (0.04, 0.06), s_knee, 0.05)

    def slot(s):
        return bottom_slot if s < hem else "Skin"

    part = km.tube(path, radius, n=10, cap0="round", cap1="round", cap_rings=2, tags_of=lambda s: slot(s + 1e-4))
    model.add(part, bottom_slot, weights, slot_of=lambda t: t)


def _shoe(model, skel, style, side):
    sh = "Shin" + side
    y = -skel.shin()
    upper = km.rounded_box((0.13, 0.1, 0.24), 0.046, 1).moved((0, y + 0.03, -0.06))
    sole = km.rounded_box((0.136, 0.028, 0.248), 0.0, 1).moved((0, y - 0.018, -0.06))
    for part, slot in ((upper, "Shoes"), (sole, "Soles")):
        part.transform(skel.m[sh])
        model.add(part, slot, sh)


# --------------------------------------------------------------------------------------------
# Putting a person into the Blender file


def make_person(name, skel, style, turn=False, rig_name="Armature"):
    """Builds the rig and the skinned mesh. With turn set, the person (built facing -z) is
    turned half round to face +z. Returns (rig object, mesh object, model)."""
    model = build_person(skel, style)
    if turn:
        half = km.trs((0, 0, 0), (0, 180, 0))
        model.transform(half)
        skel = skel.turned(half)
    rig_ob = km.rig(rig_name, skel.bones())
    mesh_ob = model.build(name, rig=rig_ob)
    return rig_ob, mesh_ob, model, skel
