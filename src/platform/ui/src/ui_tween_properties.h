#pragma once

namespace krimble {

/// Adds these properties to the table of tweenable properties that scene tweens name.
void RegisterUiTweenProperties();

}  // namespace krimble
