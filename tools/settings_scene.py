# Writes assets/scenes/office/settings.json: the settings panel, the pause control and panel, and
# the notice line, in the interface kit (tools/ui_kit.py), over every other canvas of the office.
#   /usr/bin/python3 tools/settings_scene.py
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_kit as kit

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
UI = 5
S = "/SettingsCanvas/SettingsPanel/Card/"


def centred(pos, size):
    return kit.rect((0.5, 0.5), (0.5, 0.5), pos, size)


def row(name, caption, icon, y, toggle):
    # The setting's picture and name on the left, its switch on the right; the switch says ON or
    # OFF and turns green or grey (SettingsMenu swaps its pictures).
    return kit.node(name, [centred((0, y), (760, 150))], [
        kit.node("Icon", [kit.rect((0, 0.5), (0, 0.5), (0, 0), (110, 110), pivot=(0, 0.5)),
                          kit.image("icons/%s_on" % icon, preserveAspect=True)], layer=UI),
        kit.label("Caption", caption, 58, kit.rect((0, 0), (0.62, 1), (130, 0), (-130, 0), pivot=(0, 0.5)),
                  color=kit.INK, align="MIDDLE_LEFT", fit=30, layer=UI),
        kit.button("Switch", kit.GREEN, "ON", kit.rect((1, 0.5), (1, 0.5), (0, 0), (250, 130), pivot=(1, 0.5)),
                   [kit.call("/Settings", "SettingsMenu", toggle)], size=54, caption_name="State", layer=UI),
    ], layer=UI)


def switch(name, icon):
    return {"state": S + name + "/Switch/State", "button": S + name + "/Switch", "icon": S + name + "/Icon",
            "iconOn": "icons/%s_on" % icon, "iconOff": "icons/%s_off" % icon}


settings_panel = kit.node("SettingsPanel", kit.backdrop_components(), [
    kit.node("Card", kit.card_components(centred((0, 0), (900, 1080))), [
        kit.label("Title", "SETTINGS", 80, kit.rect((0.5, 1), (0.5, 1), (0, -70), (780, 120), pivot=(0.5, 1)),
                  color=kit.INK, fit=40, layer=UI),
        row("Sound", "Sound", "sound", 250, "ToggleSound"),
        row("Music", "Music", "music", 70, "ToggleMusic"),
        row("Vibration", "Vibration", "vibration", -110, "ToggleVibration"),
        kit.button("Done", kit.BLUE, "DONE", kit.rect((0.5, 0), (0.5, 0), (0, 70), (600, 160), pivot=(0.5, 0)),
                   [kit.call("/Settings", "SettingsMenu", "CloseSettings")], size=60, layer=UI),
    ], layer=UI),
], active=False, layer=UI)

pause_panel = kit.node("PausePanel", kit.backdrop_components(), [
    kit.node("Card", kit.card_components(centred((0, 0), (860, 820))), [
        kit.label("Title", "PAUSED", 88, kit.rect((0.5, 1), (0.5, 1), (0, -70), (760, 130), pivot=(0.5, 1)),
                  color=kit.INK, fit=40, layer=UI),
        kit.button("Resume", kit.GREEN, "RESUME", centred((0, 10), (620, 170)),
                   [kit.call("/Settings", "PauseMenu", "ResumeGame")], size=64, layer=UI),
        kit.button("Settings", kit.GREY, "SETTINGS", centred((0, -210), (620, 150)),
                   [kit.call("/Settings", "SettingsMenu", "OpenSettings")], size=52, icon="icons/settings", layer=UI),
    ], layer=UI),
], active=False, layer=UI)

# In the top strip of the game panel, between the coin box and the hint counter, clear of the
# meters below.
pause_button = kit.round_button("PauseButton", kit.GREY, "icons/pause",
                                kit.rect((1, 1), (1, 1), (-196, -kit.SAFE_TOP), (132, 132), pivot=(1, 1)),
                                [kit.call("/Settings", "PauseMenu", "PauseGame")], layer=UI, active=False)

# Above the middle of the screen: clear of the shop's rows, the result panels' controls and the
# tool bar, over whatever the 3D view shows there.
notice = kit.node("Notice", [centred((0, 330), (960, 150)), kit.image("ui/toast", sliced=True),
                             kit.shadow(spread=14, offset=(0, -6), alpha=0.3)], [
    kit.label("Label", "", 46, kit.fill_parent((70, 30), (0, 4)), fit=24, layer=UI),
], active=False, layer=UI)

scene = {"objects": [
    {"name": "Settings", "components": [
        {"component": "SettingsMenu", "panel": "/SettingsCanvas/SettingsPanel",
         "sound": switch("Sound", "sound"), "music": switch("Music", "music"),
         "vibration": switch("Vibration", "vibration"),
         "onFace": "ui/button_green", "onFacePressed": "ui/button_green_pressed",
         "offFace": "ui/button_grey", "offFacePressed": "ui/button_grey_pressed"},
        {"component": "PauseMenu", "pauseButton": "/SettingsCanvas/PauseButton", "panel": "/SettingsCanvas/PausePanel"},
    ]},
    # The pause panel comes before the settings panel, which opens over it from its settings control.
    kit.node("SettingsCanvas", [{"component": "Canvas", "sortingOrder": 50}], [pause_button, pause_panel, settings_panel],
             layer=UI),
    kit.node("NoticeCanvas", [{"component": "Canvas", "sortingOrder": 60},
                              {"component": "Notice", "panel": "/NoticeCanvas/Notice", "seconds": 2.5}], [notice],
             layer=UI),
]}

path = os.path.join(ROOT, "assets", "scenes", "office", "settings.json")
with open(path, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print(path)
