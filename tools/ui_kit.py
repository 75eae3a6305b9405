"""The interface kit as scene data: the widgets of the game's screens in one style.

The scene builders of tools/ (and whoever edits a scene's canvas by hand) make their panels,
buttons, labels and badges here, so that every screen shares one look: 9-slice pictures from
assets/textures/ui (their insets are in assets/textures/ui/kit.json, which the engine reads), a
soft shadow under cards and buttons, a pressed picture that sinks the label, white labels with a
dark drop shadow on coloured buttons and brown ink on the light cards, and the display font
(Quicksand Bold, the engine's default font). Every label that shows changing text fits itself
to its box (best fit), so a long problem, name or price is never cut.

Sizes are canvas units of the 1080 x 1920 portrait reference screen. The safe area keeps
SAFE_TOP units free at the top (status bar, notch) and SAFE_BOTTOM at the bottom (gesture bar).
"""

SAFE_TOP = 90
SAFE_BOTTOM = 60

WHITE = "#FFFFFFFF"
INK = "#5B3A22FF"        # headings and body text on the light cards
INK_SOFT = "#7A5A44FF"   # second lines on the light cards
GOLD = "#FFD84AFF"       # titles over the dark backdrops
DIM = "#0B1020B8"        # a full-screen backdrop behind a card
OUTLINE = "#3A2414FF"    # the ring round titles and captions over the 3D scene

# Button colours and what they are for (kit.json says the same of its pictures).
GREEN, ORANGE, BLUE, RED, GREY, PURPLE = "green", "orange", "blue", "red", "grey", "purple"


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"component": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill_parent(inset=(0, 0), pos=(0, 0)):
    """Stretched over the parent, `inset` units smaller in all (negative: larger)."""
    return rect((0, 0), (1, 1), pos, (-inset[0], -inset[1]))


def image(sprite=None, color=WHITE, sliced=False, hits=False, **fields):
    c = {"component": "Image", "color": color, "raycastTarget": hits}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["type"] = "SLICED"
    c.update(fields)
    return c


def shadow(spread=16, offset=(0, -8), alpha=0.35, sprite="ui/shadow"):
    c = {"component": "DropShadow", "color": "#000000%02X" % round(alpha * 255), "offset": list(offset), "spread": spread}
    if sprite:
        c["sprite"] = sprite
    return c


def text_shadow(alpha=0.45, drop=4):
    return {"component": "DropShadow", "color": "#000000%02X" % round(alpha * 255), "offset": [0, -drop]}


def outline(color=OUTLINE, width=5):
    """A solid ring around a text's letters: titles and captions over busy pictures."""
    return {"component": "Outline", "color": color, "width": width}


def text(s, size, color=WHITE, align="MIDDLE_CENTER", fit=None, spacing=None):
    """A Text component; `fit` is the smallest size best fit may shrink it to (None: fixed)."""
    c = {"component": "Text", "text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if fit is not None:
        c["resizeTextForBestFit"] = True
        c["resizeTextMinSize"] = fit
    if spacing is not None:
        c["lineSpacing"] = spacing
    return c


def node(name, components, children=None, active=True, layer=None):
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, s, size, r, color=WHITE, align="MIDDLE_CENTER", fit=None, dark_shadow=None, layer=None, active=True,
          ring=None):
    """A text object; white text gets a dark drop shadow unless told otherwise; `ring` is the
    width of an outline (for text over the 3D scene)."""
    comps = [r, text(s, size, color, align, fit)]
    if dark_shadow is None:
        dark_shadow = color in (WHITE, GOLD)
    if dark_shadow:
        comps.append(text_shadow())
    if ring:
        comps.append(outline(width=ring))
    return node(name, comps, layer=layer, active=active)


def button_components(colour, r, calls, hits=True, round_=False):
    kind = "round" if round_ else "button"
    return [r, image(f"ui/{kind}_{colour}", sliced=not round_, hits=hits),
            {"component": "Button", "onClick": calls, "pressedSprite": f"ui/{kind}_{colour}_pressed"},
            shadow(spread=12, offset=(0, -6), alpha=0.3)]


def button(name, colour, caption, r, calls, size=56, icon=None, children=(), layer=None, active=True, caption_name="Label"):
    """A rounded button with its label 6 units above the middle (the face sits above the rim);
    `icon` puts a picture left of the label. Extra `children` come after the label."""
    kids = []
    if icon:
        kids.append(label(caption_name, caption, size, rect((0, 0), (1, 1), (45, 6), (-150, -24)), fit=24, layer=layer))
        kids.append(node("Icon", [rect((0, 0.5), (0, 0.5), (40, 8), (92, 92), pivot=(0, 0.5)), image(icon, preserveAspect=True)],
                         layer=layer))
    else:
        kids.append(label(caption_name, caption, size, rect((0, 0), (1, 1), (0, 6), (-60, -24)), fit=24, layer=layer))
    kids.extend(children)
    return node(name, button_components(colour, r, calls), kids, active=active, layer=layer)


def round_button(name, colour, icon, r, calls, icon_size=None, children=(), layer=None, active=True):
    kids = [node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 4), icon_size or (r["sizeDelta"][0] * 0.62,) * 2),
                          image(icon, preserveAspect=True)], layer=layer)]
    kids.extend(children)
    return node(name, button_components(colour, r, calls, round_=True), kids, active=active, layer=layer)


def card_components(r, dark=False, hits=True):
    return [r, image("ui/panel_dark" if dark else "ui/panel", sliced=True, hits=hits), shadow(spread=20, offset=(0, -12))]


def backdrop_components(color=DIM):
    """A full-screen dim that takes every touch, behind a card."""
    return [fill_parent(), image(color=color, hits=True)]


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c
