#!/usr/bin/env python3
"""Paints the upgrade shop's icons: one per upgrade line and one per item of each line.

Writes icons/shop/<line>.png for the lines furniture (the desk set), decor and tables (the
interrogation tables), and icons/shop/<line>_<i>.png for item i of each line, in the order of
the shop's item lists (furniture 0-6, decor 0-4, tables 0-4); all 256 x 256, transparent.
Run:  /usr/bin/python3 tools/art/icons_shop.py [--out TEXTURE_ROOT]
"""

import math

from paint import (Canvas, Circle, Ellipse, Poly, RRect, Stroke, Raw, Linear, Radial, smooth, arc,
                   rounded_poly, star_points, write_family)
from palette import (INK, WHITE, GREEN, ORANGE, BLUE, RED, GREY, PURPLE, YELLOW, PINK, TEAL, GOLD,
                     GOLD_DEEP, WOOD, WOOD_DARK, STEEL, LEAF, CLAY, PAPER, GLASS, CHOCOLATE, mix, hexc)

OUT = 8.0
LINE = 3.5

MAHOGANY = (hexc("#C46A4A"), hexc("#8E3B2A"), hexc("#5E2218"))
LEATHER = (hexc("#A86A48"), hexc("#6E3A24"), hexc("#4A2416"))
VELVET = (hexc("#FF7A7A"), hexc("#D03040"), hexc("#8E1A2A"))
OFFICE = (hexc("#E8EEF6"), hexc("#B8C6D8"), hexc("#8496AE"))
DARK = (hexc("#5A6070"), hexc("#3A3F4C"), hexc("#23262E"))
# The interrogation room's steel: cooler and darker than the chrome of the office.
IRON = (hexc("#D2DAE6"), hexc("#9AA8BC"), hexc("#647188"))
FABRIC = (hexc("#7CB8FF"), hexc("#3F7FE0"), hexc("#2A55A8"))
BLOTTER = (hexc("#7FD08A"), hexc("#3E9A50"), hexc("#256A34"))


class Figure:
    """Parts of one drawing, painted inside one shared outline."""

    def __init__(self):
        self.parts = []

    def add(self, shape, hue, outline=True, **opts):
        self.parts.append((shape, hue, outline, opts))
        return shape

    def paint(self, size=256, out=OUT, before=None):
        cv = Canvas(size)
        sil = None
        for shape, _, outline, _ in self.parts:
            if outline:
                sil = shape if sil is None else sil | shape
        if before:
            before(cv)
        cv.outlined(sil, out)
        for shape, hue, _, opts in self.parts:
            if callable(hue):
                hue(cv, shape)
            elif isinstance(hue, tuple) and len(hue) == 3 and isinstance(hue[0], tuple):
                opts = dict(opts)
                opts.setdefault("line", INK)
                opts.setdefault("line_width", LINE)
                cv.part(shape, hue, **opts)
            else:
                cv.fill(shape, hue, **opts)
        return cv


def box(fig, x0, y0, x1, y1, depth, hue, top_hue=None, r=5):
    """A box seen from the front and a little above: its top face, then its front face."""
    top = Poly(rounded_poly([(x0 + depth * 0.6, y0 - depth), (x1 - depth * 0.6, y0 - depth), (x1, y0), (x0, y0)], 3))
    front = Poly(rounded_poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], r))
    fig.add(top, top_hue or (mix(hue[0], WHITE, 0.3), hue[0], hue[1]), shade=0.0)
    fig.add(front, hue, shade=0.25)
    return top, front


def leg(fig, x, y0, y1, w, hue):
    return fig.add(Poly(rounded_poly([(x - w / 2, y0), (x + w / 2, y0), (x + w / 2, y1), (x - w / 2, y1)], w * 0.3)),
                   hue, shade=0.2)


def lines(width, colour, *polylines, alpha=0.8, clip=None):
    def paint(cv, _):
        for pts in polylines:
            cv.fill(Stroke(pts, width), colour, alpha=alpha, clip=clip)
    return paint


def glow(cv, x, y, r, colour=YELLOW[0], alpha=0.7):
    cv.fill(Circle(x, y, r), colour, alpha=alpha, soft=r * 0.3)


# Chairs ---------------------------------------------------------------------------------------

