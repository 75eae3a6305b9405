#pragma once
// A viewpoint: where the scene is seen from and how it maps onto the screen or a render texture.
// The camera looks along its own +z with +y up (left-handed world). Screen points are pixels with
// the origin at the bottom-left and y up; viewport points run 0..1 over the same area.

#include "platform/core/enum_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class RenderTexture;

enum class CameraClearFlags { SOLID_COLOR, DEPTH, NOTHING };

class Camera : public Component {
    KRIMBLE_COMPONENT(Camera)
public:
    /// Vertical field of view in degrees (perspective only), on a screen of `referenceAspect`
    /// or wider.
    float fieldOfView = 60.f;
    /// The width / height the scene frames its views for (a 9:16 portrait phone). On a narrower
    /// screen (a 9:21 phone) a camera that draws to the screen widens its vertical view until the
    /// horizontal one is what it is at the reference, so whatever is framed at the reference stays
    /// in frame, with more above and below; a wider screen (a 3:4 tablet) keeps the vertical view
    /// and shows more at the sides. 0: the vertical view is fixed whatever the screen.
    float referenceAspect = 9.f / 16.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    /// Half the vertical extent of the view in world units (orthographic only), widened below
    /// `referenceAspect` as the field of view is.
    float orthographicSize = 5.f;
    /// Cameras draw in increasing depth order.
    float depth = 0.f;
    CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    /// Layers drawn by this camera, one bit per layer.
    int cullingMask = -1;
    /// Draws into this texture instead of the screen when set (not owned).
    RenderTexture* targetTexture = nullptr;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    /// First enabled camera on an active object tagged "MainCamera", in scene order; null if
    /// none. O(objects).
    static Camera* main();

    /// Size of what the camera draws into: the target texture, else the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// The vertical field of view drawn with: fieldOfView, widened on a screen narrower than
    /// referenceAspect.
    float verticalFieldOfView() const;

    /// The ray from the near plane through a screen pixel; z of a Vector3 is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0.f)); }
    Ray ViewportPointToRay(const Vector3& viewport) const;
    /// x, y in pixels; z is the distance in front of the camera along its view axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    /// World to camera space (+z forward, left-handed); the camera's scale is ignored.
    Matrix4 worldToCameraMatrix() const;
    /// Camera space to GL clip space (depth -1..1 from the near to the far plane).
    Matrix4 projectionMatrix() const;

private:
    // Camera-space point of a viewport point at view depth z.
    Vector3 ViewportToCamera(const Vector3& viewport) const;
    // How much taller than set the view is drawn: 1 at or above the reference aspect.
    float FitFactor() const;
    // Half the view's height at unit depth (perspective) or in world units (orthographic).
    float HalfHeight() const;
};

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::string_view typeName = "CameraClearFlags";
    static constexpr std::string_view names[] = {"SOLID_COLOR", "DEPTH", "NOTHING"};
};

}  // namespace krimble
