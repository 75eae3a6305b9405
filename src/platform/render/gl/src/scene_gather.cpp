/*
 * Refreshes the renderer's view of the scene: Gather refills cameras_ with the live cameras in
 * rising depth, then stores in key_ the one light that FindKeyLight picks.
 */
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/render_scene.h"

#include <algorithm>

namespace krimble::gl {

void GlRenderer::Gather(Engine& engine) {
    // The engine keeps the lists (no walk of the scene): only the cameras are put in depth order.
    cameras_.clear();
    for (Camera* c : engine.Module<RenderScene>().All<Camera>())
        if (!c->IsDestroyed()) cameras_.push_back(c);
    // Stable, so cameras of equal depth stay in the order the scene lists them.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    key_ = FindKeyLight();
}

GlRenderer::KeyLight GlRenderer::FindKeyLight() const {
    KeyLight k;
    // This direction stands when there is no engine, or no directional or spot light.
    k.towards = -glm::normalize(Euler(50.f, -30.f, 0.f) * vec3::forward);
    Engine* e = Engine::CurrentOrNull();
    if (!e) return k;
    const Light* spot = nullptr;
    for (const Light* l : e->Module<RenderScene>().All<Light>()) {
        if (l->IsDestroyed()) continue;
        // The first directional light wins at once, even over a spot found earlier; otherwise the
        // first spot is used.
        if (l->type == LightType::DIRECTIONAL) {
            k.light = l;
            break;
        }
        if (l->type == LightType::SPOT && !spot) spot = l;
    }
    if (!k.light) k.light = spot;
    if (k.light) {
        k.towards = -glm::normalize(k.light->transform()->rotation() * vec3::forward);
        // Colours are sRGB; light adds up in linear.
        const Color c = k.light->color;
        k.color = Vector3(std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)) * k.light->intensity;
    }
    return k;
}

}  // namespace krimble::gl
