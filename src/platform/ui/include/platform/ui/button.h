#pragma once
// A clickable widget: a click (press and release over it, see pointer_events.h) calls onClick
// while the button is interactable. A button takes pointer hits over its rectangle even without
// an Image; a non-interactable one still blocks what lies under it.
//
// How it looks while held down: with a pressedSprite, the Image on the button's object shows that
// sprite instead of its own and the widgets inside the button are drawn moved by pressedOffset
// (the label sinks with the button's face); without one the Image is drawn darker. Either way the
// layout and hit tests stay where they are. A button that is not interactable is drawn faded.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/method_binding.h"
#include "platform/ui/pointer_events.h"

#include <functional>

namespace krimble {

class RectTransform;
class Sprite;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
               public IPointerExitHandler {
    KRIMBLE_COMPONENT(Button)
public:
    bool interactable = true;
    BoundEvent onClick;
    /// Shown by the button's Image while pressed; null shades the Image instead.
    Sprite* pressedSprite = nullptr;
    /// Canvas units the button's children move while pressed with a pressedSprite.
    Vector2 pressedOffset{0, -6};
    /// Called after the onClick of every button clicked (a game's tap sound); empty unless set.
    /// Outlives scene loads and relaunches.
    static inline std::function<void(const Button&)> clickObserver;

    void Describe(Reflect& r) override;
    void CheckContract(ContractReport& report) const override;
    void Awake() override;
    void OnDisable() override;

    /// A click from code or a script: calls onClick when interactable and active.
    void Press();
    /// Held down by the pointer (and not yet released or left).
    bool isPressed() const { return pressed_; }
    RectTransform* rectTransform() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

private:
    bool pressed_ = false;
};

}  // namespace krimble
