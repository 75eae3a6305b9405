#!/usr/bin/env python3
"""Paints the face textures: the suspect's seven expressions, the detective and the sheep.

Each face is 256 x 256: big cartoon eyes, brows, mouth and blush on a transparent background.
The colour channels hold the picture composited over the skin colour (light skin for the
suspects), so the same file shows a skin-coloured face patch on an opaque face material and
the features alone over the head's own skin on a blended one. The features stay inside the
middle 80% of the square, where the face area of a rounded head is flattest.

  faces/normal.png    calm            faces/gulme.png     laughing (tickled)
  faces/agla.png      crying (sprayed, smelled, caught out)
  faces/korkut.png    scared          faces/yukari.png    looking up (giving a hint away)
  faces/kacis.png     running away    faces/dondurma.png  eating ice cream
  faces/detective.png the detective   faces/sheep.png     the sheep of the special mission
Run:  /usr/bin/python3 tools/art/faces.py [--out TEXTURE_ROOT]
"""

import math

from paint import Canvas, Circle, Ellipse, Poly, RRect, Stroke, Linear, Radial, smooth, arc, quad, write_family
from palette import (INK, WHITE, SKIN_LIGHT, SKIN_DETECTIVE, SHEEP_FACE, EYE_WHITE, PUPIL, IRIS, BROW, MOUTH,
                     MOUTH_DARK, TONGUE, TEETH, BLUSH, TEAR, SWEAT, MOUSTACHE, CREAM_PINK, PINK, mix)

SIZE = 256
LX, RX, EY = 84, 172, 112  # eye centres
MX, MY = 128, 190  # mouth centre
LINE = 6.0


def face():
    return Canvas(SIZE)


def blush(cv, strength=0.45, y=158):
    for x in (50, 206):
        cv.fill(Ellipse(x, y, 24, 14), BLUSH, alpha=strength, soft=5)


# Eyes -----------------------------------------------------------------------------------------

def eye(cv, x, y, rx=30, ry=36, look=(0.0, 0.0), pupil=0.62, iris=IRIS, lid=0.0, lower_lid=0.0):
    """An open eye: white with an ink rim, a big iris and pupil looking towards `look` (-1..1)
    and two highlights. `lid` and `lower_lid` cut off that fraction of the eye from the top or
    the bottom with a straight lid line (cut, not painted over, so no skin colour is laid on)."""
    white = Ellipse(x, y, rx, ry)
    lid_y = y - ry + 2 * ry * lid
    low_y = y + ry - 2 * ry * lower_lid
    if lid:
        white = white - RRect(x - rx - 30, y - ry - 30, x + rx + 30, lid_y, 0)
    if lower_lid:
        white = white - RRect(x - rx - 30, low_y, x + rx + 30, y + ry + 30, 0)
    cv.fill(white, INK, grow=LINE)
    cv.fill(white, Linear((0, y - ry), (0, y + ry), [(0.0, EYE_WHITE), (1.0, mix(EYE_WHITE, (200, 215, 235), 0.6))]))
    pr = min(rx, ry) * pupil
    px, py = x + look[0] * (rx - pr) * 0.9, y + look[1] * (ry - pr) * 0.9
    cv.fill(Circle(px, py, pr), iris, clip=white)
    cv.fill(Circle(px, py, pr * 0.62), PUPIL, clip=white)
    cv.fill(Circle(px - pr * 0.35, py - pr * 0.4, pr * 0.34), WHITE, clip=white)
    cv.fill(Circle(px + pr * 0.4, py + pr * 0.35, pr * 0.14), WHITE, clip=white, alpha=0.9)
    rim = Ellipse(x, y, rx + LINE, ry + LINE)
    if lid:
        cv.fill(Stroke([(x - rx - 4, lid_y), (x + rx + 4, lid_y)], LINE * 1.6), INK, clip=rim)
    if lower_lid:
        cv.fill(Stroke([(x - rx - 4, low_y), (x + rx + 4, low_y)], LINE * 1.2), INK, clip=rim)


def closed_eye(cv, x, y, w=30, h=18, up=True, width=9.0):
    """A shut eye as a thick arc: `up` bends it like ^ (laughing), else like a smile (bliss)."""
    pts = arc(x, y + (h / 2 if up else -h / 2), w, h, 200, 340, 24) if up else arc(x, y - h / 2, w, h, 20, 160, 24)
    cv.fill(Stroke(pts, width), INK)


def brow(cv, x, y, angle=0.0, length=52, width=11, curve=-6.0):
    """A brow centred at (x, y), tilted by `angle` degrees (positive turns its right end down)."""
    a = math.radians(angle)
    dx, dy = math.cos(a) * length / 2, math.sin(a) * length / 2
    mid = (x + math.sin(a) * curve, y - math.cos(a) * -curve)
    cv.fill(Stroke(quad((x - dx, y - dy), mid, (x + dx, y + dy), 16), width), BROW)