def chair_wood(fig, x, y, s, hue=WOOD, back=True):
    """A plain wooden chair seen from the front; (x, y) is the middle of the seat's front edge."""
    if back:
        leg(fig, x - 26 * s, y - 70 * s, y, 8 * s, hue[2:] * 3)
        leg(fig, x + 26 * s, y - 70 * s, y, 8 * s, hue[2:] * 3)
        fig.add(RRect(x - 30 * s, y - 74 * s, x + 30 * s, y - 50 * s, 6 * s), hue, shade=0.25)
    leg(fig, x - 26 * s, y, y + 46 * s, 9 * s, hue)
    leg(fig, x + 26 * s, y, y + 46 * s, 9 * s, hue)
    box(fig, x - 34 * s, y, x + 34 * s, y + 10 * s, 10 * s, hue)


def chair_office(fig, x, y, s, hue=FABRIC, arms=False, tall=False):
    """A swivel chair: padded back, seat, post and a star base on wheels."""
    h = 96 if tall else 70
    fig.add(Poly(rounded_poly([(x - 8 * s, y), (x + 8 * s, y), (x + 8 * s, y + 34 * s), (x - 8 * s, y + 34 * s)], 3)),
            STEEL, shade=0.2)
    for dx in (-34, 0, 34):
        fig.add(Stroke([(x, y + 34 * s), (x + dx * s, y + 46 * s)], 9 * s), DARK)
        fig.add(Circle(x + dx * s, y + 48 * s, 7 * s), DARK, shade=0.2)
    fig.add(Poly(rounded_poly([(x - 36 * s, y - h * s), (x + 36 * s, y - h * s), (x + 32 * s, y - 12 * s),
                               (x - 32 * s, y - 12 * s)], 16 * s)), hue, shade=0.22, gloss=0.3)
    if arms:
        for side in (-1, 1):
            fig.add(RRect(x + side * 46 * s - 8 * s, y - 36 * s, x + side * 46 * s + 8 * s, y + 4 * s, 6 * s),
                    hue, shade=0.25)
    fig.add(RRect(x - 42 * s, y - 14 * s, x + 42 * s, y + 6 * s, 9 * s), hue, shade=0.3)


# Furniture: desk sets ---------------------------------------------------------------------------

def crate(fig, x0, y0, x1, y1):
    fig.add(RRect(x0, y0, x1, y1, 5), WOOD, shade=0.2)
    slats = [[(x0 + 6, y0 + (y1 - y0) * t), (x1 - 6, y0 + (y1 - y0) * t)] for t in (0.33, 0.66)]
    fig.add(RRect(x0, y0, x1, y1, 5), lines(4, WOOD[2], *slats, [(x0 + 10, y0 + 10), (x1 - 10, y1 - 10)]), outline=False)


def furniture_0():
    """Crates with a plank across them, and a crate for a stool."""
    f = Figure()
    crate(f, 30, 120, 92, 200)
    crate(f, 150, 120, 212, 200)
    box(f, 18, 120, 226, 136, 14, WOOD)
    crate(f, 96, 170, 160, 232)
    return f.paint()


def table(fig, x0, x1, y, h, hue, legs=2, leg_w=12, depth=16, thick=14):
    for x in ([x0 + 16, x1 - 16] if legs == 2 else []):
        leg(fig, x, y + thick - 4, y + h, leg_w, hue)
    box(fig, x0, y, x1, y + thick, depth, hue)


def furniture_1():
    """A wooden table and a wooden chair."""
    f = Figure()
    table(f, 14, 178, 100, 110, WOOD)
    chair_wood(f, 196, 176, 0.8)
    return f.paint()


def drawers(fig, x0, y0, x1, y1, n, hue, knob=GOLD):
    fig.add(RRect(x0, y0, x1, y1, 5), hue, shade=0.2)
    h = (y1 - y0) / n
    for i in range(n):
        d = RRect(x0 + 7, y0 + i * h + 6, x1 - 7, y0 + (i + 1) * h - 4, 4)
        fig.add(d, (hue[0], hue[0], hue[1]), outline=False, line=hue[2], line_width=2.5, shade=0.2)
        fig.add(Ellipse((x0 + x1) / 2, y0 + (i + 0.5) * h + 1, 8, 4), knob, outline=False, line=INK, line_width=2,
                shade=0.0)


