// Hit testing and pointer dispatch of the UI module.

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_event.h"
#include "platform/input/input_module.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

#include <algorithm>

namespace krimble {
namespace {

// The first object from `from` up through its parents with an enabled handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    // A null start skips the loop, so a missed hit can be passed straight in.
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return t->gameObject;
    return nullptr;
}

// Calls every enabled handler of kind I on the object. A handler may add or remove components,
// so the list is copied and each entry checked again before its call.
template <class I, class F>
void Send(GameObject* o, F&& call) {
    // Callers pass the result of Live() directly; a target that has gone is simply not called.
    if (!o) return;
    std::vector<Component*> list;
    for (const auto& c : o->components()) list.push_back(c.get());
    for (Component* c : list) {
        const auto& now = o->components();
        // Compares addresses without dereferencing c, since an earlier handler may have removed
        // that component and left the pointer dangling.
        const bool present = std::any_of(now.begin(), now.end(), [c](const auto& p) { return p.get() == c; });
        if (!present || !c->isActiveAndEnabled()) continue;
        if (I* h = dynamic_cast<I*>(c)) call(*h);
    }
}

// Targets are remembered between events as ids, not pointers, so an object destroyed meanwhile is
// noticed by Live(). 0 means no object.
std::uint64_t IdOf(const GameObject* o) { return o ? o->id() : 0; }

}  // namespace

GameObject* UIModule::PressTargetAt(const Vector2& screenPoint) {
    return FindHandler<IPointerDownHandler>(WidgetAt(screenPoint));
}

// Turns a remembered id back into an object, or null if it is 0, unknown, destroyed or inactive in
// the hierarchy.
GameObject* UIModule::Live(std::uint64_t id) const {
    if (!id) return nullptr;
    GameObject* o = engine_.FindById(id);
    return o && !o->IsDestroyed() && o->activeInHierarchy() ? o : nullptr;
}

GameObject* UIModule::WidgetAt(const Vector2& p) { return HitAt(p, nullptr); }

// Finds the topmost widget at p by collecting the active widgets in draw order and testing them
// from the last drawn back. If `read` is given, it receives the raycastTarget flags the walk
// passed, which HoverCurrent() later compares.
GameObject* UIModule::HitAt(const Vector2& p, std::vector<std::pair<std::uint32_t, bool>>* read) {
    // Must come first: the walk uses rectangles and transforms that the layout writes.
    EnsureLayout();
    widgets_.clear();
    for (const Tree* tree : TreesInDrawOrder()) {
        const std::vector<Node>& nodes = tree->nodes;
        for (std::size_t i = 0; i < nodes.size();) {
            const GameObject& o = *nodes[i].transform->gameObject;
            if (!o.activeInHierarchy() || o.IsDestroyed()) {
                // `end` is the index just past this node's subtree, so an inactive object hides
                // all its descendants.
                i = nodes[i].end;
                continue;
            }
            if (RectOf(nodes[i])) widgets_.push_back(&nodes[i]);
            ++i;
        }
    }
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
        const Node& n = **it;
        // Buttons are left out because they take hits whatever the flag says. The walk stops at
        // the hit, so flags of widgets drawn below it, which cannot change the result, are not
        // recorded.
        if (read)
            for (std::uint32_t i = n.hitBegin; i < n.hitEnd; ++i)
                if (hitters_[i].graphic && !hitters_[i].button) read->emplace_back(i, hitters_[i].graphic->raycastTarget);
        // Whether it takes hits first: a few flags, where the rectangle is a walk up the
        // hierarchy.
        if (TakesHits(n) && RectOf(n)->ContainsScreenPoint(p)) return n.transform->gameObject;
    }
    return nullptr;
}

GameObject* UIModule::hoveredWidget() const { return hoverChain_.empty() ? nullptr : Live(hoverChain_.front()); }

bool UIModule::pointerOverWidget() const {
    // The frame test keeps a press or release counted as the UI's for the whole frame, even if its
    // handler removed the widget.
    return takenFrame_ == engine_.time().frameCount || hoveredWidget() != nullptr;
}

void UIModule::OnInput() {
    // Widgets may have appeared or gone under a pointer that did not move.
    if (pointerKnown_ && !HoverCurrent()) UpdateHover(pointer_, {0, 0});
}

bool UIModule::HoverCurrent() {
    // Runs any pending layout first, so that layouts_ has already moved on when it is compared
    // below.
    EnsureLayout();
    if (!hoverSeen_.valid || hoverSeen_.position != pointer_ || hoverSeen_.layouts != layouts_) return false;
    // With no layout since, the hit-takers are the ones the test read (any change of the
    // hierarchy or of activity lays out again): only their own flags can have changed.
    for (const auto& [i, takes] : hoverSeen_.read)
        if (i >= hitters_.size() || !hitters_[i].graphic || hitters_[i].graphic->raycastTarget != takes) return false;
    return true;
}

