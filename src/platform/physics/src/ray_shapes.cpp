/*
 * Intersects a segment with a box, sphere or capsule by direct formulas, giving the first entry as
 * a fraction of the segment and the outward normal there. RayShapeAt moves the segment into the
 * shape's own space, RayShape picks the formula by type, and the normal is then turned back. A
 * segment that starts inside a shape does not hit it, and a miss leaves the hit untouched.
 */
#include "platform/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace krimble::physics_detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The segment is inside the box between its latest entry and its earliest exit over the three
// axes. With half extents of 1, going from x = -3 to x = 1 along the axis enters at 0.5, leaves at
// 1 and hits with normal -x.
bool RayBox(const btVector3& h, const btVector3& o, const btVector3& d, RayShapeHit& hit) {
    float enter = -kInf, exit = kInf;
    int enterAxis = -1;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < -h[a] || o[a] > h[a]) return false;  // parallel to the slab and outside it
            continue;
        }
        float t1 = (-h[a] - o[a]) / d[a], t2 = (h[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = a;
        }
        exit = std::min(exit, t2);
    }
    // A negative entry means a start inside the box or a box behind; above 1 the segment ends too
    // soon. The axis stays -1 when no direction component is large enough to divide by.
    if (enterAxis < 0 || enter > exit || enter < 0 || enter > 1) return false;
    hit.fraction = enter;
    hit.normal = btVector3(0, 0, 0);
    hit.normal[enterAxis] = d[enterAxis] > 0 ? -1.f : 1.f;
    return true;
}

/// First entry into the sphere of radius r about c; false when the ray starts inside it.
bool RaySphere(const btVector3& c, float r, const btVector3& o, const btVector3& d, float& t, btVector3& n) {
    const btVector3 m = o - c;
    const float cc = m.length2() - r * r;
    if (cc <= 0) return false;
    const float a = d.length2(), b = m.dot(d);
    // A segment of zero length has b = 0 and also leaves here, before the division by a.
    if (b >= 0) return false;  // heading away
    const float disc = b * b - a * cc;
    if (disc < 0) return false;
    // The smaller root is the entry. Radius 1, a start 3 from the centre and a length of 4
    // straight at it give a = 16, b = -12, cc = 8, disc = 16 and t = 0.5.
    t = (-b - std::sqrt(disc)) / a;
    n = (m + d * t) / r;
    return t >= 0 && t <= 1;
}

bool RayCapsule(float r, float halfStraight, int axis, const btVector3& o, const btVector3& d, RayShapeHit& hit) {
    // Starting inside: within r of the core segment.
    btVector3 onCore(0, 0, 0);
    onCore[axis] = std::clamp(o[axis], -halfStraight, halfStraight);
    if ((o - onCore).length2() <= r * r) return false;

    float best = kInf;
    btVector3 normal;
    // The straight part: the cylinder about the axis, between the caps' centres.
    btVector3 op = o, dp = d;
    op[axis] = 0;
    dp[axis] = 0;
    const float a = dp.length2();
    // A segment parallel to the axis can enter only through a cap.
    if (a > 1e-12f) {
        const float b = op.dot(dp), c = op.length2() - r * r;
        const float disc = b * b - a * c;
        if (c > 0 && b < 0 && disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float along = o[axis] + d[axis] * t;
            // The formula is for an endless cylinder, so hits beyond the straight part are left to
            // the caps.
            if (t >= 0 && t <= 1 && std::abs(along) <= halfStraight) {
                best = t;
                normal = (op + dp * t) / r;
            }
        }
    }
    // The caps.
    for (float side : {-1.f, 1.f}) {
        btVector3 centre(0, 0, 0);
        centre[axis] = side * halfStraight;
        float t = 0;
        btVector3 n;
        // Whole spheres will do: a ray from outside crosses the capsule's surface before it
        // reaches the half of a sphere that lies within.
        if (RaySphere(centre, r, o, d, t, n) && t < best) {
            best = t;
            normal = n;
        }
    }
    if (!(best <= 1)) return false;
    hit.fraction = best;
    hit.normal = normal;
    return true;
}

}  // namespace

bool RayShape(const ShapeDesc& s, const btVector3& from, const btVector3& to, RayShapeHit& hit) {
    const btVector3 d = to - from;
    switch (s.type) {
        case ShapeDesc::Type::BOX:
            return RayBox(btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z), from, d, hit);
        case ShapeDesc::Type::SPHERE: {
            float t = 0;
            btVector3 n;
            if (!RaySphere(btVector3(0, 0, 0), s.radius, from, d, t, n)) return false;
            hit.fraction = t;
            hit.normal = n;
            return true;
        }
        case ShapeDesc::Type::CAPSULE:
            // Height 5 and radius 1 give a half length of 1.5 between the centre and each cap's
            // centre.
            return RayCapsule(s.radius, std::max(0.f, s.height * 0.5f - s.radius), std::clamp(s.axis, 0, 2), from, d,
                              hit);
    }
    return false;
}

bool RayShapeAt(const ShapeDesc& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                RayShapeHit& hit) {
    const btTransform toLocal = pose.inverse();
    if (!RayShape(shape, toLocal * from, toLocal * to, hit)) return false;
    // The fraction holds in both spaces, as the transform keeps ratios along a line; only the
    // normal needs turning.
    hit.normal = (pose.getBasis() * hit.normal).normalized();
    return true;
}

}  // namespace krimble::physics_detail