def furniture_2():
    """A desk with a pedestal of drawers, and a wooden chair."""
    f = Figure()
    leg(f, 40, 116, 206, 12, WOOD)
    drawers(f, 132, 116, 212, 206, 3, WOOD)
    box(f, 20, 100, 228, 118, 16, WOOD)
    chair_wood(f, 84, 176, 0.8)
    return f.paint()


def monitor(fig, x, y, w, h):
    fig.add(RRect(x - 10, y, x + 10, y + 22, 3), DARK, shade=0.2)
    fig.add(RRect(x - 28, y + 16, x + 28, y + 26, 4), DARK, shade=0.2)
    fig.add(RRect(x - w / 2, y - h, x + w / 2, y + 4, 8), DARK, shade=0.1)
    screen = RRect(x - w / 2 + 8, y - h + 8, x + w / 2 - 8, y - 4, 4)
    fig.add(screen, lambda cv, s: (cv.fill(s, Linear((0, y - h), (0, y), [(0.0, BLUE[0]), (1.0, BLUE[1])])),
                                   cv.fill(Poly([(x - w / 2 + 8, y - 10), (x - 4, y - h + 8), (x + 10, y - h + 8),
                                                 (x - w / 2 + 20, y - 4)]), WHITE, clip=s, alpha=0.4)),
            outline=False)


def furniture_3():
    """An office desk with two pedestals and a monitor, and a swivel chair."""
    f = Figure()
    drawers(f, 26, 118, 86, 206, 2, OFFICE, knob=STEEL)
    drawers(f, 166, 118, 226, 206, 2, OFFICE, knob=STEEL)
    box(f, 16, 102, 236, 120, 16, OFFICE)
    monitor(f, 150, 70, 86, 58)
    chair_office(f, 100, 196, 0.72)
    return f.paint()


def lamp_bankers(fig, x, y):
    fig.add(RRect(x - 4, y - 40, x + 4, y, 3), GOLD, shade=0.2)
    fig.add(Ellipse(x, y, 18, 6), GOLD, shade=0.2)
    fig.add(Poly(smooth([(x - 32, y - 34), (x - 24, y - 52), (x + 24, y - 52), (x + 32, y - 34)], closed=True, n=6)),
            BLOTTER, shade=0.3, gloss=0.5)


def furniture_4():
    """A mahogany executive desk with a blotter and a banker's lamp, and a leather chair."""
    f = Figure()
    # The tall leather chair stands behind the desk.
    chair_office(f, 128, 120, 1.0, hue=LEATHER, arms=True, tall=True)
    box(f, 14, 116, 242, 136, 18, MAHOGANY)
    f.add(RRect(22, 134, 234, 218, 6), MAHOGANY, shade=0.25)
    f.add(RRect(22, 134, 234, 218, 6), lines(3, MAHOGANY[2], [(92, 142), (92, 212)], [(164, 142), (164, 212)]),
          outline=False)
    f.add(RRect(108, 160, 148, 192, 6), GOLD, outline=False, line=INK, line_width=2.5, shade=0.3)
    f.add(Poly([(70, 108), (180, 108), (186, 116), (64, 116)]), BLOTTER, outline=False, shade=0.0)
    lamp_bankers(f, 206, 108)
    return f.paint()


def furniture_5():
    """A glass desk on steel frames with a laptop, and a white chair."""
    f = Figure()
    for x in (34, 206):
        f.add(Stroke([(x - 14, 122), (x + 14, 206)], 9), STEEL)
        f.add(Stroke([(x + 14, 122), (x - 14, 206)], 9), STEEL)
    glass = f.add(Poly(rounded_poly([(22, 114), (234, 114), (226, 126), (30, 126)], 4)),
                  lambda cv, s: (cv.fill(s, GLASS[1], alpha=0.85), cv.fill(s, WHITE, alpha=0.5, clip=RRect(40, 114, 120, 118, 2))))
    f.add(Poly(rounded_poly([(58, 104), (196, 104), (214, 114), (40, 114)], 5)), glass_top, outline=False)
    # The laptop: a lid and a base.
    f.add(Poly(rounded_poly([(104, 56), (168, 56), (172, 104), (100, 104)], 6)), STEEL, shade=0.1)
    f.add(RRect(110, 62, 162, 96, 4), lambda cv, s: cv.fill(s, Linear((0, 62), (0, 96), [(0.0, TEAL[0]), (1.0, TEAL[1])])),
          outline=False)
    f.add(Poly(rounded_poly([(90, 104), (182, 104), (190, 112), (82, 112)], 3)), STEEL, shade=0.0)
    chair_office(f, 164, 204, 0.62, hue=OFFICE)
    return f.paint()


