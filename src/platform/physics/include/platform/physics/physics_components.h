#pragma once

namespace krimble {

/// Registers the colliders, bodies and joints with the component registry, so that scenes can name them. Call it once
/// at start-up, before the first scene loads (apps and test mains do); later calls do nothing.
void RegisterPhysicsComponents();

}  // namespace krimble
