// The stand-in's banners: state for the desktop to draw, nothing to load.

#include "platform/core/log.h"
#include "platform/sdk/stand_in_ads.h"

namespace krimble {

// Returns null for an unknown unit. Callers use the pointer at once and do not keep it, as it
// points into banners_.
StandInAds::Banner* StandInAds::FindBanner(const std::string& unit) {
    for (Banner& b : banners_)
        if (b.unit == unit) return &b;
    return nullptr;
}

void StandInAds::CreateBanner(const std::string& unit, BannerPosition position) {
    // Only creation checks the SDK state; the other calls rely on the banner existing.
    if (state_ != State::RUNNING) {
        Log::Error("ad banner: created before the ad SDK was initialised; ignored");
        return;
    }
    if (unit.empty()) {
        Log::Error("ad banner: no ad unit identifier; ignored");
        return;
    }
    // Creating the same unit again only moves the banner. Its colour and visibility stay, and no
    // second entry is added.
    if (Banner* b = FindBanner(unit)) {
        b->view.position = position;
        return;
    }
    banners_.push_back(Banner{unit, BannerView{position}});
}

void StandInAds::SetBannerBackgroundColor(const std::string& unit, Color color) {
    if (Banner* b = FindBanner(unit)) b->view.background = color;
    else Log::Error("ad banner: background colour set before the banner was created; ignored");
}

void StandInAds::ShowBanner(const std::string& unit) {
    if (Banner* b = FindBanner(unit)) b->view.visible = true;
    else Log::Error("ad banner: shown before it was created; ignored");
}

void StandInAds::HideBanner(const std::string& unit) {
    if (Banner* b = FindBanner(unit)) b->view.visible = false;
    else Log::Error("ad banner: hidden before it was created; ignored");
}

// Copies the views in order of creation. Hidden banners are included, so whoever draws them must
// look at `visible`.
std::vector<BannerView> StandInAds::banners() const {
    std::vector<BannerView> out;
    out.reserve(banners_.size());
    for (const Banner& b : banners_) out.push_back(b.view);
    return out;
}

}  // namespace krimble