def glass_top(cv, s):
    cv.fill(s, GLASS[0], alpha=0.8)
    cv.fill(s, WHITE, alpha=0.7, clip=Poly([(70, 104), (100, 104), (80, 114), (50, 114)]))


def globe(fig, x, y, r):
    fig.add(Stroke(arc(x, y, r + 6, r + 6, 100, 260, 16), 5), GOLD)
    fig.add(RRect(x - 4, y + r, x + 4, y + r + 12, 2), GOLD)
    fig.add(Ellipse(x, y + r + 14, 16, 5), GOLD, shade=0.2)
    fig.add(Circle(x, y, r), lambda cv, s: (cv.fill(s, Radial((x - r * 0.3, y - r * 0.3), r * 1.4,
                                                              [(0.0, BLUE[0]), (1.0, BLUE[2])])),
                                            cv.fill(Poly(smooth([(x - r * 0.6, y - r * 0.5), (x - r * 0.1, y - r * 0.7),
                                                                 (x + r * 0.1, y - r * 0.1), (x - r * 0.3, y + r * 0.3),
                                                                 (x - r * 0.7, y)], n=6)), LEAF[1], clip=s),
                                            cv.fill(Poly(smooth([(x + r * 0.3, y + r * 0.1), (x + r * 0.8, y + r * 0.2),
                                                                 (x + r * 0.5, y + r * 0.7), (x + r * 0.2, y + r * 0.5)],
                                                                n=6)), LEAF[1], clip=s),
                                            cv.gloss(s, strength=0.6)))


def furniture_6():
    """A golden desk with a crest and a globe, and a red velvet throne."""
    f = Figure()
    # The throne behind the desk, its crest above the back.
    crest = Poly(rounded_poly(star_points(128, 22, 22, 11), 3))
    f.add(crest, GOLD, shade=0.2)
    f.add(Poly(smooth([(76, 120), (74, 50), (100, 30), (128, 40), (156, 30), (182, 50), (180, 120)], n=8)), GOLD,
          shade=0.2)
    f.add(Poly(smooth([(90, 118), (90, 60), (108, 46), (128, 54), (148, 46), (166, 60), (166, 118)], n=8)),
          VELVET, outline=False, shade=0.2, line=GOLD[2], line_width=3)
    box(f, 12, 116, 244, 136, 18, GOLD)
    f.add(RRect(22, 134, 234, 220, 6), VELVET, shade=0.25)
    f.add(RRect(22, 134, 234, 220, 6), lines(5, GOLD[1], [(30, 142), (226, 142)], [(30, 212), (226, 212)]),
          outline=False)
    f.add(Poly(rounded_poly(star_points(128, 178, 26, 12), 3)), GOLD, outline=False, line=INK, line_width=2.5)
    globe(f, 210, 72, 24)
    return f.paint()


# Decor ----------------------------------------------------------------------------------------

def leaf(cx, cy, length, width, angle):
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    tip = (cx + dx * length, cy + dy * length)
    pts = smooth([(cx, cy), (cx + dx * length * 0.5 + nx * width, cy + dy * length * 0.5 + ny * width), tip,
                  (cx + dx * length * 0.5 - nx * width, cy + dy * length * 0.5 - ny * width)], n=8)
    return Poly(pts), [(cx, cy), (cx + dx * length * 0.85, cy + dy * length * 0.85)]


def plant(fig, x, y, s):
    """A potted plant whose pot's rim is at (x, y)."""
    for ang, ln in ((-150, 80), (-120, 96), (-90, 104), (-60, 96), (-30, 80), (-105, 70), (-75, 70)):
        lf, vein = leaf(x, y - 4 * s, ln * s, 20 * s, ang)
        fig.add(lf, LEAF, shade=0.2)
        fig.add(lf, lines(3 * s, LEAF[2], vein, clip=lf), outline=False)
    fig.add(Poly(rounded_poly([(x - 40 * s, y + 10 * s), (x + 40 * s, y + 10 * s), (x + 30 * s, y + 74 * s),
                               (x - 30 * s, y + 74 * s)], 8 * s)), CLAY, shade=0.25, gloss=0.3)
    fig.add(RRect(x - 46 * s, y - 4 * s, x + 46 * s, y + 16 * s, 6 * s), CLAY, shade=0.3)


