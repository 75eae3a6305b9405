/*
 * Turns a line renderer's points into a camera-facing ribbon in the world batch. AddLine brings
 * the points to world space, measures the distance along them, and sets a left and a right vertex
 * at each point. Neighbouring pairs then become quads inside a single BeginRange/EndRange pair.
 */
#include "platform/core/transform.h"
#include "world_geometry.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"

#include <vector>

namespace krimble::gl {
namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void AddLine(WorldBatch& batch, LineRenderer& line, const ViewBasis& view) {
    if (line.positions.size() < 2) return;
    std::vector<Vector3> points;
    points.reserve(line.positions.size() + 1);
    const Matrix4 m = line.transform()->localToWorldMatrix();
    for (const Vector3& p : line.positions) points.push_back(line.useWorldSpace ? p : Vector3(m * Vector4(p, 1.f)));
    // The first point repeated closes the ring, and the distance below then counts the closing
    // segment too.
    if (line.loop) points.push_back(points.front());

    std::vector<float> along(points.size(), 0.f);
    for (std::size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    // With all points in one place the length is 0; dividing by 1 instead keeps t at 0 for width
    // and colour.
    const float total = along.back() > 0.f ? along.back() : 1.f;

    const Material* mat = line.sharedMaterial();
    const Color tint = mat ? mat->color : Color::White();
    std::vector<BatchVertex> left(points.size()), right(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // An end point stands in for its missing neighbour, so the tangent there follows its one
        // segment; inner points take the direction between both neighbours.
        const Vector3 prev = points[i > 0 ? i - 1 : i], next = points[i + 1 < points.size() ? i + 1 : i];
        Vector3 tangent = next - prev;
        const Vector3 toEye = view.orthographic ? -view.forward : view.eye - points[i];
        Vector3 side = glm::cross(tangent, toEye);
        // A segment pointing at the camera has no facing side; any side will do.
        if (glm::dot(side, side) < 1e-12f) side = view.up;
        const float t = along[i] / total;
        side = glm::normalize(side) * (line.WidthAt(t) * 0.5f);
        const std::uint32_t c = PackColor(Multiply(Lerp(line.startColor, line.endColor, t), tint));
        left[i] = {points[i] - side, {t, 0.f}, c};
        right[i] = {points[i] + side, {t, 1.f}, c};
    }
    batch.BeginRange(mat ? mat->mainTexture : nullptr, 0, 0, points[points.size() / 2]);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) batch.AddQuad(left[i], left[i + 1], right[i + 1], right[i]);
    batch.EndRange();
}

}  // namespace krimble::gl
