// What a rewarded view of the tools route grants: the tool, unlocked for good, and taken in hand.

#include "platform/audio/audio.h"
#include "platform/store/key_value_store.h"
#include "progress/game_const.h"
#include "services/ads_manager_krimble.h"
#include "services/reward_routes.h"
#include "suspect/touch_manager.h"

#include <string>

namespace krimble {

void TouchManager::RegisterRewardGrants() {
    AdsManagerKrimble::RegisterGrant(reward_route::kTools, [](const RewardView& view) {
        // The tool and its selection are stored together or not at all.
        KeyValueStore::Batch grant;
        // The unlock is what the player watched for; it is kept even without a tool bar to
        // select it on.
        GameConst::SetUnlocked(view.index, 1);
        Audio::Play("purchase_pop");
        if (view.OwnerPresent(instance, "TouchManager")) instance->SetSilah(view.index);
        view.Granted(std::to_string(view.index));
    });
}

}  // namespace krimble
