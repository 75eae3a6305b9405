#!/usr/bin/env python3
"""Writes ui/kit.json, the manifest of the 2D art, from the family scripts' tables.

It lists every picture the art scripts make: its file (under assets/textures), the sprite name
a scene gives for it, its size, for the interface kit its 9-slice insets, and what it is for.
It refuses to write a manifest with a listed file missing or a made file not described.
Run after the family scripts:  /usr/bin/python3 tools/art/manifest.py [--out TEXTURE_ROOT]
"""

import json
import os

from PIL import Image

import faces
import icons_shop
import icons_tools
import icons_ui
import kit_ui
from paint import texture_root
from palette import SHEEP_FACE, SKIN_DETECTIVE, SKIN_LIGHT

TOOL_NAMES = {"parmak": "finger", "tuy": "feather", "balik": "fish", "su_tabanca": "water pistol",
              "corap": "sock", "cop_torbasi": "garbage bag", "dondurma": "ice cream"}

ICON_USES = {
    "icons/coin.png": "the coin: coin box, prices, fees and payouts",
    "icons/hint.png": "a hint: the hint counter and filed hints",
    "icons/sheep.png": "the sheep of the special mission: its offer and its speech bubble",
    "icons/ad.png": "marks anything paid for with a rewarded ad",
    "icons/star.png": "the level star",
    "icons/settings.png": "settings (glyph for a round button)",
    "icons/pause.png": "pause (glyph for a round button)",
    "icons/sound_on.png": "sound is on (glyph for a round button)",
    "icons/sound_off.png": "sound is off (glyph for a round button)",
    "icons/music_on.png": "music is on (glyph for a round button)",
    "icons/music_off.png": "music is off (glyph for a round button)",
    "icons/vibration_on.png": "vibration is on (glyph for a round button)",
    "icons/vibration_off.png": "vibration is off (glyph for a round button)",
    "icons/close.png": "closes a panel (a red round badge of its own)",
    "icons/back.png": "back to the previous view (glyph for a round button)",
    "icons/prize_frame.png": "the prize badge without a tool: lay a tool icon over its middle at 60% of its size",
    "effects/coin.png": "the coins of the coin burst",
    "frontdesk/right.png": "the front desk's right mark",
    "frontdesk/wrong.png": "the front desk's wrong mark",
    "tools/idle_hint.png": "the hand of the idle hint and the tutorial: drag on the suspect",
    "tools/mark_available.png": "stretched into a strip along the bottom of an owned tool's button",
    "tools/mark_selected.png": "the ring around the selected tool's button (16 px larger than the button)",
    "tools/mark_lock.png": "over a locked tool",
    "tools/mark_ad.png": "corner badge of a tool or item unlocked by a rewarded ad",
    "tools/mark_new.png": "corner badge of a tool that has just become available",
}
for _i, (_name, _) in enumerate(icons_tools.TOOLS):
    ICON_USES["tools/%s.png" % _name] = "tool %d, the %s: its tool-bar button" % (_i, TOOL_NAMES[_name])
    if _name in icons_ui.PRIZES:
        ICON_USES["icons/prize_%s.png" % _name] = "the prize offer of the %s" % TOOL_NAMES[_name]
_LINES = {"furniture": "the furniture line (desk sets)", "decor": "the decor line",
          "tables": "the interrogation tables line"}
for _line, _names in icons_shop.ITEM_NAMES.items():
    ICON_USES["icons/shop/%s.png" % _line] = "the shop row of " + _LINES[_line]
    for _i, _n in enumerate(_names):
        ICON_USES["icons/shop/%s_%d.png" % (_line, _i)] = "%s, item %d: %s" % (_LINES[_line], _i, _n)

