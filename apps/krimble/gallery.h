#pragma once
// The gallery: a runner script played in the window (the same commands and input as krimble-run's
// scenarios), whose `shot NAME` lines save the frame as DIR/NAME.png. The built-in script
// (gallery.krs beside this file) walks through every screen of the game from a first start.

#include <ostream>
#include <string>
#include <string_view>

namespace krimble {

class FrameDrawer;
class GameHost;
class GlWindow;

/// The built-in gallery script.
std::string_view GalleryScript();

/// Plays `script` on `host` (not launched yet) in the window, saving each shot into `dir`,
/// which is made when missing. The runner's exit code: 0, 1 at a failed expectation, 2 on a
/// script error or a folder or picture that cannot be written.
int RunGallery(GameHost& host, GlWindow& window, FrameDrawer& drawer, const std::string& dir, std::string_view script,
               std::ostream& out);

}  // namespace krimble
