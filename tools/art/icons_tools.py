#!/usr/bin/env python3
"""Paints the tool icons and the marks of the tool buttons.

Writes assets/textures/tools/*.png: the seven tools (finger, feather, fish, water pistol, sock,
garbage bag, ice cream) as 256 x 256 icons on a transparent background, the idle hint's hand,
and the marks laid over a tool button (available, selected, locked, ad, new).
Run:  /usr/bin/python3 tools/art/icons_tools.py [--out TEXTURE_ROOT]
"""

import math

from paint import (Canvas, Circle, Ellipse, Poly, RRect, Stroke, Moved, Linear, Radial, vgrad,
                   smooth, arc, rotate, rounded_poly, star_points, write_family)
from palette import (INK, WHITE, GREEN, ORANGE, BLUE, RED, GREY, PURPLE, YELLOW, PINK, GOLD,
                     FISH, WATER, BAG, STINK, CONE, CREAM_PINK, CHOCOLATE, STEEL, mix, hexc)

SIZE = 256
OUT = 9.0  # the outer outline of a 256 icon
LINE = 4.0  # inner lines between parts

HAND = (hexc("#FFE1C6"), hexc("#F3C9A5"), hexc("#D39A72"))
CUFF = BLUE


def begin(silhouette, size=SIZE, out=OUT):
    """A fresh icon with the silhouette's drop shadow and thick outline already laid down."""
    return Canvas(size).outlined(silhouette, out)


# The hand that points -------------------------------------------------------------------------

def hand_shapes(cx=128.0, cy=128.0, scale=1.0, angle=-12.0):
    """The pointing hand: index finger up, three folded fingers, thumb and a shirt cuff."""
    def p(pts):
        pts = [(cx + (x - 128) * scale, cy + (y - 128) * scale) for x, y in pts]
        return rotate(pts, cx, cy, angle)

    def s(x, y):
        return p([(x, y)])[0]

    w = 40 * scale
    index = Stroke(p([(112, 34), (112, 140)]), w)
    palm = Poly(p(smooth([(86, 118), (128, 108), (176, 116), (190, 150), (186, 196), (160, 218),
                          (110, 220), (84, 196), (78, 150)], n=8)))
    knuckles = [Stroke(p([(140, 122 + 26 * i), (172, 124 + 26 * i)]), 30 * scale) for i in range(3)]
    thumb = Stroke(p([(92, 190), (62, 148)]), 36 * scale)
    cuff = Poly(p(rounded_poly([(84, 208), (176, 208), (180, 246), (80, 246)], 10)))
    nail = Ellipse(*s(112, 48), 11 * scale, 9 * scale, angle)
    return index, palm, knuckles, thumb, cuff, nail


def paint_hand(cv, shapes, out=OUT):
    index, palm, knuckles, thumb, cuff, nail = shapes
    cv.part(cuff, CUFF, shade=0.3)
    cv.part(palm, HAND, shade=0.18)
    cv.part(thumb, HAND, line=HAND[2], line_width=LINE, shade=0.2)
    for k in knuckles:
        cv.part(k, HAND, line=HAND[2], line_width=LINE, shade=0.25)
    cv.part(index, HAND, line=HAND[2], line_width=LINE, shade=0.12, gloss=0.5)
    cv.fill(nail, (255, 240, 232), alpha=0.9)


def finger():
    shapes = hand_shapes()
    index, palm, knuckles, thumb, cuff, nail = shapes
    sil = index | palm | thumb | cuff
    for k in knuckles:
        sil = sil | k
    cv = begin(sil)
    paint_hand(cv, shapes)
    return cv


def idle_hint():
    """The tutorial's hand: the pointing hand with arcs on both sides that say 'drag'."""
    shapes = hand_shapes(cx=128, cy=140, scale=0.8, angle=0)
    index, palm, knuckles, thumb, cuff, nail = shapes
    sil = index | palm | thumb | cuff
    for k in knuckles:
        sil = sil | k
    cv = Canvas(SIZE)
    for side in (-1, 1):
        for i, r in enumerate((52, 80)):
            pts = arc(128 + side * 6, 60, r, r * 0.55, 200 if side < 0 else -20, 160 if side < 0 else 20, 16)
            st = Stroke(pts, 12 - 2 * i)
            cv.ink(st, 4)
            cv.fill(st, WHITE)
    cv.outlined(sil, OUT)
    paint_hand(cv, shapes)
    return cv


# Feather --------------------------------------------------------------------------------------

