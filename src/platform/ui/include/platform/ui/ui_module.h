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
    void ForEachWidget(const std::function<void(GameObject&)>& fn) const;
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
    void OnEvent(const InputEvent& e);
    void EnsureLayout();
    /// Lays out the widgets under `t` in `parent`; `insets` (canvas units, top then bottom) are
    /// what of the safe area is still to keep clear of.
    void LayoutChildren(Transform& t, RectTransform& parent, const Vector2& insets);
    void UpdateHover(const Vector2& position, const Vector2& delta);
    GameObject* Live(std::uint64_t id) const;
    void ResetPress();

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    bool layoutDirty_ = true;
    std::int64_t layoutFrame_ = -1;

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
