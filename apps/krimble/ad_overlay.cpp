#include "ad_overlay.h"

#include "platform/core/engine.h"
#include "platform/render/assets.h"
#include "platform/render/gl/screen_painter.h"
#include "platform/render/sprite.h"
#include "platform/sdk/sdk_module.h"
#include "platform/sdk/stand_in_ads.h"

#include <cmath>
#include <string>

namespace krimble {
namespace {

constexpr Color kBackdrop{0.04f, 0.06f, 0.12f, 0.94f};
constexpr Color kTextColor{0.96f, 0.96f, 0.98f, 1.f};
constexpr Color kInk{0.36f, 0.23f, 0.13f, 1.f};
constexpr Color kInkSoft{0.48f, 0.35f, 0.27f, 1.f};
constexpr Color kTestMark{0.98f, 0.77f, 0.18f, 1.f};

// The width is capped at half the height, so a banner stays a thin strip on a wide screen, and it
// keeps a 320 by 50 shape. On 1080 by 1920 that gives 960 by 150, at x 60 and y 1770 when centred
// at the top, which is also where a position without a case lands.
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

// Sized from the shorter side, so it is the same in portrait and landscape: 1080 by 1920 gives a
// 108 pixel square set 43.2 pixels in from the top and right edges.
Vector4 AdOverlay::CloseRect(int width, int height) {
    const float size = static_cast<float>(std::min(width, height)) * 0.1f;
    const float margin = size * 0.4f;
    return {static_cast<float>(width) - margin - size, static_cast<float>(height) - margin - size, size, size};
}

bool AdOverlay::TakePress(Engine& engine, const Vector2& p, int width, int height) const {
    StandInAds* ads = Ads(engine);
    if (!ads || !ads->overlay().visible) return false;
    const Vector4 r = CloseRect(width, height);
    // The edges count as inside. A press that misses, or comes before closing is offered, closes
    // nothing but is still taken, so it can't reach the game underneath.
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
    // Banners go first, so the full-screen ad's backdrop covers them.
    for (const BannerView& b : ads->banners()) {
        if (!b.visible) continue;
        const Vector4 r = BannerRect(b.position, w, h);
        painter.Rect(r, nullptr, b.background);
        painter.Text(r, "stand-in banner", r.w * 0.4f, kTextColor, centred);
    }
    const AdOverlayState s = ads->overlay();
    if (!s.visible) return;
    // The game's own kit, so that the stand-in reads as part of the game while it is one.
    painter.Rect({0, 0, w, h}, nullptr, kBackdrop);
    const float unit = std::min(w, h);
    const float scale = unit / 1080.f;  // the kit's pictures are drawn for a 1080-wide screen
    const Vector4 card{w * 0.5f - unit * 0.42f, h * 0.5f - unit * 0.5f, unit * 0.84f, unit * 0.96f};
    // Drawn before the panel, which hides its middle. At scale 1 it reaches 20 pixels past each
    // side, 32 below and only 8 above, so it falls downwards.
    if (const Sprite* shadow = Assets::Find<Sprite>("ui/shadow"))
        painter.SpriteRect({card.x - 20 * scale, card.y - 32 * scale, card.z + 40 * scale, card.w + 40 * scale}, *shadow,
                           {0, 0, 0, 0.45f}, scale);
    if (const Sprite* panel = Assets::Find<Sprite>("ui/panel")) painter.SpriteRect(card, *panel, Color::White(), scale);
    else painter.Rect(card, nullptr, {0.99f, 0.96f, 0.88f, 1.f});
    const float iconSize = unit * 0.3f;
    if (const Sprite* icon = Assets::Find<Sprite>("icons/ad"))
        painter.SpriteRect({w * 0.5f - iconSize * 0.5f, card.y + card.w * 0.56f, iconSize, iconSize}, *icon, Color::White());
    const std::string title = s.format == AdFormat::REWARDED ? "Rewarded ad" : "Advertisement";
    painter.Text({card.x, card.y + card.w * 0.40f, card.z, card.w * 0.13f}, title, unit * 0.085f, kInk, centred);
    painter.Text({card.x, card.y + card.w * 0.31f, card.z, card.w * 0.08f}, "stand-in ad network", unit * 0.045f, kInkSoft,
                 centred);
    // The stand-in's ads are never real ones, and say so over the card.
    painter.Text({0, card.y + card.w + unit * 0.03f, w, unit * 0.11f}, "TEST AD", unit * 0.1f, kTestMark, centred);
    std::string status;
    if (!s.displayed) status = "Loading\xE2\x80\xA6";
    else if (s.secondsLeft > 0.f) status = "Ends in " + std::to_string(static_cast<int>(std::ceil(s.secondsLeft))) + " s";
    else status = s.rewardEarned ? "Reward earned" : "Ad finished";
    const Vector4 pill{card.x + card.z * 0.16f, card.y + card.w * 0.08f, card.z * 0.68f, card.w * 0.15f};
    if (const Sprite* toast = Assets::Find<Sprite>("ui/toast")) painter.SpriteRect(pill, *toast, Color::White(), scale);
    painter.Text(pill, status, unit * 0.06f, kTextColor, centred);
    if (s.canClose) {
        const Vector4 r = CloseRect(painter.width(), painter.height());
        if (const Sprite* close = Assets::Find<Sprite>("icons/close")) painter.SpriteRect(r, *close, Color::White());
        else {
            painter.Rect(r, nullptr, {0.25f, 0.25f, 0.3f, 1.f});
            painter.Text(r, "\xC3\x97", r.w * 0.8f, kTextColor, centred);  // ×
        }
    }
}

}  // namespace krimble