def feather():
    # The vane curves from the lower left to the upper right around a quill.
    spine = [(58, 206), (96, 160), (140, 108), (196, 46)]
    left = [(196, 46), (144, 46), (100, 76), (70, 118), (54, 162), (56, 196)]
    right = [(62, 200), (96, 196), (140, 176), (180, 138), (206, 90), (196, 46)]
    vane = Poly(smooth(left[:-1] + right[:-1], n=10))
    # Notches cut into both edges make it read as a feather.
    for t, side, depth in ((0.34, 1, 34), (0.56, -1, 36), (0.74, 1, 24), (0.40, -1, 22)):
        x, y = 58 + (196 - 58) * t, 206 + (46 - 206) * t
        dx, dy = (0.8, 0.6) if side > 0 else (-0.6, -0.8)
        ex, ey = x + dx * (depth + 40), y + dy * (depth + 40)
        notch = Poly([(x + dx * depth, y + dy * depth), (ex + dy * 22, ey - dx * 22), (ex - dy * 2, ey + dx * 2)])
        vane = vane - notch
    quill = Stroke(smooth(spine, closed=False, n=10) + [(40, 230)], 8)
    sil = vane | Stroke([(58, 206), (36, 234)], 12)
    cv = begin(sil)
    cv.part(vane, PINK, shade=0.22, gloss=0.45)
    for i in range(8):
        t = 0.16 + i * 0.1
        x, y = 58 + (196 - 58) * t, 206 + (46 - 206) * t
        cv.fill(Stroke([(x, y), (x - 36, y - 22)], 3), PINK[0], clip=vane, alpha=0.75)
        cv.fill(Stroke([(x, y), (x + 30, y + 20)], 3), PINK[2], clip=vane, alpha=0.45)
    cv.fill(quill, (255, 248, 240), grow=1.5)
    cv.fill(Stroke([(58, 206), (36, 234)], 10), INK)
    cv.fill(Stroke([(58, 206), (38, 231)], 5), (255, 248, 240))
    return cv


# Fish -----------------------------------------------------------------------------------------

def fish():
    body = Poly(smooth([(30, 130), (60, 84), (118, 66), (170, 84), (196, 124), (170, 166),
                        (116, 184), (60, 170)], n=10))
    tail = Poly(smooth([(184, 126), (226, 80), (238, 92), (224, 128), (240, 166), (226, 176)], n=8))
    fin_top = Poly(smooth([(90, 78), (118, 36), (160, 50), (150, 82)], n=8))
    fin_side = Poly(smooth([(100, 136), (124, 128), (150, 138), (140, 150), (112, 158)], n=6))
    sil = body | tail | fin_top
    cv = begin(sil)
    cv.part(tail, FISH, line=FISH[2], line_width=LINE, shade=0.3)
    cv.part(fin_top, FISH, line=FISH[2], line_width=LINE, shade=0.3)
    cv.part(body, FISH, shade=0.25)
    # Scales and a pale belly.
    cv.fill(Ellipse(104, 150, 64, 26), (255, 236, 200), clip=body, alpha=0.55, soft=3)
    # A gill behind the eye and a few scales that open towards the tail.
    cv.fill(Stroke(arc(64, 124, 30, 44, -60, 60, 14), 5), FISH[2], clip=body, alpha=0.8)
    for x, y in ((124, 104), (148, 96), (148, 124), (170, 110)):
        cv.fill(Stroke(arc(x, y, 10, 12, -70, 70, 10), 4), FISH[2], clip=body, alpha=0.5)
    for a in (-28, 0, 28):
        dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
        cv.fill(Stroke([(196 + dx * 10, 126 + dy * 10), (196 + dx * 34, 126 + dy * 40)], 4), FISH[2],
                clip=tail, alpha=0.6)
    cv.gloss(body, strength=0.5)
    cv.fill(fin_side, FISH[2], grow=LINE * 0.8)
    cv.fill(fin_side, FISH[0])
    # A big friendly eye and a smile.
    cv.fill(Circle(66, 112, 18), INK)
    cv.fill(Circle(66, 112, 14), WHITE)
    cv.fill(Circle(70, 114, 8), INK)
    cv.fill(Circle(66, 109, 3.5), WHITE)
    cv.fill(Stroke(arc(50, 144, 14, 10, 20, 120, 10), 5), INK)
    return cv


# Water pistol ---------------------------------------------------------------------------------

