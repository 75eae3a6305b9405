/*
 * Switches off collisions between the listed layer pairs while the component is enabled, and
 * switches them on again when it is disabled.
 */
#include "platform/physics/physics_layers.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/physics/physics_world.h"

#include <string>

namespace krimble {

void LayerPair::Describe(Reflect& r) {
    r.Field("a", a);
    r.Field("b", b);
}

void PhysicsLayers::Describe(Reflect& r) { r.Field("ignoreCollisions", ignoreCollisions); }

void PhysicsLayers::CheckContract(ContractReport& report) const {
    for (std::size_t i = 0; i < ignoreCollisions.size(); ++i) {
        const LayerPair& p = ignoreCollisions[i];
        // An entry such as (3, 32) is reported with its index; at run time the world logs an error
        // and skips it.
        if (p.a < 0 || p.a > 31 || p.b < 0 || p.b > 31)
            report.Problem(*this, "ignoreCollisions", "entry " + std::to_string(i) + " names a layer outside 0 to 31");
    }
}

void PhysicsLayers::OnEnable() {
    PhysicsWorld& world = gameObject()->engine().Module<PhysicsWorld>();
    for (const LayerPair& p : ignoreCollisions) world.IgnoreLayerCollision(p.a, p.b, true);
}

void PhysicsLayers::OnDisable() {
    // The list is read again here, so it must still hold the pairs that OnEnable applied.
    if (auto* world = gameObject()->engine().FindModule<PhysicsWorld>())
        for (const LayerPair& p : ignoreCollisions) world->IgnoreLayerCollision(p.a, p.b, false);
}

}  // namespace krimble
