#include "animator_module.h"

#include "platform/render/animator.h"

#include <algorithm>

namespace krimble {

void AnimatorModule::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorModule::Remove(Animator* a) { animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end()); }

void AnimatorModule::OnTimers(float dt, float unscaledDt) {
    // Index loop: an animator never adds or removes animators while stepping, but stay safe.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        a->Step((a->unscaledTime ? unscaledDt : dt) * a->speed);
    }
}

}  // namespace krimble
