#pragma once

namespace krimble {

/// Registers the scene-defined tweens and the tweenable properties of the engine's own types with the component registry, so that scenes can name them. Call it once
/// at start-up, before the first scene loads (apps and test mains do); later calls do nothing.
void RegisterTweenComponents();

}  // namespace krimble