# Mouths ---------------------------------------------------------------------------------------

def open_mouth(cv, pts, tongue=True, teeth_top=True, teeth_bottom=False):
    m = Poly(smooth(pts, n=10))
    cv.fill(m, INK, grow=LINE)
    cv.fill(m, Linear((0, MY - 40), (0, MY + 40), [(0.0, MOUTH_DARK), (1.0, MOUTH)]))
    ys = [p[1] for p in pts]
    xs = [p[0] for p in pts]
    top, bottom = min(ys), max(ys)
    if teeth_top:
        cv.fill(RRect(min(xs) - 4, top - 8, max(xs) + 4, top + (bottom - top) * 0.24, 6), TEETH, clip=m)
    if teeth_bottom:
        cv.fill(RRect(min(xs) - 4, bottom - (bottom - top) * 0.2, max(xs) + 4, bottom + 8, 6), TEETH, clip=m)
    if tongue:
        cx = (min(xs) + max(xs)) / 2
        cv.fill(Ellipse(cx, bottom - (bottom - top) * 0.05, (max(xs) - min(xs)) * 0.32, (bottom - top) * 0.38),
                TONGUE, clip=m)
    return m


def line_mouth(cv, pts, width=8.0):
    cv.fill(Stroke(pts, width), INK)


# Drops ----------------------------------------------------------------------------------------

def drop(cv, x, y, r, hue=TEAR, angle=0.0):
    """A drop with its point up (tilted by `angle`)."""
    a = math.radians(angle)
    tip = (x + math.sin(a) * r * 2.1, y - math.cos(a) * r * 2.1)
    pts = [tip] + arc(x, y, r, r, -90 + angle + 50, 270 + angle - 50, 20)
    d = Poly(pts)
    cv.fill(d, INK, grow=3.5)
    cv.fill(d, Linear((0, y - r * 2), (0, y + r), [(0.0, hue[0]), (1.0, hue[1])]))
    cv.fill(Ellipse(x - r * 0.35, y - r * 0.1, r * 0.25, r * 0.4), WHITE, alpha=0.9)


def tear_stream(cv, x, y0, y1, w=14):
    s = Stroke(smooth([(x, y0), (x - 4, (y0 + y1) / 2), (x + 2, y1)], closed=False, n=8), w)
    cv.fill(s, INK, grow=3)
    cv.fill(s, Linear((0, y0), (0, y1), [(0.0, TEAR[0]), (1.0, TEAR[1])]))
    cv.fill(Stroke([(x - 3, y0 + 6), (x - 5, (y0 + y1) / 2)], 3), WHITE, alpha=0.8)


# The expressions ------------------------------------------------------------------------------

def normal():
    """Calm, a little smug: the suspect has not said a word yet."""
    cv = face()
    blush(cv, 0.3)
    brow(cv, LX, 60, -4)
    brow(cv, RX, 60, 4)
    eye(cv, LX, EY, look=(0.1, 0.1))
    eye(cv, RX, EY, look=(0.1, 0.1))
    line_mouth(cv, quad((MX - 30, MY - 4), (MX, MY + 14), (MX + 30, MY - 8)))
    cv.fill(Stroke([(MX + 30, MY - 8), (MX + 36, MY - 12)], 6), INK)
    return cv


def laughing():
    """Tickled: eyes squeezed shut, a huge open laugh and tears of laughter."""
    cv = face()
    blush(cv, 0.6)
    brow(cv, LX, 58, 10, curve=-10)
    brow(cv, RX, 58, -10, curve=-10)
    closed_eye(cv, LX, EY, up=True)
    closed_eye(cv, RX, EY, up=True)
    open_mouth(cv, [(MX - 56, MY - 22), (MX, MY - 18), (MX + 56, MY - 22), (MX + 40, MY + 22), (MX, MY + 40),
                    (MX - 40, MY + 22)])
    drop(cv, 36, 124, 9, angle=-30)
    drop(cv, 220, 124, 9, angle=30)
    return cv


def crying():
    """Sprayed or made to smell: sad brows, brimming eyes, tears down the cheeks, a wobbly mouth."""
    cv = face()
    blush(cv, 0.4, y=162)
    brow(cv, LX, 66, -18, curve=4)
    brow(cv, RX, 66, 18, curve=4)
    eye(cv, LX, EY + 4, ry=32, look=(0.0, 0.3), pupil=0.7, lid=0.18)
    eye(cv, RX, EY + 4, ry=32, look=(0.0, 0.3), pupil=0.7, lid=0.18)
    for x in (LX, RX):
        cv.fill(Ellipse(x, EY + 26, 26, 7), TEAR[1], alpha=0.8, clip=Ellipse(x, EY + 4, 30, 32))
    tear_stream(cv, LX - 14, EY + 32, 230)
    tear_stream(cv, RX + 14, EY + 32, 230)
    m = [(MX - 28, MY + 16), (MX - 14, MY - 4), (MX, MY - 10), (MX + 14, MY - 4), (MX + 28, MY + 16),
         (MX, MY + 10)]
    open_mouth(cv, m, tongue=False, teeth_top=False)
    return cv


