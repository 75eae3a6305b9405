#!/usr/bin/env python3
"""Paints the interface kit: panels, buttons, shadow, meters, bubbles, coin box, toast, slot.

Every picture is 9-slice friendly: its corners fit inside the slice insets listed in KIT, and
its middle rows and columns are plain, so stretching them leaves no seam. The build checks
that (see `check_slices`) and refuses a picture that breaks it. Writes ui/*.png; the manifest
(ui/kit.json) is written by tools/art/manifest.py from KIT.
Run:  /usr/bin/python3 tools/art/kit_ui.py [--out TEXTURE_ROOT]
"""

import os

import numpy as np

from paint import Canvas, Circle, Ellipse, Poly, RRect, Stroke, Linear, texture_root, save_png
from palette import (INK, WHITE, GREEN, ORANGE, BLUE, RED, GREY, PURPLE, YELLOW, GOLD, PANEL, PANEL_EDGE,
                     PANEL_DARK, PANEL_DARK_EDGE, TROUGH, SHADOW, mix)

BUTTON_HUES = {"green": GREEN, "orange": ORANGE, "blue": BLUE, "red": RED, "grey": GREY, "purple": PURPLE}
BUTTON_USE = {
    "green": "primary actions (next customer, take the case, collect)",
    "orange": "accent actions (free coins, offers)",
    "blue": "secondary actions (upgrades, settings)",
    "red": "danger and leaving (back, start a hard case, give up)",
    "grey": "disabled or dismissive actions (no thanks, close, continue)",
    "purple": "actions paid for with a rewarded ad (x5, skip case, get the tool)",
}


def bands(cv, x0, x1, y0, y1, r, stops, clip=None):
    """A vertical gradient that reaches its last colour at row stops[-1][0] and stays flat after,
    so the middle rows of a 9-slice picture stay plain."""
    top, bottom = stops[0][0], stops[-1][0]
    cv.fill(RRect(x0, y0, x1, y1, r), Linear((0, top), (0, bottom), [((y - top) / (bottom - top), c) for y, c in stops]),
            clip=clip)


# Panels ---------------------------------------------------------------------------------------

def panel():
    """A cream card with a warm rim and a soft bevel."""
    cv = Canvas(128)
    cv.fill(RRect(4, 4, 124, 124, 34), INK)
    cv.fill(RRect(8, 8, 120, 120, 30), PANEL_EDGE)
    cv.fill(RRect(12, 12, 116, 114, 26), PANEL[2])
    bands(cv, 12, 116, 12, 110, 26, [(12, PANEL[0]), (40, PANEL[1])])
    cv.fill(RRect(16, 15, 112, 20, 3), WHITE, alpha=0.6)
    return cv


def panel_dark():
    """A deep blue translucent card for panels over the game (hints, dialogs over the scene)."""
    cv = Canvas(128)
    cv.fill(RRect(4, 4, 124, 124, 34), PANEL_DARK_EDGE + (235,))
    cv.fill(RRect(9, 9, 119, 119, 29), PANEL_DARK[2] + (230,))
    bands(cv, 11, 117, 11, 115, 27, [(11, PANEL_DARK[0] + (230,)), (40, PANEL_DARK[1] + (230,))])
    cv.fill(RRect(16, 14, 112, 18, 2), WHITE, alpha=0.18)
    return cv


# Buttons --------------------------------------------------------------------------------------

def button(hue, pressed=False):
    """A chunky button: ink rim, a dark lip that makes it stand up, a lit face and a gloss band.
    Pressed, the face sits 6 pixels lower on a thinner lip and is a shade darker."""
    lo, base, dark = hue
    cv = Canvas(128)
    drop = 6 if pressed else 0
    if pressed:
        lo, base = mix(lo, dark, 0.25), mix(base, dark, 0.2)
    cv.fill(RRect(4, 4 + drop, 124, 124, 30), INK)
    cv.fill(RRect(9, 9 + drop, 119, 119, 25), dark)
    face_bottom = 108
    bands(cv, 9, 119, 9 + drop, face_bottom, 25, [(9 + drop, lo), (38, base)])
    cv.fill(RRect(9, face_bottom - 8, 119, face_bottom, 0), mix(base, dark, 0.35), alpha=0.7,
            clip=RRect(9, 9 + drop, 119, face_bottom, 25))
    cv.fill(RRect(20, 14 + drop, 108, 30 + drop, 8), WHITE, alpha=0.35 if pressed else 0.45)
    return cv


