#pragma once
// A polyline through points, with a width and colour that run from start to end.

#include "platform/core/math.h"
#include "platform/render/renderer.h"

#include <vector>

namespace krimble {

class LineRenderer : public Renderer {
    KRIMBLE_COMPONENT(LineRenderer)
public:
    std::vector<Vector3> positions;
    /// Points are world positions; otherwise local to this object.
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// New points are placed at the origin.
    void SetPositionCount(int count);
    /// Out-of-range indices are ignored with an error line.
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(const Color& c) { startColor = endColor = c; }
    /// Width at a fraction 0..1 along the line.
    float WidthAt(float t) const { return mathf::Lerp(startWidth, endWidth, t); }
};

}  // namespace krimble
