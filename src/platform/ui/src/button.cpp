/*
 * Turns pointer events and direct calls into one guarded click. Pointer handlers keep pressed_
 * current, while a click goes through Press, which runs the onClick bindings and listeners, then
 * clickObserver.
 */
#include "platform/ui/button.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"
#include "platform/ui/rect_transform.h"

namespace krimble {

void Button::Describe(Reflect& r) {
    r.Field("interactable", interactable);
    r.Field("onClick", onClick);
    r.Field("pressedSprite", pressedSprite);
    r.Field("pressedOffset", pressedOffset);
    r.Method("Press", &Button::Press);
}

void Button::CheckContract(ContractReport& report) const {
    for (std::size_t i = 0; i < onClick.bindings.size(); ++i) {
        // An empty string means the binding can be called; a bad second entry is reported as
        // "onClick[1]".
        const std::string problem = onClick.bindings[i].Problem();
        if (!problem.empty()) report.Problem(*this, "onClick[" + std::to_string(i) + "]", problem);
    }
}

void Button::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

// Clears the held state, so a button disabled in mid-press does not come back looking pressed.
void Button::OnDisable() { pressed_ = false; }

void Button::Press() {
    // Checked here because Press is also a bindable method, reachable without any pointer event.
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke(gameObject()->Path() + " onClick");
    if (clickObserver) clickObserver(*this);
}

RectTransform* Button::rectTransform() const { return GetComponent<RectTransform>(); }

void Button::OnPointerDown(const PointerEvent&) { pressed_ = interactable; }
void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }
void Button::OnPointerClick(const PointerEvent&) { Press(); }
// Affects the held state alone: OnPointerClick never reads pressed_.
void Button::OnPointerExit(const PointerEvent&) { pressed_ = false; }

}  // namespace krimble
