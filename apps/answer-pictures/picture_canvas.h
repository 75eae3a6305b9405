#pragma once
// A square picture painted with filled shapes, each given by its signed distance (negative
// inside) so that every edge is smooth at any size. Coordinates run 0..1, origin bottom-left.

#include "platform/core/math.h"
#include "platform/render/texture_2d.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace krimble::pictures {

/// Signed distance from a point to a shape's edge, in picture units; negative inside.
using Shape = std::function<float(Vector2)>;

Shape Circle(Vector2 centre, float radius);
Shape Ellipse(Vector2 centre, Vector2 radii);
/// An axis-aligned box with rounded corners.
Shape Box(Vector2 centre, Vector2 halfSize, float cornerRadius = 0.f);
/// A filled polygon through the points (either winding).
Shape Polygon(std::vector<Vector2> points);
/// A stroke of the given width from a to b with round ends.
Shape Segment(Vector2 a, Vector2 b, float width);
/// `shape` turned by `degrees` anticlockwise about `pivot`.
Shape Rotated(Shape shape, Vector2 pivot, float degrees);
/// The part of `shape` outside `cut`.
Shape Minus(Shape shape, Shape cut);
/// The part of `shape` inside `clip`.
Shape Intersect(Shape shape, Shape clip);
Shape Union(std::initializer_list<Shape> shapes);

class PictureCanvas {
public:
    /// `size` x `size` pixels, every one transparent.
    explicit PictureCanvas(int size);

    /// Paints `shape` over what is there. Cost: one distance per pixel.
    void Fill(const Shape& shape, Color colour);
    /// Paints a band of `width` around the edge of `shape`.
    void Outline(const Shape& shape, float width, Color colour);

    const Texture2D& texture() const { return texture_; }

private:
    Texture2D texture_;
    int size_;
};

/// A colour from 0xRRGGBB.
Color Hex(unsigned rgb);

}  // namespace krimble::pictures
