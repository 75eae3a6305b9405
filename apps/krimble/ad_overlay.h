#pragma once
// What the stand-in ad network shows on the desktop: its full-screen ad (title, countdown, a
// close control once closing is offered) and its banners. While a full-screen ad is up it owns
// the pointer, as a real one would.

#include "platform/core/math.h"

namespace krimble {

class Engine;
class StandInAds;

namespace gl {
class ScreenPainter;
}

class AdOverlay {
public:
    /// Paints over everything else of the frame; nothing when the stand-in is not installed.
    void Paint(gl::ScreenPainter& painter, Engine& engine) const;
    /// A pointer press at a screen point (bottom-left origin) on a screen of that size: true when
    /// a full-screen ad is up, so the press is the ad's; a press on the close control closes it.
    bool TakePress(Engine& engine, const Vector2& point, int width, int height) const;
    /// Whether a full-screen ad is up (pointer moves then go to it too).
    bool Visible(Engine& engine) const;

private:
    static StandInAds* Ads(Engine& engine);
    /// The close control: x, y of its lower-left corner, width, height.
    static Vector4 CloseRect(int width, int height);
};

}  // namespace krimble
