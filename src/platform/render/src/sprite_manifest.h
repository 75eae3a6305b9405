#pragma once
// The 9-slice insets of the sprites that are loaded from files, read from the sprite manifest
// (Assets::kSpriteManifest) of the assets root: see assets.h for its form.

#include "platform/core/math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

struct SpriteManifest {
    /// Insets by sprite name as the manifest writes them: left, top, right, bottom (pixels).
    std::map<std::string, Vector4, std::less<>> slices;
    /// One line per refused entry or file: "sprite manifest PATH: ...".
    std::vector<std::string> problems;
};

/// Parses a manifest's text; `path` names it in the problem lines. A missing manifest is no
/// problem (nothing is sliced); one that is not a JSON object, or too large, is one line.
SpriteManifest ParseSpriteManifest(std::string_view text, std::string_view path);

/// Left, bottom, right, top insets for a picture of `width` x `height` pixels from the
/// manifest's left, top, right, bottom; false when they do not fit inside it.
bool SpriteBorderFor(const Vector4& slice, int width, int height, Vector4& border);

}  // namespace krimble
