# Writes assets/scenes/office/tutorial.json: the first-time tutorial's canvas, panel and hand.
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_kit as kit

UI = 5
def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"component": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}
def image(color, sprite=None):
    c = {"component": "Image", "color": color, "raycastTarget": False}
    if sprite: c["sprite"] = sprite
    return c
def text(s, size, color="#FFFFFFFF"):
    return {"component": "Text", "text": s, "fontSize": size, "alignment": "MIDDLE_CENTER",
            "color": color, "raycastTarget": False}
def label(name, s, size, pos, box, active=True, back=None, color=kit.WHITE):
    """A line of the tutorial: on a kit picture (`back`), or on its own with a drop shadow."""
    o = {"name": name, "layer": UI, "components": [rect((0.5, 0.5), (0.5, 0.5), pos, box)]}
    if not active: o["active"] = False
    if back:
        o["components"] += [kit.image(back, sliced=True), kit.shadow(spread=14, offset=(0, -6), alpha=0.3)]
        o["children"] = [{"name": "Label", "layer": UI, "components": [
            rect((0, 0), (1, 1), (0, 4), (-70, -30)), kit.text(s, size, color, fit=size // 2), kit.text_shadow()]}]
    else:
        o["components"] += [kit.text(s, size, color, fit=size // 2), kit.text_shadow(alpha=0.6, drop=6), kit.outline(width=7)]
    return o

# Screen points of the suspect's chest zones seen from the interrogation pose on the reference
# screen (the hand's pivot is the tutorial's pointer): right chest at x 460, left chest at x 620.
HAND_REST = [-70, -26, 0]
HAND_FAR = [60, -26, 0]

hand = {"name": "Hand", "layer": UI, "components": [
    rect((0.5, 0.5), (0.5, 0.5), HAND_REST[:2], (170, 170), pivot=(0.3, 0.85)),
    image("#FFFFFFFF", "tools/idle_hint")]}

animator = {
    "component": "Animator",
    "parameters": [{"name": "dragAnim", "type": "BOOL"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 0.8, "loop": True, "tracks": [
            {"path": "Hand", "property": "POSITION", "keys": [{"time": 0, "value": HAND_REST}]},
            {"path": "Hand", "property": "SCALE", "keys": [
                {"time": 0, "value": [1, 1, 1]}, {"time": 0.4, "value": [1.15, 1.15, 1]},
                {"time": 0.8, "value": [1, 1, 1]}]}]},
        {"name": "Drag", "length": 0.9, "loop": True, "tracks": [
            {"path": "Hand", "property": "POSITION", "keys": [
                {"time": 0, "value": HAND_REST}, {"time": 0.45, "value": HAND_FAR},
                {"time": 0.9, "value": HAND_REST}]},
            {"path": "Hand", "property": "SCALE", "keys": [{"time": 0, "value": [0.9, 0.9, 1]}]}]},
    ],
    "transitions": [
        {"from": "Idle", "to": "Drag", "conditions": [{"parameter": "dragAnim", "mode": "IF"}]},
        {"from": "Drag", "to": "Idle", "conditions": [{"parameter": "dragAnim", "mode": "IF_NOT"}]},
    ],
}

# Children by index: 0 the hand, 1 shown while paused, 2 hidden at the pause, 3 the pause's
# message, 4 hidden when the pause ends, 5 shown at the end.
panel = {"name": "TutorialPanel", "layer": UI, "active": False, "components": [
    rect((0, 0), (1, 1), (0, 0), (0, 0)), animator], "children": [
    hand,
    {"name": "PauseShade", "layer": UI, "active": False, "components": [
        rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#00000060")]},
    label("WatchHint", "Watch the hand!", 60, (0, 460), (760, 130), back="ui/toast"),
    label("PauseMessage", "Drag on the suspect\nto make them laugh!", 64, (0, 420), (900, 270),
          active=False, back="ui/button_purple"),
    label("MeterHint", "The laugh meter fills as you tickle", 46, (0, -520), (880, 110), back="ui/toast"),
    label("YourTurn", "YOUR TURN!", 130, (0, 200), (900, 200), active=False, color=kit.GOLD),
]}

scene = {"objects": [{"name": "TutorialCanvas", "layer": UI,
                      "components": [{"component": "Canvas", "sortingOrder": 30}],
                      "children": [panel]}]}

with open("assets/scenes/office/tutorial.json", "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
