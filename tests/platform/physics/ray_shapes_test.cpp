// The exact ray tests against boxes, spheres and capsules: entry points, normals, misses and
// rays that start inside.

#include "platform/physics/ray_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace krimble::physics_detail {
namespace {

// Takes half extents, unlike a collider's full size: Box(1, 0.5, 0.25) measures 2 by 1 by 0.5.
ShapeDesc Box(float x, float y, float z) {
    ShapeDesc s;
    s.type = ShapeDesc::Type::BOX;
    s.halfExtents = {x, y, z};
    return s;
}
ShapeDesc Sphere(float r) {
    ShapeDesc s;
    s.type = ShapeDesc::Type::SPHERE;
    s.radius = r;
    return s;
}
// The height runs from tip to tip, caps included. With radius 0.25 and height 2 the cap centres
// lie 0.75 from the middle. Axis 0 is x and 1 is y.
ShapeDesc Capsule(float r, float height, int axis) {
    ShapeDesc s;
    s.type = ShapeDesc::Type::CAPSULE;
    s.radius = r;
    s.height = height;
    s.axis = axis;
    return s;
}

// The fraction is the share of the way from `from` to `to` at which the ray enters. For a miss the
// fraction and normal are fillers that are not compared.
struct Case {
    const char* what;
    ShapeDesc shape;
    btVector3 from, to;
    bool hits;
    float fraction;  // when it hits
    btVector3 normal;
};

// The expected fractions are written as distance over segment length. For the box hit from above,
// the ray starts at y = 4, meets the top at 0.5 and is 8 long, giving 3.5 / 8. A ray that starts
// inside a shape counts as a miss, even though it crosses the surface on its way out.
TEST(RayShapes, EntryPointsNormalsAndMisses) {
    const Case cases[] = {
        {"box face ahead", Box(1, 0.5f, 0.25f), {-3, 0, 0}, {3, 0, 0}, true, 2.f / 6, {-1, 0, 0}},
        {"box from above", Box(1, 0.5f, 0.25f), {0.5f, 4, 0}, {0.5f, -4, 0}, true, 3.5f / 8, {0, 1, 0}},
        {"thin box edge on", Box(1, 0.001f, 1), {0, 2, 0}, {0, -2, 0}, true, 1.999f / 4, {0, 1, 0}},
        {"box: parallel outside a slab", Box(1, 1, 1), {-3, 1.01f, 0}, {3, 1.01f, 0}, false, 0, {}},
        {"box: segment too short", Box(1, 1, 1), {-3, 0, 0}, {-1.5f, 0, 0}, false, 0, {}},
        {"box: behind the start", Box(1, 1, 1), {3, 0, 0}, {6, 0, 0}, false, 0, {}},
        {"box: starting inside", Box(1, 1, 1), {0, 0, 0}, {5, 0, 0}, false, 0, {}},
        {"sphere", Sphere(0.5f), {0, 0, -2}, {0, 0, 2}, true, 1.5f / 4, {0, 0, -1}},
        {"sphere: passing beside", Sphere(0.5f), {0.6f, 0, -2}, {0.6f, 0, 2}, false, 0, {}},
        {"sphere: starting inside", Sphere(0.5f), {0.1f, 0, 0}, {0.1f, 0, 2}, false, 0, {}},
        {"capsule side", Capsule(0.25f, 2, 1), {-1, 0.5f, 0}, {1, 0.5f, 0}, true, 0.75f / 2, {-1, 0, 0}},
        {"capsule cap from its end", Capsule(0.25f, 2, 1), {0, 3, 0}, {0, 0, 0}, true, 2.f / 3, {0, 1, 0}},
        {"capsule along x", Capsule(0.25f, 2, 0), {3, 0, 0}, {0, 0, 0}, true, 2.f / 3, {1, 0, 0}},
        {"capsule: beside its cap", Capsule(0.25f, 2, 1), {-1, 1.02f, 0}, {1, 1.02f, 0}, false, 0, {}},
        {"capsule: starting inside a cap", Capsule(0.25f, 2, 1), {0, 0.9f, 0}, {0, 3, 0}, false, 0, {}},
    };
    for (const Case& c : cases) {
        RayShapeHit hit;
        const bool got = RayShape(c.shape, c.from, c.to, hit);
        EXPECT_EQ(got, c.hits) << c.what;
        // A wrong hit or miss has already been reported above; the details mean something only
        // when both sides agree on a hit.
        if (!got || !c.hits) continue;
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-5f) << c.what;
        // The length of the difference checks the normal's direction and its unit length together.
        EXPECT_NEAR((hit.normal - c.normal).length(), 0.f, 1e-4f) << c.what;
    }
}

TEST(RayShapes, CapEntryAtAnAngleLandsOnTheSurface) {
    // At 0.15 above the cap's centre the cap's circle has a half width of 0.2.
    RayShapeHit hit;
    // The cap's centre is at y = 0.75, so at 0.9 the half width is sqrt(0.25² - 0.15²) = 0.2. The
    // segment is 2 long, so entry at x = -0.2 is a fraction of 0.4.
    ASSERT_TRUE(RayShape(Capsule(0.25f, 2, 1), {-1, 0.9f, 0}, {1, 0.9f, 0}, hit));
    EXPECT_NEAR(-1 + 2 * hit.fraction, -0.2f, 1e-5f);
}

TEST(RayShapes, APosedShapeAnswersInTheWorld) {
    // A box turned 90 degrees about y and moved to x = 5: its long side now runs along z.
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), static_cast<float>(M_PI / 2)), btVector3(5, 0, 0));
    RayShapeHit hit;
    ASSERT_TRUE(RayShapeAt(Box(2, 0.5f, 0.25f), pose, {0, 0, 0}, {10, 0, 0}, hit));
    // Turned, the box reaches only 0.25 along x, so its near face is at 5 - 0.25 = 4.75. Ignoring
    // the rotation would give 5 - 2 = 3.
    EXPECT_NEAR(10 * hit.fraction, 4.75f, 1e-4f);
    // The face that is hit is the box's own -z face; the normal has to be turned into world space
    // to read -x.
    EXPECT_NEAR((hit.normal - btVector3(-1, 0, 0)).length(), 0.f, 1e-4f);
}

}  // namespace
}  // namespace krimble::physics_detail