def round_button(hue, pressed=False):
    """A round button for an icon (settings, pause, sound, close...)."""
    lo, base, dark = hue
    cv = Canvas(128)
    drop = 6 if pressed else 0
    if pressed:
        lo, base = mix(lo, dark, 0.25), mix(base, dark, 0.2)
    cv.shadow(Circle(64, 66, 56), dy=3, soft=3, alpha=0.25)
    cv.fill(Ellipse(64, 64 + drop / 2, 58, 58 - drop / 2), INK)
    cv.fill(Ellipse(64, 64 + drop / 2, 53, 53 - drop / 2), dark)
    face = Circle(64, 58 + drop, 50 - drop / 2)
    cv.fill(face, Linear((0, 10 + drop), (0, 108), [(0.0, lo), (0.45, base), (1.0, base)]))
    cv.fill(Ellipse(64, 30 + drop, 30, 12), WHITE, alpha=0.4)
    return cv


# Shadow ---------------------------------------------------------------------------------------

def shadow():
    """A soft shadow to lay under a panel or button, bigger than it and a little lower."""
    cv = Canvas(128)
    cv.fill(RRect(20, 20, 108, 108, 20), SHADOW, alpha=0.55, soft=8)
    return cv


# Meters ---------------------------------------------------------------------------------------

def meter_frame():
    """The trough of a meter: the fill goes inside it, 12 pixels in from each edge."""
    cv = Canvas(256, 64)
    cv.fill(RRect(2, 2, 254, 62, 24), INK)
    cv.fill(RRect(6, 6, 250, 58, 20), mix(GREY[0], WHITE, 0.4))
    cv.fill(RRect(10, 10, 246, 54, 16), TROUGH)
    cv.fill(RRect(10, 10, 246, 20, 8), SHADOW, alpha=0.5, clip=RRect(10, 10, 246, 54, 16))
    cv.fill(RRect(12, 46, 244, 52, 3), WHITE, alpha=0.12)
    return cv


def meter_fill(hue):
    """A meter's fill: a lit pill with a gloss stripe; the meter crops it to its fill amount."""
    lo, base, dark = hue
    cv = Canvas(256, 48)
    cv.fill(RRect(0, 2, 256, 46, 16), dark)
    bands(cv, 0, 256, 2, 40, 14, [(4, lo), (20, base)])
    cv.fill(RRect(10, 8, 246, 16, 4), WHITE, alpha=0.5)
    return cv


WHITE_HUE = (WHITE, mix(WHITE, GREY[0], 0.35), GREY[1])
RESTRAINT = (ORANGE[0], ORANGE[1], RED[2])


# Bubbles, coin box, toast, slot -----------------------------------------------------------------

def bubble(fill=WHITE, edge=None):
    """A speech bubble with its tail at the bottom left, inside the bottom-left slice."""
    cv = Canvas(256, 192)
    edge = edge or mix(fill, INK, 0.15)
    body = RRect(6, 6, 250, 150, 40)
    tail = Poly([(44, 140), (92, 140), (40, 186)])
    cv.shadow(body | tail, dy=4, soft=3, alpha=0.2, grow=4)
    cv.fill(body | tail, INK, grow=4)
    cv.fill(body | tail, edge)
    inner = RRect(10, 10, 246, 146, 36) | Poly([(50, 140), (86, 140), (46, 178)])
    cv.fill(inner, fill)
    cv.fill(RRect(20, 16, 236, 22, 3), WHITE, alpha=0.7)
    return cv