def decor_0():
    f = Figure()
    plant(f, 128, 150, 1.1)
    return f.paint()


def painting(fig, x0, y0, x1, y1):
    fig.add(RRect(x0, y0, x1, y1, 8), GOLD, shade=0.25)
    inner = RRect(x0 + 14, y0 + 14, x1 - 14, y1 - 14, 3)
    w, h = x1 - x0, y1 - y0

    def canvas_paint(cv, s):
        cv.fill(s, GOLD_DEEP, grow=3)
        cv.fill(s, Linear((0, y0), (0, y1), [(0.0, hexc("#7CC8FF")), (1.0, hexc("#D8F0FF"))]))
        cv.fill(Circle(x0 + w * 0.68, y0 + h * 0.36, h * 0.12), YELLOW[1], clip=s)
        cv.fill(Ellipse(x0 + w * 0.3, y1, w * 0.45, h * 0.42), LEAF[1], clip=s)
        cv.fill(Ellipse(x0 + w * 0.78, y1 + h * 0.05, w * 0.4, h * 0.32), LEAF[2], clip=s)
        cv.fill(Ellipse(x0 + w * 0.3, y0 + h * 0.3, w * 0.12, h * 0.05), WHITE, clip=s, alpha=0.9)
    fig.add(inner, canvas_paint, outline=False)
    fig.add(Stroke([(x0 + 10, y0 + 6), (x1 - 10, y0 + 6)], 4), lambda cv, s: cv.fill(s, GOLD[0], alpha=0.7), outline=False)


def decor_1():
    f = Figure()
    painting(f, 24, 40, 232, 206)
    return f.paint()


def floor_lamp(fig, x, top, bottom, s, on=True):
    fig.add(Ellipse(x, bottom, 40 * s, 12 * s), DARK, shade=0.2)
    fig.add(RRect(x - 5 * s, top + 40 * s, x + 5 * s, bottom, 4 * s), GOLD, shade=0.2)
    shade = Poly(rounded_poly([(x - 30 * s, top), (x + 30 * s, top), (x + 52 * s, top + 60 * s),
                               (x - 52 * s, top + 60 * s)], 8 * s))
    fig.add(shade, (hexc("#FFF6D0"), hexc("#FFE08A"), hexc("#E8B04A")), shade=0.3, gloss=0.3)


def decor_2():
    f = Figure()
    floor_lamp(f, 128, 20, 226, 1.4)
    return f.paint(before=lambda cv: glow(cv, 128, 96, 64, alpha=0.6))


def bookshelf(fig, x0, y0, x1, y1):
    fig.add(RRect(x0, y0, x1, y1, 8), WOOD_DARK, shade=0.15)
    n = 3
    h = (y1 - y0 - 20) / n
    colours = [RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE, TEAL, PINK]
    k = 0
    for i in range(n):
        sy0 = y0 + 10 + i * h
        sy1 = sy0 + h - 8
        fig.add(RRect(x0 + 10, sy0, x1 - 10, sy1, 3), lambda cv, s: cv.fill(s, WOOD_DARK[2]), outline=False)
        x = x0 + 14
        widths = [18, 14, 20, 16, 12, 18, 14]
        for j, w in enumerate(widths):
            if x + w > x1 - 14:
                break
            top = sy0 + 8 + ((i * 7 + j * 5) % 4) * 4
            tilt = (j == 4 and i == 1)
            book = (Poly(rounded_poly([(x + 4, top), (x + w + 8, top + 4), (x + w, sy1), (x, sy1)], 2)) if tilt
                    else RRect(x, top, x + w, sy1, 2))
            fig.add(book, colours[k % len(colours)], outline=False, line=INK, line_width=2, shade=0.15)
            fig.add(book, lines(2.5, WHITE, [(x + 3, top + 10), (x + w - 3, top + 10)], alpha=0.6), outline=False)
            k += 1
            x += w + (8 if tilt else 2)
        fig.add(RRect(x0 + 6, sy1, x1 - 6, sy1 + 8, 3), WOOD, outline=False, line=INK, line_width=2, shade=0.2)


