#!/usr/bin/env python3
"""Paints the coin of the coin burst and the front desk's right and wrong marks.

Writes assets/textures/effects/coin.png, assets/textures/frontdesk/right.png and
assets/textures/frontdesk/wrong.png (64 x 64, transparent around the drawing). Run from the
repository root:  python3 tools/effect_sprites.py   Only the standard library is used.
"""

import math
import os

from png_file import write_png

SIZE = 64
CLEAR = (0, 0, 0, 0)
GOLD = (240, 190, 40, 255)
GOLD_DARK = (190, 130, 20, 255)
GOLD_LIGHT = (255, 230, 120, 255)
GREEN = (46, 160, 67, 255)
RED = (210, 45, 45, 255)
WHITE = (255, 255, 255, 255)


class Canvas:
    def __init__(self):
        self.px = [list(CLEAR) for _ in range(SIZE * SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y * SIZE + x] = list(c)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def stroke(self, x0, y0, x1, y1, width, c):
        length = math.hypot(x1 - x0, y1 - y0)
        for y in range(SIZE):
            for x in range(SIZE):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / (length * length)))
                if math.hypot(px - (x0 + t * (x1 - x0)), py - (y0 + t * (y1 - y0))) <= width / 2:
                    self.put(x, y, c)

    def save(self, path):
        write_png(path, SIZE, SIZE, self.px)


def coin():
    c = Canvas()
    c.disc(32, 32, 30, GOLD_DARK)
    c.disc(32, 32, 26, GOLD)
    c.disc(32, 32, 19, GOLD_DARK)
    c.disc(32, 32, 17, GOLD)
    c.stroke(26, 20, 26, 44, 5, GOLD_DARK)  # a stamped "K"
    c.stroke(27, 32, 38, 44, 5, GOLD_DARK)
    c.stroke(27, 32, 38, 20, 5, GOLD_DARK)
    c.disc(20, 44, 4, GOLD_LIGHT)  # shine
    return c


def mark(colour, right):
    c = Canvas()
    c.disc(32, 32, 30, colour)
    if right:  # a tick (rows run top to bottom here)
        c.stroke(18, 33, 28, 43, 7, WHITE)
        c.stroke(28, 43, 46, 22, 7, WHITE)
    else:
        c.stroke(21, 21, 43, 43, 7, WHITE)
        c.stroke(43, 21, 21, 43, 7, WHITE)
    return c


if __name__ == "__main__":
    coin().save("assets/textures/effects/coin.png")
    mark(GREEN, True).save("assets/textures/frontdesk/right.png")
    mark(RED, False).save("assets/textures/frontdesk/wrong.png")
