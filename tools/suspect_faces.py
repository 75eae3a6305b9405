#!/usr/bin/env python3
"""Paints the suspect's faces and the tool bar's pictures.

Faces go to assets/textures/faces/*.png: each a 128 x 128 skin-coloured square with the features
drawn on it; the suspect's face material shows one of them at a time. Tool icons and the marks
of the tool buttons go to assets/textures/tools/*.png (64 x 64, transparent background).
Run from anywhere:  python3 tools/suspect_faces.py   (standard library only; PNG via zlib).
"""

import math
import os

from png_file import write_png

SIZE = 128
SKIN = (240, 196, 160, 255)
INK = (40, 28, 24, 255)
WHITE = (255, 255, 255, 255)
MOUTH = (150, 40, 50, 255)
TEAR = (90, 160, 235, 255)
TONGUE = (235, 110, 130, 255)
CREAM = (250, 225, 235, 255)
SWEAT = (150, 205, 250, 255)


class Canvas:
    def __init__(self, size=SIZE, fill=SKIN):
        self.size = size
        self.px = [list(fill) for _ in range(size * size)]

    def put(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y * self.size + x] = list(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.put(x, y, c)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(a), int(b) + 1):
                    self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, c)

    def disc(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def line(self, x0, y0, x1, y1, width, c):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) * 2 + 1
        for i in range(steps + 1):
            t = i / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c)

    def arc(self, cx, cy, rx, ry, a0, a1, width, c):
        """Angles in degrees, 0 along +x, counter-clockwise, y down the image."""
        steps = 48
        pts = []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            self.line(x0, y0, x1, y1, width, c)

    def save(self, path):
        write_png(path, self.size, self.size, self.px)


# Image rows run top to bottom here; the eyes sit at y = 50, the mouth around y = 88.
EYE_Y, LEFT_X, RIGHT_X, MOUTH_Y = 50, 42, 86, 88


def open_eyes(c, pupil_dy=0, pupil_r=6, eye_r=11):
    for x in (LEFT_X, RIGHT_X):
        c.disc(x, EYE_Y, eye_r, WHITE)
        c.disc(x, EYE_Y + pupil_dy, pupil_r, INK)


def normal():
    c = Canvas()
    open_eyes(c)
    c.arc(64, MOUTH_Y - 8, 18, 10, 200, 340, 4, INK)
    return c


def laughing():
    c = Canvas()
    for x in (LEFT_X, RIGHT_X):
        c.arc(x, EYE_Y + 4, 10, 8, 20, 160, 4, INK)
    c.ellipse(64, MOUTH_Y, 24, 16, MOUTH)
    c.ellipse(64, MOUTH_Y - 9, 24, 7, SKIN)
    c.ellipse(64, MOUTH_Y + 8, 12, 5, TONGUE)
    for x in (LEFT_X - 14, RIGHT_X + 14):
        c.disc(x, EYE_Y + 10, 4, TEAR)
    return c


def crying():
    c = Canvas()
    open_eyes(c, pupil_dy=3)
    c.line(LEFT_X - 12, EYE_Y - 14, LEFT_X + 10, EYE_Y - 20, 4, INK)
    c.line(RIGHT_X + 12, EYE_Y - 14, RIGHT_X - 10, EYE_Y - 20, 4, INK)
    for x in (LEFT_X, RIGHT_X):
        c.line(x, EYE_Y + 10, x - 2, EYE_Y + 40, 6, TEAR)
    c.arc(64, MOUTH_Y + 10, 18, 10, 20, 160, 4, INK)
    return c


def ice_cream():
    c = Canvas()
    for x in (LEFT_X, RIGHT_X):
        c.arc(x, EYE_Y + 4, 10, 8, 20, 160, 4, INK)
    c.disc(64, MOUTH_Y, 11, MOUTH)
    c.ellipse(70, MOUTH_Y + 10, 8, 9, TONGUE)
    c.disc(40, MOUTH_Y + 4, 6, CREAM)
    c.disc(90, MOUTH_Y - 2, 5, CREAM)
    return c


def scared():
    c = Canvas()
    open_eyes(c, pupil_r=3, eye_r=13)
    c.arc(LEFT_X, EYE_Y - 16, 12, 6, 20, 160, 4, INK)
    c.arc(RIGHT_X, EYE_Y - 16, 12, 6, 20, 160, 4, INK)
    c.ellipse(64, MOUTH_Y + 2, 10, 14, MOUTH)
    return c


def looking_up():
    c = Canvas()
    open_eyes(c, pupil_dy=-6)
    c.arc(LEFT_X, EYE_Y - 17, 10, 5, 30, 150, 3, INK)
    c.arc(RIGHT_X, EYE_Y - 17, 10, 5, 30, 150, 3, INK)
    c.ellipse(64, MOUTH_Y, 7, 5, MOUTH)
    return c


