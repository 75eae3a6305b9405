/*
 * Coins deactivate themselves after their flight, so enabling the burst has to switch its direct
 * children on again.
 */
#include "effects/gold_effect.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace krimble {

void GoldEffect::OnEnable() {
    if (!GameObject::FindWithTag("MoneyUI")) return;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject->SetActive(true);
}

}  // namespace krimble
