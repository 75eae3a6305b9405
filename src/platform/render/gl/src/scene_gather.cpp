#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

#include <algorithm>

namespace krimble::gl {

void GlRenderer::Gather(Engine& engine) {
    Scene& s = scene_;
    s.cameras.clear();
    s.meshes.clear();
    s.sprites.clear();
    s.particles.clear();
    s.lines.clear();
    s.texts.clear();
    s.light = nullptr;
    for (GameObject* o : engine.SceneOrder()) {
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        for (const auto& owned : o->components()) {
            Component* c = owned.get();
            if (!c->enabled() || c->IsDestroyed()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(c)) s.meshes.push_back({m, &m->mesh});
            else if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(c)) s.meshes.push_back({sk, &sk->mesh});
            else if (auto* l = dynamic_cast<LineRenderer*>(c)) s.lines.push_back(l);
            else if (auto* sp = dynamic_cast<SpriteRenderer*>(c)) s.sprites.push_back(sp);
            else if (auto* p = dynamic_cast<ParticleSystem*>(c)) s.particles.push_back(p);
            else if (auto* t = dynamic_cast<TextMesh*>(c)) s.texts.push_back(t);
            else if (auto* cam = dynamic_cast<Camera*>(c)) s.cameras.push_back(cam);
            else if (auto* light = dynamic_cast<Light*>(c); light && !s.light && light->type == LightType::DIRECTIONAL)
                s.light = light;
        }
    }
    std::stable_sort(s.cameras.begin(), s.cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

}  // namespace krimble::gl
