#include "caseflow/krimble_manager.h"

#include "platform/core/time.h"

namespace krimble {

// The tutorial runs first so that its scripted press reaches the meters in the same step.
void KrimbleManager::FixedUpdate() {
    const float dt = Time::deltaTime();
    if (tutorial) TutorialStep(dt);
    MeterStep(dt);
}

}  // namespace krimble
