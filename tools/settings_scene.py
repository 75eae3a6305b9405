# Writes assets/scenes/office/settings.json: the settings panel, the pause control and panel, and
# the notice line, each over every other canvas of the office.
#   /usr/bin/python3 tools/settings_scene.py
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
UI = 5
SHADE = "#000000B0"
CARD = "#FDF2E9"
INK = "#2F3640"
GREEN = "#2E7D5B"
BLUE = "#3867D6"
GREY = "#576574"


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"component": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def fill():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def image(color, raycast=False):
    return {"component": "Image", "color": color, "raycastTarget": raycast}


def text(s, size, color="#FFFFFF", align="MIDDLE_CENTER"):
    return {"component": "Text", "text": s, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


def node(name, components, children=None, active=True):
    o = {"name": name, "layer": UI, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def call(target, component, method, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, label, size, pos, box, color, on_click, text_name="Label"):
    return node(name, [centred(pos, box), image(color, True), {"component": "Button", "onClick": on_click}],
                [node(text_name, [fill(), text(label, size)])])


def setting_row(name, caption, y, toggle):
    # The caption on the left, the switch on the right; the switch's label says ON or OFF.
    return node(name, [centred((0, y), (760, 130))], [
        node("Caption", [rect((0, 0), (0.6, 1), (0, 0), (0, 0)), text(caption, 56, INK, "MIDDLE_LEFT")]),
        node("Switch", [rect((1, 0.5), (1, 0.5), (0, 0), (260, 110), pivot=(1, 0.5)), image(GREEN, True),
                        {"component": "Button", "onClick": [call("/Settings", "SettingsMenu", toggle)]}],
             [node("State", [fill(), text("ON", 52)])]),
    ])


settings_panel = node("SettingsPanel", [fill(), image(SHADE, True)], [
    node("Card", [centred((0, 0), (900, 1040)), image(CARD, True)], [
        node("Title", [rect((0.5, 1), (0.5, 1), (0, -60), (820, 120), pivot=(0.5, 1)), text("SETTINGS", 76, INK)]),
        setting_row("Sound", "Sound", 230, "ToggleSound"),
        setting_row("Music", "Music", 70, "ToggleMusic"),
        setting_row("Vibration", "Vibration", -90, "ToggleVibration"),
        button("Done", "DONE", 52, (0, -370), (600, 140), BLUE, [call("/Settings", "SettingsMenu", "CloseSettings")]),
    ]),
], active=False)

pause_panel = node("PausePanel", [fill(), image(SHADE, True)], [
    node("Card", [centred((0, 0), (860, 760)), image(CARD, True)], [
        node("Title", [rect((0.5, 1), (0.5, 1), (0, -60), (780, 130), pivot=(0.5, 1)), text("PAUSED", 84, INK)]),
        button("Resume", "RESUME", 56, (0, 20), (620, 150), GREEN, [call("/Settings", "PauseMenu", "ResumeGame")]),
        button("Settings", "SETTINGS", 48, (0, -190), (620, 130), GREY,
               [call("/Settings", "SettingsMenu", "OpenSettings")]),
    ]),
], active=False)

# Top right, clear of the coin box, the meters and the hint counter; two bars, as pause controls are.
pause_button = node("PauseButton", [rect((1, 1), (1, 1), (-30, -30), (120, 110), pivot=(1, 1)),
                                    image("#2D3436C0", True),
                                    {"component": "Button", "onClick": [call("/Settings", "PauseMenu", "PauseGame")]}], [
    node("BarL", [centred((-18, 0), (20, 60)), image("#FFFFFF")]),
    node("BarR", [centred((18, 0), (20, 60)), image("#FFFFFF")]),
], active=False)

# Above the middle of the screen: clear of the shop's rows, the result panels' controls and the
# tool bar, over whatever the 3D view shows there.
notice = node("Notice", [centred((0, 330), (960, 150)), image("#1E2430FF")], [
    node("Edge", [rect((0, 0), (1, 0), (0, 4), (0, 8)), image("#FFE066")]),
    node("Label", [rect((0, 0), (1, 1), (0, 0), (-60, 0)), text("", 46)]),
], active=False)

scene = {"objects": [
    {"name": "Settings", "components": [
        {"component": "SettingsMenu", "panel": "/SettingsCanvas/SettingsPanel",
         "soundState": "/SettingsCanvas/SettingsPanel/Card/Sound/Switch/State",
         "musicState": "/SettingsCanvas/SettingsPanel/Card/Music/Switch/State",
         "vibrationState": "/SettingsCanvas/SettingsPanel/Card/Vibration/Switch/State",
         "soundSwitch": "/SettingsCanvas/SettingsPanel/Card/Sound/Switch",
         "musicSwitch": "/SettingsCanvas/SettingsPanel/Card/Music/Switch",
         "vibrationSwitch": "/SettingsCanvas/SettingsPanel/Card/Vibration/Switch",
         "onColor": GREEN + "FF", "offColor": GREY + "FF"},
        {"component": "PauseMenu", "pauseButton": "/SettingsCanvas/PauseButton", "panel": "/SettingsCanvas/PausePanel"},
    ]},
    # The pause panel comes before the settings panel, which opens over it from its settings control.
    node("SettingsCanvas", [{"component": "Canvas", "sortingOrder": 50}], [pause_button, pause_panel, settings_panel]),
    node("NoticeCanvas", [{"component": "Canvas", "sortingOrder": 60},
                          {"component": "Notice", "panel": "/NoticeCanvas/Notice", "seconds": 2.5}], [notice]),
]}

path = os.path.join(ROOT, "assets", "scenes", "office", "settings.json")
with open(path, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print(path)
