/*
 * Publishes the manager through a shared slot while it exists, and reports scene wiring that the
 * laugh window and the dialog need.
 */
#include "platform/core/game_object.h"
#include "platform/core/manager_slot.h"
#include "platform/ui/text.h"
#include "suspect/game_manager.h"

namespace krimble {

void GameManager::Awake() { PublishSlot(instance, *this); }

void GameManager::OnDestroy() { ClearSlot(instance, *this); }

void GameManager::CheckContract(ContractReport& report) const {
    if (maxDegerler.size() < 2)
        report.Problem(*this, "maxDegerler", "needs two entries: the low and the high end of the laugh window");
    // The child count is tested first, so GetChild(0) is never asked of a childless object.
    if (dialogObject &&
        (dialogObject->childCount() < 1 || !dialogObject->GetChild(0)->gameObject->GetComponent<Text>()))
        report.Problem(*this, "dialogObject", "needs a Text at child 0");
}

}  // namespace krimble
