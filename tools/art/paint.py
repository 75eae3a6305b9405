"""A small vector painter for the 2D art: shapes, gradients, outlines, gloss and soft shadows.

Pictures are painted at SS times their final size into a premultiplied floating-point canvas
and box-filtered down at the end, which gives smooth anti-aliased edges with PIL's plain
(aliased) drawing. Coordinates are always given in final-size pixels, y growing downwards.

Shapes are built from filled outlines (`Poly`, `Ellipse`, `RRect`) and round-capped strokes
(`Stroke`), combined with `|` (union), `-` (difference) and `&` (intersection). Every shape can
be painted grown or shrunk by a distance, which is how outlines are made: the outline of a
shape is the shape grown by the line width, painted in the line colour before the shape itself.

Nothing here is random: the same script gives the same bytes on every run.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SS = 4


# Shapes ---------------------------------------------------------------------------------------

class Shape:
    def mask(self, cv, grow=0.0):
        """Coverage in [0, 1] at the canvas's internal size, the shape grown by `grow` pixels."""
        raise NotImplementedError

    def __or__(self, other):
        return Union([self, other])

    def __sub__(self, other):
        return Diff(self, other)

    def __and__(self, other):
        return Inter(self, other)


def _blank(cv):
    return Image.new("L", (cv.W, cv.H), 0)


def _arr(im):
    return np.asarray(im, dtype=np.float32) / 255.0


def _disc(d, x, y, r, fill):
    if r > 0:
        d.ellipse([x - r, y - r, x + r, y + r], fill=fill)


def _line(d, pts, width, fill):
    """A polyline with round joints and caps: segments plus a disc at every vertex."""
    if width <= 0:
        return
    if len(pts) > 1:
        d.line(pts, fill=fill, width=max(1, int(round(width))))
    for x, y in pts:
        _disc(d, x, y, width / 2.0, fill)


class Poly(Shape):
    def __init__(self, points):
        self.points = [(float(x), float(y)) for x, y in points]

    def mask(self, cv, grow=0.0):
        im = _blank(cv)
        d = ImageDraw.Draw(im)
        pts = [(x * cv.ss, y * cv.ss) for x, y in self.points]
        d.polygon(pts, fill=255)
        g = grow * cv.ss
        if g > 0:
            _line(d, pts + pts[:1], 2 * g, 255)
        elif g < 0:
            _line(d, pts + pts[:1], -2 * g, 0)
        return _arr(im)


class Stroke(Shape):
    """A round-capped line of `width` pixels through `points`."""

    def __init__(self, points, width):
        self.points = [(float(x), float(y)) for x, y in points]
        self.width = float(width)

    def mask(self, cv, grow=0.0):
        im = _blank(cv)
        w = (self.width + 2 * grow) * cv.ss
        if w > 0:
            _line(ImageDraw.Draw(im), [(x * cv.ss, y * cv.ss) for x, y in self.points], w, 255)
        return _arr(im)


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry=None, angle=0.0):
        self.cx, self.cy, self.rx = cx, cy, rx
        self.ry = rx if ry is None else ry
        self.angle = angle

    def outline(self, n=180):
        a = math.radians(self.angle)
        ca, sa = math.cos(a), math.sin(a)
        pts = []
        for i in range(n):
            t = 2 * math.pi * i / n
            x, y = self.rx * math.cos(t), self.ry * math.sin(t)
            pts.append((self.cx + x * ca - y * sa, self.cy + x * sa + y * ca))
        return pts

    def mask(self, cv, grow=0.0):
        if self.angle:
            return Poly(self.outline()).mask(cv, grow)
        im = _blank(cv)
        rx, ry = (self.rx + grow) * cv.ss, (self.ry + grow) * cv.ss
        if rx > 0 and ry > 0:
            x, y = self.cx * cv.ss, self.cy * cv.ss
            ImageDraw.Draw(im).ellipse([x - rx, y - ry, x + rx, y + ry], fill=255)
        return _arr(im)