def scared():
    """Frightened: eyes wide with tiny pupils, brows high, an open 'O' and a drop of sweat."""
    cv = face()
    brow(cv, LX, 44, -10, length=50, curve=-8)
    brow(cv, RX, 44, 10, length=50, curve=-8)
    eye(cv, LX, EY, rx=34, ry=40, pupil=0.32)
    eye(cv, RX, EY, rx=34, ry=40, pupil=0.32)
    open_mouth(cv, [(MX - 20, MY - 8), (MX, MY - 22), (MX + 20, MY - 8), (MX + 20, MY + 18), (MX, MY + 30),
                    (MX - 20, MY + 18)], tongue=False, teeth_top=True)
    # Worry lines on the forehead, sweat on the temple.
    for dy in (0, 12):
        cv.fill(Stroke(quad((108, 22 + dy), (128, 16 + dy), (148, 22 + dy)), 4), BROW, alpha=0.6)
    drop(cv, 222, 74, 11, hue=(WHITE, SWEAT, SWEAT))
    cv.fill(Ellipse(52, 162, 22, 10), (160, 200, 255), alpha=0.3, soft=4)
    cv.fill(Ellipse(204, 162, 22, 10), (160, 200, 255), alpha=0.3, soft=4)
    return cv


def looking_up():
    """Giving a hint away: eyes rolled up, one brow raised, lips pursed as if about to speak."""
    cv = face()
    blush(cv, 0.35)
    brow(cv, LX, 50, -6, curve=-8)
    brow(cv, RX, 44, 6, curve=-12)
    eye(cv, LX, EY, look=(0.25, -0.95), pupil=0.56)
    eye(cv, RX, EY, look=(0.25, -0.95), pupil=0.56)
    m = Ellipse(MX + 8, MY, 14, 12)
    cv.fill(m, INK, grow=LINE)
    cv.fill(m, MOUTH_DARK)
    cv.fill(Ellipse(MX + 8, MY + 6, 8, 4), TONGUE, clip=m)
    return cv


def running():
    """Breaking free: eyes darting to the side, a wide gritted grin, sweat flying."""
    cv = face()
    blush(cv, 0.4)
    brow(cv, LX, 62, 16, curve=-4)
    brow(cv, RX, 62, -16, curve=-4)
    eye(cv, LX, EY, look=(-0.95, 0.0), pupil=0.5, lid=0.14)
    eye(cv, RX, EY, look=(-0.95, 0.0), pupil=0.5, lid=0.14)
    m = Poly(smooth([(MX - 52, MY - 14), (MX, MY - 12), (MX + 52, MY - 18), (MX + 46, MY + 14), (MX, MY + 24),
                     (MX - 46, MY + 12)], n=10))
    cv.fill(m, INK, grow=LINE)
    cv.fill(m, TEETH)
    cv.fill(Stroke([(MX - 50, MY), (MX + 50, MY - 2)], 4), INK, clip=m)
    for x in range(MX - 36, MX + 44, 16):
        cv.fill(Stroke([(x, MY - 20), (x, MY + 26)], 4), INK, clip=m)
    for x, y, r, a in ((226, 60, 10, 40), (236, 104, 8, 60), (30, 52, 8, -40)):
        drop(cv, x, y, r, hue=(WHITE, SWEAT, SWEAT), angle=a)
    return cv


def ice_cream():
    """Eating ice cream: blissful closed eyes, a tongue licking the lips, cream on the cheek."""
    cv = face()
    blush(cv, 0.65)
    brow(cv, LX, 62, 6, curve=-8)
    brow(cv, RX, 62, -6, curve=-8)
    closed_eye(cv, LX, EY + 6, up=False)
    closed_eye(cv, RX, EY + 6, up=False)
    open_mouth(cv, [(MX - 42, MY - 14), (MX, MY - 8), (MX + 42, MY - 14), (MX + 30, MY + 14), (MX, MY + 26),
                    (MX - 30, MY + 14)], tongue=True, teeth_top=False)
    # The tongue licks the corner of the mouth.
    t = Ellipse(MX + 44, MY - 16, 15, 11, angle=-35)
    cv.fill(t, INK, grow=LINE * 0.8)
    cv.fill(t, TONGUE)
    cv.fill(Stroke([(MX + 38, MY - 12), (MX + 48, MY - 20)], 3), mix(TONGUE, MOUTH, 0.45))
    # Dabs of pink ice cream on the cheek and the chin.
    for x, y, r in ((62, 196, 13), (76, 206, 8), (MX - 10, 232, 9)):
        dab = Circle(x, y, r)
        cv.fill(dab, INK, grow=3)
        cv.fill(dab, CREAM_PINK[1])
        cv.fill(Circle(x - r * 0.3, y - r * 0.3, r * 0.3), WHITE, alpha=0.8)
    for x, y in ((40, 84), (214, 84)):
        heart(cv, x, y, 12)
    return cv


