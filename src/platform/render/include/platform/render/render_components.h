#pragma once

namespace krimble {

/// Registers the cameras, lights, renderers and animators with the component registry, so that scenes can name them. Call it once
/// at start-up, before the first scene loads (apps and test mains do); later calls do nothing.
void RegisterRenderComponents();

}  // namespace krimble
