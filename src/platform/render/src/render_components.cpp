/*
 * Registers the render component types with the component registry. Call it before relying on the
 * registry to know these types.
 */
#include "platform/render/render_components.h"

#include "platform/core/component_registry.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace krimble {

void RegisterRenderComponents() {
    // The flag lives as long as the process, so later calls return at once and each type is
    // registered a single time from here, however many callers ask for it.
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<SkinnedMeshRenderer>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<TextMesh>();
}

}  // namespace krimble
