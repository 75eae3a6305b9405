/*
 * Builds shapes as functions from a point to a signed distance and paints them into a texture.
 * Combining shapes only wraps their functions in a new one; no distance is computed until Fill
 * asks for one at each pixel centre. Fill turns that distance into coverage and blends the colour
 * over the earlier paint, and Outline reshapes the distance into a band and hands it to Fill.
 */
#include "picture_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace krimble::pictures {

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return glm::length(p - centre) - radius; };
}

Shape Ellipse(Vector2 centre, Vector2 radii) {
    // Scaled circle: exact on the axes, close enough elsewhere for an anti-aliased edge.
    return [=](Vector2 p) { return (glm::length((p - centre) / radii) - 1.f) * std::min(radii.x, radii.y); };
}

Shape Box(Vector2 centre, Vector2 halfSize, float cornerRadius) {
    return [=](Vector2 p) {
        // Shrinks the box by the corner radius, which the last term of the return adds back as
        // rounding. The radius should not exceed the smaller half size. For the card, 0.46 and
        // 0.08 give a core of 0.38, and its centre yields -0.38 - 0.08 = -0.46.
        const Vector2 q = glm::abs(p - centre) - halfSize + Vector2(cornerRadius);
        return glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - cornerRadius;
    };
}

// The distance comes from the nearest edge and the sign from a crossing test. Neighbouring points
// must differ, since an edge's squared length is a divisor. With no points the loop is skipped and
// the result is 1e9, so nothing is painted.
Shape Polygon(std::vector<Vector2> points) {
    return [pts = std::move(points)](Vector2 p) {
        float nearest = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 a = pts[j], b = pts[i];
            const Vector2 e = b - a, w = p - a;
            const float t = mathf::Clamp01(glm::dot(w, e) / glm::dot(e, e));
            nearest = std::min(nearest, glm::length(w - e * t));
            // Counts the edges crossed to the right of p; an odd count means inside. The first
            // test also rules out level edges, so e.y is not zero in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

Shape Segment(Vector2 a, Vector2 b, float width) {
    return [=](Vector2 p) {
        const Vector2 e = b - a;
        // Clamping to the ends of the line is what makes the caps round. The ends a and b must
        // differ.
        const float t = mathf::Clamp01(glm::dot(p - a, e) / glm::dot(e, e));
        return glm::length(p - a - e * t) - width / 2.f;
    };
}

Shape Rotated(Shape shape, Vector2 pivot, float degrees) {
    // The sampled point is turned backwards instead of the shape. At 90 degrees, a point straight
    // above the pivot reads the shape at its right, so the right side appears on top.
    const float c = std::cos(-degrees * mathf::kDeg2Rad), s = std::sin(-degrees * mathf::kDeg2Rad);
    return [=, inner = std::move(shape)](Vector2 p) {
        const Vector2 d = p - pivot;
        return inner(pivot + Vector2(c * d.x - s * d.y, s * d.x + c * d.y));
    };
}

Shape Minus(Shape shape, Shape cut) {
    // Negating the cut swaps its inside and outside, so the larger value is negative only within
    // the shape and outside the cut.
    return [a = std::move(shape), b = std::move(cut)](Vector2 p) { return std::max(a(p), -b(p)); };
}

Shape Intersect(Shape shape, Shape clip) {
    return [a = std::move(shape), b = std::move(clip)](Vector2 p) { return std::max(a(p), b(p)); };
}

Shape Union(std::initializer_list<Shape> shapes) {
    // The shapes are copied into a vector because the initializer list's array doesn't outlive the
    // call.
    return [all = std::vector<Shape>(shapes)](Vector2 p) {
        float d = 1e9f;
        for (const Shape& s : all) d = std::min(d, s(p));
        return d;
    };
}

PictureCanvas::PictureCanvas(int size) : texture_(size, size), size_(size) {}

void PictureCanvas::Fill(const Shape& shape, Color colour) {
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const Vector2 p((x + 0.5f) / size_, (y + 0.5f) / size_);
            // Half a pixel of soft edge on each side.
            const float cover = mathf::Clamp01(0.5f - shape(p) * size_) * colour.a;
            // Skipping untouched pixels also keeps the alpha a above zero for the division in mix.
            if (cover <= 0.f) continue;
            const Color under = texture_.GetPixel(x, y);
            const float a = cover + under.a * (1.f - cover);
            // Colours are stored without alpha multiplied in, hence the division: half coverage on
            // a transparent pixel gives alpha 0.5 and the full top colour.
            auto mix = [&](float top, float bottom) { return (top * cover + bottom * under.a * (1.f - cover)) / a; };
            texture_.SetPixel(x, y, Color(mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b), a));
        }
    }
}

void PictureCanvas::Outline(const Shape& shape, float width, Color colour) {
    // A width of 0.014 covers 0.007 on either side of the edge. Capturing by reference works
    // because Fill is done with the function before this returns.
    Fill([&](Vector2 p) { return std::abs(shape(p)) - width / 2.f; }, colour);
}

// The result is fully opaque, and bits above the lowest 24 are ignored.
Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, 1.f};
}

}  // namespace krimble::pictures
