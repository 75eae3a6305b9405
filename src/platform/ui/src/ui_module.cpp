#include "platform/ui/ui_module.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace krimble {
namespace {

void Visit(GameObject& o, const std::function<void(GameObject&)>& fn) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    if (o.GetComponent<RectTransform>()) fn(o);
    for (Transform* c : o.transform()->children()) Visit(*c->gameObject, fn);
}

}  // namespace

UIModule::UIModule(Engine& engine) : engine_(engine) {
    // Made first, so that its input phase (which applies the events and calls the listener
    // below) runs before this module's own. The listener is never removed: the input module
    // goes before this one when the engine ends, and no events come after the objects are gone.
    engine.Module<InputModule>().AddListener([this](const InputEvent& e) { OnEvent(e); });
}

void UIModule::AddCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
    layoutDirty_ = true;
}

void UIModule::RemoveCanvas(Canvas& c) {
    std::erase(canvases_, &c);
    layoutDirty_ = true;
}

std::vector<Canvas*> UIModule::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UIModule::ForEachWidget(const std::function<void(GameObject&)>& fn) const {
    for (Canvas* c : CanvasesInDrawOrder()) Visit(*c->gameObject(), fn);
}

std::vector<Graphic*> UIModule::DrawList() {
    EnsureLayout();
    std::vector<Graphic*> out;
    ForEachWidget([&](GameObject& o) {
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->enabled()) out.push_back(g);
    });
    return out;
}

void UIModule::EnsureLayout() {
    if (layoutDirty_ || layoutFrame_ != engine_.time().frameCount) Layout();
}

void UIModule::Layout() {
    layoutDirty_ = false;
    layoutFrame_ = engine_.time().frameCount;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    for (Canvas* c : CanvasesInDrawOrder()) {
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        const float s = c->scaleFactor();
        rt->size_ = rt->parentSize_ = {w / s, h / s};
        rt->laidOut_ = true;
        // The canvas spans the screen: its pivot sits at the same fraction of the screen, and a
        // canvas unit is s pixels.
        Transform* t = c->transform();
        t->SetPosition({rt->pivot.x * w, rt->pivot.y * h, t->position().z});
        t->SetRotation(kIdentity);
        const Vector3 ps = t->parent() ? t->parent()->lossyScale() : Vector3(1);
        t->SetLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ps.z != 0 ? s / ps.z : s});
        rt->lastWritten_ = Vector2(t->localPosition());
        LayoutChildren(*t, *rt, c->insets() / s);
    }
}

void UIModule::LayoutChildren(Transform& t, RectTransform& parent, const Vector2& insets) {
    for (Transform* child : t.children()) {
        GameObject& o = *child->gameObject;
        if (!o.activeInHierarchy() || o.IsDestroyed()) continue;
        RectTransform* rt = o.GetComponent<RectTransform>();
        // An object without a rectangle passes its parent's on to its children.
        if (!rt) {
            LayoutChildren(*child, parent, insets);
            continue;
        }
        // A widget stretched over all of its parent spans the insets too and hands them on; any
        // other is placed in the parent's rectangle without them (canvas units, top then bottom).
        const bool fills = rt->anchorMin == Vector2(0, 0) && rt->anchorMax == Vector2(1, 1) && rt->sizeDelta == Vector2(0, 0);
        const Vector2 cut = fills ? Vector2(0, 0) : insets;
        const Vector2 ps = parent.size_ - Vector2(0, cut.x + cut.y);
        const Vector2 parentMin = -parent.pivot * parent.size_ + Vector2(0, cut.y);
        const Vector2 aMin = parentMin + rt->anchorMin * ps;
        const Vector2 aMax = parentMin + rt->anchorMax * ps;
        rt->size_ = aMax - aMin + rt->sizeDelta;
        rt->parentSize_ = ps;
        const Vector2 anchorPoint = aMin + (aMax - aMin) * rt->pivot;

        // Positions in the parent rectangle's space; an object in between (without a rectangle)
        // needs them carried into the child's own parent space.
        const bool direct = child->parent() == parent.transform();
        if (rt->laidOut_ && Vector2(child->localPosition()) != rt->lastWritten_) {
            const Vector2 pivotAt =
                direct ? Vector2(child->localPosition()) : Vector2(parent.transform()->InverseTransformPoint(child->position()));
            rt->anchoredPosition = pivotAt - anchorPoint;
        }
        const Vector2 pivotAt = anchorPoint + rt->anchoredPosition;
        Vector2 local = pivotAt;
        if (!direct) {
            const Vector3 world = parent.transform()->TransformPoint({pivotAt, 0});
            local = Vector2(child->parent()->InverseTransformPoint(world));
        }
        child->SetLocalPosition({local.x, local.y, child->localPosition().z});
        rt->lastWritten_ = local;
        rt->laidOut_ = true;
        LayoutChildren(*child, *rt, fills ? insets : Vector2(0, 0));
    }
}

void UIModule::OnDraw() { Layout(); }
void UIModule::OnSceneLoaded() { Layout(); }

void UIModule::OnRelaunch() {
    pointerKnown_ = false;
    hoverChain_.clear();
    ResetPress();
    takenFrame_ = -1;
}

bool UI::IsPointerOverWidget() { return Engine::Current().Module<UIModule>().pointerOverWidget(); }
GameObject* UI::WidgetAt(const Vector2& p) { return Engine::Current().Module<UIModule>().WidgetAt(p); }
void UI::Layout() { Engine::Current().Module<UIModule>().Layout(); }

}  // namespace krimble
