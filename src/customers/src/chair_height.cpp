#include "customers/customer_manager.h"
#include "customers/set_customer_sandalye.h"

#include "platform/core/transform.h"

namespace krimble {

// The chair shown last wins: every upgrade level's chair sets the seat when it appears.
void SetCustomerSandalye::OnEnable() {
    CustomerManager* cm = CustomerManager::instance;
    if (!cm || !cm->musteriOturPos) return;
    Vector3 p = cm->musteriOturPos->localPosition();
    p.y = YPos;
    cm->musteriOturPos->SetLocalPosition(p);
}

}  // namespace krimble