def water_pistol():
    tank = Ellipse(118, 70, 44, 34)
    barrel = Poly(rounded_poly([(40, 98), (196, 96), (204, 148), (40, 150)], 22))
    nozzle = Poly(rounded_poly([(8, 110), (48, 106), (48, 140), (8, 136)], 8))
    grip = Poly(rounded_poly([(138, 136), (198, 136), (214, 226), (160, 232)], 20))
    trigger = Stroke(arc(128, 156, 20, 22, 90, 200, 12), 9)
    sil = tank | barrel | nozzle | grip | trigger
    cv = Canvas(SIZE)
    # Water drops flying from the nozzle.
    for x, y, r in ((-2, 92, 9), (14, 70, 7), (-4, 156, 7)):
        drop = drop_shape(x + 20, y, r)
        cv.ink(drop, 4)
        cv.part(drop, WATER, shade=0.2)
        cv.fill(Circle(x + 20 - r * 0.3, y - r * 0.1, r * 0.28), WHITE, alpha=0.9)
    cv.outlined(sil, OUT)
    cv.part(trigger, ORANGE, shade=0.2)
    cv.part(grip, GREEN, line=GREEN[2], line_width=LINE, shade=0.25)
    cv.part(nozzle, ORANGE, line=ORANGE[2], line_width=LINE, shade=0.3)
    cv.part(barrel, GREEN, shade=0.3, gloss=0.5)
    cv.part(tank, WATER, line=BLUE[2], line_width=LINE, shade=0.35)
    # Water sloshing inside the clear tank.
    cv.fill(Ellipse(118, 82, 40, 22), BLUE[1], clip=tank, alpha=0.6)
    cv.fill(Ellipse(104, 56, 14, 9), WHITE, alpha=0.8)
    for x in (70, 90, 110):
        cv.fill(Circle(x, 124, 6), GREEN[2], alpha=0.6)
    return cv


def drop_shape(x, y, r):
    """A water drop whose point looks up and to the left."""
    pts = smooth([(x - r * 1.9, y - r * 1.4), (x + r * 0.4, y - r), (x + r, y + r * 0.3),
                  (x, y + r), (x - r, y + r * 0.2)], n=8)
    return Poly(pts)


# Sock -----------------------------------------------------------------------------------------

def sock():
    outline = smooth([(84, 30), (164, 30), (166, 128), (206, 150), (232, 180), (222, 218), (186, 230),
                      (110, 228), (72, 206), (70, 160), (84, 126)], n=10)
    body = Poly(outline)
    cuff = Poly(rounded_poly([(76, 22), (172, 22), (172, 66), (76, 66)], 14))
    toe = Ellipse(212, 196, 40, 44)
    heel = Ellipse(86, 206, 34, 36)
    sil = body | cuff
    cv = Canvas(SIZE)
    # Stink lines rising from the sock.
    for x in (204, 230, 40):
        pts = [(x + 10 * math.sin(t * 0.5), 140 - t * 10) for t in range(0, 10)]
        st = Stroke(smooth(pts, closed=False, n=4), 10)
        cv.ink(st, 3.5)
        cv.fill(st, STINK)
    cv.outlined(sil, OUT)
    cv.part(body, GREY, shade=0.2)
    for y in (86, 112):
        cv.fill(RRect(60, y, 190, y + 14, 4), RED[1], clip=body)
        cv.fill(RRect(60, y, 190, y + 4, 2), RED[0], clip=body, alpha=0.8)
    # A red heel and toe, edged by a darker seam.
    for patch in (toe, heel):
        cv.fill(patch, RED[2], clip=body, grow=LINE)
        cv.fill(patch, RED[1], clip=body)
    cv.inner(body, GREY[2], dy=-14, soft=3, alpha=0.5)
    cv.gloss(body, strength=0.35)
    cv.part(cuff, RED, shade=0.3)
    for x in range(90, 166, 14):
        cv.fill(Stroke([(x, 30), (x, 58)], 4), RED[2], alpha=0.6)
    # A hole at the toe.
    cv.fill(Ellipse(206, 204, 10, 7), INK)
    return cv


# Garbage bag ----------------------------------------------------------------------------------

