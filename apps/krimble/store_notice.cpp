/*
 * Paints two messages about the progress store straight onto the screen: a small banner that
 * depends on the default store's current save problem, and a full-screen message that is drawn
 * whenever it is asked for. Neither keeps any state, so each has to be called again for every
 * frame that should show it. Positions are fractions of the screen and y grows upwards, while text
 * sizes follow the shorter side, so they hold up in both wide and tall windows.
 */
#include "store_notice.h"

#include "platform/render/gl/screen_painter.h"
#include "platform/store/key_value_store.h"

#include <algorithm>

namespace krimble {
namespace {

// Slightly see-through, so the game shows behind the notice; the backdrop below is opaque and
// hides everything.
constexpr Color kNoticeBack{0.42f, 0.09f, 0.09f, 0.92f};
constexpr Color kBackdrop{0.07f, 0.07f, 0.09f, 1.f};
constexpr Color kAccent{0.98f, 0.77f, 0.18f, 1.f};
constexpr Color kTextColor{0.95f, 0.95f, 0.97f, 1.f};

}  // namespace

void PaintStoreNotice(gl::ScreenPainter& painter) {
    // Asked on each call, so the notice goes away by itself once the store reports no problem.
    if (KeyValueStore::Default().SaveProblem().empty()) return;
    const auto w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
    const float unit = std::min(w, h);
    // Level with the coin counter, in the gap between it (top left) and the hints button (top
    // right), so that it covers no control of the game.
    const float margin = unit * 0.028f, height = unit * 0.09f;
    // x, y, width, height: at 1920 x 1080 the box starts at about (691, 953) and measures 883 x
    // 97, ending at 82% of the width.
    const Vector4 box{w * 0.36f, h - margin - height, w * 0.46f, height};
    painter.Rect(box, nullptr, kNoticeBack);
    gl::TextPlacement centred;
    centred.column = 1;
    centred.row = 1;
    // Starting half a margin in and being a whole margin narrower leaves half a margin free at
    // each end.
    painter.Text({box.x + margin * 0.5f, box.y, box.z - margin, box.w}, kCannotSaveNotice, unit * 0.026f, kTextColor,
                 centred);
}

void PaintStoreInUse(gl::ScreenPainter& painter, const std::string& path) {
    const auto w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
    const float unit = std::min(w, h);
    // Has to come first, or it would cover the texts.
    painter.Rect({0, 0, w, h}, nullptr, kBackdrop);
    gl::TextPlacement centred;
    centred.column = 1;
    centred.row = 1;
    const float side = w * 0.08f;
    // The four texts sit in bands that do not overlap, from the top down: 58 to 68% of the height,
    // 40 to 56, 31 to 39 and 18 to 28. Enlarging one means moving its neighbours.
    painter.Text({side, h * 0.58f, w - 2 * side, h * 0.1f}, "Krimble is already running", unit * 0.07f, kAccent, centred);
    painter.Text({side, h * 0.40f, w - 2 * side, h * 0.16f},
                 "Another Krimble is using this progress, so this one can neither load nor save it.",
                 unit * 0.045f, kTextColor, centred);
    painter.Text({side, h * 0.31f, w - 2 * side, h * 0.08f}, path, unit * 0.032f, kTextColor, centred);
    painter.Text({side, h * 0.18f, w - 2 * side, h * 0.1f}, "Close it, then click anywhere to play.",
                 unit * 0.045f, kAccent, centred);
}

}  // namespace krimble
