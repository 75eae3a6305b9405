// CPU-side geometry of the GL backend: the built-in meshes, the fill outlines and the nine slices
// of images.

#include "platform/render/gl/image_fill.h"
#include "platform/render/gl/image_slice.h"
#include "platform/render/gl/mesh_data.h"
#include "platform/render/gl/world_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace krimble::gl {
namespace {

// Signed volume enclosed by a closed mesh: positive when every face points outwards.
float Volume(const MeshData& m) {
    float v = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 &a = m.vertices[m.indices[i]].position, &b = m.vertices[m.indices[i + 1]].position,
                      &c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.f;
    }
    return v;
}

// Sum of face areas along `n`: the projected area of an open surface facing `n`.
float FacingArea(const MeshData& m, const Vector3& n) {
    float area = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 &a = m.vertices[m.indices[i]].position, &b = m.vertices[m.indices[i + 1]].position,
                      &c = m.vertices[m.indices[i + 2]].position;
        area += glm::dot(glm::cross(b - a, c - a), n) * 0.5f;
    }
    return area;
}

TEST(PrimitiveMeshes, ClosedMeshesFaceOutwardsAndHaveTheirSizes) {
    const float pi = mathf::kPi;
    struct Case {
        const char* name;
        float volume;
        Vector3 extent;  // half size along x, y, z
    } cases[] = {
        {"box", 1.f, {0.5f, 0.5f, 0.5f}},
        {"sphere", pi / 6.f, {0.5f, 0.5f, 0.5f}},
        {"capsule", pi * 0.25f + pi / 6.f, {0.5f, 1.f, 0.5f}},
        {"cylinder", pi * 0.25f * 2.f, {0.5f, 1.f, 0.5f}},
    };
    for (const Case& c : cases) {
        const MeshData m = BuildPrimitive(c.name);
        ASSERT_FALSE(m.empty()) << c.name;
        // Facets fall a little inside round surfaces.
        EXPECT_NEAR(Volume(m), c.volume, c.volume * 0.02f) << c.name;
        Vector3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << c.name;
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hi[axis], c.extent[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(lo[axis], -c.extent[axis], 1e-4f) << c.name << " axis " << axis;
        }
    }
}

TEST(PrimitiveMeshes, FlatMeshesFaceTheirWay) {
    const MeshData plane = BuildPrimitive("plane");
    EXPECT_NEAR(FacingArea(plane, vec3::up), 100.f, 1e-3f);
    const MeshData quad = BuildPrimitive("quad");
    EXPECT_NEAR(FacingArea(quad, -vec3::forward), 1.f, 1e-5f);
    // Texture v runs up the quad and u to the right as the camera (looking along +z) sees it.
    for (const MeshVertex& v : quad.vertices) {
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
    }
    EXPECT_TRUE(BuildPrimitive("teapot").empty());
}

// The face cap lies on the sphere's front and shows the whole texture the right way round there.
TEST(PrimitiveMeshes, TheFaceCapLiesOnTheFrontOfTheSphereWithItsTextureUpright) {
    const MeshData cap = BuildPrimitive("facecap");
    ASSERT_FALSE(cap.empty());
    EXPECT_GT(FacingArea(cap, -vec3::forward), 0.5f);
    EXPECT_NEAR(FacingArea(cap, vec3::forward), -FacingArea(cap, -vec3::forward), 1e-5f);
    for (const MeshVertex& v : cap.vertices) {
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
        EXPECT_LT(v.position.z, -0.16f) << "the front only";
        // u grows to the right and v upwards, as the quad's do.
        if (std::abs(v.position.x) > 1e-3f) {
            EXPECT_EQ(v.uv.x > 0.5f, v.position.x > 0.f);
        }
        if (std::abs(v.position.y) > 1e-3f) {
            EXPECT_EQ(v.uv.y > 0.5f, v.position.y > 0.f);
        }
    }
    const auto corner = [&](float u, float w) {
        return std::any_of(cap.vertices.begin(), cap.vertices.end(),
                           [&](const MeshVertex& v) { return std::abs(v.uv.x - u) < 0.05f && std::abs(v.uv.y - w) < 0.2f; });
    };
    EXPECT_TRUE(corner(0, 0.5f) && corner(1, 0.5f)) << "the texture's sides reach the rim";
}

float Area(const Vector2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 &u = p[i], &v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5f;
}

Vector2 Centroid(const Vector2* p, int n) {
    // Of the fan from the first point, weighted by area.
    Vector2 sum{0, 0};
    float total = 0;
    for (int i = 1; i + 1 < n; ++i) {
        const float a = std::abs((p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i + 1].x - p[0].x) * (p[i].y - p[0].y)) * 0.5f;
        sum += (p[0] + p[i] + p[i + 1]) / 3.f * a;
        total += a;
    }
    return total > 0 ? sum / total : Vector2(-1);
}