def garbage_bag():
    bag = Poly(smooth([(100, 78), (156, 78), (206, 130), (214, 192), (180, 230), (76, 230),
                       (42, 192), (50, 130)], n=10))
    neck = Poly(smooth([(104, 82), (116, 56), (140, 56), (152, 82)], n=6))
    ears = Poly(smooth([(118, 58), (82, 22), (110, 30), (128, 50), (146, 30), (176, 22), (138, 58)], n=6))
    tie = RRect(104, 58, 152, 76, 9)
    sil = bag | neck | ears | tie
    cv = Canvas(SIZE)
    for i, x in enumerate((40, 214)):
        pts = [(x + 9 * math.sin(t * 0.6 + i), 96 - t * 8) for t in range(0, 10)]
        st = Stroke(smooth(pts, closed=False, n=4), 10)
        cv.ink(st, 3.5)
        cv.fill(st, STINK)
    cv.outlined(sil, OUT)
    cv.part(ears, BAG, line=BAG[2], line_width=LINE, shade=0.3)
    cv.part(neck, BAG, shade=0.3)
    cv.part(bag, BAG, shade=0.25)
    # Folds of the plastic, and its shine.
    for pts in ([(96, 100), (86, 150), (92, 214)], [(160, 100), (176, 150), (168, 214)], [(128, 96), (128, 170)]):
        cv.fill(Stroke(smooth(pts, closed=False, n=8), 5), BAG[2], clip=bag, alpha=0.8)
    cv.gloss(bag, strength=0.45)
    cv.fill(Ellipse(82, 138, 10, 26, angle=15), WHITE, clip=bag, alpha=0.35)
    cv.part(tie, YELLOW, line=YELLOW[2], line_width=3, shade=0.3)
    # A fly circling the bag.
    fly(cv, 204, 62)
    return cv


def fly(cv, x, y):
    wings = Ellipse(x - 8, y - 10, 9, 6, angle=-30) | Ellipse(x + 8, y - 10, 9, 6, angle=30)
    body = Circle(x, y, 7)
    cv.ink(wings | body, 3)
    cv.fill(wings, (230, 245, 255))
    cv.fill(body, INK)


# Ice cream ------------------------------------------------------------------------------------

def ice_cream():
    cone = Poly(rounded_poly([(72, 120), (184, 120), (132, 240), (124, 240)], 12))
    scoop = Poly(smooth([(64, 128), (58, 96), (78, 60), (112, 42), (150, 44), (184, 66), (198, 100),
                         (192, 130), (170, 140), (150, 130), (128, 142), (104, 132), (84, 142)], n=8))
    top = Poly(smooth([(96, 54), (112, 30), (136, 26), (154, 38), (152, 56)], n=8))
    cherry = Circle(146, 30, 15)
    sil = cone | scoop | top | cherry
    cv = begin(sil)
    cv.part(cone, CONE, shade=0.2)
    for i in range(-3, 4):
        cv.fill(Stroke([(100 + 22 * i, 116), (150 + 22 * i, 236)], 4), CONE[2], clip=cone, alpha=0.7)
        cv.fill(Stroke([(156 + 22 * i, 116), (106 + 22 * i, 236)], 4), CONE[2], clip=cone, alpha=0.7)
    cv.inner(cone, CONE[2], dy=14, alpha=0.6, soft=3)
    cv.part(top, CREAM_PINK, line=CREAM_PINK[2], line_width=LINE, shade=0.2)
    cv.part(scoop, CREAM_PINK, shade=0.22, gloss=0.55)
    # Sprinkles.
    for (x, y, a), c in zip(((90, 92, 30), (120, 74, -40), (160, 86, 70), (140, 110, 10), (106, 114, -70),
                              (176, 108, -20), (80, 118, 50)),
                             (YELLOW[1], BLUE[1], GREEN[1], WHITE, PURPLE[1], ORANGE[1], BLUE[0])):
        dx, dy = 6 * math.cos(math.radians(a)), 6 * math.sin(math.radians(a))
        cv.fill(Stroke([(x - dx, y - dy), (x + dx, y + dy)], 5), c)
    cv.part(cherry, RED, shade=0.25, gloss=0.8)
    return cv


# Marks on the tool buttons --------------------------------------------------------------------

def mark_available():
    """A green bar: the tool bar stretches it into a strip along the bottom of an owned tool's
    button, so only its top-to-bottom profile matters."""
    cv = Canvas(64)
    cv.fill(RRect(0, 4, 64, 60, 6), Linear((0, 4), (0, 60), [(0.0, GREEN[0]), (0.45, GREEN[1]), (1.0, GREEN[2])]))
    cv.fill(RRect(0, 8, 64, 22, 6), WHITE, alpha=0.35)
    return cv


