#pragma once
// The main-menu camera's glide between the office views.

#include "platform/core/component.h"

#include <functional>

namespace krimble {

class Reflect;
class Transform;

/// The office views; each marker's position and rotation define a view.
struct campos {
    /// The office view with the customer and the detective.
    Transform* customerpos = nullptr;
    /// The view for furniture and decor upgrades.
    Transform* upgradedecorfurniture = nullptr;
    /// The view for interrogation-table upgrades.
    Transform* upgradetorture = nullptr;

    void Describe(Reflect& r);
};

/// On the main-menu camera.
class CameraScript : public Component {
    KRIMBLE_COMPONENT(CameraScript)
public:
    campos camposes;
    /// The view the camera is at or moving to; the upgrade shop also sets it.
    Transform* targeT = nullptr;

    void Describe(Reflect& r) override;

    /// Glides to view `pos` in 0.5 s (rotation the shortest way to the marker's local Euler
    /// angles taken as world angles, position linear), clearing FreeCamUpgrade::canrotate until
    /// arrival, then runs `_onComplete`. Does nothing at all, the callback included, while
    /// firstGame is 0 or when `targeT` already is `pos`. Called by the upgrade shop.
    void ChangeCamPos(Transform* pos, std::function<void()> _onComplete);
};

}  // namespace krimble
