// Camera projection: rays through screen pixels, world-to-screen, the main camera.

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"

#include <gtest/gtest.h>

namespace krimble::test {
namespace {

// Checks each component against the tolerance, so a failure shows which axis is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is global state, so it is set again before each test. At 1080 by 1920
        // the centre pixel is (540, 960).
        Screen::SetSize(1080, 1920);
        engine.RegisterScene("s", [&](Engine& e) {
            GameObject* o = e.CreateObject("Cam");
            o->tag = "MainCamera";
            cam = o->AddComponent<Camera>();
        });
        engine.LoadSceneNow("s");
    }
    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, ScreenCentreRayIsForwardAndTopRightGoesUpRight) {
    cam->transform()->SetPosition({1, 2, -10});
    cam->transform()->SetRotation(Euler(20, 35, 0));
    const Ray centre = cam->ScreenPointToRay(Vector2(540, 960));
    ExpectNear(centre.direction, cam->transform()->forward());
    // The origin lies on the near plane.
    ExpectNear(centre.origin, cam->transform()->position() + cam->transform()->forward() * 0.3f);

    cam->transform()->SetRotation(kIdentity);
    // Pixels count from the bottom left with y going up, so the largest x and y are the top right
    // corner.
    const Ray corner = cam->ScreenPointToRay(Vector2(1080, 1920));
    EXPECT_GT(corner.direction.x, 0);
    EXPECT_GT(corner.direction.y, 0);
    EXPECT_GT(corner.direction.z, 0);
    // Vertical field of view: the top edge is 30 degrees above the axis.
    EXPECT_NEAR(std::atan2(corner.direction.y, corner.direction.z) * mathf::kRad2Deg, 30.f, 1e-3f);
    EXPECT_NEAR(glm::length(corner.direction), 1.f, 1e-5f);
}

// The distance runs along the ray from its origin on the near plane; it is not a depth.
struct RoundTrip {
    bool orthographic;
    Vector2 pixel;
    float distance;
};

TEST_F(CameraTest, WorldToScreenInvertsScreenPointToRay) {
    cam->transform()->SetPosition({3, -1, 4});
    cam->transform()->SetRotation(Euler(-15, 120, 10));
    const RoundTrip cases[] = {
        {false, {540, 960}, 5}, {false, {0, 0}, 1}, {false, {1080, 1920}, 50}, {false, {100, 1700}, 0.5f},
        {true, {540, 960}, 5},  {true, {0, 0}, 1},  {true, {1080, 1920}, 50},  {true, {100, 1700}, 0.5f},
    };
    for (const RoundTrip& c : cases) {
        cam->orthographic = c.orthographic;
        // Away from the centre of a perspective view the ray is slanted, so the point's depth
        // differs from c.distance. The way back uses the depth that WorldToScreenPoint returned.
        const Vector3 world = cam->ScreenPointToRay(c.pixel).GetPoint(c.distance);
        const Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, c.pixel.x, 0.05f) << c.orthographic << " " << c.pixel.x;
        EXPECT_NEAR(screen.y, c.pixel.y, 0.05f) << c.orthographic << " " << c.pixel.y;
        ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-2f);
    }
}

TEST_F(CameraTest, ScreenPointDepthIsDistanceAlongTheViewAxis) {
    cam->transform()->SetPosition({0, 0, -10});
    const Vector3 p = cam->WorldToScreenPoint({2, 1, 5});
    // 5 - (-10) = 15, whatever the sideways offset; the straight line distance would be about
    // 15.17.
    EXPECT_FLOAT_EQ(p.z, 15.f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // A point behind the camera has a negative depth.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0.f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    cam->orthographic = true;
    cam->orthographicSize = 4;
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 1.f, 2.f}), {0, 4, 2});
    // The half width is the half height times the aspect: 4 × 0.5625 = 2.25.
    ExpectNear(cam->ViewportToWorldPoint({1.f, 0.5f, 0.f}), {4 * 1080.f / 1920.f, 0, 0});
    // Even from a corner pixel the ray points straight ahead, since the rays of an orthographic
    // view are parallel.
    const Ray r = cam->ScreenPointToRay(Vector2(0, 0));
    ExpectNear(r.direction, vec3::forward);
}

TEST_F(CameraTest, MatricesAgreeWithViewportMapping) {
    cam->transform()->SetPosition({1, 2, 3});
    cam->transform()->SetRotation(Euler(10, -40, 5));
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        const Vector3 world = cam->ViewportToWorldPoint({0.2f, 0.9f, 7.f});
        const Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(world, 1.f);
        // Viewport coordinates run from 0 to 1 and clip space from -1 to 1, so 0.2 becomes -0.6
        // and 0.9 becomes 0.8.
        EXPECT_NEAR(clip.x / clip.w, 0.2f * 2 - 1, 1e-4f) << ortho;
        EXPECT_NEAR(clip.y / clip.w, 0.9f * 2 - 1, 1e-4f) << ortho;
        auto depthAt = [&](float z) {
            const Vector4 c = cam->projectionMatrix() * cam->worldToCameraMatrix() *
                              Vector4(cam->ViewportToWorldPoint({0.5f, 0.5f, z}), 1.f);
            return c.z / c.w;
        };
        // The projection maps the near plane to -1 and the far plane to 1, the OpenGL depth range.
        EXPECT_NEAR(depthAt(cam->nearClipPlane), -1.f, 1e-4f) << ortho;
        EXPECT_NEAR(depthAt(cam->farClipPlane), 1.f, 1e-3f) << ortho;
    }
}

