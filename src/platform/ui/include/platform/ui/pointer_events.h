#pragma once
// Pointer events that components receive on their widget. A component takes an event by also
// deriving from the handler interface; the event goes to the first object, from the widget hit
// upwards through its parents, that has an enabled component with that handler (so a Text inside
// a Button lets the Button take the click).
//
//   press   OnPointerDown on the widget under the pointer;
//   release OnPointerUp on the object that took the press, wherever the pointer is now, then
//           OnPointerClick if the pointer is still over the same click handler and no drag began;
//   enter / exit as the widget under the pointer changes (the pointer stays where it was
//           released, so hovering ends only when it moves off or lands elsewhere);
//   drag    OnBeginDrag once the pointer has moved 10 pixels while pressed, OnDrag on each move,
//           OnEndDrag at release.
// Only the primary button (0) presses, clicks and drags.

#include "platform/core/math.h"

namespace krimble {

class GameObject;

struct PointerEvent {
    /// Screen pixels, origin bottom-left.
    Vector2 position{0, 0};
    /// Moved since the previous pointer event.
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    int button = 0;
    /// The widget under the pointer (null off the UI).
    GameObject* hit = nullptr;
    /// The object that took the press, if any.
    GameObject* pressed = nullptr;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace krimble