def coin_box():
    """The coin counter's pill; the coin icon sits over its left end."""
    cv = Canvas(256, 96)
    cv.fill(RRect(4, 8, 252, 88, 32), INK + (230,))
    cv.fill(RRect(8, 12, 248, 84, 28), PANEL_DARK[1] + (235,))
    cv.fill(RRect(8, 12, 248, 34, 18), PANEL_DARK[0] + (235,), clip=RRect(8, 12, 248, 84, 28))
    cv.fill(RRect(24, 16, 232, 21, 2), WHITE, alpha=0.25)
    return cv


def toast():
    """The background of a short notice over the game."""
    cv = Canvas(256, 96)
    cv.shadow(RRect(8, 10, 248, 86, 30), dy=3, soft=3, alpha=0.3)
    cv.fill(RRect(6, 8, 250, 88, 32), INK + (235,))
    cv.fill(RRect(10, 12, 246, 84, 28), mix(INK, PANEL_DARK[0], 0.5) + (235,))
    cv.fill(RRect(24, 16, 232, 21, 2), WHITE, alpha=0.2)
    return cv


def slot():
    """A light tile with a sunken face for a tool button or a shop item."""
    cv = Canvas(128)
    cv.fill(RRect(4, 4, 124, 124, 30), INK)
    cv.fill(RRect(8, 8, 120, 120, 26), mix(PANEL[2], WHITE, 0.2))
    cv.fill(RRect(14, 14, 114, 114, 20), mix(PANEL[1], BLUE[0], 0.18))
    cv.fill(RRect(14, 14, 114, 24, 8), mix(PANEL_EDGE, WHITE, 0.3), alpha=0.7, clip=RRect(14, 14, 114, 114, 20))
    cv.fill(RRect(18, 108, 110, 112, 2), WHITE, alpha=0.5)
    return cv


def badge():
    """A red count badge with a white rim (the hint counter); it widens for more digits."""
    cv = Canvas(72)
    cv.fill(RRect(2, 2, 70, 70, 28), INK)
    cv.fill(RRect(5, 5, 67, 67, 25), WHITE)
    cv.fill(RRect(9, 9, 63, 63, 21), RED[2])
    bands(cv, 9, 63, 9, 59, 21, [(9, RED[0]), (30, RED[1])])
    cv.fill(RRect(18, 12, 54, 18, 3), WHITE, alpha=0.45)
    return cv


def meter_stage():
    """The mark of a stage's threshold on a meter."""
    cv = Canvas(32, 96)
    notch = RRect(9, 6, 23, 90, 7)
    cv.fill(notch, INK, grow=3)
    cv.fill(notch, Linear((0, 6), (0, 90), [(0.0, WHITE), (1.0, GREY[0])]))
    return cv


def typing_dots():
    """Three dots: someone is about to speak."""
    cv = Canvas(128, 48)
    for i, x in enumerate((30, 64, 98)):
        dot = Circle(x, 24, 13)
        cv.fill(dot, INK, grow=3)
        cv.fill(dot, mix(GREY[1], INK, 0.15 * i))
        cv.fill(Circle(x - 4, 20, 4), WHITE, alpha=0.5)
    return cv


# The kit: file, painter, slice insets (left, top, right, bottom; from the file's edges), use.
KIT = [
    ("ui/panel.png", panel, (44, 44, 44, 44), "a light card: dialogs, the shop sheet, offer cards"),
    ("ui/panel_dark.png", panel_dark, (44, 44, 44, 44),
     "a dark translucent card over the game: the hint list, the result panels' backdrop"),
    ("ui/shadow.png", shadow, (48, 48, 48, 48),
     "soft drop shadow: draw it under a panel or button, 16 px larger on each side and 8 px lower"),
]
for _name, _hue in BUTTON_HUES.items():
    KIT.append(("ui/button_%s.png" % _name, (lambda h=_hue: button(h)), (40, 40, 40, 48),
                "rounded button, normal: " + BUTTON_USE[_name] + "; the label sits 8 px above the middle"))
    KIT.append(("ui/button_%s_pressed.png" % _name, (lambda h=_hue: button(h, True)), (40, 40, 40, 48),
                "the same button pressed: swap it in while the finger is down and move the label 6 px down"))
