/*
 * Queues textured rectangles on the current engine's overlay module and hands them back in draw
 * order; with no engine, drawing does nothing and the list comes back empty.
 */
#include "platform/render/overlay.h"

#include "platform/core/engine.h"

#include <algorithm>

namespace krimble {

void Overlay::DrawTexture(const OverlayRect& rect, const Texture* texture, const Color& tint, int order) {
    if (Engine* e = Engine::CurrentOrNull()) e->Module<OverlayModule>().Add({rect, texture, tint, order});
}

std::vector<OverlayDraw> Overlay::Draws() {
    Engine* e = Engine::CurrentOrNull();
    const OverlayModule* m = e ? e->FindModule<OverlayModule>() : nullptr;
    return m ? m->Sorted() : std::vector<OverlayDraw>{};
}

std::vector<OverlayDraw> OverlayModule::Sorted() const {
    std::vector<OverlayDraw> out = draws_;
    // Stable, so draws with equal order keep the sequence they were added in.
    std::stable_sort(out.begin(), out.end(), [](const OverlayDraw& a, const OverlayDraw& b) { return a.order < b.order; });
    return out;
}

}  // namespace krimble
