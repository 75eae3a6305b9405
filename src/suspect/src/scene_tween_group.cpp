/*
 * Plays or rewinds the scene tweens on a group's children through one shared walk.
 */
#include "scene_tween_group.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/scene_tween.h"

namespace krimble {
namespace {

// Visits direct children only, and each tween on a child, so an object carrying two tweens has
// both handled; grandchildren are left out.
template <class F>
void ForEachChildTween(Transform* parent, F&& f) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i)
        for (SceneTween* t : parent->GetChild(i)->gameObject->GetComponents<SceneTween>()) f(*t);
}

}  // namespace

void PlayChildTweens(Transform* parent) {
    ForEachChildTween(parent, [](SceneTween& t) { t.Play(); });
}

void RewindChildTweens(Transform* parent) {
    ForEachChildTween(parent, [](SceneTween& t) { t.Rewind(); });
}

}  // namespace krimble
