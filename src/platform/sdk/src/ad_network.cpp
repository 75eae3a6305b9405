/*
 * Removes ad event handlers, either those of one component or all of them. AdNetwork handles its
 * own initialized event, then passes the call on to interstitial and rewarded. An event added to
 * AdUnitEvents must be listed in both of its functions, or old handlers stay subscribed.
 */
#include "platform/sdk/ad_network.h"

namespace krimble {

void AdUnitEvents::UnsubscribeOwner(const Component* owner) {
    loaded.UnsubscribeOwner(owner);
    loadFailed.UnsubscribeOwner(owner);
    displayFailed.UnsubscribeOwner(owner);
    displayed.UnsubscribeOwner(owner);
    clicked.UnsubscribeOwner(owner);
    hidden.UnsubscribeOwner(owner);
    rewardReceived.UnsubscribeOwner(owner);
}

void AdUnitEvents::Clear() {
    loaded.Clear();
    loadFailed.Clear();
    displayFailed.Clear();
    displayed.Clear();
    clicked.Clear();
    hidden.Clear();
    rewardReceived.Clear();
}

void AdNetwork::UnsubscribeOwner(const Component* owner) {
    initialized.UnsubscribeOwner(owner);
    interstitial.UnsubscribeOwner(owner);
    rewarded.UnsubscribeOwner(owner);
}

void AdNetwork::ClearSubscribers() {
    initialized.Clear();
    interstitial.Clear();
    rewarded.Clear();
}

}  // namespace krimble
