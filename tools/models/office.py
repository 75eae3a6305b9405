"""The office: the seven desk sets of the furniture line, the decor items, the five interrogation
tables, the customer's chairs, the room (floor, walls, door, window, ceiling lamp), the ceiling
fan, the globe and the coin sign.

    blender -b --python tools/models/office.py

Every model is in the frame of the scene object it stands for (shop.json, customers.json,
effects.json), at scale 1; a desk set has a node "Desk" and a node "Chair" placed like the scene's
children of the same names. The side of a desk that faces +z is its front, as the shop's view
shows it.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
import bpy  # noqa: E402
from mathutils import Vector  # noqa: E402

import krimble_mesh as km  # noqa: E402

CB = km.chamfer_box
M = km.Material

WOOD = M("Wood", "#A86F3C", 0.7)
WOOD_LIGHT = M("WoodLight", "#D2A66A", 0.7)
WOOD_DARK = M("WoodDark", "#6B4226", 0.7)
MAHOGANY = M("Mahogany", "#7A2E1C", 0.6)
CRATE = M("Crate", "#C49A5C", 0.8)
STEEL = M("Steel", "#A3ABB4", 0.4)
STEEL_DARK = M("SteelDark", "#5B636C", 0.45)
CHROME = M("Chrome", "#D5DAE0", 0.25)
BLACK = M("Black", "#2E2F33", 0.5)
FABRIC = M("Fabric", "#5A7A9A", 0.9)
LEATHER = M("Leather", "#7A3626", 0.55)
GLASS = M("Glass", "#CFE9F2", 0.1, alpha=0.55)
GOLD = M("Gold", "#E8B931", 0.35)
VELVET = M("Velvet", "#A0142A", 0.9)
BLUE = M("Blue", "#2E6FB0", 0.6)
SCREEN = M("Screen", "#3A7BD5", 0.3, emission="#1E4F9A")
PAPER = M("Paper", "#F4F1E8", 0.9)
GREEN_GLASS = M("LampGlass", "#2F8F5B", 0.3)
BULB = M("Bulb", "#FFF4B0", 0.3, emission="#FFF1A8")


def box(m, slot, size, centre, bevel=0.012, rot=None):
    part = CB(size, bevel)
    m.add(part.transform(km.trs(centre, rot)), slot)


def cyl(m, slot, radius, height, centre, n=10, rot=None, bevel=0.0, caps=True):
    part = km.cylinder(radius, height, n, caps=caps, bevel=bevel)
    m.add(part.transform(km.trs(centre, rot)), slot)


def four_legs(m, slot, x, z, height, thick, round_legs=False, y0=0.0):
    for sx in (-1, 1):
        for sz in (-1, 1):
            if round_legs:
                cyl(m, slot, thick / 2, height, (sx * x, y0 + height / 2, sz * z), 8, caps=False)
            else:
                box(m, slot, (thick, height, thick), (sx * x, y0 + height / 2, sz * z), 0.008)


def export_set(filename, nodes, meta):
    """nodes: list of (name, model, game matrix)."""
    km.reset()
    for name, model, m in nodes:
        km.node(name, model, m)
    tris = sum(model.triangles() for _, model, _ in nodes)
    print(filename, tris, "triangles")
    meta.setdefault("family", "office")
    return km.export(filename, meta)


# --------------------------------------------------------------------------------------------
# Desk sets


def chair_simple(seat_y=0.45, slot="Wood", leg_slot="Wood", back=True, arms=False, width=0.46, back_h=0.5,
                 round_legs=False):
    """A four-legged chair facing +z (its back at -z, where the detective leans)."""
    c = km.Model([WOOD, WOOD_LIGHT, WOOD_DARK, FABRIC, LEATHER, BLACK, CHROME, GOLD, VELVET, BLUE, CRATE])
    box(c, slot, (width, 0.06, 0.44), (0, seat_y, 0), 0.02)
    four_legs(c, leg_slot, width / 2 - 0.04, 0.18, seat_y - 0.03, 0.045, round_legs)
    if back:
        box(c, slot, (width, back_h, 0.05), (0, seat_y + 0.05 + back_h / 2, -0.2), 0.02, (-6, 0, 0))
    if arms:
        for sx in (-1, 1):
            box(c, slot, (0.06, 0.06, 0.42), (sx * (width / 2 + 0.02), seat_y + 0.18, 0), 0.02)
            box(c, leg_slot, (0.04, 0.18, 0.04), (sx * (width / 2 + 0.02), seat_y + 0.09, 0.16), 0.01)
    return c


def swivel_chair(seat_slot="Black", base_slot="Black", post_slot="Chrome", arms=False, tall=False, width=0.5):
    c = km.Model([BLACK, CHROME, LEATHER, BLUE, FABRIC])
    for k in range(5):
        a = 2 * math.pi * k / 5
        spoke = CB((0.04, 0.03, 0.3), 0.01).transform(km.trs((0.13 * math.sin(a), 0.05, 0.13 * math.cos(a)),
                                                         (0, math.degrees(a), 0)))
        c.add(spoke, base_slot)
        c.add(km.sphere(0.025, 1).moved((0.27 * math.sin(a), 0.025, 0.27 * math.cos(a))), base_slot)
    cyl(c, post_slot, 0.03, 0.36, (0, 0.24, 0), 8)
    c.add(km.rounded_box((width, 0.1, 0.48), 0.04, 1).moved((0, 0.46, 0)), seat_slot)
    h = 0.75 if tall else 0.6
    c.add(km.rounded_box((width * 0.92, h, 0.09), 0.04, 1).transform(km.trs((0, 0.55 + h / 2, -0.23), (-8, 0, 0))),
          seat_slot)
    if arms:
        for sx in (-1, 1):
            box(c, seat_slot, (0.06, 0.05, 0.36), (sx * (width / 2 + 0.03), 0.64, 0.02), 0.02)
            box(c, post_slot, (0.03, 0.14, 0.03), (sx * (width / 2 + 0.03), 0.56, 0.06), 0.008)
    return c


def desk_crates():
    d = km.Model([CRATE, WOOD_LIGHT, WOOD_DARK])
    for sx in (-1, 1):
        box(d, "Crate", (0.5, 0.7, 0.6), (sx * 0.55, 0.35, 0), 0.015)
        for y in (0.12, 0.35, 0.58):
            box(d, "WoodDark", (0.52, 0.025, 0.62), (sx * 0.55, y, 0), 0.005)
        box(d, "WoodDark", (0.3, 0.06, 0.02), (sx * 0.55, 0.5, 0.305), 0.008)
    for k in range(4):
        box(d, "WoodLight", (1.6, 0.05, 0.17), (0, 0.725, -0.26 + k * 0.175), 0.012)
    c = km.Model([CRATE, WOOD_LIGHT, WOOD_DARK])
    cyl(c, "WoodLight", 0.2, 0.045, (0, 0.45, 0), 14, bevel=0.01)
    for x, z in ((-0.13, -0.1), (0.13, -0.1), (0, 0.14)):
        box(c, "Crate", (0.045, 0.44, 0.045), (x, 0.22, z), 0.01, (z * 40, 0, -x * 40))
    return d, c


def desk_wooden():
    d = km.Model([WOOD, WOOD_DARK])
    box(d, "Wood", (1.5, 0.05, 0.75), (0, 0.73, 0), 0.015)
    box(d, "WoodDark", (1.38, 0.07, 0.66), (0, 0.675, 0), 0.01)
    four_legs(d, "Wood", 0.7, 0.325, 0.71, 0.055)
    return d, chair_simple(slot="Wood", leg_slot="Wood")


def desk_drawers():
    d = km.Model([WOOD_DARK, WOOD, CHROME])
    box(d, "WoodDark", (1.6, 0.05, 0.8), (0, 0.73, 0), 0.015)
    box(d, "WoodDark", (0.45, 0.7, 0.74), (0.55, 0.36, 0), 0.012)
    for k, y in enumerate((0.58, 0.38, 0.16)):
        box(d, "Wood", (0.38, 0.17, 0.02), (0.55, y, 0.375), 0.008)
        cyl(d, "Chrome", 0.014, 0.02, (0.55, y, 0.39), 8, (90, 0, 0))
    for z in (-0.33, 0.33):
        box(d, "WoodDark", (0.06, 0.71, 0.06), (-0.74, 0.355, z), 0.01)
    box(d, "WoodDark", (0.04, 0.05, 0.62), (-0.74, 0.12, 0), 0.01)
    c = chair_simple(slot="Fabric", leg_slot="WoodDark", width=0.5, back_h=0.55)
    return d, c


def desk_office():
    d = km.Model([STEEL, STEEL_DARK, BLACK, SCREEN])
    box(d, "Steel", (1.7, 0.05, 0.8), (0, 0.73, 0), 0.012)
    for sx in (-1, 1):
        box(d, "SteelDark", (0.45, 0.7, 0.74), (sx * 0.6, 0.36, 0), 0.01)
        for y in (0.56, 0.3):
            box(d, "Steel", (0.4, 0.02, 0.01), (sx * 0.6, y + 0.08, 0.372), 0.003)
    # Monitor on a stand, its screen towards the detective (-z), a keyboard before it.
    box(d, "Black", (0.5, 0.32, 0.035), (-0.35, 1.0, 0.12), 0.012, (-6, 0, 0))
    box(d, "Screen", (0.46, 0.28, 0.005), (-0.35, 1.0, 0.1), 0.0, (-6, 0, 0))
    box(d, "Black", (0.05, 0.12, 0.05), (-0.35, 0.8, 0.14), 0.01)
    box(d, "Black", (0.2, 0.015, 0.14), (-0.35, 0.76, 0.14), 0.005)
    box(d, "Black", (0.36, 0.02, 0.12), (-0.3, 0.765, -0.12), 0.006)
    c = swivel_chair()
    return d, c


def desk_executive():
    d = km.Model([WOOD_DARK, WOOD, LEATHER, GOLD, GREEN_GLASS, BULB, PAPER])
    box(d, "WoodDark", (1.9, 0.07, 0.9), (0, 0.74, 0), 0.02)
    box(d, "WoodDark", (1.9, 0.68, 0.05), (0, 0.38, 0.4), 0.012)
    for k in range(3):
        box(d, "Wood", (0.5, 0.5, 0.02), (-0.6 + 0.6 * k, 0.38, 0.43), 0.01)
    for sx in (-1, 1):
        box(d, "WoodDark", (0.5, 0.7, 0.84), (sx * 0.7, 0.36, 0), 0.015)
    box(d, "Leather", (0.7, 0.012, 0.45), (0, 0.782, -0.05), 0.004)
    # A banker's lamp: brass stand, green glass shade.
    cyl(d, "Gold", 0.07, 0.02, (0.7, 0.785, 0.15), 12)
    cyl(d, "Gold", 0.012, 0.16, (0.7, 0.86, 0.15), 6)
    shade = km.lathe([(0.0, 0.05), (0.05, 0.045), (0.13, 0.0), (0.13, -0.02), (0.0, -0.02)], 12)
    shade.transform(km.trs((0.7, 0.95, 0.15), None, (1.0, 1.0, 0.5)))
    d.add(shade, "LampGlass")
    box(d, "Paper", (0.22, 0.03, 0.3), (-0.55, 0.79, -0.1), 0.004, (0, 12, 0))
    c = swivel_chair("Leather", "Black", "Chrome", arms=True, tall=True, width=0.58)
    return d, c


def desk_glass():
    d = km.Model([GLASS, CHROME, BLACK, SCREEN])
    box(d, "Glass", (1.9, 0.03, 0.85), (0, 0.74, 0), 0.008)
    for sx in (-1, 1):
        # A chrome frame in the shape of a squared ring at each end.
        box(d, "Chrome", (0.05, 0.05, 0.75), (sx * 0.85, 0.7, 0), 0.015)
        box(d, "Chrome", (0.05, 0.05, 0.75), (sx * 0.85, 0.03, 0), 0.015)
        for z in (-0.35, 0.35):
            box(d, "Chrome", (0.05, 0.72, 0.05), (sx * 0.85, 0.365, z), 0.015)
    # A laptop, open towards the detective.
    box(d, "Chrome", (0.4, 0.02, 0.28), (0.3, 0.765, -0.05), 0.006)
    box(d, "Chrome", (0.4, 0.26, 0.015), (0.3, 0.9, 0.085), 0.006, (-12, 0, 0))
    box(d, "Screen", (0.36, 0.22, 0.004), (0.3, 0.9, 0.075), 0.0, (-12, 0, 0))
    c = swivel_chair("Blue", "Chrome", "Chrome", width=0.54)
    return d, c


def desk_golden():
    d = km.Model([MAHOGANY, GOLD, WOOD_DARK, BLUE, M("Land", "#6AA84F", 0.7)])
    box(d, "Mahogany", (2.1, 0.08, 0.95), (0, 0.75, 0), 0.025)
    box(d, "Gold", (2.14, 0.025, 0.99), (0, 0.705, 0), 0.008)
    box(d, "Mahogany", (2.1, 0.66, 0.06), (0, 0.38, 0.43), 0.015)
    for sx in (-1, 1):
        box(d, "Mahogany", (0.5, 0.7, 0.9), (sx * 0.8, 0.36, 0), 0.02)
        box(d, "Gold", (0.04, 0.7, 0.04), (sx * 1.04, 0.36, 0.46), 0.01)
        box(d, "Gold", (0.36, 0.4, 0.012), (sx * 0.8, 0.36, 0.456), 0.006)
    crest = km.cylinder(0.11, 0.03, 16, bevel=0.01).transform(km.trs((0, 0.42, 0.47), (90, 0, 0)))
    d.add(crest, "Gold")
    d.add(km.torus(0.08, 0.012, 16, 4).transform(km.trs((0, 0.42, 0.49), (90, 0, 0))), "Mahogany")
    # A small globe on the desk.
    cyl(d, "Gold", 0.06, 0.02, (0.75, 0.8, 0.1), 12)
    cyl(d, "Gold", 0.01, 0.06, (0.75, 0.83, 0.1), 6)
    d.add(km.sphere(0.1, 2).moved((0.75, 0.93, 0.1)), "Blue")
    for x, y, z in ((0.04, 0.03, 0.08), (-0.06, -0.02, 0.07), (0.02, 0.07, -0.06)):
        d.add(km.ellipsoid((0.045, 0.035, 0.035), 1).moved(Vector((0.75, 0.93, 0.1)) + Vector((x, y, z)) * 0.85), "Land")
    c = km.Model([VELVET, GOLD])
    box(c, "Velvet", (0.64, 0.14, 0.58), (0, 0.48, 0), 0.04)
    box(c, "Velvet", (0.64, 1.1, 0.1), (0, 1.05, -0.27), 0.04)
    box(c, "Gold", (0.7, 0.05, 0.14), (0, 1.62, -0.27), 0.02)
    c.add(km.sphere(0.09, 1).moved((0, 1.7, -0.27)), "Gold")
    for sx in (-1, 1):
        box(c, "Gold", (0.08, 0.1, 0.56), (sx * 0.35, 0.68, 0), 0.025)
        box(c, "Gold", (0.06, 0.62, 0.06), (sx * 0.34, 1.05, -0.25), 0.015)
        for sz in (-1, 1):
            box(c, "Gold", (0.06, 0.42, 0.06), (sx * 0.25, 0.21, sz * 0.22), 0.015)
    return d, c


FURNITURE = [("0_Crates", desk_crates, "crates and a plank, with a three-legged stool"),
             ("1_WoodenTable", desk_wooden, "a plain wooden table and chair"),
             ("2_DrawerDesk", desk_drawers, "a dark desk with drawers and a cushioned chair"),
             ("3_OfficeDesk", desk_office, "a steel office desk with a monitor, a swivel chair"),
             ("4_ExecutiveDesk", desk_executive, "a big executive desk with a banker's lamp, a leather chair"),
             ("5_GlassDesk", desk_glass, "a glass desk on chrome frames with a laptop, a blue chair"),
             ("6_GoldenDesk", desk_golden, "a mahogany and gold desk with a crest and a globe, a velvet throne")]


def furniture():
    objs = km.scene_objects("shop.json")
    paths = []
    for item, fn, what in FURNITURE:
        base = "/Shop/Furniture/Items/" + item
        desk, chair = fn()
        paths.append(export_set("desk_%s.glb" % item.lower(), [
            ("Desk", desk, km.local_matrix(objs[base + "/Desk"])),
            ("Chair", chair, km.local_matrix(objs[base + "/Chair"]))], {
            "what": "furniture level %s: %s" % (item.split("_")[0], what),
            "replaces": [base + "/Desk", base + "/Chair"],
            "place": "at %s; the nodes Desk and Chair sit where the scene's children of those names sit" % base,
        }))
    return paths


# --------------------------------------------------------------------------------------------
# Decor


def canvas_texture():
    """A small landscape for the painting: sky, sun, hills, a tree (64 x 48)."""
    w, h = 64, 48
    img = np.zeros((h, w, 4), dtype=np.float32)
    yy, xx = np.mgrid[0:h, 0:w]
    sky = np.array(km.hex_rgb("#8EC5F0"))
    sky2 = np.array(km.hex_rgb("#D8EEFC"))
    t = (yy / h)[:, :, None]
    img[:, :, :3] = sky * (1 - t) + sky2 * t
    img[:, :, 3] = 1
    sun = (xx - 46) ** 2 + (yy - 12) ** 2 < 36
    img[sun, :3] = km.hex_rgb("#FFD966")
    hill1 = yy > 30 + 6 * np.sin(xx / 9.0)
    img[hill1, :3] = km.hex_rgb("#7CC36A")
    hill2 = yy > 36 + 4 * np.cos(xx / 7.0 + 1)
    img[hill2, :3] = km.hex_rgb("#4E9A45")
    trunk = (abs(xx - 16) < 2) & (yy > 22) & (yy < 34)
    img[trunk, :3] = km.hex_rgb("#7A5230")
    crown = (xx - 16) ** 2 + (yy - 20) ** 2 < 30
    img[crown, :3] = km.hex_rgb("#2F7D32")
    return _image("painting_canvas", img)


def earth_texture():
    """Oceans and friendly round continents for the globe (64 x 32, equirectangular)."""
    w, h = 64, 32
    img = np.zeros((h, w, 4), dtype=np.float32)
    img[:, :, :3] = km.hex_rgb("#3E7CC8")
    img[:, :, 3] = 1
    yy, xx = np.mgrid[0:h, 0:w]
    for cx, cy, rx, ry in ((12, 10, 7, 6), (16, 21, 4, 7), (33, 9, 6, 4), (36, 19, 5, 7), (48, 11, 9, 5),
                           (54, 23, 4, 3), (30, 30, 20, 2)):
        land = ((xx - cx) / rx) ** 2 + ((yy - cy) / ry) ** 2 < 1
        img[land, :3] = km.hex_rgb("#6FBF5A")
    ice = (yy < 2)
    img[ice, :3] = km.hex_rgb("#F2F6FA")
    return _image("globe_earth", img)


def _image(name, rgba):
    """A packed PNG image from an sRGB array (rows from the top)."""
    h, w = rgba.shape[:2]
    img = bpy.data.images.new(name, w, h, alpha=True)
    img.pixels.foreach_set(rgba[::-1].reshape(-1))
    img.file_format = "PNG"
    img.pack()
    return img


def planar_uv(part, axis_u, axis_v, lo, hi, flip_u=False):
    """Texture coordinates for every face from a projection (axis indices, bounds per axis)."""
    for k, f in enumerate(part.f):
        uv = []
        for i in f:
            p = part.v[i]
            u = (p[axis_u] - lo[0]) / (hi[0] - lo[0])
            v = (p[axis_v] - lo[1]) / (hi[1] - lo[1])
            uv.append((1 - u if flip_u else u, v))
        part.uv[k] = tuple(uv)
    return part


def decor():
    objs = km.scene_objects("shop.json")
    paths = []

    def copies(name):
        return sorted(p for p in objs if p.startswith("/Shop/Decor/Items/") and p.endswith("/" + name))

    # Plant: a terracotta pot with a round leafy crown.
    m = km.Model([M("Pot", "#C4643F", 0.8), M("PotRim", "#A8502F", 0.8), M("Soil", "#5A3E2B", 0.9),
                  M("Leaf", "#4CA64F", 0.8), M("LeafDark", "#2F7D32", 0.8)])
    m.add(km.lathe([(0.0, 0.0), (0.13, 0.0), (0.17, 0.36), (0.0, 0.36)], 14), "Pot")
    m.add(km.torus(0.175, 0.025, 14, 4).moved((0, 0.36, 0)), "PotRim")
    m.add(km.cylinder(0.155, 0.01, 14).moved((0, 0.37, 0)), "Soil")
    for k, (x, y, z, r) in enumerate([(0, 0.62, 0, 0.24), (0.13, 0.55, 0.08, 0.16), (-0.12, 0.57, -0.06, 0.16),
                                      (0.05, 0.82, 0.04, 0.17), (-0.06, 0.72, 0.12, 0.14), (0.08, 0.7, -0.13, 0.14)]):
        m.add(km.sphere(r, 1 if k else 2).moved((x, y, z)), "Leaf" if k % 2 == 0 else "LeafDark")
    paths.append(_one("decor_plant.glb", "Plant", m, "decor: a potted plant", copies("Plant")))

    # Painting: a gilt frame on the left wall, the canvas facing +x.
    m = km.Model([M("Frame", "#B8862E", 0.5), M("Canvas", "#FFFFFF", 0.8, texture=canvas_texture)])
    for dy, dz, sy, sz in ((0.37, 0, 0.06, 1.1), (-0.37, 0, 0.06, 1.1), (0, 0.52, 0.8, 0.06), (0, -0.52, 0.8, 0.06)):
        box(m, "Frame", (0.05, sy, sz), (0, dy, dz), 0.015)
    canvas = planar_uv(CB((0.012, 0.68, 0.98), 0.0), 2, 1, (-0.49, -0.34), (0.49, 0.34), flip_u=True)
    m.add(canvas.moved((0.01, 0, 0)), "Canvas")
    paths.append(_one("decor_painting.glb", "Painting", m, "decor: a framed landscape painting (a small texture)",
                      copies("Painting")))

    # Floor lamp: a weighted base, a pole and a warm drum shade with a glowing bulb.
    m = km.Model([M("LampMetal", "#3A3A3A", 0.4), M("Shade", "#F3E2A9", 0.9), BULB])
    cyl(m, "LampMetal", 0.15, 0.03, (0, 0.015, 0), 16, bevel=0.01)
    cyl(m, "LampMetal", 0.018, 1.5, (0, 0.78, 0), 8)
    m.add(km.lathe([(0.14, 1.72), (0.2, 1.52), (0.18, 1.52), (0.12, 1.72)], 16), "Shade")
    m.add(km.sphere(0.05, 1).moved((0, 1.57, 0)), "Bulb")
    paths.append(_one("decor_floor_lamp.glb", "FloorLamp", m, "decor: a floor lamp with a drum shade", copies("FloorLamp")))

    # Bookshelf against the left wall, its books facing +x.
    books = [M("BookRed", "#C0392B", 0.8), M("BookGreen", "#2F8F5B", 0.8), M("BookBlue", "#2F5F9B", 0.8),
             M("BookYellow", "#E8B931", 0.8)]
    m = km.Model([WOOD_DARK, WOOD] + books)
    box(m, "WoodDark", (0.34, 2.0, 0.04), (-0.02, 1.0, -0.43), 0.01)
    box(m, "WoodDark", (0.34, 2.0, 0.04), (-0.02, 1.0, 0.43), 0.01)
    box(m, "WoodDark", (0.03, 2.0, 0.9), (-0.175, 1.0, 0), 0.005)
    box(m, "WoodDark", (0.36, 0.05, 0.92), (-0.02, 2.0, 0), 0.012)
    for y in (0.05, 0.45, 1.0, 1.55):
        box(m, "Wood", (0.31, 0.03, 0.84), (0.0, y, 0), 0.006)
    k = 0
    for y0 in (0.465, 1.015, 1.565):
        z = -0.4
        while z < 0.38:
            w = 0.04 + 0.02 * ((k * 7) % 3)
            h = 0.22 + 0.05 * ((k * 5) % 3)
            lean = 8 if k % 9 == 4 else 0
            box(m, books[k % 4].name, (0.22, h, w), (0.02, y0 + h / 2, z + w / 2), 0.0, (lean, 0, 0))
            z += w + 0.005
            k += 1
    paths.append(_one("decor_bookshelf.glb", "Bookshelf", m, "decor: a bookshelf full of books", copies("Bookshelf")))

    # Rug: a patterned rug flat on the floor.
    m = km.Model([M("RugBorder", "#D9B26F", 0.95), M("Rug", "#A23B4A", 0.95), M("RugPattern", "#F2DDA4", 0.95)])
    m.add(km.rounded_box((1.8, 0.012, 1.2), 0.006, 1).moved((0, 0.006, 0)), "RugBorder")
    m.add(CB((1.6, 0.006, 1.0), 0.0).moved((0, 0.013, 0)), "Rug")
    for x in (-0.45, 0, 0.45):
        d = km.cylinder(0.16 if x else 0.24, 0.004, 4).transform(km.trs((x, 0.018, 0), (0, 45, 0), (1.0, 1.0, 0.75)))
        m.add(d, "RugPattern")
    for sz in (-1, 1):
        m.add(CB((1.5, 0.004, 0.03), 0.0).moved((0, 0.018, sz * 0.42)), "RugPattern")
    paths.append(_one("decor_rug.glb", "Rug", m, "decor: a red patterned rug", copies("Rug")))
    return paths


def _one(filename, node, model, what, replaces):
    return export_set(filename, [(node, model, None)], {
        "what": what, "replaces": replaces,
        "place": "in the frame of each object named %s (one model for every copy), scale 1" % node})


# --------------------------------------------------------------------------------------------
# Interrogation tables (in the office's corner)


def tables():
    paths = []

    def base(top_slot, top_size, legs_slot, leg_thick, legs_x, legs_z, top_y):
        m = km.Model([STEEL, STEEL_DARK, BLACK, M("TableTop", "#C9C2AC", 0.8), CHROME, PAPER,
                      M("Shade", "#2F3B2F", 0.5), BULB, M("Tape", "#6B4A2E", 0.6)])
        box(m, top_slot, top_size, (0, top_y, 0), 0.012)
        four_legs(m, legs_slot, legs_x, legs_z, top_y - top_size[1] / 2, leg_thick)
        return m

    folding = base("TableTop", (1.2, 0.04, 0.7), "Steel", 0.03, 0.57, 0.32, 0.72)
    for sz in (-1, 1):
        box(folding, "Steel", (1.1, 0.025, 0.025), (0, 0.2, sz * 0.32), 0.006)
    steel = base("Steel", (1.3, 0.06, 0.8), "SteelDark", 0.06, 0.59, 0.34, 0.74)
    box(steel, "SteelDark", (1.2, 0.04, 0.04), (0, 0.15, 0), 0.01)

    def lamp(m):
        box(m, "SteelDark", (0.03, 0.45, 0.03), (0.45, 0.98, -0.25), 0.008)
        box(m, "SteelDark", (0.03, 0.03, 0.2), (0.45, 1.2, -0.16), 0.008)
        shade = km.lathe([(0.02, 0.06), (0.05, 0.05), (0.13, -0.04), (0.11, -0.04), (0.03, 0.04)], 14)
        m.add(shade.transform(km.trs((0.45, 1.2, -0.1), (35, 0, 0))), "Shade")
        m.add(km.sphere(0.05, 1).moved((0.45, 1.16, -0.07)), "Bulb")

    def shackle(m):
        cyl(m, "Chrome", 0.06, 0.02, (-0.4, 0.78, 0.2), 12)
        m.add(km.torus(0.045, 0.01, 14, 4).transform(km.trs((-0.4, 0.83, 0.2), (90, 0, 0))), "Chrome")
        box(m, "Paper", (0.32, 0.05, 0.24), (-0.1, 0.795, -0.1), 0.004, (0, 8, 0))
        box(m, "Tape", (0.33, 0.012, 0.25), (-0.1, 0.826, -0.1), 0.003, (0, 8, 0))

    lamp_t = base("Steel", (1.3, 0.06, 0.8), "SteelDark", 0.06, 0.59, 0.34, 0.74)
    lamp(lamp_t)
    shackle_t = base("Steel", (1.3, 0.06, 0.8), "SteelDark", 0.06, 0.59, 0.34, 0.74)
    lamp(shackle_t)
    shackle(shackle_t)
    recorder_t = base("Black", (1.3, 0.06, 0.8), "SteelDark", 0.06, 0.59, 0.34, 0.74)
    lamp(recorder_t)
    shackle(recorder_t)
    box(recorder_t, "Black", (0.3, 0.1, 0.2), (0.1, 0.82, 0.2), 0.015)
    for dx in (-0.07, 0.07):
        cyl(recorder_t, "Chrome", 0.05, 0.012, (0.1 + dx, 0.876, 0.2), 12)
        cyl(recorder_t, "Tape", 0.03, 0.016, (0.1 + dx, 0.88, 0.2), 10)
    box(recorder_t, "Chrome", (0.08, 0.01, 0.04), (0.1, 0.872, 0.28), 0.003)
    items = [("0_FoldingTable", folding, "a light folding table"), ("1_SteelTable", steel, "a heavy steel table"),
             ("2_LampTable", lamp_t, "a steel table with an interrogation lamp"),
             ("3_ShackleTable", shackle_t, "the lamp table with a shackle ring and case files"),
             ("4_RecorderTable", recorder_t, "the table with lamp, ring, files and a tape recorder")]
    for item, model, what in items:
        base_path = "/Shop/Tables/Items/" + item
        paths.append(export_set("table_%s.glb" % item.lower(), [(item, model, None)], {
            "what": "interrogation table level %s: %s" % (item.split("_")[0], what),
            "replaces": [base_path],
            "place": "in the frame of %s (the scene grows it from scale 0 when bought)" % base_path,
        }))
    return paths


def customer_chairs():
    paths = []
    designs = [("Chair0", "a wooden chair", "Wood", "Wood", 0.43),
               ("Chair1", "a wooden chair with a red cushion", "Cushion", "Wood", 0.47),
               ("Chair2", "a leather chair on chrome legs", "Leather", "Chrome", 0.51)]
    for name, what, seat, legs, y in designs:
        c = km.Model([WOOD, M("Cushion", "#B83A3A", 0.9), LEATHER, CHROME, WOOD_DARK])
        box(c, seat, (0.46, 0.06 if seat == "Wood" else 0.09, 0.44), (0, y, 0), 0.02 if seat == "Wood" else 0.03)
        four_legs(c, legs, 0.19, 0.18, y - 0.03, 0.04, round_legs=(legs == "Chrome"))
        back = seat if seat != "Cushion" else "Wood"
        box(c, back, (0.46, 0.5, 0.05), (0, y + 0.33, 0.2), 0.02, (6, 0, 0))
        if seat == "Cushion":
            box(c, "WoodDark", (0.46, 0.04, 0.44), (0, y - 0.05, 0), 0.01)
        path = "/CustomerChairs/" + name
        paths.append(export_set("customer_chair_%d.glb" % int(name[-1]), [(name, c, None)], {
            "what": "the customer's chair %s: %s (its back towards +z)" % (name[-1], what),
            "replaces": [path],
            "place": "in the frame of %s (whose SetCustomerSandalye sets the seat point's height)" % path,
        }))
    return paths


# --------------------------------------------------------------------------------------------
# The room and its fixtures


def office_room():
    objs = km.scene_objects("shop.json")
    base = "/Office/Room"
    nodes = []
    floor = km.Model([M("FloorA", "#B78A5C", 0.8), M("FloorB", "#A67A4E", 0.8), M("FloorGap", "#6E4E32", 0.9)])
    # A dark board under the planks shows between them.
    floor.add(km.plain_box((6.2, 0.09, 10.4)).moved((0, -0.006, 0)), "FloorGap")
    # Planks along z, staggered: the floor box's top is at its node's y + 0.05.
    plank = 0.31
    for k in range(20):
        x = -3.1 + plank * (k + 0.5)
        zs = [-4.2, -1.2 + (k % 3) * 0.9, 2.6 + (k % 2) * 0.8, 6.2]
        for j in range(len(zs) - 1):
            z0, z1 = zs[j], zs[j + 1]
            floor.add(CB((plank - 0.008, 0.1, z1 - z0 - 0.008), 0.004).moved((x, 0.0, (z0 + z1) / 2 - 1.0)),
                      "FloorA" if (k + j) % 2 else "FloorB")
    nodes.append(("Floor", floor, km.local_matrix(objs[base + "/Floor"])))
    wall_top = M("Wall", "#F2E3C6", 0.9)
    wall_low = M("Wainscot", "#5E8C8A", 0.85)
    trim = M("Trim", "#F8F4EA", 0.7)

    def wall(length, along_x, openings=()):
        """A wall 3 m tall centred on its node, two-tone with a chair rail, with openings cut
        along its length."""
        w = km.Model([wall_top, wall_low, trim])
        segs = [(-length / 2, length / 2)]
        for a, b in openings:
            new = []
            for s0, s1 in segs:
                if b <= s0 or a >= s1:
                    new.append((s0, s1))
                else:
                    if a > s0:
                        new.append((s0, a))
                    if b < s1:
                        new.append((b, s1))
            segs = new
        for s0, s1 in segs:
            L, c = s1 - s0, (s0 + s1) / 2

            def put(size, centre, slot):
                sx, sy, sz = size
                cx, cy, cz = centre
                if not along_x:
                    sx, sz, cx, cz = sz, sx, cz, cx
                w.add(km.plain_box((sx, sy, sz)).moved((cx, cy, cz)), slot)

            put((L, 1.9, 0.1), (c, 0.55, 0), "Wall")
            put((L, 1.1, 0.1), (c, -0.95, 0), "Wainscot")
            put((L, 0.05, 0.14), (c, -0.4, 0), "Trim")
            put((L, 0.1, 0.13), (c, 1.45, 0), "Trim")
        return w

    for name in ("LeftWall", "RightWall", "BackWall", "FrontWallL", "FrontWallR"):
        o = objs[base + "/" + name]
        s = km.local_scale(o)
        along_x = s.x > s.z
        openings = ()
        if name == "RightWall":
            openings = ((-0.2 - 0.75, -0.2 + 0.75),)
        model = wall(s.x if along_x else s.z, along_x, openings)
        if name == "RightWall":
            # The wall above and below the window opening (local y -0.475 .. 0.575), same tones.
            model.add(km.plain_box((0.1, 0.925, 1.5)).moved((0, 1.0375, -0.2)), "Wall")
            model.add(km.plain_box((0.1, 0.075, 1.5)).moved((0, -0.4375, -0.2)), "Wall")
            model.add(km.plain_box((0.1, 1.1, 1.5)).moved((0, -0.95, -0.2)), "Wainscot")
            model.add(km.plain_box((0.14, 0.05, 1.5)).moved((0, -0.4, -0.2)), "Trim")
            model.add(km.plain_box((0.13, 0.1, 1.5)).moved((0, 1.45, -0.2)), "Trim")
        nodes.append((name, model, km.local_matrix(o)))
    lintel = km.Model([wall_top, trim])
    lintel.add(km.plain_box((1.2, 0.8, 0.1)), "Wall")
    nodes.append(("Lintel", lintel, km.local_matrix(objs[base + "/Lintel"])))
    for name in ("SkirtingL", "SkirtingR"):
        o = objs[base + "/" + name]
        sk = km.Model([trim])
        sk.add(CB(tuple(km.local_scale(o)), 0.008), "Trim")
        nodes.append((name, sk, km.local_matrix(o)))
    # New fixtures: a door frame in the front opening, a window in the right wall, a ceiling lamp.
    door = km.Model([trim, M("Door", "#8C5A35", 0.7), M("Knob", "#E8B931", 0.4)])
    for sx in (-1, 1):
        door.add(CB((0.08, 2.2, 0.16), 0.01).moved((sx * 0.64, 1.1, 0)), "Trim")
    door.add(CB((1.36, 0.08, 0.16), 0.01).moved((0, 2.24, 0)), "Trim")
    nodes.append(("DoorFrame", door, km.trs((0, 0, 6.2))))
    win = km.Model([trim, M("WindowGlass", "#BFE3F7", 0.1, emission="#9CCBEA"), M("Sill", "#E9E1D0", 0.7),
                    M("Blind", "#F6F1E4", 0.8)])
    win.add(CB((0.06, 1.05, 1.56), 0.01).moved((0, 0, 0)), "WindowGlass")
    for dy in (-0.53, 0.53):
        win.add(CB((0.16, 0.07, 1.62), 0.012).moved((0, dy, 0)), "Trim")
    for dz in (-0.78, 0.0, 0.78):
        win.add(CB((0.16, 1.1, 0.06), 0.012).moved((0, 0, dz)), "Trim")
    win.add(CB((0.12, 0.05, 1.0), 0.0).moved((0, 0.0, 0)), "Trim")
    win.add(CB((0.26, 0.05, 1.7), 0.01).moved((-0.08, -0.58, 0)), "Sill")
    win.add(CB((0.05, 0.3, 1.5), 0.008).moved((-0.06, 0.35, 0)), "Blind")
    nodes.append(("Window", win, km.trs((3.05, 1.55, 0.8))))
    lamp = km.Model([M("LampMetal", "#2F3440", 0.4), BULB, M("LampShadeWhite", "#F7F2E6", 0.6)])
    lamp.add(km.cylinder(0.06, 0.03, 12).moved((0, 0.285, 0)), "LampMetal")
    lamp.add(km.cylinder(0.006, 0.55, 6).moved((0, 0.0, 0)), "LampMetal")
    lamp.add(km.lathe([(0.03, -0.26), (0.07, -0.3), (0.24, -0.46), (0.23, -0.48), (0.06, -0.32), (0.02, -0.3)], 18),
             "LampShadeWhite")
    lamp.add(km.sphere(0.06, 1).moved((0, -0.4, 0)), "Bulb")
    nodes.append(("CeilingLamp", lamp, km.trs((0, 2.7, -0.3))))
    return export_set("office_room.glb", nodes, {
        "family": "rooms",
        "what": "the office room: plank floor, two-tone walls with a chair rail, skirting, a door frame, a window "
                "in the right wall and a ceiling lamp over the desk",
        "replaces": [base + "/" + n for n, _, _ in nodes if n not in ("DoorFrame", "Window", "CeilingLamp")],
        "place": "at /Office/Room; each node sits where the scene object of its name sits (scale 1). DoorFrame, "
                 "Window and CeilingLamp are new: put them at the nodes' places in /Office/Room",
    })


def fixtures():
    paths = []
    fx = km.scene_objects("effects.json")
    # Ceiling fan: the rod and a rotor that turns (about y) as its own node.
    rod = km.Model([M("FanMetal", "#5B4636", 0.5)])
    rod.add(km.cylinder(0.025, 0.2, 8).moved((0, 0.1, 0)), "FanMetal")
    rod.add(km.cylinder(0.07, 0.03, 12, bevel=0.01).moved((0, 0.2, 0)), "FanMetal")
    rotor = km.Model([M("FanMetal", "#5B4636", 0.5), M("FanBlade", "#C49A6C", 0.7), BULB])
    rotor.add(km.cylinder(0.1, 0.07, 14, bevel=0.02), "FanMetal")
    rotor.add(km.sphere(0.05, 1).moved((0, -0.05, 0)), "Bulb")
    for k in range(4):
        blade = CB((0.7, 0.014, 0.15), 0.006).transform(km.trs((0.45, 0, 0), (0, 0, 4)))
        blade.deform(lambda p: Vector((p.x, p.y, p.z * (0.8 + 0.4 * (p.x - 0.1) / 0.7))))
        rotor.add(blade.transform(km.trs((0, 0, 0), (0, 90 * k, 0))), "FanBlade")
    km.reset()
    fan = km.empty("CeilingFan")
    km.node("Rod", rod, km.local_matrix(fx["/Effects/CeilingFan/Rod"]), fan)
    km.node("Rotor", rotor, km.local_matrix(fx["/Effects/CeilingFan/Rotor"]), fan)
    paths.append(km.export("ceiling_fan.glb", {
        "family": "office", "what": "the ceiling fan: rod and a four-bladed rotor (the rotor turns about y)",
        "replaces": ["/Effects/CeilingFan"],
        "place": "at /Effects/CeilingFan; nodes Rod and Rotor sit like the scene's children of those names",
    }))
    # Globe: a stand and the earth on a tilted axis; the earth is its own node so it can spin.
    stand = km.Model([M("GlobeStand", "#6B4B2E", 0.6), M("Brass", "#D4A83A", 0.4)])
    stand.add(km.lathe([(0.0, 0.0), (0.22, 0.0), (0.22, 0.03), (0.06, 0.06), (0.035, 0.8), (0.06, 0.83),
                        (0.0, 0.84)], 14), "GlobeStand")
    stand.add(km.cylinder(0.012, 0.08, 6).moved((0, 0.86, 0)), "Brass")
    ring = km.torus(0.2, 0.012, 24, 4).transform(km.trs((0, 1.05, 0), (23, 0, 90)))
    stand.add(ring, "Brass")
    earth = km.Model([M("Earth", "#FFFFFF", 0.6, texture=earth_texture)])
    ball = km.sphere(0.16, 3)
    for k, f in enumerate(ball.f):
        uv = []
        for i in f:
            p = ball.v[i].normalized()
            u = 0.5 + math.atan2(p.z, p.x) / (2 * math.pi)
            uv.append([u, 0.5 + math.asin(max(-1, min(1, p.y))) / math.pi])
        us = [x[0] for x in uv]
        if max(us) - min(us) > 0.5:
            for x in uv:
                if x[0] < 0.5:
                    x[0] += 1.0
        ball.uv[k] = tuple(tuple(x) for x in uv)
    earth.add(ball, "Earth")
    km.reset()
    g = km.empty("Globe")
    km.node("Stand", stand, None, g)
    ballm = km.local_matrix(fx["/Effects/Globe/Ball"])
    km.node("Earth", earth, ballm, g)
    paths.append(km.export("globe.glb", {
        "family": "office", "what": "the globe on its stand, the earth with a small texture",
        "replaces": ["/Effects/Globe"],
        "place": "at /Effects/Globe; Stand replaces the stand, Earth sits at Ball (tilted 23 degrees) and takes the "
                 "place of Ball/Spin/Earth (spin it about its own y)",
    }))
    # The coin sign over the door: a gold coin with a raised rim and a star.
    coin = km.Model([M("Gold", "#E8B931", 0.35), M("GoldDark", "#C8961E", 0.4)])
    coin.add(km.cylinder(0.45, 0.05, 28, bevel=0.015), "Gold")
    coin.add(km.torus(0.4, 0.02, 28, 4).moved((0, 0.03, 0)), "GoldDark")
    coin.add(km.torus(0.4, 0.02, 28, 4).moved((0, -0.03, 0)), "GoldDark")
    pts = []
    for k in range(10):
        r = 0.24 if k % 2 == 0 else 0.1
        a = math.pi / 2 + math.pi * k / 5
        pts.append(Vector((r * math.cos(a), 0, r * math.sin(a))))
    for sy in (1, -1):
        prism = km.Part()
        top = [prism.add_vertex(p + Vector((0, sy * 0.038, 0)), (0, sy, 0)) for p in pts]
        km.cap(prism, top, Vector((0, sy * 0.038, 0)), (0, sy, 0))
        coin.add(prism, "GoldDark")
    km.reset()
    km.node("CoinSign", coin)
    paths.append(km.export("coin_sign.glb", {
        "family": "office", "what": "the coin sign: a gold coin with a raised rim and a star on both faces",
        "replaces": ["/Effects/CoinSign"],
        "place": "in the frame of /Effects/CoinSign with its rotation [90, 0, 0] and scale 1 (the coin's axis is its "
                 "local y)",
    }))
    return paths


if __name__ == "__main__":
    for p in furniture() + decor() + tables() + customer_chairs() + [office_room()] + fixtures():
        print("wrote", p)
