#!/usr/bin/env python3
"""Paints the pictures of the code-entry puzzle.

Writes assets/textures/puzzle/*.png:
  wallpaper0..3      phone lock-screen wallpapers (128 x 256), one drawn at random per show
  phone_home0..2     unlocked phone screens (128 x 256), by the record's index
  computer_login     the computer's locked screen (256 x 160)
  computer_desktop   the unlocked computer screen (256 x 160)
  phone_key          a round phone key (96 x 96, white so that the key colour tints it)
  phone_enter        the phone's confirm key (96 x 96)
  mark_right, mark_wrong   the answer marks over a tapped picture (128 x 128)
Run from anywhere:  python3 tools/puzzle_pictures.py   (standard library only; PNG via zlib).
"""

import math
import os

from png_file import write_png

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "assets", "textures", "puzzle")

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
INK = (36, 36, 44, 255)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


class Canvas:
    """Pixels with y up (row 0 at the bottom); shapes are tested at 4 points per pixel."""

    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, c, cover):
        if cover <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        p = self.px[y * self.w + x]
        a = c[3] / 255.0 * cover
        out_a = a + p[3] / 255.0 * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = int(round((c[i] * a + p[i] * (p[3] / 255.0) * (1 - a)) / out_a))
        p[3] = int(round(out_a * 255))

    def shape(self, inside, c, box=None):
        x0, y0, x1, y1 = box if box else (0, 0, self.w - 1, self.h - 1)
        for y in range(max(0, int(y0)), min(self.h, int(y1) + 2)):
            for x in range(max(0, int(x0)), min(self.w, int(x1) + 2)):
                n = sum(1 for dx, dy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
                        if inside(x + dx, y + dy))
                self.blend(x, y, c, n / 4.0)

    def rect(self, x0, y0, x1, y1, c, r=0):
        def inside(x, y):
            qx = max(abs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r), 0)
            qy = max(abs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r), 0)
            return qx * qx + qy * qy <= r * r if r else x0 <= x <= x1 and y0 <= y <= y1
        self.shape(inside, c, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))

    def disc(self, cx, cy, r, c):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

    def ring(self, cx, cy, r, width, c):
        self.shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2, c,
                   (cx - r - width, cy - r - width, cx + r + width, cy + r + width))

    def line(self, ax, ay, bx, by, width, c):
        def inside(x, y):
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            return math.hypot(x - ax - ex * t, y - ay - ey * t) <= width / 2
        self.shape(inside, c, (min(ax, bx) - width, min(ay, by) - width, max(ax, bx) + width, max(ay, by) + width))

    def polygon(self, pts, c):
        def inside(x, y):
            hit = False
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i - 1], pts[i]
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.shape(inside, c, (min(xs), min(ys), max(xs), max(ys)))

    def gradient(self, top, bottom):
        for y in range(self.h):
            c = mix(bottom, top, y / max(1, self.h - 1))
            for x in range(self.w):
                self.px[y * self.w + x] = list(c)

    def save(self, name):
        # The picture's rows run bottom to top here.
        flipped = [p for y in reversed(range(self.h)) for p in self.px[y * self.w:(y + 1) * self.w]]
        path = os.path.join(OUT, name + ".png")
        write_png(path, self.w, self.h, flipped)
        print(path)


def status_bar(c):
    c.rect(0, c.h - 12, c.w - 1, c.h - 1, (0, 0, 0, 90))
    for i in range(3):
        c.rect(c.w - 30 + i * 6, c.h - 10, c.w - 27 + i * 6, c.h - 10 + 3 + i * 2, WHITE)
    c.rect(8, c.h - 9, 30, c.h - 4, (255, 255, 255, 200), 2)


def star(c, cx, cy, r, col):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, col)


# --- phone wallpapers ---------------------------------------------------------------------------


def wallpaper_sunset():
    c = Canvas(128, 256)
    c.gradient((255, 150, 90, 255), (120, 60, 150, 255))
    c.disc(64, 120, 34, (255, 220, 120, 255))
    c.polygon([(0, 0), (0, 90), (40, 120), (80, 86), (128, 110), (128, 0)], (60, 30, 80, 255))
    status_bar(c)
    return c