def mark_selected():
    """A glowing golden ring with rounded corners around the selected tool's button."""
    cv = Canvas(SIZE)
    frame = RRect(10, 10, 246, 246, 54) - RRect(28, 28, 228, 228, 40)
    cv.fill(frame, GOLD[1], alpha=0.55, soft=7, grow=3)
    cv.ink(frame, 4)
    cv.fill(frame, Linear((0, 10), (0, 246), [(0.0, GOLD[0]), (0.5, GOLD[1]), (1.0, GOLD[2])]))
    cv.fill(RRect(24, 13, 232, 20, 3), WHITE, alpha=0.6, clip=frame)
    for x, y, r in ((40, 26, 16), (222, 214, 12)):
        cv.sparkle(x, y, r)
    return cv


def padlock(cv, cx, cy, s, out):
    shackle = Stroke(arc(cx, cy - 6 * s, 26 * s, 30 * s, 180, 360, 20), 14 * s)
    body = Poly(rounded_poly([(cx - 42 * s, cy - 8 * s), (cx + 42 * s, cy - 8 * s),
                              (cx + 42 * s, cy + 54 * s), (cx - 42 * s, cy + 54 * s)], 14 * s))
    sil = shackle | body
    cv.outlined(sil, out)
    cv.part(shackle, STEEL, shade=0.2)
    cv.part(body, GOLD, shade=0.28, gloss=0.5)
    hole = Circle(cx, cy + 16 * s, 9 * s) | Poly([(cx - 5 * s, cy + 18 * s), (cx + 5 * s, cy + 18 * s),
                                                  (cx + 7 * s, cy + 38 * s), (cx - 7 * s, cy + 38 * s)])
    cv.fill(hole, GOLD_DEEP_INK)


GOLD_DEEP_INK = mix(INK, GOLD[2], 0.25)


def mark_lock():
    cv = Canvas(128)
    padlock(cv, 64, 52, 1.0, 5)
    return cv


def play_badge(cv, cx, cy, r, out):
    """A red rounded video badge with a white play triangle."""
    badge = RRect(cx - r, cy - r * 0.78, cx + r, cy + r * 0.78, r * 0.36)
    cv.shadow(badge, grow=out, dy=r * 0.06, soft=r * 0.06, alpha=0.3)
    cv.ink(badge, out)
    cv.part(badge, RED, shade=0.25, gloss=0.5)
    tri = Poly(rounded_poly([(cx - r * 0.28, cy - r * 0.4), (cx + r * 0.44, cy), (cx - r * 0.28, cy + r * 0.4)],
                            r * 0.1))
    cv.fill(tri, RED[2], grow=r * 0.05)
    cv.fill(tri, WHITE)


def mark_ad():
    cv = Canvas(128)
    play_badge(cv, 64, 64, 54, 5)
    return cv


def mark_new():
    """A yellow burst with an exclamation mark: a tool that has just become available."""
    cv = Canvas(128)
    burst = Poly(smooth(star_points(64, 64, 60, 48, n=12), n=3))
    cv.shadow(burst, grow=5, dy=3, soft=3, alpha=0.3)
    cv.ink(burst, 5)
    cv.part(burst, ORANGE, shade=0.25, gloss=0.5)
    bang = Stroke([(64, 34), (64, 70)], 16) | Circle(64, 92, 9)
    cv.fill(bang, ORANGE[2], grow=2)
    cv.fill(bang, WHITE)
    return cv


PICTURES = [
    ("tools/parmak.png", finger, None),
    ("tools/tuy.png", feather, None),
    ("tools/balik.png", fish, None),
    ("tools/su_tabanca.png", water_pistol, None),
    ("tools/corap.png", sock, None),
    ("tools/cop_torbasi.png", garbage_bag, None),
    ("tools/dondurma.png", ice_cream, None),
    ("tools/idle_hint.png", idle_hint, None),
    ("tools/mark_available.png", mark_available, None),
    ("tools/mark_selected.png", mark_selected, None),
    ("tools/mark_lock.png", mark_lock, None),
    ("tools/mark_ad.png", mark_ad, None),
    ("tools/mark_new.png", mark_new, None),
]

# The tools in the order of their index in the game (finger 0 ... ice cream 6), for the prize
# badges and the manifest.
TOOLS = [("parmak", finger), ("tuy", feather), ("balik", fish), ("su_tabanca", water_pistol),
         ("corap", sock), ("cop_torbasi", garbage_bag), ("dondurma", ice_cream)]

if __name__ == "__main__":
    write_family(PICTURES)
