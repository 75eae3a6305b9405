#!/usr/bin/env python3
"""Draws a mock portrait screen from the interface kit, stretched the way the game stretches it.

    /usr/bin/python3 tools/art/kit_preview.py OUT.png [TEXTURE_ROOT]

Reads ui/kit.json and the pictures it lists, lays out a panel with buttons, meters, a bubble,
the coin box, a toast and the icons at phone size (1080 x 1920, saved at half size), so the
9-slice insets and the look of the kit can be judged together. Labels use DejaVu Sans Bold if
the font is installed (the preview only; the pictures themselves carry no text).
"""

import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))


def nine(im, size, insets):
    """Stretch `im` to `size` keeping its corners: the 9-slice drawing of the kit."""
    w, h = size
    left, top, right, bottom = insets
    scale = min(1.0, w / (left + right + 1), h / (top + bottom + 1))
    l2, t2, r2, b2 = (round(v * scale) for v in insets)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    xs = [(0, left, 0, l2), (left, im.width - right, l2, w - r2), (im.width - right, im.width, w - r2, w)]
    ys = [(0, top, 0, t2), (top, im.height - bottom, t2, h - b2), (im.height - bottom, im.height, h - b2, h)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            if sx1 > sx0 and sy1 > sy0 and dx1 > dx0 and dy1 > dy0:
                piece = im.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR)
                out.alpha_composite(piece, (dx0, dy0))
    return out


def font(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    out_path = sys.argv[1]
    root = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "..", "assets", "textures")
    kit = json.load(open(os.path.join(root, "ui", "kit.json")))
    slices = {e["file"]: (e["slice"]["left"], e["slice"]["top"], e["slice"]["right"], e["slice"]["bottom"])
              for e in kit["kit"] if "slice" in e}

    def img(rel):
        return Image.open(os.path.join(root, rel)).convert("RGBA")

    def put(screen, rel, box):
        x0, y0, x1, y1 = box
        piece = nine(img(rel), (x1 - x0, y1 - y0), slices[rel]) if rel in slices else \
            img(rel).resize((x1 - x0, y1 - y0), Image.LANCZOS)
        screen.alpha_composite(piece, (x0, y0))

    def label(screen, text, box, size=52, fill=(255, 255, 255), dy=-8):
        d = ImageDraw.Draw(screen)
        f = font(size)
        x0, y0, x1, y1 = box
        tw, th = d.textbbox((0, 0), text, font=f)[2:]
        x, y = (x0 + x1 - tw) // 2, (y0 + y1 - th) // 2 + dy
        d.text((x + 3, y + 4), text, font=f, fill=(40, 20, 50))
        d.text((x, y), text, font=f, fill=fill)

    screen = Image.new("RGBA", (1080, 1920), (120, 170, 220, 255))
    d = ImageDraw.Draw(screen)
    for y in range(1920):
        t = y / 1920
        d.line([(0, y), (1080, y)], fill=(int(110 + 60 * t), int(160 + 40 * t), int(220 - 20 * t), 255))

    # Top bar: coin box, meters.
    put(screen, "ui/coin_box.png", (700, 60, 1040, 160))
    put(screen, "icons/coin.png", (676, 50, 796, 170))
    label(screen, "1250", (790, 60, 1030, 160), 54, dy=-4)
    put(screen, "ui/round_blue.png", (40, 50, 160, 170))
    put(screen, "icons/settings.png", (60, 68, 140, 148))
    put(screen, "ui/meter_frame.png", (180, 200, 900, 270))
    fill = nine(img("ui/meter_fill_laugh.png"), (700, 50), slices["ui/meter_fill_laugh.png"])
    screen.alpha_composite(fill.crop((0, 0, 430, 50)), (190, 210))
    put(screen, "icons/star.png", (880, 180, 990, 290))
    put(screen, "ui/meter_frame.png", (180, 300, 900, 360))
    fill = nine(img("ui/meter_fill_restraint.png"), (700, 40), slices["ui/meter_fill_restraint.png"])
    screen.alpha_composite(fill.crop((0, 0, 260, 40)), (190, 310))

    # A bubble and a toast.
    put(screen, "ui/bubble.png", (120, 420, 700, 640))
    label(screen, "I know nothing!", (150, 430, 690, 560), 46, fill=(60, 40, 70), dy=0)
    put(screen, "ui/bubble_hint.png", (600, 640, 1000, 820))
    put(screen, "icons/hint.png", (630, 660, 740, 770))
    label(screen, "7 _ _", (730, 650, 990, 770), 52, fill=(60, 40, 70), dy=0)

    # A dialog: shadow, panel, buttons.
    put(screen, "ui/shadow.png", (84, 884, 1000, 1600))
    put(screen, "ui/panel.png", (100, 870, 980, 1570))
    label(screen, "NEW CASE", (100, 900, 980, 1000), 64, fill=(120, 70, 40), dy=0)
    put(screen, "ui/slot.png", (160, 1010, 360, 1210))
    put(screen, "tools/tuy.png", (175, 1025, 345, 1195))
    put(screen, "ui/slot.png", (400, 1010, 600, 1210))
    put(screen, "icons/shop/furniture_4.png", (410, 1020, 590, 1200))
    put(screen, "ui/slot.png", (640, 1010, 840, 1210))
    put(screen, "icons/prize_dondurma.png", (650, 1020, 830, 1200))
    put(screen, "tools/mark_selected.png", (144, 994, 376, 1226))
    put(screen, "ui/button_green.png", (160, 1250, 920, 1400))
    label(screen, "TAKE THE CASE", (160, 1250, 920, 1400))
    put(screen, "ui/button_purple_pressed.png", (160, 1420, 530, 1540))
    label(screen, "x5", (160, 1420 + 6, 530, 1540), 48)
    put(screen, "ui/button_grey.png", (550, 1420, 920, 1540))
    label(screen, "NO, THANKS", (550, 1420, 920, 1540), 40)

    put(screen, "ui/toast.png", (240, 1650, 840, 1760))
    label(screen, "A new tool!", (240, 1650, 840, 1760), 44, dy=-4)
    for i, (b, icon) in enumerate((("ui/round_red.png", "icons/close.png"), ("ui/round_grey.png", "icons/pause.png"),
                                   ("ui/round_orange.png", "icons/sound_on.png"),
                                   ("ui/round_green.png", "icons/music_off.png"))):
        x = 100 + i * 240
        put(screen, b, (x, 1790, x + 110, 1900))
        put(screen, icon, (x + 18, 1806, x + 92, 1880))
    screen.convert("RGB").resize((540, 960), Image.LANCZOS).save(out_path)
    print(out_path)


if __name__ == "__main__":
    main()