def decor_3():
    f = Figure()
    bookshelf(f, 38, 18, 218, 236)
    return f.paint()


def rug(fig, cx, cy, rx, ry):
    outer = Ellipse(cx, cy, rx, ry)
    fig.add(outer, RED, shade=0.2)

    def pattern(cv, s):
        cv.fill(Ellipse(cx, cy, rx * 0.82, ry * 0.76), GOLD[1])
        cv.fill(Ellipse(cx, cy, rx * 0.74, ry * 0.66), hexc("#3A5BA8"))
        cv.fill(Poly(rounded_poly([(cx, cy - ry * 0.5), (cx + rx * 0.45, cy), (cx, cy + ry * 0.5),
                                   (cx - rx * 0.45, cy)], 6)), GOLD[0])
        cv.fill(Poly(rounded_poly([(cx, cy - ry * 0.3), (cx + rx * 0.26, cy), (cx, cy + ry * 0.3),
                                   (cx - rx * 0.26, cy)], 4)), RED[1])
        for side in (-1, 1):
            cv.fill(Circle(cx + side * rx * 0.58, cy, ry * 0.12), GOLD[0])
    fig.add(outer, pattern, outline=False)
    for i in range(-5, 6):
        a = math.radians(90 + i * 12)
        x, y = cx + rx * 1.0 * math.cos(a) * 0.98, cy + ry * math.sin(a)
        fig.add(Stroke([(x, y), (x, y + 12)], 4), WHITE)


def decor_4():
    f = Figure()
    rug(f, 128, 132, 112, 70)
    return f.paint()


# Interrogation tables ---------------------------------------------------------------------------

def folding_table(fig, hue):
    fig.add(Stroke([(60, 128), (196, 214)], 9), STEEL)
    fig.add(Stroke([(196, 128), (60, 214)], 9), STEEL)
    fig.add(Circle(128, 171, 7), DARK)
    box(fig, 20, 112, 236, 126, 16, hue)


def steel_table(fig):
    for x in (40, 216):
        leg(fig, x, 130, 220, 14, IRON)
    fig.add(Stroke([(40, 196), (216, 196)], 8), IRON)
    box(fig, 16, 116, 240, 134, 20, IRON)
    for x in (30, 226):
        fig.add(Circle(x, 125, 3.5), IRON[2], outline=False)


def desk_lamp(fig, base_x, base_y, head_x, head_y):
    """An anglepoise lamp standing at the back right of the table, its shade leaning over it."""
    elbow = (base_x + 8, base_y - 66)
    fig.add(Ellipse(base_x, base_y, 26, 9), GREEN, shade=0.3)
    fig.add(Stroke([(base_x, base_y - 4), elbow], 7), STEEL)
    fig.add(Stroke([elbow, (head_x + 10, head_y - 6)], 7), STEEL)
    fig.add(Circle(*elbow, 7), GREEN, shade=0.2)
    shade = Poly(rounded_poly([(head_x - 14, head_y - 12), (head_x + 14, head_y - 12), (head_x + 34, head_y + 28),
                               (head_x - 34, head_y + 28)], 6))
    fig.add(shade, GREEN, shade=0.3, gloss=0.4)
    fig.add(Ellipse(head_x, head_y + 28, 20, 7), YELLOW, outline=False, shade=0.0)


def light_cone(x, top, bottom, spread=80):
    """The warm light falling from a lamp's shade at (x, top) onto the table at `bottom`."""
    return lambda cv: cv.fill(Poly([(x - 18, top), (x + 18, top), (x + spread, bottom), (x - spread, bottom)]),
                              YELLOW[0], alpha=0.55, soft=6)


def tables_0():
    f = Figure()
    folding_table(f, (hexc("#F2E3C2"), hexc("#D8C29A"), hexc("#A88E62")))
    return f.paint()


def tables_1():
    f = Figure()
    steel_table(f)
    return f.paint()


def tables_2():
    f = Figure()
    steel_table(f)
    desk_lamp(f, 192, 106, 110, 46)
    return f.paint(before=light_cone(110, 74, 124))


def shackle(fig, x, y):
    fig.add(Stroke(arc(x, y, 16, 14, 180, 360, 20), 7), STEEL)
    fig.add(RRect(x - 22, y - 2, x + 22, y + 10, 4), STEEL, shade=0.3)
    for i in range(3):
        fig.add(Ellipse(x + 26 + i * 14, y + 6, 8, 5), STEEL, outline=True, shade=0.2)