FACE_USES = {
    "faces/normal.png": "calm: the suspect at rest and between reactions",
    "faces/gulme.png": "laughing: while tickled (finger, feather, fish)",
    "faces/agla.png": "crying: while sprayed or made to smell, a wrong code, caught out",
    "faces/korkut.png": "scared: the front desk's scare",
    "faces/yukari.png": "looking up: a stage completes and a hint is given away",
    "faces/kacis.png": "running away: the suspect breaks free",
    "faces/dondurma.png": "eating ice cream: while the ice cream is at work",
    "faces/detective.png": "the detective's face",
    "faces/sheep.png": "the sheep's own face",
}
MATTES = {"faces/detective.png": SKIN_DETECTIVE, "faces/sheep.png": SHEEP_FACE[1]}


def hexcode(c):
    return "#%02X%02X%02X" % c


def entry(root, rel, use, **extra):
    path = os.path.join(root, rel)
    if not os.path.exists(path):
        raise SystemExit("manifest: %s is listed but was not made" % rel)
    with Image.open(path) as im:
        size = list(im.size)
    e = {"file": rel, "sprite": rel[:-4], "size": size}
    e.update(extra)
    e["use"] = use
    return e


def build(root):
    kit = [entry(root, rel, use, slice=dict(zip(("left", "top", "right", "bottom"), insets)))
           for rel, _, insets, use in kit_ui.KIT]
    kit += [entry(root, rel, use) for rel, _, use in kit_ui.ROUND]
    icons = [entry(root, rel, use) for rel, use in ICON_USES.items()]
    face_entries = [entry(root, rel, use, skin=hexcode(MATTES.get(rel, SKIN_LIGHT))) for rel, use in FACE_USES.items()]

    made = {rel for rel, _, _ in icons_tools.PICTURES} | {rel for rel, _ in icons_ui.PICTURES}
    made |= {"icons/prize_frame.png"} | {"icons/prize_%s.png" % n for n in icons_ui.PRIZES}
    made |= {rel for rel, _, _ in icons_shop.PICTURES}
    undescribed = sorted(made - set(ICON_USES))
    undescribed += sorted({rel for rel, _, _ in faces.PICTURES} - set(FACE_USES))
    if undescribed:
        raise SystemExit("manifest: no description for " + ", ".join(undescribed))

    return {
        "about": "The 2D art of the game, made by tools/art/build_all.sh. Files are under assets/textures; "
                 "a scene names a picture by its sprite name.",
        "slice": "9-slice insets in pixels from each edge of the file; top is the file's first (top) row. "
                 "Corners keep their size, edges stretch along their length, the middle stretches both ways. "
                 "Scale the insets down together when a widget is smaller than left + right or top + bottom.",
        "kit": kit,
        "icons": icons,
        "faces": {
            "background": "transparent; the colour channels hold the picture composited over the skin colour "
                          "given for each face, so an opaque face material shows a skin-coloured patch with "
                          "the features and a blended (transparent) one shows the features over the head's own "
                          "skin, whatever its tone",
            "layout": "eyes centred at (84, 112) and (172, 112), mouth at (128, 190) in a 256 x 256 square; the "
                      "features stay inside its middle 80%",
            "files": face_entries,
        },
    }


def dump(data):
    """JSON with one picture per line, so a change to one picture is one line of a diff."""
    def layout(v, depth):
        pad = " " * depth
        if isinstance(v, dict) and depth < 2 and any(isinstance(x, (list, dict)) for x in v.values()):
            body = [pad + " %s: %s" % (json.dumps(k), layout(x, depth + 1).lstrip()) for k, x in v.items()]
            return pad + "{\n" + ",\n".join(body) + "\n" + pad + "}"
        if isinstance(v, list) and depth < 3:
            return pad + "[\n" + ",\n".join(pad + " " + json.dumps(x, ensure_ascii=False) for x in v) + "\n" + pad + "]"
        return pad + json.dumps(v, ensure_ascii=False)

    text = layout(data, 0) + "\n"
    json.loads(text)  # the hand-made layout must still be JSON
    return text


def main():
    root = texture_root()
    data = build(root)
    path = os.path.join(root, "ui", "kit.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(data))
    print("ui/kit.json")


if __name__ == "__main__":
    main()
