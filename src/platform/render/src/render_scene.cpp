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

#include <type_traits>
#include <utility>
#include <vector>

namespace krimble {

void RenderScene::Settle() {
    const std::uint64_t structure = engine_.structureVersion();
    if (!dirty_ && structure == structure_) return;
    dirty_ = false;
    structure_ = structure;
    ++version_;
    // Scene order is depth-first over the hierarchy: the order the game's objects are listed in
    // decides ties (which directional light lights the scene, which blended item draws last).
    // Each listed component's place read once, from the engine's own numbering of the order.
    std::vector<std::pair<std::size_t, void*>> keyed;
    std::apply(
        [this, &keyed](auto&... list) {
            const auto sort = [this, &keyed](auto& l) {
                using T = std::remove_pointer_t<typename std::remove_reference_t<decltype(l)>::value_type>;
                keyed.clear();
                for (T* c : l) keyed.emplace_back(engine_.SceneIndex(*c->gameObject()), c);
                std::stable_sort(keyed.begin(), keyed.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                for (std::size_t i = 0; i < l.size(); ++i) l[i] = static_cast<T*>(keyed[i].second);
            };
            (sort(list), ...);
        },
        lists_);
}

void RenderScene::OnRelaunch() {
    std::apply([](auto&... list) { (list.clear(), ...); }, lists_);
    dirty_ = true;
}

}  // namespace krimble
