/*
 * Reads 9-slice insets from JSON text and turns them into sprite borders. ParseSpriteManifest goes
 * through each array of the top-level object, whatever its key, keeps the entries that have a
 * "slice" and adds a problem line for each one it refuses, so one bad entry does not lose the
 * others. The parser knows no picture sizes, so SpriteBorderFor checks the insets against the
 * picture.
 */
#include "sprite_manifest.h"

#include "platform/core/bounded_json.h"

#include <cmath>

namespace krimble {
namespace {

// A manifest lists a few hundred pictures at most; these bounds only stop a hostile file.
constexpr int kMaxNesting = 16;
constexpr std::size_t kMaxValues = 200000;

bool Inset(const Json& slice, const char* side, float& out) {
    const auto it = slice.find(side);
    if (it == slice.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    // The negated test also refuses NaN, and the floor test refuses fractions such as 1.5.
    if (!(v >= 0.0) || v > 1e6 || std::floor(v) != v) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

SpriteManifest ParseSpriteManifest(std::string_view text, std::string_view path) {
    SpriteManifest m;
    const std::string where = "sprite manifest " + std::string(path) + ": ";
    Json j;
    std::size_t valuesLeft = kMaxValues;
    const BoundedJson parsed = ParseBoundedJson(text, j, kMaxNesting, valuesLeft, kMaxValues);
    if (!parsed.ok()) {
        m.problems.push_back(where + parsed.problem);
        return m;
    }
    if (!j.is_object()) {
        m.problems.push_back(where + "not a JSON object");
        return m;
    }
    for (const auto& [list, entries] : j.items()) {
        if (!entries.is_array()) continue;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Json& e = entries[i];
            if (!e.is_object() || !e.contains("slice")) continue;
            const std::string at = where + "\"" + list + "\"[" + std::to_string(i) + "]: ";
            const auto sprite = e.find("sprite");
            if (sprite == e.end() || !sprite->is_string() || sprite->get<std::string>().empty()) {
                m.problems.push_back(at + "a slice needs the sprite's name in \"sprite\"");
                continue;
            }
            const Json& s = e["slice"];
            Vector4 insets{0, 0, 0, 0};
            if (!s.is_object() || !Inset(s, "left", insets.x) || !Inset(s, "top", insets.y) ||
                !Inset(s, "right", insets.z) || !Inset(s, "bottom", insets.w)) {
                m.problems.push_back(at + "\"slice\" needs left, top, right and bottom, whole pixels of 0 or more");
                continue;
            }
            // A sprite listed more than once keeps the insets of its last valid entry.
            m.slices[sprite->get<std::string>()] = insets;
        }
    }
    return m;
}

bool SpriteBorderFor(const Vector4& slice, int width, int height, Vector4& border) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Insets that just meet are accepted: left 10 and right 10 fit a width of 20.
    if (slice.x + slice.z > w || slice.y + slice.w > h) return false;
    // The order changes here: left 1, top 2, right 3, bottom 4 becomes {1, 4, 3, 2}.
    border = {slice.x, slice.w, slice.z, slice.y};
    return true;
}

}  // namespace krimble
