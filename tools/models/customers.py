"""The customers: 10 men and 10 women who walk in and sit down at the desk.

    blender -b --python tools/models/customers.py [-- --only customer_female_2]

Writes assets/models/customer_male_<i>.glb and customer_female_<i>.glb. Each is one skinned mesh
on an armature with the suspects' bone names, but with parents (Hips > Torso > Head and arms,
Hips > thighs > shins) and joints where a body bends, in a standing bind pose facing +z, the way
the scene's customer models face inside /Customer. Sitting is the thighs turned -90 degrees about
x and the shins +90 degrees back (see README.md).
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import krimble_mesh as km  # noqa: E402
import krimble_people as kp  # noqa: E402

SKINS = ["#F1C27D", "#E0AC69", "#C68642", "#8D5524", "#FFDBAC", "#F3CDB0", "#D9A070", "#6B3F24", "#E8B48C",
         "#A86B45"]
HAIRS = ["#2B1B17", "#6B4226", "#D8B25C", "#A0522D", "#9E9E9E", "#231E1C", "#E8E8E8", "#4A2F1F", "#B0452A",
         "#F2E2B0"]
TOPS = ["#2E86DE", "#E74C3C", "#27AE60", "#F39C12", "#8E44AD", "#16A085", "#D35400", "#2C3E50", "#C0392B",
        "#7F8C8D", "#E91E63", "#9C27B0", "#3F51B5", "#00BCD4", "#FF9800", "#8BC34A", "#FFC107", "#607D8B"]
BOTTOMS = ["#34495E", "#3D5A80", "#2F3640", "#6D5A45", "#4A6FA5", "#5D4037", "#263238", "#8C7B5E"]
SHOES = ["#1F1F22", "#5D4037", "#8E2F3C", "#F4F1EA", "#2C3E50"]

MALE = dict(
    hair=["crop", "quiff", "bald", "buzz", "crop", "spiky", "quiff", "bald", "afro", "crop"],
    top=["long", "tee", "coat", "long", "sweater", "hoodie", "long", "tee", "sweater", "coat"],
    bottom=["trousers"] * 10,
    build=["average", "broad", "heavy", "slim", "average", "slim", "broad", "heavy", "average", "slim"],
    beard=[False, True, False, False, True, False, False, True, False, False],
    hat=[None, None, "fedora", None, None, "cap", None, None, None, None],
    tie=[True, False, False, True, False, False, True, False, False, False],
)
FEMALE = dict(
    hair=["long", "bob", "bun", "ponytail", "curly", "long", "pigtails", "bob", "afro", "bun"],
    top=["dress", "long", "dress", "tee", "sweater", "dress", "tee", "coat", "dress", "long"],
    bottom=["skirt", "trousers", "skirt", "skirt", "trousers", "skirt", "trousers", "skirt", "skirt", "trousers"],
    build=["slim", "average", "slim", "average", "heavy", "slim", "average", "slim", "broad", "average"],
    beard=[False] * 10,
    hat=[None, None, None, None, None, None, None, None, None, None],
    tie=[False] * 10,
)


def style_for(sex, i):
    table = MALE if sex == "male" else FEMALE
    rng = random.Random("krimble-customer-%s-%d" % (sex, i))
    top = table["top"][i]
    return kp.Style(
        female=(sex == "female"),
        skin=SKINS[(i * 3 + (1 if sex == "female" else 0)) % len(SKINS)],
        hair=HAIRS[(i * 7 + (3 if sex == "female" else 0)) % len(HAIRS)],
        hair_style=table["hair"][i],
        beard=table["beard"][i],
        hat=table["hat"][i],
        hat_color=rng.choice(["#3B2F2F", "#2E5E8C", "#C0392B"]),
        top=top,
        top_color=rng.choice(TOPS),
        accent=rng.choice(["#F4F1EA", "#2B2B30", "#FFCA28", "#C0392B", "#2E5E8C"]),
        bottom=table["bottom"][i],
        bottom_color=rng.choice(BOTTOMS) if table["bottom"][i] == "trousers" else rng.choice(TOPS),
        shoes=rng.choice(SHOES),
        soles=rng.choice(["#2B2B30", "#F2F2F2", "#6D5A45"]),
        build=table["build"][i],
        belt=top in ("dress", "coat") or rng.random() < 0.3,
        tie=table["tie"][i],
        collar=top == "long" and not table["tie"][i] and rng.random() < 0.5,
    )


def build(sex, i):
    km.reset()
    skel = kp.standing_skeleton()
    style = style_for(sex, i)
    name = "customer_%s_%d" % (sex, i)
    _, _, model, _ = kp.make_person("Customer", skel, style, turn=True, rig_name="Rig")
    scene_obj = "/Customer/%s/%s%d" % ("Male" if sex == "male" else "Female", "Man" if sex == "male" else "Woman", i)
    meta = {
        "what": "customer, %s %d: %s, %s hair, %s" % (sex, i, style.build, style.hair_style, style.top),
        "family": "customers",
        "replaces": [scene_obj],
        "place": "in the frame of the customer model object (which turns it 135 degrees, so that with /Customer "
                 "it faces the desk); the model faces +z there, feet on y = 0",
        "faceMaterial": "Face",
        "faces": "+z",
        "bindPose": "standing, arms down; sit by turning ThighR/ThighL -90 and ShinR/ShinL +90 degrees about x",
    }
    path = km.export(name + ".glb", meta)
    print("wrote", path, model.triangles(), "triangles")
    return path


def main():
    only = km.only()
    for sex in ("male", "female"):
        for i in range(10):
            if only and only != "customer_%s_%d" % (sex, i):
                continue
            build(sex, i)


if __name__ == "__main__":
    main()
