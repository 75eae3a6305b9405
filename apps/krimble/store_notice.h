#pragma once
// What the desktop game tells the player about the progress store: a small notice over the game
// while progress can't be saved (a full disk, a file that cannot be written), and a message over
// the whole window when another game already uses the store.

#include <string>

namespace krimble::gl {
class ScreenPainter;
}

namespace krimble {

/// The notice's text.
inline constexpr const char* kCannotSaveNotice = "Progress can't be saved right now";

/// Paints the notice at the top of the screen while the default store cannot save; nothing
/// otherwise.
void PaintStoreNotice(gl::ScreenPainter& painter);

/// Paints the whole screen: the store at `path` is in use by another process of the game, and a
/// click tries again.
void PaintStoreInUse(gl::ScreenPainter& painter, const std::string& path);

}  // namespace krimble
