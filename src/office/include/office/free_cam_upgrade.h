#pragma once
// Drag turning of the upgrade view: a finger held off to one side keeps the main camera turning,
// faster the further it is, within headings 135 to 203 degrees.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_events.h"

namespace krimble {

/// On a widget of the upgrade view.
class FreeCamUpgrade : public Component, public IPointerDownHandler, public IPointerUpHandler {
    KRIMBLE_COMPONENT(FreeCamUpgrade)
public:
    /// Where the finger went down, in screen pixels (z 0).
    Vector3 firsttouchpos{0, 0, 0};
    /// Where the finger is now, in screen pixels.
    Vector3 currenttouchpos{0, 0, 0};
    /// Horizontal offset of the finger from where it went down, in pixels.
    float differencebtwposes = 0.f;
    /// How fast the camera follows its target heading, per second.
    float followspeed = 0.f;
    /// A finger is down on the widget.
    bool clicked = false;
    /// Drag turning is allowed; cleared by every camera move and set when a view glide arrives.
    /// Lives for the process, across scene loads.
    static inline bool canrotate = false;

    void Describe(Reflect& r) override;

    /// While `canrotate` and `clicked`: blends the main camera's heading towards the current one
    /// plus the offset times -0.005, clamped (logs the goal at error level).
    void Update() override;

    /// Pointer pressed on the widget: records the press point.
    void OnPointerDown(const PointerEvent& e) override;
    /// Pointer released: stops turning and clears both points.
    void OnPointerUp(const PointerEvent& e) override;
};

}  // namespace krimble
