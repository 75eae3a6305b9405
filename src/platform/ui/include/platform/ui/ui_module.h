#pragma once
// The UI of one engine: layout of every root canvas, hit testing, and dispatch of pointer events
// to widgets. It listens to InputModule, so pointer events reach widgets in the frame's input
// phase, in the order they were applied, before any Update; game code asks UI whether the
// pointer belongs to the UI before casting rays into the world.

#include "platform/core/engine_module.h"
#include "platform/core/math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace krimble {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
struct InputEvent;

class UIModule : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::UI;
    /// Pointer travel, in screen pixels, after which a press becomes a drag.
    static constexpr float kDragThreshold = 10.f;

    explicit UIModule(Engine& engine);

    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void MarkLayoutDirty() { layoutDirty_ = true; }

    /// Lays out every active root canvas and its widgets now (see RectTransform for the sync
    /// with Transforms). O(widgets).
    void Layout();
    /// Active root canvases, bottom first.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    /// Active objects with a RectTransform under the active root canvases, bottom first.
    void ForEachWidget(const std::function<void(GameObject&)>& fn);
    /// Enabled Images and Texts in drawing order, laid out.
    std::vector<Graphic*> DrawList();
    /// The top-most widget under a screen point that takes hits (a raycastTarget Image or Text,
    /// or a Button), or null. O(widgets).
    GameObject* WidgetAt(const Vector2& screenPoint);
    /// The object whose pointer-down handler a press at that point would reach (the widget
    /// under it or the nearest parent with a handler), or null. O(widgets).
    GameObject* PressTargetAt(const Vector2& screenPoint);

    /// Whether the pointer is over a widget that takes hits, or a press or release of this frame
    /// went to the UI. Valid from the frame's input phase on.
    bool pointerOverWidget() const;
    /// The widget under the pointer as of the last input phase, or null.
    GameObject* hoveredWidget() const;

    void OnInput() override;
    void OnDraw() override;
    void OnSceneLoaded() override;
    void OnRelaunch() override;

private:
    // The objects under each root canvas in scene order, made again whenever the engine's
    // hierarchy or components change (or a canvas comes or goes): a pass skips an inactive
    // object's subtree in one jump and finds its rectangle and hit-takers without a lookup.
    struct Node {
        Transform* transform = nullptr;
        /// Null: the object passes its parent's rectangle on to its children.
        RectTransform* rect = nullptr;
        /// One past the last object under this one.
        std::uint32_t end = 0;
        /// The nearest object above with a rectangle (-1 for the canvas's own object).
        std::int32_t parentRect = -1;
        /// This object's Graphics and Buttons, in hitters_.
        std::uint32_t hitBegin = 0, hitEnd = 0;
    };
    struct Tree {
        Canvas* canvas = nullptr;
        std::vector<Node> nodes;
    };

    void OnEvent(const InputEvent& e);
    /// Lays out unless nothing the last layout read has changed since (LayoutCurrent).
    void EnsureLayout();
    bool LayoutCurrent();
    /// What the last layout read: the engine's versions, the screen, each canvas's subtree and
    /// pose, and the rectangles it placed (their fields are compared, since they are public).
    struct CanvasSeen {
        Canvas* canvas;
        std::uint64_t subtreeChanges, worldVersion;
        float scale;
        Vector2 insets;
    };
    struct LayoutSeen {
        bool valid = false;
        std::uint64_t structure = 0, activity = 0;
        int width = 0, height = 0;
        std::vector<CanvasSeen> canvases;
        std::vector<RectTransform*> rects;
    } seen_;
    /// The trees of the root canvases, brought up to date with the hierarchy.
    const std::vector<Tree>& Trees();
    void BuildTree(Tree& tree, Transform& t, std::int32_t parentRect);
    /// The trees of the active root canvases, bottom first.
    const std::vector<const Tree*>& TreesInDrawOrder();
    /// Lays out the widgets of `tree` in its canvas; `insets` (canvas units, top then bottom) are
    /// the safe area's, kept clear of by every widget that does not stretch over its parent.
    void LayoutTree(const Tree& tree, const Vector2& insets);
    static RectTransform* RectOf(const Node& n);
    bool TakesHits(const Node& n) const;
    void UpdateHover(const Vector2& position, const Vector2& delta);
    /// The widget at `p`, as WidgetAt; with `read`, also notes the raycastTarget flag of every
    /// Graphic it looked at (hitter index, flag), the only input of the test a layout does not
    /// follow.
    GameObject* HitAt(const Vector2& p, std::vector<std::pair<std::uint32_t, bool>>* read);
    /// Whether the hover test would find what it found last: the pointer where it was, no layout
    /// since (so no widget moved, came, went or was turned on or off), and the flags it read as
    /// they were.
    bool HoverCurrent();
    struct HoverSeen {
        bool valid = false;
        Vector2 position{0, 0};
        std::uint64_t layouts = 0;
        std::vector<std::pair<std::uint32_t, bool>> read;
    } hoverSeen_;
    /// Counts the layout passes.
    std::uint64_t layouts_ = 0;
    GameObject* Live(std::uint64_t id) const;
    void ResetPress();

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    bool layoutDirty_ = true;
    std::vector<Tree> trees_;
    // Per hit-taker: the component, the Graphic it is (or null) and whether it is a Button.
    struct Hitter {
        const Component* component;
        const Graphic* graphic;
        bool button;
    };
    std::vector<Hitter> hitters_;
    struct Open {
        std::uint32_t end;
        RectTransform* rect;
        /// What of the safe area the rectangle's children are still to keep clear of.
        Vector2 insets;
    };
    std::vector<Open> open_;
    std::vector<const Tree*> drawOrder_;
    /// What drawOrder_ was sorted from: the trees (counted by their builds), the engine's
    /// activity and each tree's canvas sortingOrder (a field, so compared).
    struct DrawOrderSeen {
        bool valid = false;
        std::uint64_t treeBuilds = 0, activity = 0;
        std::vector<int> sortingOrders;
    } drawOrderSeen_;
    std::uint64_t treeBuilds_ = 0;
    std::vector<const Node*> widgets_;
    std::uint64_t treesStructure_ = ~std::uint64_t{0};
    bool treesStale_ = true;

    bool pointerKnown_ = false;
    Vector2 pointer_{0, 0};
    std::vector<std::uint64_t> hoverChain_;  // the hovered widget, then its ancestors
    bool pressing_ = false;
    bool dragging_ = false;
    Vector2 pressPosition_{0, 0};
    std::uint64_t pressHit_ = 0, pressTarget_ = 0, upTarget_ = 0, clickTarget_ = 0, dragTarget_ = 0;
    std::int64_t takenFrame_ = -1;
};

/// Static front for game code.
class UI {
public:
    /// See UIModule::pointerOverWidget: true means a touch this frame is the UI's, not the world's.
    static bool IsPointerOverWidget();
    static GameObject* WidgetAt(const Vector2& screenPoint);
    static void Layout();
};

}  // namespace krimble