def files(fig, x, y):
    fig.add(Poly(rounded_poly([(x - 34, y - 18), (x + 30, y - 22), (x + 36, y + 2), (x - 30, y + 6)], 4)),
            (hexc("#FFE7A8"), hexc("#F2C65A"), hexc("#C8962E")), shade=0.2)
    fig.add(Poly(rounded_poly([(x - 28, y - 24), (x + 24, y - 28), (x + 28, y - 12), (x - 24, y - 8)], 3)),
            PAPER, outline=False, line=INK, line_width=2)


def tables_3():
    f = Figure()
    steel_table(f)
    desk_lamp(f, 200, 106, 124, 46)
    files(f, 64, 108)
    shackle(f, 150, 100)
    return f.paint(before=light_cone(124, 74, 124))


def recorder(fig, x, y):
    fig.add(RRect(x - 34, y - 28, x + 34, y + 6, 6), DARK, shade=0.2)
    for dx in (-16, 16):
        fig.add(Circle(x + dx, y - 12, 11), lambda cv, s: (cv.fill(s, STEEL[1]), cv.fill(Circle(s.cx, s.cy, 4), DARK[1])),
                outline=False)
    fig.add(Circle(x + 26, y - 1, 3), RED[1], outline=False)


def tables_4():
    f = Figure()
    steel_table(f)
    desk_lamp(f, 204, 106, 132, 40)
    files(f, 56, 108)
    shackle(f, 106, 100)
    recorder(f, 170, 102)
    return f.paint(before=light_cone(132, 68, 124))


# The lines ------------------------------------------------------------------------------------

def line_furniture():
    """The desk set: a desk with a drawer and a chair pulled up to it."""
    f = Figure()
    leg(f, 196, 116, 200, 12, WOOD)
    drawers(f, 24, 116, 100, 200, 2, WOOD)
    box(f, 14, 100, 214, 118, 16, WOOD)
    chair_office(f, 176, 186, 0.82, hue=FABRIC)
    return f.paint()


def line_decor():
    """Decor: a painting on the wall with a plant in front of it."""
    f = Figure()
    painting(f, 14, 20, 170, 144)
    plant(f, 186, 170, 0.68)
    return f.paint()


def line_tables():
    """The interrogation table under a hanging lamp."""
    f = Figure()
    f.add(Stroke([(128, 0), (128, 40)], 6), DARK)
    f.add(Poly(rounded_poly([(104, 38), (152, 38), (190, 86), (66, 86)], 10)), GREEN, shade=0.3, gloss=0.4)
    f.add(Ellipse(128, 86, 30, 9), YELLOW, outline=False, shade=0.0)
    for x in (46, 210):
        leg(f, x, 170, 236, 14, IRON)
    box(f, 20, 156, 236, 174, 20, IRON)
    return f.paint(before=light_cone(128, 88, 160, spread=104))


FURNITURE = [furniture_0, furniture_1, furniture_2, furniture_3, furniture_4, furniture_5, furniture_6]
DECOR = [decor_0, decor_1, decor_2, decor_3, decor_4]
TABLES = [tables_0, tables_1, tables_2, tables_3, tables_4]

# The item names of each line as the shop lists them (the scene's item objects), in order.
ITEM_NAMES = {
    "furniture": ["Crates", "WoodenTable", "DrawerDesk", "OfficeDesk", "ExecutiveDesk", "GlassDesk", "GoldenDesk"],
    "decor": ["Plant", "Painting", "FloorLamp", "Bookshelf", "Rug"],
    "tables": ["FoldingTable", "SteelTable", "LampTable", "ShackleTable", "RecorderTable"],
}

PICTURES = ([("icons/shop/furniture.png", line_furniture, None), ("icons/shop/decor.png", line_decor, None),
             ("icons/shop/tables.png", line_tables, None)]
            + [("icons/shop/furniture_%d.png" % i, p, None) for i, p in enumerate(FURNITURE)]
            + [("icons/shop/decor_%d.png" % i, p, None) for i, p in enumerate(DECOR)]
            + [("icons/shop/tables_%d.png" % i, p, None) for i, p in enumerate(TABLES)])

if __name__ == "__main__":
    write_family(PICTURES)
