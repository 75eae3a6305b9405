"""The objects revealed in an opened cabinet or case: the recipe book, the trophy, the gold bars,
the pearl necklace, the recipe scroll and the wedding ring.

    blender -b --python tools/models/revealed.py

Each model is in the frame of its template in progress.json (#RevealedRecipeBook...), which spins
on the show stand; built where the template's primitive parts sit, at scale 1.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mathutils import Vector  # noqa: E402

import krimble_mesh as km  # noqa: E402

CB = km.chamfer_box
M = km.Material
GOLD = M("Gold", "#F0C23A", 0.3)
GOLD_DARK = M("GoldDark", "#C8961E", 0.35)


def export(filename, name, model, what):
    km.reset()
    km.node(name, model)
    print(filename, model.triangles(), "triangles")
    return km.export(filename, {"what": what, "family": "revealed", "replaces": ["#" + name],
                                "place": "in the frame of the template #%s (scale 1); it spins there" % name})


def recipe_book():
    m = km.Model([M("Cover", "#B8352F", 0.6), M("Pages", "#F6F0DC", 0.9), GOLD, M("Ribbon", "#2E5E8C", 0.7)])
    m.add(CB((0.175, 0.245, 0.01), 0.004).moved((0, 0, -0.017)), "Cover")
    m.add(CB((0.175, 0.245, 0.01), 0.004).moved((0, 0, 0.017)), "Cover")
    m.add(km.cylinder(0.02, 0.245, 10, caps=True).transform(km.trs((-0.085, 0, 0), None, (0.6, 1, 1.0))), "Cover")
    m.add(CB((0.162, 0.232, 0.026), 0.003).moved((0.006, 0, 0)), "Pages")
    m.add(CB((0.1, 0.032, 0.003), 0.001).moved((0.005, 0.05, -0.023)), "Gold")
    m.add(km.torus(0.028, 0.004, 12, 4).transform(km.trs((0.005, -0.035, -0.023), (90, 0, 0))), "Gold")
    m.add(CB((0.012, 0.06, 0.002), 0.0).moved((0.03, -0.14, 0.0)), "Ribbon")
    return export("revealed_recipe_book.glb", "RevealedRecipeBook", m, "revealed: a red recipe book with a gold title")


def trophy():
    m = km.Model([M("Base", "#8A5A2B", 0.6), GOLD, GOLD_DARK])
    m.add(CB((0.12, 0.04, 0.12), 0.008), "Base")
    m.add(CB((0.09, 0.02, 0.09), 0.005).moved((0, 0.03, 0)), "Base")
    m.add(km.lathe([(0.0, 0.04), (0.03, 0.04), (0.012, 0.07), (0.01, 0.11), (0.03, 0.13), (0.062, 0.2),
                    (0.066, 0.23), (0.058, 0.23), (0.0, 0.16)], 16), "Gold")
    for sx in (-1, 1):
        handle = km.tube(km.fillet([Vector((sx * 0.05, 0.21, 0)), Vector((sx * 0.1, 0.2, 0)),
                                    Vector((sx * 0.05, 0.15, 0))], 0.03, 4), 0.007, n=6, cap_rings=1)
        m.add(handle, "Gold")
    m.add(km.cylinder(0.02, 0.004, 10).transform(km.trs((0, 0.18, -0.057), (80, 0, 0))), "GoldDark")
    return export("revealed_trophy.glb", "RevealedTrophy", m, "revealed: a golden trophy cup on a wooden base")


def gold_bars():
    m = km.Model([GOLD, GOLD_DARK])

    def bar(c):
        part = km.lathe([(0.0, 0.025), (0.04, 0.025), (0.06, -0.025), (0.0, -0.025)], 4)
        part.transform(km.trs(c, (0, 45, 0), (1.45, 1, 0.72)))
        m.add(part, "Gold")
        m.add(CB((0.05, 0.002, 0.02), 0.0).moved(c + Vector((0, 0.026, 0))), "GoldDark")

    for c in ((-0.065, 0, 0), (0.065, 0, 0), (0, 0.05, 0)):
        bar(Vector(c))
    return export("revealed_gold_bars.glb", "RevealedGoldBars", m, "revealed: three stacked gold bars")


def pearl_necklace():
    m = km.Model([M("Pearl", "#F7F3EA", 0.25), M("Diamond", "#BFEFFF", 0.1), GOLD])
    for k in range(16):
        a = 2 * math.pi * k / 16
        m.add(km.sphere(0.0165, 1).moved((0.09 * math.cos(a), 0.09 * math.sin(a) * 0.95, 0)), "Pearl")
    m.add(km.torus(0.012, 0.003, 8, 4).transform(km.trs((0, -0.104, 0), (90, 0, 0))), "Gold")
    gem = km.lathe([(0.0, 0.028), (0.026, 0.008), (0.022, 0.0), (0.0, -0.03)], 8)
    m.add(gem.moved((0, -0.135, 0)), "Diamond")
    return export("revealed_pearl_necklace.glb", "RevealedPearlNecklace", m, "revealed: a pearl necklace with a diamond")


def recipe_scroll():
    m = km.Model([M("Paper", "#F4EEDC", 0.9), M("Ribbon", "#C62828", 0.6), M("Rod", "#8A5A2B", 0.6),
                  M("Wax", "#A01A1A", 0.4)])
    m.add(km.cylinder(0.06, 0.4, 14, caps=True).transform(km.trs((0, 0, 0), (0, 0, 90), (1, 1, 1))), "Paper")
    for sx in (-1, 1):
        m.add(km.cylinder(0.018, 0.05, 8, bevel=0.005).transform(km.trs((sx * 0.222, 0, 0), (0, 0, 90))), "Rod")
    m.add(km.torus(0.063, 0.008, 14, 4).transform(km.trs((0, 0, 0), (0, 0, 90))), "Ribbon")
    m.add(km.cylinder(0.018, 0.008, 10).transform(km.trs((0, 0, -0.068), (90, 0, 0))), "Wax")
    return export("revealed_recipe_scroll.glb", "RevealedRecipeScroll", m, "revealed: a rolled recipe with a ribbon and a seal")


def wedding_ring():
    m = km.Model([GOLD, M("Diamond", "#BFEFFF", 0.1), GOLD_DARK])
    m.add(km.torus(0.07, 0.016, 24, 6).transform(km.trs((0, 0, 0), (90, 0, 0), (1, 1.6, 1))), "Gold")
    m.add(km.cylinder(0.024, 0.02, 8).moved((0, 0.088, 0)), "GoldDark")
    gem = km.lathe([(0.0, 0.03), (0.032, 0.012), (0.028, 0.004), (0.0, -0.022)], 8)
    m.add(gem.moved((0, 0.112, 0)), "Diamond")
    return export("revealed_wedding_ring.glb", "RevealedWeddingRing", m, "revealed: a gold wedding ring with a diamond")


if __name__ == "__main__":
    for fn in (recipe_book, trophy, gold_bars, pearl_necklace, recipe_scroll, wedding_ring):
        print("wrote", fn())
