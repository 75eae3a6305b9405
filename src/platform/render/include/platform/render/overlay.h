#pragma once
// Painting over the finished frame from OnGUI: textures stretched over screen rectangles, tinted.
// The overlay pass counts pixels from the top-left corner, y down (unlike the rest of the
// screen). Each frame's draws are kept from its OnGUI pass until the next frame's drawing phase;
// a drawing backend paints them over the UI, headless runs only record them.

#include "platform/core/engine_module.h"
#include "platform/core/math.h"

#include <vector>

namespace krimble {

class Engine;
class Texture;

/// Pixels from the top-left corner of the screen, y down.
struct OverlayRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const OverlayRect&, const OverlayRect&) = default;
};

struct OverlayDraw {
    OverlayRect rect;
    /// Not owned; null paints the tint alone.
    const Texture* texture = nullptr;
    Color tint = Color::White();
    /// Higher orders are painted later (on top); equal orders in call order.
    int order = 0;
};

class Overlay {
public:
    /// Records a draw for this frame in the current engine (does nothing without one). The texture
    /// must live until the frame has been presented.
    static void DrawTexture(const OverlayRect& rect, const Texture* texture, const Color& tint = Color::White(),
                            int order = 0);
    /// This frame's draws of the current engine, bottom first. O(n log n).
    static std::vector<OverlayDraw> Draws();
};

/// Holds the overlay draws of one engine.
class OverlayModule : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::OVERLAY;
    explicit OverlayModule(Engine&) {}
    void Add(const OverlayDraw& d) { draws_.push_back(d); }
    /// Bottom first.
    std::vector<OverlayDraw> Sorted() const;
    /// The drawing phase starts a frame's overlay afresh (it runs before OnGUI).
    void OnDraw() override { draws_.clear(); }
    void OnRelaunch() override { draws_.clear(); }

private:
    std::vector<OverlayDraw> draws_;
};

}  // namespace krimble
