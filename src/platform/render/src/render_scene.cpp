#include "platform/render/render_scene.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace krimble {

void RenderScene::Settle() {
    const std::uint64_t structure = engine_.structureVersion();
    if (!dirty_ && structure == structure_) return;
    dirty_ = false;
    structure_ = structure;
    ++version_;
    // Scene order is depth-first over the hierarchy: the order the game's objects are listed in
    // decides ties (which directional light lights the scene, which blended item draws last).
    order_.clear();
    const std::vector<GameObject*>& objects = engine_.SceneOrder();
    for (std::size_t i = 0; i < objects.size(); ++i) order_[objects[i]] = i;
    std::apply(
        [this](auto&... list) {
            const auto sort = [this](auto& l) {
                std::stable_sort(l.begin(), l.end(), [this](const auto* a, const auto* b) {
                    const auto ia = order_.find(a->gameObject()), ib = order_.find(b->gameObject());
                    const std::size_t na = ia == order_.end() ? ~std::size_t{0} : ia->second;
                    const std::size_t nb = ib == order_.end() ? ~std::size_t{0} : ib->second;
                    return na < nb;
                });
            };
            (sort(list), ...);
        },
        lists_);
}

void RenderScene::OnDraw() {
    for (SkinnedMeshRenderer* s : All<SkinnedMeshRenderer>())
        if (!s->IsDestroyed()) s->UpdatePalette();
}

void RenderScene::OnRelaunch() {
    std::apply([](auto&... list) { (list.clear(), ...); }, lists_);
    order_.clear();
    dirty_ = true;
}

}  // namespace krimble
