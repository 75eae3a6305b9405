#include "ad_overlay.h"

#include "platform/core/engine.h"
#include "platform/render/gl/screen_painter.h"
#include "platform/sdk/sdk_module.h"
#include "platform/sdk/stand_in_ads.h"

#include <cmath>
#include <string>

namespace krimble {
namespace {

constexpr Color kBackdrop{0.07f, 0.07f, 0.09f, 0.97f};
constexpr Color kAccent{0.98f, 0.77f, 0.18f, 1.f};
constexpr Color kTextColor{0.92f, 0.92f, 0.95f, 1.f};

Vector4 BannerRect(BannerPosition pos, float w, float h) {
    const float bw = std::min(w, h * 0.5f), bh = bw * 50.f / 320.f;
    float x = (w - bw) * 0.5f, y = h - bh;
    switch (pos) {
        case BannerPosition::TOP_LEFT: x = 0; break;
        case BannerPosition::TOP_RIGHT: x = w - bw; break;
        case BannerPosition::CENTER: y = (h - bh) * 0.5f; break;
        case BannerPosition::BOTTOM_LEFT: x = 0; y = 0; break;
        case BannerPosition::BOTTOM_CENTER: y = 0; break;
        case BannerPosition::BOTTOM_RIGHT: x = w - bw; y = 0; break;
        default: break;
    }
    return {x, y, bw, bh};
}

}  // namespace

StandInAds* AdOverlay::Ads(Engine& engine) {
    SdkModule* sdk = engine.FindModule<SdkModule>();
    return sdk ? sdk->standInAds() : nullptr;
}

bool AdOverlay::Visible(Engine& engine) const {
    const StandInAds* ads = Ads(engine);
    return ads && ads->overlay().visible;
}

Vector4 AdOverlay::CloseRect(int width, int height) {
    const float size = static_cast<float>(std::min(width, height)) * 0.1f;
    const float margin = size * 0.4f;
    return {static_cast<float>(width) - margin - size, static_cast<float>(height) - margin - size, size, size};
}

bool AdOverlay::TakePress(Engine& engine, const Vector2& p, int width, int height) const {
    StandInAds* ads = Ads(engine);
    if (!ads || !ads->overlay().visible) return false;
    const Vector4 r = CloseRect(width, height);
    if (ads->overlay().canClose && p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w) ads->Close();
    return true;
}

void AdOverlay::Paint(gl::ScreenPainter& painter, Engine& engine) const {
    StandInAds* ads = Ads(engine);
    if (!ads) return;
    const auto w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
    gl::TextPlacement centred;
    centred.column = 1;
    centred.row = 1;
    for (const BannerView& b : ads->banners()) {
        if (!b.visible) continue;
        const Vector4 r = BannerRect(b.position, w, h);
        painter.Rect(r, nullptr, b.background);
        painter.Text(r, "stand-in banner", r.w * 0.4f, kTextColor, centred);
    }
    const AdOverlayState s = ads->overlay();
    if (!s.visible) return;
    painter.Rect({0, 0, w, h}, nullptr, kBackdrop);
    const float unit = std::min(w, h);
    const std::string title = s.format == AdFormat::REWARDED ? "Rewarded ad" : "Advertisement";
    painter.Text({0, h * 0.55f, w, h * 0.1f}, title, unit * 0.09f, kAccent, centred);
    painter.Text({0, h * 0.48f, w, h * 0.06f}, "stand-in ad network", unit * 0.045f, kTextColor, centred);
    std::string status;
    if (!s.displayed) status = "Loading\xE2\x80\xA6";
    else if (s.secondsLeft > 0.f) status = "Ends in " + std::to_string(static_cast<int>(std::ceil(s.secondsLeft))) + " s";
    else status = s.rewardEarned ? "Reward earned" : "Ad finished";
    painter.Text({0, h * 0.38f, w, h * 0.07f}, status, unit * 0.06f, kTextColor, centred);
    if (s.canClose) {
        const Vector4 r = CloseRect(painter.width(), painter.height());
        painter.Rect(r, nullptr, {0.25f, 0.25f, 0.3f, 1.f});
        painter.Text(r, "\xC3\x97", r.w * 0.8f, kTextColor, centred);  // ×
    }
}

}  // namespace krimble
