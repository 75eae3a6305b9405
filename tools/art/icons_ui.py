#!/usr/bin/env python3
"""Paints the interface's icons: coin, hint, sheep, ad, star, the settings glyphs and the prize badge.

Writes, on transparent backgrounds:
  icons/coin.png, icons/hint.png, icons/sheep.png, icons/ad.png, icons/star.png (256 x 256)
  icons/settings.png, pause, sound_on/off, music_on/off, vibration_on/off, close, back
      (128 x 128 white glyphs with the ink outline, to sit on a round kit button or anywhere)
  icons/prize_frame.png and icons/prize_<tool>.png (256 x 256: the gift frame of a prize tool,
      empty and with each lockable tool inside)
  effects/coin.png (128 x 128, the coin of the coin burst), frontdesk/right.png and
      frontdesk/wrong.png (128 x 128 tick and cross badges)
Run:  /usr/bin/python3 tools/art/icons_ui.py [--out TEXTURE_ROOT]
"""

import math

from PIL import Image

from paint import (Canvas, Circle, Ellipse, Poly, RRect, Stroke, Raw, Linear, Radial, smooth, arc,
                   rotate, rounded_poly, star_points, texture_root, save_png)
from palette import (INK, WHITE, GREEN, ORANGE, BLUE, RED, GREY, PURPLE, YELLOW, PINK, GOLD, GOLD_DEEP,
                     WOOL, SHEEP_FACE, STEEL, mix, hexc)
import icons_tools
from icons_tools import begin

OUT = 9.0


# Coin -----------------------------------------------------------------------------------------

def paint_coin(cv, cx, cy, r, out):
    rim = Circle(cx, cy, r)
    face = Circle(cx, cy, r * 0.76)
    cv.shadow(rim, grow=out, dy=r * 0.06, soft=r * 0.05, alpha=0.3)
    cv.ink(rim, out)
    # The rim: bright on top, deep at the bottom, so the coin reads as a thick disc.
    cv.fill(rim, Linear((0, cy - r), (0, cy + r), [(0.0, GOLD[0]), (0.45, GOLD[1]), (1.0, GOLD[2])]))
    cv.inner(rim, GOLD_DEEP, dy=-r * 0.12, soft=r * 0.04)
    cv.fill(face, GOLD[2], grow=r * 0.05)
    cv.fill(face, Linear((0, cy - r), (0, cy + r), [(0.0, GOLD[2]), (0.5, GOLD[1]), (1.0, GOLD[0])]))
    star = Poly(rounded_poly(star_points(cx, cy + r * 0.02, r * 0.5, r * 0.22), r * 0.05))
    cv.fill(star, GOLD_DEEP, grow=r * 0.035, alpha=0.85)
    cv.fill(star, Linear((0, cy - r * 0.5), (0, cy + r * 0.5), [(0.0, GOLD[0]), (1.0, GOLD[1])]),
            grow=-r * 0.03)
    # A crescent of light across the top left of the rim and a twinkle.
    glint = Circle(cx, cy, r * 0.92) - Circle(cx + r * 0.1, cy + r * 0.12, r * 0.9)
    cv.fill(glint, WHITE, alpha=0.75, clip=rim)
    cv.sparkle(cx - r * 0.52, cy - r * 0.5, r * 0.28)


def coin():
    cv = Canvas(256)
    paint_coin(cv, 128, 124, 108, OUT)
    return cv


def coin_small():
    cv = Canvas(128)
    paint_coin(cv, 64, 62, 54, 5)
    return cv


# Hint: a glowing lightbulb ----------------------------------------------------------------------