TEST(ImageFill, TheOutlineCoversTheFilledShareOnTheOriginsSide) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 centroidSide;  // sign of (centroid - 0.5) on each axis; 0: either
    } cases[] = {
        {FillMethod::HORIZONTAL, 0, true, 0.3f, 0.3f, {-1, 0}},
        {FillMethod::HORIZONTAL, 1, true, 0.3f, 0.3f, {1, 0}},
        {FillMethod::VERTICAL, 1, true, 0.4f, 0.4f, {0, 1}},
        {FillMethod::RADIAL_360, 0, true, 0.25f, 0.25f, {-1, -1}},   // bottom, then towards the left
        {FillMethod::RADIAL_360, 0, false, 0.25f, 0.25f, {1, -1}},   // bottom, then towards the right
        {FillMethod::RADIAL_360, 2, true, 0.75f, 0.75f, {0, 0}},
        {FillMethod::RADIAL_360, 3, true, 1.f, 1.f, {0, 0}},
        {FillMethod::RADIAL_180, 0, true, 0.5f, 0.5f, {-1, 0}},      // about the bottom middle, left half
        {FillMethod::RADIAL_90, 0, true, 0.5f, 0.5f, {0, 1}},        // about the lower-left corner, upper half
        {FillMethod::RADIAL_90, 2, false, 1.f, 1.f, {0, 0}},
        {FillMethod::RADIAL_360, 1, true, 0.f, 0.f, {0, 0}},
        {FillMethod::HORIZONTAL, 0, true, 1.7f, 1.f, {0, 0}},        // read clamped
    };
    for (const Case& c : cases) {
        Vector2 p[kMaxFillPoints];
        const int n = FillPolygon(c.method, c.origin, c.clockwise, c.amount, p);
        const std::string what = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin) +
                                 (c.clockwise ? " cw " : " ccw ") + std::to_string(c.amount);
        if (c.area == 0.f) {
            EXPECT_EQ(n, 0) << what;
            continue;
        }
        ASSERT_GE(n, 3) << what;
        // The fan from the first point is the area drawn; the outline must be simple for it.
        EXPECT_NEAR(Area(p, n), c.area, 1e-4f) << what;
        const Vector2 centre = Centroid(p, n);
        for (int axis = 0; axis < 2; ++axis)
            if (c.centroidSide[axis] != 0.f) {
                EXPECT_GT((centre[axis] - 0.5f) * c.centroidSide[axis], 0.01f) << what;
            }
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(p[i].x, 0.f);
            EXPECT_LE(p[i].x, 1.f);
            EXPECT_GE(p[i].y, 0.f);
            EXPECT_LE(p[i].y, 1.f);
        }
    }
}

TEST(ImageSlice, CornersKeepTheirSizeUntilTheRectangleCannotHoldTwo) {
    // A 128-pixel sprite in the right half of its texture, 40-pixel insets left and right, 48 at
    // the bottom and 40 at the top: the kit's button.
    const Vector4 uv{0.5f, 0.f, 0.5f, 1.f};
    const Vector4 border{40, 48, 40, 40};
    struct Case {
        Vector2 size;
        float scale;
        float left, right, bottom;  // inset widths on the screen, pixels
    } cases[] = {
        {{640, 150}, 1.f, 40, 40, 48},
        {{640, 150}, 0.5f, 20, 20, 24},   // a half-size canvas halves the corners
        {{60, 150}, 1.f, 30, 30, 48},     // too narrow for two: both shrink together
        {{640, 44}, 1.f, 40, 40, 24.f},   // too low: 48 + 40 over 44 pixels
    };
    for (const Case& c : cases) {
        const SliceGrid g = SliceSprite(uv, {128, 128}, border, c.size, c.scale);
        const std::string what = std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " at " + std::to_string(c.scale);
        EXPECT_FLOAT_EQ(g.x[0], 0.f) << what;
        EXPECT_NEAR(g.x[1] * c.size.x, c.left, 1e-3f) << what;
        EXPECT_NEAR((1.f - g.x[2]) * c.size.x, c.right, 1e-3f) << what;
        EXPECT_FLOAT_EQ(g.x[3], 1.f) << what;
        EXPECT_NEAR(g.y[1] * c.size.y, c.bottom, 1e-2f) << what;
        EXPECT_LE(g.x[1], g.x[2]) << what;
        EXPECT_LE(g.y[1], g.y[2]) << what;
        // The texture's lines stay at the insets whatever the size on the screen.
        EXPECT_FLOAT_EQ(g.u[0], 0.5f) << what;
        EXPECT_FLOAT_EQ(g.u[1], 0.5f + 40.f / 256.f) << what;
        EXPECT_FLOAT_EQ(g.u[2], 1.f - 40.f / 256.f) << what;
        EXPECT_FLOAT_EQ(g.u[3], 1.f) << what;
        EXPECT_FLOAT_EQ(g.v[1], 48.f / 128.f) << what;
        EXPECT_FLOAT_EQ(g.v[2], 1.f - 40.f / 128.f) << what;
    }
}

TEST(WorldBatch, RangesHoldTheirQuadsAndEmptyOnesAreDropped) {
    WorldBatch b;
    const BatchVertex v{{0, 0, 0}, {0, 0}, PackColor({2.f, 0.5f, -1.f, 1.f})};
    EXPECT_EQ(v.color, 0xFF0000FFu | (128u << 8));  // channels clamped, r in the lowest byte
    b.BeginRange(nullptr, 7, 0, {});
    b.AddQuad(v, v, v, v);
    b.AddQuad(v, v, v, v);
    b.BeginRange(nullptr, 8, 0, {});  // nothing added
    b.BeginRange(nullptr, 9, 2, {});
    b.AddQuad(v, v, v, v);
    b.EndRange();
    ASSERT_EQ(b.ranges().size(), 2u);
    EXPECT_EQ(b.ranges()[0].indexCount, 12u);
    EXPECT_EQ(b.ranges()[1].glTexture, 9u);
    EXPECT_EQ(b.ranges()[1].firstIndex, 12u);
    EXPECT_EQ(b.indices()[12], 8u);
    EXPECT_EQ(b.vertices().size(), 12u);
}

}  // namespace
}  // namespace krimble::gl
