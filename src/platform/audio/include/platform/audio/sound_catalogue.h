#pragma once
// The game's sounds by name, as `sounds/manifest.json` of the assets folder lists them:
//   {"button_tap": {"file": "button_tap.wav", "volume": 0.6, "duration": 0.09, "loop": false, ...}}
// Other keys of an entry (what plays it, its loudness, its family) are for the people who make
// the sounds and are not read.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

struct SoundEntry {
    std::string name;
    /// The file, under the catalogue's folder.
    std::string path;
    /// Playback volume, 0..1.
    float volume = 1.f;
    /// Seconds; how long the sound is heard.
    double duration = 0;
    /// Music: plays round until stopped.
    bool loop = false;
};

class SoundCatalogue {
public:
    /// Manifests above this size are refused.
    static constexpr std::size_t kMaxManifestBytes = 1 << 20;

    /// Reads `folder`/manifest.json. Each entry that cannot be used (no file, a file name that
    /// climbs out of the folder, a volume outside 0..1, a negative or absent duration) is left
    /// out with one line in `problems` naming the manifest and the entry; an unreadable or
    /// malformed manifest gives one line and an empty catalogue.
    static SoundCatalogue Load(const std::string& folder, std::vector<std::string>& problems);
    /// As Load, from the manifest's text; `source` names it in problem lines.
    static SoundCatalogue Parse(std::string_view text, const std::string& folder, const std::string& source,
                                std::vector<std::string>& problems);

    /// The entry of that name, or null.
    const SoundEntry* Find(std::string_view name) const;
    std::size_t size() const { return entries_.size(); }
    const std::map<std::string, SoundEntry, std::less<>>& entries() const { return entries_; }

private:
    std::map<std::string, SoundEntry, std::less<>> entries_;
};

}  // namespace krimble