def hint():
    cv = Canvas(256)
    k, oy = 0.86, 36.0

    def p(pts):
        return [(128 + (x - 128) * k, (y - 20) * k + oy) for x, y in pts]

    glass = Poly(smooth(p([(128, 20), (182, 42), (200, 96), (176, 146), (164, 176), (92, 176),
                           (80, 146), (56, 96), (74, 42)]), n=10))
    base = Poly(rounded_poly(p([(90, 172), (166, 172), (160, 222), (96, 222)]), 9))
    tip = Ellipse(128, (226 - 20) * k + oy, 19, 12)
    sil = glass | base | tip
    cx, cy = 128, (96 - 20) * k + oy
    for i in range(7):
        a = math.radians(-180 + 30 * i)
        x0, y0 = cx + 100 * math.cos(a), cy + 70 * math.sin(a)
        x1, y1 = cx + 120 * math.cos(a), cy + 84 * math.sin(a)
        ray = Stroke([(x0, y0), (x1, y1)], 12)
        cv.ink(ray, 4)
        cv.fill(ray, YELLOW[1])
    cv.fill(Circle(cx, cy, 86), YELLOW[0], alpha=0.55, soft=14)
    cv.outlined(sil, OUT)
    cv.fill(glass, Radial((cx - 6, cy - 8), 96, [(0.0, WHITE), (0.35, YELLOW[0]), (0.8, YELLOW[1]),
                                                 (1.0, YELLOW[2])]))
    cv.inner(glass, YELLOW[2], dy=-16, soft=4, alpha=0.8)
    filament = Stroke(smooth(p([(104, 176), (106, 120), (116, 104), (128, 120), (140, 104), (150, 120),
                                (152, 176)]), closed=False, n=6), 6)
    cv.fill(filament, ORANGE[2], alpha=0.8)
    cv.gloss(glass, strength=0.8)
    cv.part(base, STEEL, shade=0.2)
    for y in (186, 202):
        (x0, yy), (x1, _) = p([(94, y), (162, y)])
        cv.fill(Stroke([(x0, yy), (x1, yy)], 5), STEEL[2], clip=base)
    cv.part(tip, GREY, shade=0.3)
    return cv


# Sheep ----------------------------------------------------------------------------------------

def sheep():
    cv = Canvas(256)
    puffs = [(128, 52, 44), (76, 74, 38), (180, 74, 38), (54, 124, 34), (202, 124, 34), (80, 172, 36),
             (176, 172, 36), (128, 196, 40), (128, 120, 70)]
    wool = None
    for x, y, r in puffs:
        c = Circle(x, y, r)
        wool = c if wool is None else wool | c
    ear_l = Ellipse(52, 120, 30, 14, angle=20)
    ear_r = Ellipse(204, 120, 30, 14, angle=-20)
    face = Poly(smooth([(128, 84), (170, 100), (176, 150), (158, 196), (128, 208), (98, 196), (80, 150),
                        (86, 100)], n=10))
    sil = wool | ear_l | ear_r
    cv.outlined(sil, OUT)
    for e in (ear_l, ear_r):
        cv.part(e, SHEEP_FACE, shade=0.2)
        cv.fill(Ellipse(e.cx, e.cy, e.rx * 0.6, e.ry * 0.45, e.angle), PINK[1], alpha=0.7)
    cv.fill(wool, Linear((0, 8), (0, 236), [(0.0, WOOL[0]), (0.6, WOOL[1]), (1.0, WOOL[2])]))
    for x, y, r in puffs[:-1]:
        cv.fill(Stroke(arc(x, y, r * 0.8, r * 0.8, 200, 330, 12), 5), WOOL[2], alpha=0.7)
    cv.fill(face, INK, grow=5)
    cv.part(face, SHEEP_FACE, shade=0.15, gloss=0.3)
    # A tuft of wool over the forehead.
    tuft = Circle(104, 92, 20) | Circle(128, 84, 22) | Circle(152, 92, 20)
    cv.fill(tuft, INK, grow=4)
    cv.fill(tuft, WOOL[0])
    eyes(cv, 108, 136, 128 + 20, 136, 13)
    cv.fill(Ellipse(128, 176, 16, 9), mix(SHEEP_FACE[0], PINK[1], 0.5))
    cv.fill(Stroke(arc(128, 178, 14, 10, 30, 150, 10), 4), INK)
    for x in (96, 160):
        cv.fill(Ellipse(x, 164, 10, 6), PINK[1], alpha=0.5)
    return cv


def eyes(cv, x0, y0, x1, y1, r):
    for x, y in ((x0, y0), (x1, y1)):
        cv.fill(Circle(x, y, r), WHITE)
        cv.fill(Circle(x + r * 0.15, y + r * 0.15, r * 0.6), INK)
        cv.fill(Circle(x - r * 0.1, y - r * 0.15, r * 0.22), WHITE)


# Ad: a video badge ------------------------------------------------------------------------------

def ad():
    cv = Canvas(256)
    icons_tools.play_badge(cv, 128, 128, 110, OUT)
    return cv


# Level star -----------------------------------------------------------------------------------

def star():
    s = Poly(rounded_poly(star_points(128, 136, 118, 56), 14))
    cv = begin(s)
    cv.part(s, GOLD, shade=0.25)
    inner = Poly(rounded_poly(star_points(128, 136, 84, 40), 10))
    cv.fill(inner, GOLD[0], alpha=0.45)
    cv.gloss(s, strength=0.6)
    cv.sparkle(74, 74, 18)
    return cv


