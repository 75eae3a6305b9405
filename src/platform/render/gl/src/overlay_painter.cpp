#include "platform/core/engine.h"
#include "platform/render/gl/screen_painter.h"
#include "platform/render/overlay.h"

namespace krimble::gl {

void ScreenPainter::PaintOverlay(Engine& engine) {
    const OverlayModule* m = engine.FindModule<OverlayModule>();
    if (!m) return;
    const auto h = static_cast<float>(height_);
    for (const OverlayDraw& d : m->Sorted()) {
        // The overlay counts y down from the top; the painter counts it up from the bottom.
        const OverlayRect& r = d.rect;
        Rect({r.x, h - r.y - r.height, r.width, r.height}, d.texture, d.tint);
    }
}

}  // namespace krimble::gl