KIT += [
    ("ui/meter_frame.png", meter_frame, (32, 28, 32, 28),
     "trough of the laugh and restraint meters; the fill goes 10 px inside its edges"),
    ("ui/meter_fill_laugh.png", lambda: meter_fill(YELLOW), (24, 20, 24, 20),
     "the laugh meter's fill (horizontal fill amount)"),
    ("ui/meter_fill_restraint.png", lambda: meter_fill(RESTRAINT), (24, 20, 24, 20),
     "the restraint meter's fill (horizontal fill amount)"),
    ("ui/meter_fill.png", lambda: meter_fill(WHITE_HUE), (24, 20, 24, 20),
     "a white meter fill to tint with the image colour"),
    ("ui/bubble.png", bubble, (96, 48, 48, 84),
     "speech bubble of the suspect and the customer; the tail is in the bottom-left slice"),
    ("ui/bubble_hint.png", lambda: bubble(mix(YELLOW[0], WHITE, 0.45), mix(GOLD[2], WHITE, 0.3)), (96, 48, 48, 84),
     "bubble of a filed hint; the tail is in the bottom-left slice"),
    ("ui/coin_box.png", coin_box, (48, 40, 48, 40),
     "the coin counter: put the coin icon over its left end and the number right of it"),
    ("ui/toast.png", toast, (48, 40, 48, 40), "short notices over the game (a new tool, not enough coins)"),
    ("ui/slot.png", slot, (40, 40, 40, 40), "a tile behind a tool icon in the tool bar or an item icon in the shop"),
    ("ui/badge.png", badge, (32, 32, 32, 32), "a red count badge (the hint counter's number); stretch it sideways for more digits"),
]

# Pictures that are not stretched: no slice insets.
ROUND = [
    ("ui/meter_stage.png", meter_stage, "the mark of a stage's threshold on the laugh meter"),
    ("ui/typing_dots.png", typing_dots, "three dots in a speech bubble while someone is about to speak"),
]
for _name, _hue in BUTTON_HUES.items():
    ROUND.append(("ui/round_%s.png" % _name, (lambda h=_hue: round_button(h)),
                  "round button for an icon: " + BUTTON_USE[_name]))
    ROUND.append(("ui/round_%s_pressed.png" % _name, (lambda h=_hue: round_button(h, True)),
                  "the same round button pressed; move the icon 6 px down"))


def check_slices(im, insets, tolerance=3):
    """A 9-slice picture must be plain where it is stretched: every column between the left and
    right insets alike, and every row between the top and bottom insets alike."""
    a = np.asarray(im.convert("RGBA"), dtype=np.int16)
    h, w = a.shape[:2]
    left, top, right, bottom = insets
    if left + right >= w or top + bottom > h:
        return "the insets leave no middle to stretch"
    cols = a[:, left:w - right]
    if np.abs(cols - cols[:, :1]).max() > tolerance:
        return "its middle columns differ"
    if top + bottom < h:
        rows = a[top:h - bottom]
        if np.abs(rows - rows[:1]).max() > tolerance:
            return "its middle rows differ"
    return None


def main():
    root = texture_root()
    bad = []
    for rel, painter, insets, _ in KIT:
        im = painter().image()
        problem = check_slices(im, insets)
        if problem:
            bad.append("%s: %s" % (rel, problem))
        save_png(im, os.path.join(root, rel))
        print(rel)
    for rel, painter, _ in ROUND:
        painter().save(os.path.join(root, rel))
        print(rel)
    if bad:
        raise SystemExit("not 9-slice friendly:\n  " + "\n  ".join(bad))


if __name__ == "__main__":
    main()