def Circle(cx, cy, r):
    return Ellipse(cx, cy, r, r)


class RRect(Shape):
    def __init__(self, x0, y0, x1, y1, r):
        self.box = (x0, y0, x1, y1)
        self.r = r

    def mask(self, cv, grow=0.0):
        im = _blank(cv)
        x0, y0, x1, y1 = self.box
        s = cv.ss
        box = [(x0 - grow) * s, (y0 - grow) * s, (x1 + grow) * s, (y1 + grow) * s]
        if box[2] > box[0] and box[3] > box[1]:
            r = max(0.0, (self.r + grow) * s)
            r = min(r, (box[2] - box[0]) / 2, (box[3] - box[1]) / 2)
            ImageDraw.Draw(im).rounded_rectangle(box, radius=r, fill=255)
        return _arr(im)


class Union(Shape):
    def __init__(self, parts):
        self.parts = list(parts)

    def mask(self, cv, grow=0.0):
        m = np.zeros((cv.H, cv.W), np.float32)
        for p in self.parts:
            m = np.maximum(m, p.mask(cv, grow))
        return m


class Diff(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def mask(self, cv, grow=0.0):
        return self.a.mask(cv, grow) * (1.0 - self.b.mask(cv, -grow))


class Inter(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def mask(self, cv, grow=0.0):
        return np.minimum(self.a.mask(cv, grow), self.b.mask(cv, grow))


class Moved(Shape):
    """A shape shifted by (dx, dy) pixels."""

    def __init__(self, shape, dx=0.0, dy=0.0):
        self.shape, self.dx, self.dy = shape, dx, dy

    def mask(self, cv, grow=0.0):
        return shift(self.shape.mask(cv, grow), self.dx * cv.ss, self.dy * cv.ss)


class Raw(Shape):
    """A coverage array made elsewhere (already at the internal size)."""

    def __init__(self, m):
        self.m = m

    def mask(self, cv, grow=0.0):
        return self.m


def shift(m, dx, dy):
    dx, dy = int(round(dx)), int(round(dy))
    out = np.zeros_like(m)
    h, w = m.shape
    xs, xd = (0, dx) if dx >= 0 else (-dx, 0)
    ys, yd = (0, dy) if dy >= 0 else (-dy, 0)
    cw, ch = w - abs(dx), h - abs(dy)
    if cw > 0 and ch > 0:
        out[yd:yd + ch, xd:xd + cw] = m[ys:ys + ch, xs:xs + cw]
    return out


def blur(m, radius_px):
    """Gaussian blur of a coverage array; `radius_px` in internal pixels."""
    if radius_px <= 0:
        return m
    im = Image.fromarray(np.clip(m * 255.0 + 0.5, 0, 255).astype(np.uint8), "L")
    return _arr(im.filter(ImageFilter.GaussianBlur(radius_px)))


# Paths ----------------------------------------------------------------------------------------

def bezier(p0, p1, p2, p3, n=24):
    """Points of a cubic Bezier curve, both ends included."""
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def quad(p0, p1, p2, n=20):
    """Points of a quadratic Bezier curve, both ends included."""
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]) for t in (i / n for i in range(n + 1))]


