#pragma once

namespace krimble {

/// Registers every game component with the component registry, so that scenes can name them. Call it once
/// at start-up, before the first scene loads (apps and test mains do); later calls do nothing.
void RegisterGameComponents();

}  // namespace krimble
