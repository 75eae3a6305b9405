#pragma once
// An orbit camera: keeps its camera on a sphere round a target, moved by the pointer axes and
// the scroll wheel.

#include "platform/core/component.h"

namespace krimble {

class GameObject;

class cameraRotateAroundTarget : public Component {
    KRIMBLE_COMPONENT(cameraRotateAroundTarget)
public:
    /// The object orbited; replaced before the first frame by an object named "Camera Target".
    GameObject* target = nullptr;
    float distance = 10.f;
    /// Degrees of heading per unit of horizontal pointer axis per second.
    float xSpeed = 250.f;
    /// Degrees of pitch per unit of vertical pointer axis per second.
    float ySpeed = 120.f;
    /// Pitch limits, degrees.
    int yMinLimit = -20;
    int yMaxLimit = 80;
    int zoomRate = 25;
    /// Height added to the target's position.
    float yOffset = 0.f;
    /// Heading and pitch in degrees, taken from the camera before the first frame.
    float x = 0.f;
    float y = 0.f;

    void Describe(Reflect& r) override;

    /// Finds "Camera Target" and takes the heading and pitch from the camera.
    void Start() override;
    /// Orbits by the pointer axes and zooms by the scroll wheel, unless the primary button is
    /// held or there is no target.
    void Update() override;

    /// Wraps `angle` once into [-360, 360] (add 360 below -360, then subtract 360 above 360), then
    /// clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace krimble
