/*
 * Registers the physics component types with the component registry, once per process however
 * often it is called.
 */
#include "platform/physics/physics_components.h"

#include "platform/core/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace krimble {

void RegisterPhysicsComponents() {
    static bool done = false;
    if (done) return;
    // Later calls return early and register nothing twice. The flag is a plain bool, so calls must
    // not overlap on different threads.
    done = true;
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
    ComponentRegistry::Register<ConfigurableJoint>();
    ComponentRegistry::Register<PhysicsLayers>();
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<SphereCollider>();
}

}  // namespace krimble
