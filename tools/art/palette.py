"""The colours every picture of the 2D art shares.

Each family (icons, interface kit, faces) takes its colours from here, so a change of tone is
made once and the whole set stays consistent. Colours are sRGB (r, g, b) tuples; a family that
needs transparency adds the alpha where it paints.

Most hues come in three steps, LIGHT for the lit top of a shape, BASE for its body and DARK for
its shaded bottom and inner lines; INK is the one outline colour around every silhouette.
"""


def hexc(code):
    code = code.lstrip("#")
    return tuple(int(code[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


# The outline of every silhouette: a deep plum reads softer than black on bright colours.
INK = hexc("#3B2645")
INK_SOFT = hexc("#5A4266")
WHITE = (255, 255, 255)
CREAM = hexc("#FFF7E8")
SHADOW = (20, 10, 30)

# Button and accent hues, each as (LIGHT, BASE, DARK).
GREEN = (hexc("#9BE36A"), hexc("#4CBF4A"), hexc("#2A8A3A"))
ORANGE = (hexc("#FFD27A"), hexc("#FF9F2E"), hexc("#D2661A"))
BLUE = (hexc("#8CD3FF"), hexc("#3D9BF0"), hexc("#2563C2"))
RED = (hexc("#FF9A8E"), hexc("#F0504A"), hexc("#B52A35"))
GREY = (hexc("#D9DDE4"), hexc("#A8AFBB"), hexc("#737B8A"))
PURPLE = (hexc("#D7A6FF"), hexc("#9B5DE5"), hexc("#6A34B0"))
YELLOW = (hexc("#FFF2A0"), hexc("#FFD93D"), hexc("#E0A800"))
PINK = (hexc("#FFC4DA"), hexc("#FF7EB0"), hexc("#D9487F"))
TEAL = (hexc("#8FF0E0"), hexc("#2EC4B6"), hexc("#1A8A80"))

# The coin and everything golden.
GOLD = (hexc("#FFF1A6"), hexc("#FFC83D"), hexc("#E09A1A"))
GOLD_DEEP = hexc("#A8650E")

# Materials of the drawn objects.
WOOD = (hexc("#E8B27A"), hexc("#C9854A"), hexc("#8E5A2E"))
WOOD_DARK = (hexc("#A86D44"), hexc("#7E4A2A"), hexc("#552E18"))
STEEL = (hexc("#E6EBF2"), hexc("#B4BECC"), hexc("#7D8899"))
LEAF = (hexc("#A6E878"), hexc("#5CC25A"), hexc("#2F8A3E"))
CLAY = (hexc("#F2A27A"), hexc("#D9704A"), hexc("#9E4A2E"))
PAPER = (hexc("#FFFFFF"), hexc("#F2ECDD"), hexc("#CFC3A8"))
GLASS = (hexc("#E6FAFF"), hexc("#A8E6F5"), hexc("#5EB5D6"))
WATER = (hexc("#C8F0FF"), hexc("#5EC8FF"), hexc("#2E8CE0"))
FISH = (hexc("#FFC46B"), hexc("#F68C28"), hexc("#C85A14"))
BAG = (hexc("#7A8A8E"), hexc("#4A575C"), hexc("#2C3538"))
STINK = hexc("#9CCB3B")
CONE = (hexc("#F5CE8A"), hexc("#E0A253"), hexc("#A8692C"))
CREAM_PINK = (hexc("#FFD6E6"), hexc("#FF9EC4"), hexc("#E0669A"))
CHOCOLATE = (hexc("#A0674A"), hexc("#6E3F2A"), hexc("#4A2618"))
WOOL = (hexc("#FFFFFF"), hexc("#F2EEE6"), hexc("#CFC6B8"))
SHEEP_FACE = (hexc("#6B615E"), hexc("#3A3534"), hexc("#221E1D"))

# Faces. Skin tones match the suspects' skin materials; the face pictures are composited over
# SKIN_LIGHT where they are transparent, so an opaque face material shows a light-skin patch.
SKIN_LIGHT = hexc("#F0C4A0")
SKIN_TAN = hexc("#D19A6E")
SKIN_DARK = hexc("#8D5A3B")
SKIN_DETECTIVE = hexc("#E0AC69")
EYE_WHITE = hexc("#FFFFFF")
PUPIL = hexc("#2B1E2E")
IRIS = hexc("#5A3A2A")
BROW = hexc("#35201C")
MOUTH = hexc("#8E2A3C")
MOUTH_DARK = hexc("#5E1426")
TONGUE = hexc("#FF7A8E")
TEETH = hexc("#FFFFFF")
BLUSH = hexc("#FF6F7F")
TEAR = (hexc("#DDF6FF"), hexc("#7CCCFF"), hexc("#3A8FE0"))
SWEAT = hexc("#9ED8FF")
MOUSTACHE = hexc("#5A3420")

# Panels of the interface.
PANEL = (hexc("#FFFDF6"), hexc("#FFF3DC"), hexc("#F0D9B0"))
PANEL_EDGE = hexc("#C9925A")
PANEL_DARK = (hexc("#3C4A78"), hexc("#2A3560"), hexc("#1C2444"))
PANEL_DARK_EDGE = hexc("#151B33")
TROUGH = hexc("#2A2238")
