"""The suspects: 10 men and 10 women, each one skinned mesh on the ragdoll's bones.

    blender -b --python tools/models/suspects.py [-- --only suspect_male_3]

Writes assets/models/suspect_male_<i>.glb and suspect_female_<i>.glb. The bind pose is the rig's
pose in the scene (seated in the interrogation chair), read from assets/scenes/office/suspect.json,
so a model placed at /Interrogation/Suspects with identity transform fits the ragdoll's bodies;
each bone is named like its body and follows it. Previews: preview.py.
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import krimble_mesh as km  # noqa: E402
import krimble_people as kp  # noqa: E402

SKINS = ["#F3CDB0", "#F0C4A0", "#E8B48C", "#D9A070", "#C68642", "#A86B45", "#8D5524", "#6B3F24", "#FFDBAC",
         "#E0AC69"]
HAIRS = ["#231E1C", "#4A2F1F", "#6B4226", "#A0522D", "#B0452A", "#E3C16F", "#F2E2B0", "#9A9A9A", "#3B2A20",
         "#2B1B17"]
TOPS = ["#2E86DE", "#E74C3C", "#27AE60", "#F39C12", "#8E44AD", "#16A085", "#E67E22", "#34495E", "#F06292",
        "#00ACC1", "#FFCA28", "#7CB342"]
BOTTOMS = ["#34495E", "#3D5A80", "#2F3640", "#6D5A45", "#7F8C8D", "#4A6FA5", "#5D4037", "#263238"]
SHOES = ["#2B2B30", "#8E2F3C", "#F4F1EA", "#3E5C76", "#6B4226", "#1F1F22"]
SOLES = ["#F2F2F2", "#2B2B30", "#E8D8B0"]

MALE = dict(
    hair=["crop", "quiff", "spiky", "bald", "buzz", "mohawk", "afro", "crop", "quiff", "buzz"],
    top=["tee", "striped", "hoodie", "long", "tank", "tee", "sweater", "striped", "long", "hoodie"],
    bottom=["trousers", "trousers", "shorts", "trousers", "trousers", "shorts", "trousers", "trousers",
            "trousers", "trousers"],
    build=["average", "slim", "heavy", "broad", "average", "slim", "heavy", "broad", "average", "slim"],
    beard=[False, False, True, False, True, False, False, True, False, False],
    hat=[None, "beanie", None, None, None, None, None, None, "cap", None],
)
FEMALE = dict(
    hair=["bob", "ponytail", "long", "bun", "pigtails", "curly", "afro", "crop", "long", "bob"],
    top=["tee", "dress", "long", "striped", "tee", "hoodie", "dress", "sweater", "tank", "long"],
    bottom=["trousers", "skirt", "skirt", "trousers", "shorts", "trousers", "skirt", "skirt", "trousers",
            "skirt"],
    build=["slim", "average", "slim", "heavy", "average", "slim", "average", "broad", "slim", "heavy"],
    beard=[False] * 10,
    hat=[None, None, None, None, None, None, None, "beanie", None, None],
)


def style_for(sex, i):
    """The seed table: a fixed random generator per model picks the colours, the table above
    the shapes, so that every model differs from its neighbours."""
    table = MALE if sex == "male" else FEMALE
    rng = random.Random("krimble-suspect-%s-%d" % (sex, i))
    top_color = rng.choice(TOPS)
    accent = rng.choice(["#F4F1EA", "#2B2B30", "#FFCA28", "#E74C3C"])
    if table["top"][i] == "striped":
        accent = "#F4F1EA" if top_color in ("#34495E", "#8E44AD", "#E74C3C", "#2E86DE") else "#2B2B30"
    return kp.Style(
        female=(sex == "female"),
        skin=SKINS[(i * 3 + (0 if sex == "male" else 1)) % len(SKINS)],
        hair=HAIRS[(i * 7 + (2 if sex == "female" else 0)) % len(HAIRS)],
        hair_style=table["hair"][i],
        beard=table["beard"][i],
        hat=table["hat"][i],
        hat_color=rng.choice(["#2B2B30", "#C0392B", "#2E86DE", "#F39C12"]),
        top=table["top"][i],
        top_color=top_color,
        accent=accent,
        bottom=table["bottom"][i],
        bottom_color=rng.choice(BOTTOMS) if table["bottom"][i] != "skirt" else rng.choice(TOPS + BOTTOMS[:3]),
        shoes=rng.choice(SHOES),
        soles=rng.choice(SOLES),
        build=table["build"][i],
        belt=rng.random() < 0.4 and table["top"][i] not in ("dress",),
        collar=table["top"][i] in ("long",) and rng.random() < 0.6,
    )


def build(sex, i):
    km.reset()
    skel = kp.suspect_skeleton()
    name = "suspect_%s_%d" % (sex, i)
    style = style_for(sex, i)
    rig_ob, mesh_ob, model, _ = kp.make_person("Suspect", skel, style, rig_name="Rig")
    scene_obj = "/Interrogation/Suspects/%s/%s%d" % ("Male" if sex == "male" else "Female",
                                                     "Man" if sex == "male" else "Woman", i)
    meta = {
        "what": "suspect, %s %d: %s, %s hair, %s" % (sex, i, style.build, style.hair_style, style.top),
        "family": "suspects",
        "replaces": [scene_obj],
        "place": "at /Interrogation/Suspects, identity transform; the bones follow the ragdoll",
        "bonesFollow": "/Interrogation/Suspects/<bone>",
        "faceMaterial": "Face",
        "bindPose": "the rig's pose in suspect.json (seated)",
    }
    path = km.export(name + ".glb", meta)
    print("wrote", path, model.triangles(), "triangles")
    return path


def main():
    only = km.only()
    items = [(sex, i) for sex in ("male", "female") for i in range(10)]
    if only:
        items = [(s, i) for s, i in items if "suspect_%s_%d" % (s, i) == only]
    for sex, i in items:
        build(sex, i)


if __name__ == "__main__":
    main()