def arc(cx, cy, rx, ry, a0, a1, n=40):
    """Points along an ellipse from angle a0 to a1 (degrees, 0 along +x, clockwise on screen)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def smooth(points, closed=True, n=10):
    """A smooth curve through `points` (Catmull-Rom), so blobs need only a few control points."""
    p = list(points)
    out = []
    count = len(p) if closed else len(p) - 1
    for i in range(count):
        p0 = p[(i - 1) % len(p)] if closed or i > 0 else p[0]
        p1 = p[i]
        p2 = p[(i + 1) % len(p)]
        p3 = p[(i + 2) % len(p)] if closed or i + 2 < len(p) else p[-1]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    if not closed:
        out.append(p[-1])
    return out


def rotate(points, cx, cy, angle):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def star_points(cx, cy, r_out, r_in, n=5, angle=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(angle + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(points, r):
    """A polygon whose corners are rounded by radius r (the outline passes near the points)."""
    out = []
    n = len(points)
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v0 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l0, l2 = math.hypot(*v0), math.hypot(*v2)
        k = min(r, l0 / 2, l2 / 2)
        a = (p1[0] + v0[0] / l0 * k, p1[1] + v0[1] / l0 * k)
        b = (p1[0] + v2[0] / l2 * k, p1[1] + v2[1] / l2 * k)
        out.extend(quad(a, p1, b, 8))
    return out


# Paints ---------------------------------------------------------------------------------------

class Linear:
    """A gradient along the line from p0 to p1; `stops` are (t, colour) pairs."""

    def __init__(self, p0, p1, stops):
        self.p0, self.p1, self.stops = p0, p1, stops

    def colours(self, cv):
        x, y = cv.grid()
        dx, dy = self.p1[0] - self.p0[0], self.p1[1] - self.p0[1]
        t = ((x - self.p0[0]) * dx + (y - self.p0[1]) * dy) / max(1e-6, dx * dx + dy * dy)
        return _ramp(t, self.stops)


class Radial:
    def __init__(self, centre, radius, stops, squash=1.0):
        self.centre, self.radius, self.stops, self.squash = centre, radius, stops, squash

    def colours(self, cv):
        x, y = cv.grid()
        t = np.sqrt((x - self.centre[0]) ** 2 + ((y - self.centre[1]) / self.squash) ** 2) / self.radius
        return _ramp(t, self.stops)


def _ramp(t, stops):
    t = np.clip(t, 0.0, 1.0)
    out = np.zeros(t.shape + (4,), np.float32)
    cols = [(s, np.array(_rgba(c), np.float32)) for s, c in stops]
    out[...] = cols[0][1]
    for (s0, c0), (s1, c1) in zip(cols, cols[1:]):
        f = np.clip((t - s0) / max(1e-6, s1 - s0), 0.0, 1.0)[..., None]
        sel = (t >= s0)[..., None]
        out = np.where(sel, c0 + (c1 - c0) * f, out)
    return out


def _rgba(c):
    if len(c) == 3:
        return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1.0)
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0)


def vgrad(top, bottom, y0, y1, mid=None):
    """A top-to-bottom gradient between rows y0 and y1 (optionally through a middle colour)."""
    stops = [(0.0, top), (1.0, bottom)] if mid is None else [(0.0, top), (0.5, mid), (1.0, bottom)]
    return Linear((0, y0), (0, y1), stops)


# Canvas ---------------------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h=None, ss=SS):
        self.w, self.h = w, (w if h is None else h)
        self.ss = ss
        self.W, self.H = self.w * ss, self.h * ss
        self.px = np.zeros((self.H, self.W, 4), np.float32)  # premultiplied RGBA
        self._grid = None

    def grid(self):
        """Final-size coordinates of every internal pixel's centre."""
        if self._grid is None:
            ys, xs = np.mgrid[0:self.H, 0:self.W].astype(np.float32)
            self._grid = ((xs + 0.5) / self.ss, (ys + 0.5) / self.ss)
        return self._grid

    def coverage(self, shape, grow=0.0):
        return shape.mask(self, grow) if isinstance(shape, Shape) else shape

    def fill(self, shape, paint, grow=0.0, clip=None, alpha=1.0, soft=0.0):
        """Paint `shape` (grown by `grow`) with a colour or gradient, inside `clip` if given.
        `soft` blurs the edge by that many pixels (for glows and shadows)."""
        m = self.coverage(shape, grow)
        if soft:
            m = blur(m, soft * self.ss)
        if clip is not None:
            m = m * self.coverage(clip)
        if isinstance(paint, (Linear, Radial)):
            c = paint.colours(self)
            a = m * alpha * c[..., 3]
            rgb = c[..., :3]
        else:
            r, g, b, pa = _rgba(paint)
            a = m * alpha * pa
            rgb = np.array([r, g, b], np.float32)
        a3 = a[..., None]
        self.px[..., :3] = rgb * a3 + self.px[..., :3] * (1.0 - a3)
        self.px[..., 3] = a + self.px[..., 3] * (1.0 - a)

    def erase(self, shape, grow=0.0):
        keep = 1.0 - self.coverage(shape, grow)
        self.px *= keep[..., None]

    # The house style ------------------------------------------------------------------------

    def shadow(self, shape, dy=3.0, dx=0.0, soft=3.0, alpha=0.35, grow=0.0):
        """A soft drop shadow under a shape."""
        m = shift(self.coverage(shape, grow), dx * self.ss, dy * self.ss)
        self.fill(Raw(m), SHADOW_RGBA, alpha=alpha, soft=soft)

    def outlined(self, shape, width, shadow=True):
        """Lay down a silhouette's soft drop shadow and its thick outline; the parts go on top."""
        if shadow:
            self.shadow(shape, grow=width, dy=self.w * 0.025, soft=self.w * 0.018, alpha=0.28)
        self.ink(shape, width)
        return self

    def ink(self, shape, width, colour=None):
        """The thick outer outline of a whole silhouette: paint it first, then the parts."""
        from palette import INK
        self.fill(shape, colour or INK, grow=width)

    def part(self, shape, hue, line=None, line_width=0.0, light=0.35, shade=0.28, gloss=0.0,
             top=None, bottom=None):
        """One part of an object in a three-step hue (LIGHT, BASE, DARK): an optional inner line,
        a body lit from the top, a darker band along its bottom edge and an optional gloss."""
        lo, base, dark = hue
        m = self.coverage(shape)
        y0, y1 = _rows(m, self.ss)
        if y0 is None:
            return
        if line is not None and line_width > 0:
            self.fill(shape, line, grow=line_width)
        t = top if top is not None else y0
        b = bottom if bottom is not None else y1
        self.fill(Raw(m), Linear((0, t), (0, b), [(0.0, lo), (light, base), (1.0, base)]))
        if shade:
            self.inner(Raw(m), dark, dy=-(y1 - y0) * shade, soft=(y1 - y0) * 0.06)
        if gloss:
            self.gloss(Raw(m), strength=gloss)

    def inner(self, shape, colour, dx=0.0, dy=-4.0, soft=1.0, alpha=1.0):
        """Shade the part of a shape that its copy moved by (dx, dy) does not cover: with dy < 0
        that is a band along the bottom edge, with dy > 0 along the top."""
        m = self.coverage(shape)
        moved = shift(m, dx * self.ss, dy * self.ss)
        band = np.clip(m - moved, 0.0, 1.0)
        if soft:
            band = blur(band, soft * self.ss) * m
        self.fill(Raw(band), colour, alpha=alpha)

    def gloss(self, shape, strength=0.55, size=0.5, colour=(255, 255, 255)):
        """A soft white highlight across the upper part of a shape, as from a light above left."""
        m = self.coverage(shape)
        x0, x1 = _cols(m, self.ss)
        y0, y1 = _rows(m, self.ss)
        if y0 is None:
            return
        w, h = x1 - x0, y1 - y0
        spot = Ellipse(x0 + w * 0.42, y0 + h * 0.22, w * 0.36, h * size * 0.42)
        sm = blur(spot.mask(self), min(w, h) * 0.05 * self.ss) * blur(m, 0.0)
        inset = _erode(m, max(1.0, min(w, h) * 0.08) * self.ss)
        self.fill(Raw(sm * inset), colour, alpha=strength)

    def sparkle(self, x, y, r, colour=(255, 255, 255), alpha=1.0):
        """A four-pointed twinkle."""
        pts = []
        for i in range(8):
            rr = r if i % 2 == 0 else r * 0.28
            a = math.radians(-90 + 45 * i)
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        self.fill(Poly(smooth(pts, n=4)), colour, alpha=alpha)

    # Output ---------------------------------------------------------------------------------

    def image(self, matte=None):
        """The finished picture at its final size. Fully transparent pixels get the colour of
        the nearest painted pixels (so texture filtering never pulls in a dark fringe) or, with
        `matte`, the picture is composited over that colour in its colour channels while the
        alpha keeps the coverage."""
        s = self.ss
        small = self.px.reshape(self.h, s, self.w, s, 4).mean(axis=(1, 3))
        a = small[..., 3]
        if matte is not None:
            m = np.array([c / 255.0 for c in matte], np.float32)
            rgb = small[..., :3] + m * (1.0 - a[..., None])
        else:
            rgb = _bleed(small)
        out = np.dstack([rgb, a[..., None]])
        return Image.fromarray(np.clip(out * 255.0 + 0.5, 0, 255).astype(np.uint8), "RGBA")

    def save(self, path, matte=None):
        save_png(self.image(matte), path)