def heart(cv, x, y, r):
    h = Circle(x - r * 0.5, y, r * 0.6) | Circle(x + r * 0.5, y, r * 0.6) | Poly(
        [(x - r * 1.05, y + r * 0.2), (x + r * 1.05, y + r * 0.2), (x, y + r * 1.3)])
    cv.fill(h, INK, grow=3)
    cv.fill(h, PINK[1])


# The detective and the sheep ------------------------------------------------------------------

def detective():
    """The detective: a knowing raised brow, a confident half smile and a big moustache."""
    cv = face()
    blush(cv, 0.25)
    brow(cv, LX, 62, 8, width=13, curve=-2)
    brow(cv, RX, 50, -8, width=13, curve=-10)
    eye(cv, LX, EY + 4, rx=26, ry=28, look=(0.3, 0.1), lid=0.32)
    eye(cv, RX, EY, rx=26, ry=32, look=(0.3, 0.1), lid=0.12)
    line_mouth(cv, quad((MX - 10, MY + 18), (MX + 16, MY + 26), (MX + 40, MY + 8)), width=7)
    # The moustache: two curled wings under the nose.
    stache = Poly(smooth([(MX, MY - 26), (MX + 30, MY - 30), (MX + 62, MY - 14), (MX + 76, MY - 30),
                          (MX + 70, MY - 2), (MX + 34, MY + 4), (MX, MY - 8), (MX - 34, MY + 4), (MX - 70, MY - 2),
                          (MX - 76, MY - 30), (MX - 62, MY - 14), (MX - 30, MY - 30)], n=8))
    cv.fill(stache, INK, grow=LINE * 0.8)
    cv.fill(stache, Linear((0, MY - 30), (0, MY + 4), [(0.0, mix(MOUSTACHE, WHITE, 0.2)), (1.0, MOUSTACHE)]))
    for dx in (-40, -22, 22, 40):
        cv.fill(Stroke([(MX + dx, MY - 20), (MX + dx * 1.1, MY - 6)], 3), mix(MOUSTACHE, INK, 0.5), clip=stache)
    cv.fill(Ellipse(MX, MY - 40, 16, 12), mix(SKIN_DETECTIVE, (170, 90, 60), 0.35))
    return cv


def sheep():
    """The sheep: big round eyes on its dark face, a pink nose and a shy smile."""
    cv = face()
    for x in (54, 202):
        cv.fill(Ellipse(x, 168, 22, 13), BLUSH, alpha=0.55, soft=5)
    eye(cv, LX, EY, rx=32, ry=34, look=(0.0, 0.15), pupil=0.66, iris=(70, 60, 58), lid=0.1)
    eye(cv, RX, EY, rx=32, ry=34, look=(0.0, 0.15), pupil=0.66, iris=(70, 60, 58), lid=0.1)
    nose = Poly(smooth([(MX - 22, MY - 22), (MX + 22, MY - 22), (MX, MY - 2)], n=6))
    cv.fill(nose, INK, grow=4)
    cv.fill(nose, PINK[1])
    # Ink would vanish on the dark face: the mouth is drawn in a pale grey.
    pale = mix(SHEEP_FACE[0], WHITE, 0.45)
    cv.fill(Stroke([(MX, MY - 4), (MX, MY + 10)], 6), pale)
    cv.fill(Stroke(arc(MX - 16, MY + 8, 16, 12, 20, 160, 16), 6), pale)
    cv.fill(Stroke(arc(MX + 16, MY + 8, 16, 12, 20, 160, 16), 6), pale)
    return cv


PICTURES = [
    ("faces/normal.png", normal, SKIN_LIGHT),
    ("faces/gulme.png", laughing, SKIN_LIGHT),
    ("faces/agla.png", crying, SKIN_LIGHT),
    ("faces/korkut.png", scared, SKIN_LIGHT),
    ("faces/yukari.png", looking_up, SKIN_LIGHT),
    ("faces/kacis.png", running, SKIN_LIGHT),
    ("faces/dondurma.png", ice_cream, SKIN_LIGHT),
    ("faces/detective.png", detective, SKIN_DETECTIVE),
    ("faces/sheep.png", sheep, SHEEP_FACE[1]),
]

if __name__ == "__main__":
    write_family(PICTURES)
