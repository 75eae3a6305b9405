#!/usr/bin/env python3
"""Lays PNG files out on one sheet for looking at them together.

    python3 tools/art/contact_sheet.py OUT.png [--cell 160] [--bg checker|dark|light|#RRGGBB] FILE_OR_DIR...

Each picture is scaled to fit its cell (keeping its aspect), drawn over the chosen background
(a checkerboard shows transparency) and labelled with its file name.
"""

import argparse
import os

from PIL import Image, ImageDraw

from palette import hexc


def gather(paths):
    files = []
    for p in paths:
        if os.path.isdir(p):
            files += sorted(os.path.join(p, f) for f in os.listdir(p) if f.endswith(".png"))
        elif p.endswith(".png"):
            files.append(p)
    return files


def background(size, kind):
    if kind == "checker":
        im = Image.new("RGB", size, (205, 205, 205))
        d = ImageDraw.Draw(im)
        for y in range(0, size[1], 16):
            for x in range(0, size[0], 16):
                if (x // 16 + y // 16) % 2:
                    d.rectangle([x, y, x + 15, y + 15], fill=(245, 245, 245))
        return im
    colour = {"dark": (40, 44, 60), "light": (250, 246, 238)}.get(kind) or hexc(kind)
    return Image.new("RGB", size, colour)


def sheet(files, cell, bg, columns=None):
    columns = columns or max(1, min(8, len(files)))
    rows = (len(files) + columns - 1) // columns
    label = 18
    out = Image.new("RGB", (columns * cell, rows * (cell + label)), (30, 30, 36))
    d = ImageDraw.Draw(out)
    for i, f in enumerate(files):
        im = Image.open(f).convert("RGBA")
        scale = min((cell - 8) / im.width, (cell - 8) / im.height)
        im = im.resize((max(1, round(im.width * scale)), max(1, round(im.height * scale))), Image.LANCZOS)
        x, y = (i % columns) * cell, (i // columns) * (cell + label)
        tile = background((cell, cell), bg)
        tile.paste(im, ((cell - im.width) // 2, (cell - im.height) // 2), im)
        out.paste(tile, (x, y))
        d.text((x + 4, y + cell + 3), os.path.basename(f)[:-4][:cell // 7], fill=(230, 230, 230))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("paths", nargs="+")
    ap.add_argument("--cell", type=int, default=160)
    ap.add_argument("--bg", default="checker")
    ap.add_argument("--columns", type=int)
    a = ap.parse_args()
    files = gather(a.paths)
    if not files:
        raise SystemExit("no PNG files in " + " ".join(a.paths))
    sheet(files, a.cell, a.bg, a.columns).save(a.out)
    print(a.out, len(files), "pictures")


if __name__ == "__main__":
    main()