SHADOW_RGBA = (20, 10, 30)


def _rows(m, ss):
    rows = np.nonzero(m.max(axis=1) > 0.02)[0]
    if len(rows) == 0:
        return None, None
    return rows[0] / ss, (rows[-1] + 1) / ss


def _cols(m, ss):
    cols = np.nonzero(m.max(axis=0) > 0.02)[0]
    if len(cols) == 0:
        return None, None
    return cols[0] / ss, (cols[-1] + 1) / ss


def _erode(m, r):
    """A soft erosion: coverage that fades out within about r internal pixels of the edge."""
    b = blur(m, r * 0.6)
    return np.clip((b - 0.5) * 2.5 + 0.5, 0.0, 1.0) * m


def _bleed(small):
    """Straight colour for every pixel: painted pixels unpremultiplied, empty ones filled from
    coarser and coarser averages of their surroundings (pull-push)."""
    rgb, a = small[..., :3], small[..., 3]
    levels = [(rgb.copy(), a.copy())]
    while levels[-1][1].shape[0] > 1 and levels[-1][1].shape[1] > 1:
        r, al = levels[-1]
        h, w = al.shape[0] // 2 * 2, al.shape[1] // 2 * 2
        r = r[:h, :w].reshape(h // 2, 2, w // 2, 2, 3).sum(axis=(1, 3))
        al = al[:h, :w].reshape(h // 2, 2, w // 2, 2).sum(axis=(1, 3))
        levels.append((r, al))
    colour = None
    for r, al in reversed(levels):
        here = r / np.maximum(al, 1e-8)[..., None]
        if colour is None:
            colour = here
        else:
            up = np.repeat(np.repeat(colour, 2, axis=0), 2, axis=1)
            full = np.zeros(here.shape, np.float32)
            full[:up.shape[0], :up.shape[1]] = up[:here.shape[0], :here.shape[1]]
            if up.shape[0] < here.shape[0]:
                full[up.shape[0]:, :] = full[up.shape[0] - 1:up.shape[0], :]
            if up.shape[1] < here.shape[1]:
                full[:, up.shape[1]:] = full[:, up.shape[1] - 1:up.shape[1]]
            colour = np.where((al > 1e-6)[..., None], here, full)
    return colour


def save_png(im, path):
    import os
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    im.save(path, "PNG", optimize=True)


# Families -------------------------------------------------------------------------------------

def texture_root(argv=None):
    """The folder the pictures go to: assets/textures of this checkout, or the folder named
    by `--out DIR` (the driver's check builds into a scratch folder and compares)."""
    import os
    import sys
    argv = sys.argv[1:] if argv is None else argv
    if "--out" in argv:
        i = argv.index("--out")
        if i + 1 >= len(argv):
            raise SystemExit("--out needs a folder")
        return argv[i + 1]
    return os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                         "assets", "textures"))


def write_family(pictures, argv=None):
    """Paint and save every entry of `pictures`: a list of (file under the texture root,
    painter returning a Canvas, matte colour or None)."""
    import os
    root = texture_root(argv)
    for rel, painter, matte in pictures:
        painter().save(os.path.join(root, rel), matte)
        print(rel)
