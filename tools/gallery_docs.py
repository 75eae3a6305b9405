#!/usr/bin/env python3
"""Copies a gallery run's pictures into docs/gallery for the README, in 256 colours.

    xvfb-run -a -s "-screen 0 1280x1024x24" build/release/apps/krimble/krimble --gallery /tmp/gallery
    /usr/bin/python3 tools/gallery_docs.py /tmp/gallery

The copies are palette PNGs (about a fifth of the size; the look is the same at a glance); a
picture the gallery no longer takes is removed. Needs PIL (/usr/bin/python3 on Debian).
"""

import glob
import os
import sys

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "docs", "gallery")


def main(src):
    names = sorted(os.path.basename(p) for p in glob.glob(os.path.join(src, "*.png")))
    if not names:
        sys.exit("no pictures in " + src)
    os.makedirs(OUT, exist_ok=True)
    for stale in set(os.listdir(OUT)) - set(names):
        if stale.endswith(".png"):
            os.remove(os.path.join(OUT, stale))
    for name in names:
        picture = Image.open(os.path.join(src, name)).convert("RGB")
        picture.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG).save(
            os.path.join(OUT, name), optimize=True)
    print("%d pictures in %s" % (len(names), os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