TEST_F(CameraTest, NarrowerScreensWidenTheViewSoTheReferenceFrameStaysInIt) {
    // The corners of what a 60-degree camera shows at 9:16, 10 units ahead, on other screens: a
    // taller phone shows that width and more height, a tablet that height and more width.
    const float half = std::tan(30.f * mathf::kDeg2Rad) * 10.f;
    // Two opposite corners are enough, as the view is symmetric. At 10 units the frame is about
    // 5.77 high and 3.25 wide, each measured from the centre.
    const Vector3 frame[] = {{-half * 9 / 16, -half, 10}, {half * 9 / 16, half, 10}};
    struct Case {
        int width, height;
        float referenceAspect;
        bool orthographic;
        float verticalFov;  // what the view is drawn with
    };
    // Keeping the width of a 9:16 view on a 9:21 screen multiplies the half height by 21/16. The
    // tangent of 30 degrees grows from 0.577 to 0.758, which makes the full angle about 74.3
    // degrees.
    const float tall = 2.f * std::atan(std::tan(30.f * mathf::kDeg2Rad) * 21.f / 16.f) * mathf::kRad2Deg;
    // A vertical angle of 0 means it is not checked for that case. A reference aspect of 0 turns
    // the fitting off: the angle stays 60, the half width at 10 units is only about 2.47, and the
    // frame's corners fall outside.
    const Case cases[] = {
        {1080, 1920, 9.f / 16, false, 60},   {1080, 2520, 9.f / 16, false, tall}, {1080, 2340, 9.f / 16, false, 0},
        {1536, 2048, 9.f / 16, false, 60},   {1080, 2520, 0, false, 60},          {1080, 2520, 9.f / 16, true, 60},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        cam->referenceAspect = c.referenceAspect;
        cam->orthographic = c.orthographic;
        // Gives the orthographic view the same half height that the perspective one has 10 units
        // ahead, so one frame serves both kinds.
        cam->orthographicSize = half;
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) + " ref " +
                               std::to_string(c.referenceAspect) + (c.orthographic ? " ortho" : "");
        if (c.verticalFov > 0) {
            EXPECT_NEAR(cam->verticalFieldOfView(), c.verticalFov, 1e-3f) << at;
        }
        for (const Vector3& corner : frame) {
            const Vector3 v = cam->WorldToViewportPoint(corner);
            // Inside, or on the edge the reference frame is fitted to; without a reference a
            // taller screen cuts the sides off.
            const bool inside = v.x >= -1e-4f && v.x <= 1 + 1e-4f && v.y >= -1e-4f && v.y <= 1 + 1e-4f;
            EXPECT_EQ(inside, c.referenceAspect > 0) << at;
            // The drawn projection agrees with the mapping the rays use.
            const Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(corner, 1.f);
            EXPECT_NEAR(clip.x / clip.w, v.x * 2 - 1, 1e-4f) << at;
            EXPECT_NEAR(clip.y / clip.w, v.y * 2 - 1, 1e-4f) << at;
            const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(corner));
            ExpectNear(back, corner, 1e-3f);
        }
    }
    // A render texture keeps the view it was given.
    RenderTexture narrow(90, 210);
    // The texture has the 9:21 shape that widened the view on screen above, yet the angle has to
    // stay 60.
    cam->targetTexture = &narrow;
    cam->referenceAspect = 9.f / 16;
    cam->orthographic = false;
    EXPECT_FLOAT_EQ(cam->verticalFieldOfView(), 60.f);
    // Puts the shared screen size back after the loop changed it.
    Screen::SetSize(1080, 1920);
}

TEST_F(CameraTest, AspectFollowsTheTargetTexture) {
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.f / 1920.f);
    RenderTexture rt(256, 128);
    cam->targetTexture = &rt;
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    const Vector3 s = cam->WorldToScreenPoint(cam->ViewportToWorldPoint({0.25f, 0.75f, 3}));
    // Pixels are those of the texture, not the screen: 0.25 × 256 = 64 and 0.75 × 128 = 96.
    EXPECT_NEAR(s.x, 64.f, 1e-3f);
    EXPECT_NEAR(s.y, 96.f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), cam);
    GameObject* other = GameObject::Create("Other");
    other->tag = "MainCamera";
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam) << "scene order decides";
    // Each change below is checked without a frame in between, so the main camera has to follow
    // the current state at once.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    cam->SetEnabled(true);
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    // The first camera's object is still inactive, so taking the tag from the second leaves no
    // candidate.
    other->tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace krimble::test