# Glyphs of the settings and panels ------------------------------------------------------------

GLYPH_OUT = 6.0


def glyph(shape, size=128, colour=WHITE):
    cv = Canvas(size)
    cv.shadow(shape, grow=GLYPH_OUT, dy=3, soft=2, alpha=0.3)
    cv.ink(shape, GLYPH_OUT)
    cv.fill(shape, Linear((0, 10), (0, 118), [(0.0, colour), (1.0, mix(colour, GREY[1], 0.35))]))
    return cv


def gear_shape(cx=64, cy=64, r=46, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (0, 1) else r * 0.78
        pts.append((cx + rr * math.cos(a + math.pi / teeth / 2), cy + rr * math.sin(a + math.pi / teeth / 2)))
    return Poly(rounded_poly(pts, 3)) - Circle(cx, cy, r * 0.32)


def settings():
    return glyph(gear_shape())


def pause():
    return glyph(RRect(30, 24, 56, 104, 10) | RRect(72, 24, 98, 104, 10))


def speaker():
    return Poly(rounded_poly([(14, 48), (38, 48), (66, 22), (66, 106), (38, 80), (14, 80)], 6))


def sound_on():
    waves = Stroke(arc(66, 64, 22, 24, -50, 50, 16), 10) | Stroke(arc(66, 64, 42, 44, -50, 50, 20), 10)
    return glyph(speaker() | waves)


def sound_off():
    cross = Stroke([(84, 46), (116, 82)], 12) | Stroke([(116, 46), (84, 82)], 12)
    return glyph(speaker() | cross)


def note():
    return (Ellipse(38, 96, 20, 15, angle=-20) | Ellipse(88, 84, 20, 15, angle=-20)
            | Stroke([(54, 92), (54, 30)], 10) | Stroke([(104, 80), (104, 18)], 10)
            | Poly(rounded_poly([(49, 22), (109, 10), (109, 34), (49, 46)], 4)))


def slashed(cv):
    """The red bar across a glyph that is switched off."""
    bar = Stroke([(22, 22), (106, 106)], 14)
    cv.ink(bar, 5)
    cv.part(bar, RED, shade=0.3)
    return cv


def music_on():
    return glyph(note())


def music_off():
    return slashed(glyph(note()))


def phone_shape():
    return Poly(rounded_poly([(42, 14), (86, 14), (86, 114), (42, 114)], 12))


def vibration_on():
    shakes = Union2([Stroke([(24, 40), (16, 52), (24, 64), (16, 76), (24, 88)], 7),
                     Stroke([(104, 40), (112, 52), (104, 64), (112, 76), (104, 88)], 7)])
    cv = glyph(phone_shape() | shakes)
    screen(cv)
    return cv


def vibration_off():
    cv = glyph(phone_shape())
    screen(cv)
    return slashed(cv)


def screen(cv):
    cv.fill(RRect(50, 24, 78, 96, 4), BLUE[1])
    cv.fill(RRect(50, 24, 78, 44, 4), BLUE[0], alpha=0.6)
    cv.fill(Circle(64, 104, 4), GREY[2])


def Union2(parts):
    u = parts[0]
    for p in parts[1:]:
        u = u | p
    return u


def close():
    """A red round badge with a white cross: closes a panel."""
    cv = Canvas(128)
    disc = Circle(64, 62, 52)
    cv.shadow(disc, grow=GLYPH_OUT, dy=4, soft=3, alpha=0.3)
    cv.ink(disc, GLYPH_OUT)
    cv.part(disc, RED, shade=0.25, gloss=0.5)
    x = Stroke([(44, 42), (84, 82)], 16) | Stroke([(84, 42), (44, 82)], 16)
    cv.fill(x, RED[2], grow=3)
    cv.fill(x, WHITE)
    return cv


def back():
    arrow = Poly(rounded_poly([(14, 64), (60, 18), (60, 44), (112, 44), (112, 84), (60, 84), (60, 110)], 7))
    return glyph(arrow)


# Prize tool badge -----------------------------------------------------------------------------

def prize_back():
    """The backdrop of the prize badge: a bright disc with rays."""
    cv = Canvas(256)
    disc = Circle(128, 132, 104)
    cv.fill(disc, Radial((128, 132), 104, [(0.0, WHITE), (0.6, hexc("#E8F4FF")), (1.0, BLUE[0])]))
    for i in range(12):
        a = math.radians(i * 30)
        ray = Poly([(128, 132), (128 + 120 * math.cos(a - 0.12), 132 + 120 * math.sin(a - 0.12)),
                    (128 + 120 * math.cos(a + 0.12), 132 + 120 * math.sin(a + 0.12))])
        cv.fill(ray, WHITE, clip=disc, alpha=0.5)
    return cv


def prize_front():
    """The frame of the prize badge: a purple ring tied with a golden ribbon and a bow on top."""
    cv = Canvas(256)
    ring = Circle(128, 132, 112) - Circle(128, 132, 94)
    loops = (Poly(smooth([(128, 34), (88, 4), (64, 16), (72, 42), (110, 48)], n=8))
             | Poly(smooth([(128, 34), (168, 4), (192, 16), (184, 42), (146, 48)], n=8)))
    tails = (Poly(rounded_poly([(112, 40), (88, 84), (100, 92), (124, 52)], 4))
             | Poly(rounded_poly([(144, 40), (168, 84), (156, 92), (132, 52)], 4)))
    knot = Ellipse(128, 38, 20, 16)
    banner = Poly(rounded_poly([(40, 210), (216, 210), (236, 236), (216, 250), (40, 250), (20, 236)], 8))
    cv.shadow(ring | loops | knot | banner, grow=OUT, dy=6, soft=5, alpha=0.28)
    cv.ink(ring | loops | tails | knot | banner, OUT)
    cv.part(ring, PURPLE, shade=0.25, gloss=0.4)
    for a in range(0, 360, 30):
        x, y = 128 + 103 * math.cos(math.radians(a + 15)), 132 + 103 * math.sin(math.radians(a + 15))
        cv.fill(Circle(x, y, 4.5), GOLD[0], alpha=0.9)
    cv.part(tails, GOLD, line=GOLD[2], line_width=3, shade=0.3)
    cv.part(loops, GOLD, line=GOLD[2], line_width=3, shade=0.3, gloss=0.4)
    cv.part(knot, GOLD, shade=0.3)
    cv.part(banner, RED, shade=0.3, gloss=0.3)
    for x, y, r in ((32, 52, 14), (226, 70, 11), (212, 190, 9)):
        cv.sparkle(x, y, r)
    return cv


def prize(tool_painter=None):
    back_img = prize_back().image()
    out = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
    out.alpha_composite(back_img)
    if tool_painter is not None:
        tool = tool_painter().image().resize((152, 152), Image.LANCZOS)
        out.alpha_composite(tool, (52, 56))
    out.alpha_composite(prize_front().image())
    return out


# Right and wrong marks --------------------------------------------------------------------------

def mark(hue, right):
    cv = Canvas(128)
    disc = Circle(64, 62, 54)
    cv.shadow(disc, grow=5, dy=4, soft=3, alpha=0.3)
    cv.ink(disc, 5)
    cv.part(disc, hue, shade=0.25, gloss=0.55)
    if right:
        sign = Stroke([(36, 64), (56, 84), (92, 44)], 18)
    else:
        sign = Stroke([(42, 40), (86, 84)], 18) | Stroke([(86, 40), (42, 84)], 18)
    cv.fill(sign, hue[2], grow=3)
    cv.fill(sign, WHITE)
    return cv


PICTURES = [
    ("icons/coin.png", coin),
    ("icons/hint.png", hint),
    ("icons/sheep.png", sheep),
    ("icons/ad.png", ad),
    ("icons/star.png", star),
    ("icons/settings.png", settings),
    ("icons/pause.png", pause),
    ("icons/sound_on.png", sound_on),
    ("icons/sound_off.png", sound_off),
    ("icons/music_on.png", music_on),
    ("icons/music_off.png", music_off),
    ("icons/vibration_on.png", vibration_on),
    ("icons/vibration_off.png", vibration_off),
    ("icons/close.png", close),
    ("icons/back.png", back),
    ("effects/coin.png", coin_small),
    ("frontdesk/right.png", lambda: mark(GREEN, True)),
    ("frontdesk/wrong.png", lambda: mark(RED, False)),
]

# Every tool but the finger, which is always owned, can be offered as a prize.
PRIZES = [name for name, _ in icons_tools.TOOLS if name != "parmak"]


def main():
    import os
    root = texture_root()
    for rel, painter in PICTURES:
        painter().save(os.path.join(root, rel))
        print(rel)
    save_png(prize(), os.path.join(root, "icons/prize_frame.png"))
    print("icons/prize_frame.png")
    for name, painter in icons_tools.TOOLS:
        if name in PRIZES:
            save_png(prize(painter), os.path.join(root, "icons/prize_%s.png" % name))
            print("icons/prize_%s.png" % name)


if __name__ == "__main__":
    main()
