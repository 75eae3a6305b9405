/*
 * Works out which part of the unit square a partly filled image covers, as a polygon written to
 * the caller's array, with the point count returned and 0 when nothing is covered. FillPolygon
 * turns the method, origin and amount into either a Box or a start angle and sweep for Radial,
 * which uses Exit to find where the wedge's two edges meet the square. No state is kept between
 * calls.
 */
#include "platform/render/gl/image_fill.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace krimble::gl {
namespace {

constexpr float kTau = 2.f * mathf::kPi;

// Where a ray from `pivot` (inside or on the unit square) at `angle` leaves the square.
Vector2 Exit(const Vector2& pivot, float angle) {
    const Vector2 d{std::cos(angle), std::sin(angle)};
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Distance along the ray to the side it heads for; a ray almost parallel to that pair of sides
    // never gets there, so the other axis decides. From the centre at angle 0, tx is 0.5, ty is
    // infinite and the exit is (1, 0.5).
    const float tx = d.x > 1e-6f ? (1.f - pivot.x) / d.x : d.x < -1e-6f ? -pivot.x / d.x : inf;
    const float ty = d.y > 1e-6f ? (1.f - pivot.y) / d.y : d.y < -1e-6f ? -pivot.y / d.y : inf;
    return glm::clamp(pivot + d * std::min(tx, ty), Vector2(0.f), Vector2(1.f));
}

// Writes the pivot first, then the edge points in sweep order, so a triangle fan from point 0
// covers the wedge even when it is not convex. It takes up to seven points: the pivot, two exits
// and four corners.
int Radial(const Vector2& pivot, float start, float sweep, bool clockwise, Vector2 (&out)[kMaxFillPoints]) {
    if (sweep <= 1e-6f) return 0;
    const float sign = clockwise ? -1.f : 1.f;
    int n = 0;
    out[n++] = pivot;
    out[n++] = Exit(pivot, start);
    // The square's corners passed on the way keep the outline on its edges.
    std::array<std::pair<float, Vector2>, 4> passed;
    int k = 0;
    for (const Vector2 c : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        const Vector2 d = c - pivot;
        if (glm::dot(d, d) < 1e-12f) continue;
        // The angle turned from start to the corner in the fill direction, from 0 up to a full
        // turn. Clockwise from -90 degrees, the corner at -45 gives -45, which becomes 315.
        float rel = std::fmod(sign * (std::atan2(d.y, d.x) - start), kTau);
        if (rel < 0.f) rel += kTau;
        // Corners at either end of the sweep are left out, as the exit points already stand there.
        if (rel > 1e-6f && rel < sweep - 1e-6f) passed[static_cast<std::size_t>(k++)] = {rel, c};
    }
    for (int i = 1; i < k; ++i)  // at most four: an insertion sort
        for (int j = i; j > 0 && passed[static_cast<std::size_t>(j)].first < passed[static_cast<std::size_t>(j - 1)].first; --j)
            std::swap(passed[static_cast<std::size_t>(j)], passed[static_cast<std::size_t>(j - 1)]);
    for (int i = 0; i < k; ++i) out[n++] = passed[static_cast<std::size_t>(i)].second;
    out[n++] = Exit(pivot, start + sign * sweep);
    return n;
}

int Box(float u0, float v0, float u1, float v1, Vector2 (&out)[kMaxFillPoints]) {
    if (u1 - u0 <= 1e-6f || v1 - v0 <= 1e-6f) return 0;
    out[0] = {u0, v0};
    out[1] = {u0, v1};
    out[2] = {u1, v1};
    out[3] = {u1, v0};
    return 4;
}

}  // namespace

int FillPolygon(FillMethod method, int fillOrigin, bool clockwise, float amount, Vector2 (&out)[kMaxFillPoints]) {
    const float a = mathf::Clamp01(amount);
    // Masked to index the radial tables; the straight fills test the unmasked value, and only 1
    // starts them from the right or top.
    const int origin = fillOrigin & 3;
    const float quarter = mathf::kPi / 2.f;
    switch (method) {
        case FillMethod::HORIZONTAL:
            return (fillOrigin == 1) ? Box(1.f - a, 0.f, 1.f, 1.f, out) : Box(0.f, 0.f, a, 1.f, out);
        case FillMethod::VERTICAL:
            return (fillOrigin == 1) ? Box(0.f, 1.f - a, 1.f, 1.f, out) : Box(0.f, 0.f, 1.f, a, out);
        case FillMethod::RADIAL_90: {
            static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kInward[4] = {0.25f, -0.25f, -0.75f, 0.75f};  // of a half turn
            const float inward = kInward[origin] * mathf::kPi;
            // The quarter turn is centred on the inward diagonal: origin 0 clockwise starts at 45
            // + 45 = 90 degrees, and an amount of 0.5 ends at 45.
            return Radial(kCorner[origin], inward + (clockwise ? 0.5f : -0.5f) * quarter, a * quarter, clockwise, out);
        }
        case FillMethod::RADIAL_180: {
            static constexpr Vector2 kSide[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kInward[4] = {0.5f, 0.f, -0.5f, 1.f};  // of a half turn
            const float inward = kInward[origin] * mathf::kPi;
            // Starts along the side holding the pivot: origin 0 clockwise runs from 180 degrees
            // through 90 to 0.
            return Radial(kSide[origin], inward + (clockwise ? quarter : -quarter), a * mathf::kPi, clockwise, out);
        }
        case FillMethod::RADIAL_360: {
            static constexpr float kTowardsSide[4] = {-0.5f, 1.f, 0.5f, 0.f};  // of a half turn
            return Radial({0.5f, 0.5f}, kTowardsSide[origin] * mathf::kPi, a * kTau, clockwise, out);
        }
    }
    return 0;
}

}  // namespace krimble::gl
