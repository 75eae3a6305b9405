#include "platform/ui/ui_module.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace krimble {

UIModule::UIModule(Engine& engine) : engine_(engine) {
    // Made first, so that its input phase (which applies the events and calls the listener
    // below) runs before this module's own. The listener is never removed: the input module
    // goes before this one when the engine ends, and no events come after the objects are gone.
    engine.Module<InputModule>().AddListener([this](const InputEvent& e) { OnEvent(e); });
}

void UIModule::AddCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
    layoutDirty_ = true;
    treesStale_ = true;
}

void UIModule::RemoveCanvas(Canvas& c) {
    std::erase(canvases_, &c);
    layoutDirty_ = true;
    treesStale_ = true;
}

std::vector<Canvas*> UIModule::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {

// What a component is to the trees: a rectangle, a Graphic, a Button. Told once per type (by
// its own type's type_info), not by three casts per component: the trees are made again
// whenever anything in the scene is added, removed or moved.
struct Kinds {
    bool rect = false, graphic = false, button = false;
};
const Kinds& KindsOf(const Component& c) {
    static std::unordered_map<const std::type_info*, Kinds> known;
    auto [it, fresh] = known.try_emplace(&typeid(c));
    if (fresh)
        it->second = {dynamic_cast<const RectTransform*>(&c) != nullptr, dynamic_cast<const Graphic*>(&c) != nullptr,
                      dynamic_cast<const Button*>(&c) != nullptr};
    return it->second;
}

}  // namespace

const std::vector<UIModule::Tree>& UIModule::Trees() {
    if (!treesStale_ && treesStructure_ == engine_.structureVersion()) return trees_;
    trees_.clear();
    hitters_.clear();
    for (Canvas* c : canvases_) {
        if (!c->isRootCanvas()) continue;
        Tree& tree = trees_.emplace_back();
        tree.canvas = c;
        BuildTree(tree, *c->transform(), -1);
    }
    treesStructure_ = engine_.structureVersion();
    treesStale_ = false;
    ++treeBuilds_;
    return trees_;
}

void UIModule::BuildTree(Tree& tree, Transform& t, std::int32_t parentRect) {
    const auto index = static_cast<std::int32_t>(tree.nodes.size());
    Node node;
    node.transform = &t;
    const auto& components = t.gameObject->components();
    // The first live rectangle, as GetComponent finds it.
    node.rect = nullptr;
    for (const auto& c : components)
        if (KindsOf(*c).rect && !c->IsDestroyed()) {
            node.rect = static_cast<RectTransform*>(c.get());
            break;
        }
    node.parentRect = parentRect;
    node.hitBegin = static_cast<std::uint32_t>(hitters_.size());
    for (const auto& c : components) {
        const Kinds& kinds = KindsOf(*c);
        if (kinds.graphic || kinds.button)
            hitters_.push_back({c.get(), kinds.graphic ? static_cast<const Graphic*>(c.get()) : nullptr, kinds.button});
    }
    node.hitEnd = static_cast<std::uint32_t>(hitters_.size());
    tree.nodes.push_back(node);
    for (Transform* child : t.children()) BuildTree(tree, *child, node.rect ? index : parentRect);
    tree.nodes[static_cast<std::size_t>(index)].end = static_cast<std::uint32_t>(tree.nodes.size());
}

// The object's first live rectangle, as GetComponent finds it.
RectTransform* UIModule::RectOf(const Node& n) {
    if (!n.rect) return nullptr;
    return n.rect->IsDestroyed() ? n.transform->gameObject->GetComponent<RectTransform>() : n.rect;
}

bool UIModule::TakesHits(const Node& n) const {
    for (std::uint32_t i = n.hitBegin; i < n.hitEnd; ++i) {
        const Hitter& h = hitters_[i];
        if (!h.component->isActiveAndEnabled()) continue;
        // A Graphic takes hits as its raycastTarget says, a Button always.
        if ((h.graphic && h.graphic->raycastTarget) || h.button) return true;
    }
    return false;
}

const std::vector<const UIModule::Tree*>& UIModule::TreesInDrawOrder() {
    const std::vector<Tree>& trees = Trees();
    // The order follows the trees, the canvases' activity and their sorting orders alone.
    DrawOrderSeen& seen = drawOrderSeen_;
    bool same = seen.valid && seen.treeBuilds == treeBuilds_ && seen.activity == engine_.activityVersion() &&
                seen.sortingOrders.size() == trees.size();
    for (std::size_t i = 0; same && i < trees.size(); ++i) same = seen.sortingOrders[i] == trees[i].canvas->sortingOrder;
    if (same) return drawOrder_;
    seen.valid = true;
    seen.treeBuilds = treeBuilds_;
    seen.activity = engine_.activityVersion();
    seen.sortingOrders.clear();
    for (const Tree& t : trees) seen.sortingOrders.push_back(t.canvas->sortingOrder);
    drawOrder_.clear();
    for (const Tree& t : trees)
        if (t.canvas->isActiveAndEnabled()) drawOrder_.push_back(&t);
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const Tree* a, const Tree* b) { return a->canvas->sortingOrder < b->canvas->sortingOrder; });
    return drawOrder_;
}