def wallpaper_sea():
    c = Canvas(128, 256)
    c.gradient((120, 200, 255, 255), (20, 90, 170, 255))
    for i, y in enumerate((60, 90, 120)):
        for x in range(-10, 140, 28):
            c.ring(x + (i % 2) * 14, y, 12, 3, (255, 255, 255, 110))
    c.polygon([(70, 150), (100, 150), (92, 140), (76, 140)], (250, 250, 250, 255))
    c.line(85, 150, 85, 180, 2, WHITE)
    c.polygon([(86, 178), (86, 154), (104, 156)], (255, 90, 90, 255))
    status_bar(c)
    return c


def wallpaper_night():
    c = Canvas(128, 256)
    c.gradient((20, 24, 60, 255), (60, 40, 110, 255))
    for x, y, r in ((20, 220, 4), (100, 200, 3), (60, 180, 5), (30, 140, 3), (110, 120, 4), (80, 240, 3)):
        star(c, x, y, r, (255, 245, 200, 255))
    c.disc(90, 160, 20, (245, 240, 210, 255))
    c.disc(100, 166, 18, (38, 34, 84, 255))
    status_bar(c)
    return c


def wallpaper_leaves():
    c = Canvas(128, 256)
    c.gradient((170, 230, 140, 255), (40, 120, 70, 255))
    for i, (x, y) in enumerate(((30, 60), (90, 100), (40, 160), (100, 200), (60, 230))):
        a = i * 0.9
        pts = [(x + 22 * math.cos(a + t) * (1 if k % 2 == 0 else 0.4), y + 22 * math.sin(a + t) * (1 if k % 2 == 0 else 0.4))
               for k, t in enumerate((0, math.pi / 2, math.pi, 3 * math.pi / 2))]
        c.polygon(pts, (30, 100, 50, 200))
    status_bar(c)
    return c


# --- unlocked phone screens ---------------------------------------------------------------------


