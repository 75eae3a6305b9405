/*
 * Holds the points and style of a line and enters the component in the engine's RenderScene while
 * it is enabled. SetPositionCount must make room before SetPosition can fill it.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <algorithm>

namespace krimble {

void LineRenderer::Describe(Reflect& r) {
    Renderer::Describe(r);
    r.Field("positions", positions);
    r.Field("useWorldSpace", useWorldSpace);
    r.Field("loop", loop);
    r.Field("startWidth", startWidth);
    r.Field("endWidth", endWidth);
    r.Field("startColor", startColor);
    r.Field("endColor", endColor);
}

// A negative count empties the line; growing adds points at the origin and keeps those already
// set.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vector3(0)); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on {}: position {} is out of range (count {})", gameObject()->Path(), index,
                   positionCount());
        return;
    }
    positions[static_cast<std::size_t>(index)] = p;
}

// Out of range reads give the origin without a log line, unlike SetPosition, which reports the
// index and changes nothing.
Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0);
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::OnEnable() { gameObject()->engine().Module<RenderScene>().Join(this); }
void LineRenderer::OnDisable() { gameObject()->engine().Module<RenderScene>().Leave(this); }

}  // namespace krimble