void UIModule::ForEachWidget(const std::function<void(GameObject&)>& fn) {
    for (const Tree* tree : std::vector<const Tree*>(TreesInDrawOrder())) {
        const std::vector<Node>& nodes = tree->nodes;
        for (std::size_t i = 0; i < nodes.size();) {
            GameObject& o = *nodes[i].transform->gameObject;
            if (!o.activeInHierarchy() || o.IsDestroyed()) {
                i = nodes[i].end;
                continue;
            }
            if (RectOf(nodes[i])) fn(o);
            ++i;
        }
    }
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
    if (!LayoutCurrent()) Layout();
}

// A layout is a function of what it reads; with all of it as it was, another pass would write
// exactly what the last one did.
bool UIModule::LayoutCurrent() {
    if (layoutDirty_ || !seen_.valid || seen_.structure != engine_.structureVersion() ||
        seen_.activity != engine_.activityVersion() || seen_.width != Screen::width() || seen_.height != Screen::height())
        return false;
    for (const CanvasSeen& c : seen_.canvases) {
        const Transform* t = c.canvas->transform();
        if (t->subtreeChanges() != c.subtreeChanges || t->worldVersion() != c.worldVersion ||
            c.canvas->scaleFactor() != c.scale || c.canvas->insets() != c.insets)
            return false;
    }
    for (const RectTransform* rt : seen_.rects)
        if (!(rt->fields() == rt->laidOutWith_)) return false;
    return true;
}

void UIModule::Layout() {
    layoutDirty_ = false;
    ++layouts_;
    seen_.canvases.clear();
    seen_.rects.clear();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    for (const Tree* tree : TreesInDrawOrder()) {
        Canvas* c = tree->canvas;
        RectTransform* rt = RectOf(tree->nodes.front());
        if (!rt) continue;
        rt->laidOutWith_ = rt->fields();
        seen_.rects.push_back(rt);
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
        LayoutTree(*tree, c->insets() / s);
        seen_.canvases.push_back({c, t->subtreeChanges(), t->worldVersion(), s, c->insets()});
    }
    seen_.structure = engine_.structureVersion();
    seen_.activity = engine_.activityVersion();
    seen_.width = Screen::width();
    seen_.height = Screen::height();
    seen_.valid = true;
}

// Scene order under the canvas, each rectangle placed in the nearest one above it; an object
// without a rectangle passes that one on to its children.
void UIModule::LayoutTree(const Tree& tree, const Vector2& insets) {
    std::vector<Open>& open = open_;
    open.assign(1, {static_cast<std::uint32_t>(tree.nodes.size()), RectOf(tree.nodes.front()), insets});
    for (std::uint32_t i = 1; i < tree.nodes.size();) {
        while (i >= open.back().end) open.pop_back();
        const Node& node = tree.nodes[i];
        Transform* child = node.transform;
        GameObject& o = *child->gameObject;
        if (!o.activeInHierarchy() || o.IsDestroyed()) {
            i = node.end;
            continue;
        }
        RectTransform& parent = *open.back().rect;
        const Vector2 insetsHere = open.back().insets;
        RectTransform* rt = RectOf(node);
        if (!rt) {
            open.push_back({node.end, &parent, insetsHere});
            ++i;
            continue;
        }
        // A widget stretched over all of its parent spans the insets too and hands them on; any
        // other is placed in the parent's rectangle without them (canvas units, top then bottom).
        const bool fills = rt->anchorMin == Vector2(0, 0) && rt->anchorMax == Vector2(1, 1) && rt->sizeDelta == Vector2(0, 0);
        const Vector2 cut = fills ? Vector2(0, 0) : insetsHere;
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
        rt->laidOutWith_ = rt->fields();
        seen_.rects.push_back(rt);
        open.push_back({node.end, rt, fills ? insetsHere : Vector2(0, 0)});
        ++i;
    }
}

void UIModule::OnDraw() { EnsureLayout(); }
void UIModule::OnSceneLoaded() { Layout(); }

void UIModule::OnRelaunch() {
    pointerKnown_ = false;
    hoverChain_.clear();
    hoverSeen_.valid = false;
    ResetPress();
    takenFrame_ = -1;
}

bool UI::IsPointerOverWidget() { return Engine::Current().Module<UIModule>().pointerOverWidget(); }
GameObject* UI::WidgetAt(const Vector2& p) { return Engine::Current().Module<UIModule>().WidgetAt(p); }
void UI::Layout() { Engine::Current().Module<UIModule>().Layout(); }

}  // namespace krimble
