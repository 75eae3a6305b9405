#include "effects/move_gold.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace krimble {

// A coin first activated during a frame has already begun its spring when Start runs; the place
// the scene gave it was recorded at that activation, and a mid-spring point must not replace it.
void MoveGold::Start() {
    if (startPos == Vector3(0.f)) startPos = transform()->localPosition();
}

void MoveGold::OnEnable() {
    Transform* t = transform();
    // A burst restarted mid-flight starts over instead of fighting the old tweens.
    Tween::Kill(t);
    if (startPos != Vector3(0.f)) t->SetLocalPosition(startPos);
    else startPos = t->localPosition();
    const Vector3 centre = t->parent() ? t->parent()->position() : t->position();
    Tween::Move(t, centre, 0.5f).From().OnComplete([this, t] {
        startPos = t->localPosition();
        GameObject* counter = GameObject::FindWithTag("MoneyUI");
        if (!counter) {
            // The counter went away during the spring: nowhere to fly, so the coin just goes.
            gameObject()->SetActive(false);
            return;
        }
        Tween::Move(t, counter->transform()->position(), Random::Range(0.1f, 0.7f))
            .SetDelay(0.5f)
            .OnComplete([this] { gameObject()->SetActive(false); });
    });
}

}  // namespace krimble