def app_grid(c, colours):
    for i, col in enumerate(colours):
        x = 14 + (i % 4) * 27
        y = 190 - (i // 4) * 30
        c.rect(x, y, x + 20, y + 20, col, 5)


def phone_home_photos():
    c = Canvas(128, 256)
    c.gradient((255, 236, 210, 255), (250, 200, 170, 255))
    app_grid(c, [(80, 160, 240, 255), (240, 90, 90, 255), (90, 200, 120, 255), (250, 190, 60, 255)])
    # a photo of grandchildren: three smiling heads on a frame
    c.rect(14, 40, 114, 140, WHITE, 4)
    c.rect(20, 46, 108, 134, (150, 210, 250, 255))
    for x, r, col in ((42, 13, (250, 210, 170, 255)), (64, 16, (230, 180, 140, 255)), (86, 12, (250, 210, 170, 255))):
        c.disc(x, 80, r, col)
        c.disc(x - r * 0.35, 83, 1.6, INK)
        c.disc(x + r * 0.35, 83, 1.6, INK)
        for k in range(6):
            a0, a1 = math.pi * (1.2 + k * 0.1), math.pi * (1.2 + (k + 1) * 0.1)
            c.line(x + r * 0.5 * math.cos(a0), 80 + r * 0.5 * math.sin(a0),
                   x + r * 0.5 * math.cos(a1), 80 + r * 0.5 * math.sin(a1), 1.6, INK)
    status_bar(c)
    return c


def phone_home_wedding():
    c = Canvas(128, 256)
    c.gradient((250, 220, 240, 255), (200, 160, 220, 255))
    app_grid(c, [(120, 120, 240, 255), (240, 140, 60, 255), (60, 190, 190, 255), (220, 80, 160, 255)])
    # a wedding cake picture
    c.rect(14, 40, 114, 140, WHITE, 4)
    c.rect(34, 56, 94, 80, (250, 245, 235, 255), 3)
    c.rect(42, 80, 86, 100, (250, 245, 235, 255), 3)
    c.rect(50, 100, 78, 116, (250, 245, 235, 255), 3)
    for y in (68, 90, 108):
        c.line(36, y, 92, y, 2, (240, 150, 190, 255))
    c.disc(64, 122, 5, (240, 90, 120, 255))
    status_bar(c)
    return c


def phone_home_cookies():
    c = Canvas(128, 256)
    c.gradient((200, 240, 255, 255), (150, 200, 240, 255))
    app_grid(c, [(250, 120, 80, 255), (100, 200, 90, 255), (90, 120, 230, 255), (240, 200, 70, 255)])
    # a plate of cookies
    c.disc(64, 90, 46, WHITE)
    for x, y in ((48, 100), (78, 104), (62, 76)):
        c.disc(x, y, 16, (200, 140, 70, 255))
        for dx, dy in ((-5, 4), (4, -3), (2, 7), (-3, -6)):
            c.disc(x + dx, y + dy, 2.2, (90, 50, 30, 255))
    status_bar(c)
    return c


# --- computer screens ---------------------------------------------------------------------------


def computer_login():
    c = Canvas(256, 160)
    c.gradient((60, 110, 200, 255), (20, 50, 120, 255))
    c.disc(128, 108, 22, (230, 235, 245, 255))
    c.disc(128, 114, 8, (80, 100, 150, 255))
    c.rect(116, 92, 140, 104, (80, 100, 150, 255), 6)
    c.rect(78, 52, 178, 70, WHITE, 4)  # the typed code appears in this box
    c.rect(112, 26, 144, 40, (90, 200, 120, 255), 4)
    return c


def computer_desktop():
    c = Canvas(256, 160)
    c.gradient((120, 200, 170, 255), (40, 130, 110, 255))
    for i in range(4):
        c.rect(12, 130 - i * 28, 32, 150 - i * 28, (250, 250, 250, 230), 3)
    # an open document window with lines of text
    c.rect(56, 30, 236, 146, (250, 250, 250, 255), 3)
    c.rect(56, 136, 236, 146, (70, 120, 210, 255), 3)
    for i in range(7):
        c.rect(68, 120 - i * 12, 68 + (150 if i % 3 else 110), 124 - i * 12, (120, 120, 130, 255))
    c.rect(0, 0, 255, 12, (30, 40, 60, 230))
    return c


# --- keys and marks -----------------------------------------------------------------------------


def phone_key():
    c = Canvas(96, 96)
    c.disc(48, 48, 44, WHITE)
    c.ring(48, 48, 42, 4, (200, 200, 210, 255))
    return c


def phone_enter():
    c = Canvas(96, 96)
    c.disc(48, 48, 44, (70, 200, 110, 255))
    c.line(28, 50, 42, 34, 9, WHITE)
    c.line(42, 34, 70, 64, 9, WHITE)
    return c


def mark_right():
    c = Canvas(128, 128)
    c.disc(64, 64, 58, (60, 190, 90, 235))
    c.line(34, 66, 56, 42, 14, WHITE)
    c.line(56, 42, 96, 86, 14, WHITE)
    return c


def mark_wrong():
    c = Canvas(128, 128)
    c.disc(64, 64, 58, (220, 60, 60, 235))
    c.line(40, 40, 88, 88, 14, WHITE)
    c.line(40, 88, 88, 40, 14, WHITE)
    return c


PICTURES = {
    "wallpaper0": wallpaper_sunset,
    "wallpaper1": wallpaper_sea,
    "wallpaper2": wallpaper_night,
    "wallpaper3": wallpaper_leaves,
    "phone_home0": phone_home_photos,
    "phone_home1": phone_home_wedding,
    "phone_home2": phone_home_cookies,
    "computer_login": computer_login,
    "computer_desktop": computer_desktop,
    "phone_key": phone_key,
    "phone_enter": phone_enter,
    "mark_right": mark_right,
    "mark_wrong": mark_wrong,
}

if __name__ == "__main__":
    for name, paint in PICTURES.items():
        paint().save(name)
