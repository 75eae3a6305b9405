#pragma once
// The scene-defined tweens carried by the children of a group (the handcuff pieces).

namespace krimble {

class Transform;

/// Plays every SceneTween of every direct child of `parent` (a playing one runs on undisturbed).
/// Null does nothing. O(children × components).
void PlayChildTweens(Transform* parent);
/// Rewinds them to where they start and stops them. Null does nothing.
void RewindChildTweens(Transform* parent);

}  // namespace krimble