def running():
    c = Canvas()
    open_eyes(c, pupil_r=5)
    c.line(LEFT_X - 12, EYE_Y - 20, LEFT_X + 10, EYE_Y - 12, 5, INK)
    c.line(RIGHT_X + 12, EYE_Y - 20, RIGHT_X - 10, EYE_Y - 12, 5, INK)
    c.ellipse(64, MOUTH_Y, 22, 9, WHITE)
    for x in range(46, 84, 8):
        c.line(x, MOUTH_Y - 9, x, MOUTH_Y + 9, 2, INK)
    c.line(42, MOUTH_Y, 86, MOUTH_Y, 2, INK)
    c.ellipse(108, 30, 6, 9, SWEAT)
    return c


FACES = {
    "normal": normal,
    "gulme": laughing,
    "agla": crying,
    "dondurma": ice_cream,
    "korkut": scared,
    "yukari": looking_up,
    "kacis": running,
}


CLEAR = (0, 0, 0, 0)
ICON = 64


def icon():
    return Canvas(ICON, CLEAR)


def finger():
    c = icon()
    c.ellipse(32, 44, 14, 12, SKIN)
    c.rect(27, 10, 37, 40, SKIN)
    c.disc(32, 10, 5, SKIN)
    c.arc(32, 12, 4, 3, 20, 160, 2, INK)
    return c


def feather():
    c = icon()
    c.polygon([(50, 6), (58, 14), (20, 50), (12, 44)], (250, 250, 250, 255))
    c.line(54, 10, 8, 58, 2, (120, 110, 100, 255))
    return c


def fish():
    c = icon()
    c.ellipse(28, 32, 20, 12, (250, 140, 40, 255))
    c.polygon([(44, 32), (60, 20), (60, 44)], (230, 110, 30, 255))
    c.disc(18, 29, 3, INK)
    return c


def water_pistol():
    c = icon()
    green = (60, 180, 90, 255)
    c.rect(8, 18, 52, 30, green)
    c.rect(36, 30, 48, 54, green)
    c.rect(2, 21, 8, 27, (40, 130, 70, 255))
    c.disc(56, 24, 4, TEAR)
    return c


def sock():
    c = icon()
    grey = (170, 170, 180, 255)
    c.rect(24, 4, 40, 40, grey)
    c.ellipse(30, 46, 16, 10, grey)
    c.rect(24, 8, 40, 12, (220, 60, 60, 255))
    c.line(46, 20, 52, 14, 2, (140, 170, 60, 255))
    c.line(50, 28, 58, 24, 2, (140, 170, 60, 255))
    return c


def garbage_bag():
    c = icon()
    c.ellipse(32, 38, 20, 20, (50, 50, 55, 255))
    c.polygon([(26, 18), (38, 18), (44, 6), (20, 6)], (50, 50, 55, 255))
    c.rect(24, 16, 40, 19, (230, 200, 60, 255))
    return c


def ice_cream_cone():
    c = icon()
    c.polygon([(18, 28), (46, 28), (32, 60)], (220, 170, 100, 255))
    c.disc(32, 22, 14, (245, 150, 190, 255))
    c.disc(26, 16, 4, (250, 220, 235, 255))
    return c


def mark_available():
    c = icon()
    c.rect(0, 0, 63, 3, (90, 200, 90, 255))
    return c


def mark_selected():
    c = icon()
    for r in range(29, 32):
        c.arc(32, 32, r, r, 0, 360, 2, (255, 210, 40, 255))
    return c


def mark_lock():
    c = icon()
    dark = (60, 60, 70, 255)
    c.arc(32, 28, 12, 14, 0, 180, 5, dark)
    c.rect(16, 28, 48, 54, dark)
    c.disc(32, 38, 4, (200, 200, 200, 255))
    c.rect(31, 38, 33, 46, (200, 200, 200, 255))
    return c


def mark_ad():
    c = icon()
    c.disc(32, 32, 22, (230, 60, 60, 255))
    c.polygon([(26, 20), (26, 44), (44, 32)], WHITE)
    return c


def mark_new():
    c = icon()
    c.disc(32, 32, 20, (255, 190, 30, 255))
    c.rect(29, 18, 35, 36, WHITE)
    c.rect(29, 40, 35, 46, WHITE)
    return c


def mark_hint():
    """The idle hint: a finger pointing down with two drag strokes."""
    c = finger()
    c.line(8, 52, 20, 52, 3, WHITE)
    c.line(44, 52, 56, 52, 3, WHITE)
    return c


ICONS = {
    "parmak": finger,
    "tuy": feather,
    "balik": fish,
    "su_tabanca": water_pistol,
    "corap": sock,
    "cop_torbasi": garbage_bag,
    "dondurma": ice_cream_cone,
    "mark_available": mark_available,
    "mark_selected": mark_selected,
    "mark_lock": mark_lock,
    "mark_ad": mark_ad,
    "mark_new": mark_new,
    "idle_hint": mark_hint,
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures")
    for folder, table in (("faces", FACES), ("tools", ICONS)):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        for name, paint in table.items():
            paint().save(os.path.join(root, folder, name + ".png"))
            print(folder + "/" + name)


if __name__ == "__main__":
    main()