// Repeats the hit test and tells the objects whose hover state changed. The chain holds the hit
// object and all its ancestors: moving from button A to its sibling B under panel P turns {A, P}
// into {B, P}, so A gets an exit, B an enter and P nothing.
void UIModule::UpdateHover(const Vector2& position, const Vector2& delta) {
    hoverSeen_.read.clear();
    GameObject* hit = HitAt(position, &hoverSeen_.read);
    hoverSeen_.valid = true;
    hoverSeen_.position = position;
    hoverSeen_.layouts = layouts_;
    std::vector<std::uint64_t> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject->id());
    // The hoverSeen_ record is already refreshed here, so an unchanged chain still spares
    // OnInput() the next test.
    if (chain == hoverChain_) return;
    PointerEvent e;
    e.position = position;
    e.delta = delta;
    e.pressPosition = pressPosition_;
    e.hit = hit;
    e.pressed = Live(pressTarget_);
    e.dragging = dragging_;
    const auto in = [](const std::vector<std::uint64_t>& v, std::uint64_t id) {
        return std::find(v.begin(), v.end(), id) != v.end();
    };
    const std::vector<std::uint64_t> old = hoverChain_;
    // Stored before any handler runs, so a handler that asks for the hovered widget gets the new
    // one. The loops work on local copies.
    hoverChain_ = chain;
    for (std::uint64_t id : old)  // deepest first
        if (!in(chain, id)) Send<IPointerExitHandler>(Live(id), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)  // outermost first
        if (!in(old, *it)) Send<IPointerEnterHandler>(Live(*it), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void UIModule::ResetPress() {
    pressing_ = false;
    dragging_ = false;
    pressHit_ = pressTarget_ = upTarget_ = clickTarget_ = dragTarget_ = 0;
}

void UIModule::OnEvent(const InputEvent& e) {
    if (!e.IsPointer()) return;
    // The first event after a start or relaunch has no earlier position to measure from.
    const Vector2 delta = pointerKnown_ ? e.position - pointer_ : Vector2(0);
    pointer_ = e.position;
    pointerKnown_ = true;
    // Hover comes before the press logic: exit and enter handlers run first, and `hit` below is
    // read from the updated chain.
    UpdateHover(e.position, e.kind == InputEventKind::POINTER_DOWN ? Vector2(0) : delta);
    // Other buttons update the hover but never press, click or drag.
    if (e.button != 0) return;

    GameObject* hit = hoveredWidget();
    PointerEvent pe;
    pe.position = e.position;
    pe.delta = delta;
    pe.button = e.button;
    pe.hit = hit;

    switch (e.kind) {
        case InputEventKind::POINTER_DOWN: {
            // Drops whatever is left of a press whose release never arrived.
            ResetPress();
            pressing_ = true;
            pressPosition_ = e.position;
            pressHit_ = IdOf(hit);
            GameObject* down = FindHandler<IPointerDownHandler>(hit);
            // Release, click and drag targets are fixed at the press, each found separately, so
            // they may be different ancestors of the hit.
            upTarget_ = IdOf(FindHandler<IPointerUpHandler>(hit));
            clickTarget_ = IdOf(FindHandler<IPointerClickHandler>(hit));
            dragTarget_ = IdOf(FindHandler<IDragHandler>(hit));
            // Without a down handler, the click target counts as the pressed object.
            pressTarget_ = down ? IdOf(down) : clickTarget_;
            pe.pressPosition = e.position;
            pe.delta = {0, 0};
            pe.pressed = Live(pressTarget_);
            if (hit) takenFrame_ = engine_.time().frameCount;
            Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(pe); });
            break;
        }
        case InputEventKind::POINTER_MOVE: {
            if (!pressing_) break;
            pe.pressPosition = pressPosition_;
            pe.pressed = Live(pressTarget_);
            GameObject* drag = Live(dragTarget_);
            if (!drag) break;
            // Measured from the press point, not the last move, so slow movement adds up. Once
            // begun, the drag lasts until the press is reset.
            if (!dragging_ && glm::length(e.position - pressPosition_) >= kDragThreshold) {
                dragging_ = true;
                pe.dragging = true;
                Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(pe); });
            }
            // The move that begins a drag also delivers its first OnDrag.
            pe.dragging = dragging_;
            if (dragging_) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pe); });
            break;
        }
        case InputEventKind::POINTER_UP: {
            if (!pressing_) break;
            pe.pressPosition = pressPosition_;
            pe.pressed = Live(pressTarget_);
            pe.dragging = dragging_;
            // A press that began on a widget still claims its release when the pointer has left
            // the UI.
            if (pressHit_ || hit) takenFrame_ = engine_.time().frameCount;
            const bool wasDragging = dragging_;
            const std::uint64_t click = clickTarget_, up = upTarget_, drag = dragTarget_;
            // Targets are copied out and the press cleared before the handlers run, so none of
            // them sees a press still in progress.
            ResetPress();
            Send<IPointerUpHandler>(Live(up), [&](IPointerUpHandler& h) { h.OnPointerUp(pe); });
            // A click needs the release to resolve to the same click handler as the press:
            // pressing a button's label and releasing on its icon counts. A drag cancels it, but
            // movement without a drag target does not.
            if (!wasDragging && click && IdOf(FindHandler<IPointerClickHandler>(hit)) == click)
                Send<IPointerClickHandler>(Live(click), [&](IPointerClickHandler& h) { h.OnPointerClick(pe); });
            if (wasDragging) Send<IDragHandler>(Live(drag), [&](IDragHandler& h) { h.OnEndDrag(pe); });
            break;
        }
        default: break;
    }
}

}  // namespace krimble
