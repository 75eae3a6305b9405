/*
 * Reads a folder's manifest.json into sound entries that are found by name. Load reads the file
 * within a size limit and passes the text to Parse, which checks the tree as a whole and then each
 * entry by itself. A file that cannot be read or parsed gives an empty catalogue, while a bad
 * entry is skipped and the rest are kept. Each refusal adds a line to problems for the caller to
 * report.
 */
#include "platform/audio/sound_catalogue.h"

#include "platform/core/bounded_json.h"
#include "platform/core/files.h"

#include <cmath>

namespace krimble {
namespace {

// A manifest is a flat object of small entries: a few hundred sounds at most.
constexpr int kMaxNesting = 4;
constexpr std::size_t kMaxValues = 100'000;

}  // namespace

SoundCatalogue SoundCatalogue::Load(const std::string& folder, std::vector<std::string>& problems) {
    const FileRead read = ReadFile(folder + "/manifest.json", kMaxManifestBytes);
    if (!read.ok()) {
        problems.push_back(read.error());
        return {};
    }
    return Parse(read.bytes, folder, read.path, problems);
}

SoundCatalogue SoundCatalogue::Parse(std::string_view text, const std::string& folder, const std::string& source,
                                     std::vector<std::string>& problems) {
    SoundCatalogue out;
    Json root;
    // A local copy, because the parser counts it down as it takes values.
    std::size_t budget = kMaxValues;
    const BoundedJson parsed = ParseBoundedJson(text, root, kMaxNesting, budget, kMaxValues);
    if (!parsed.ok()) {
        problems.push_back(source + ": " + parsed.problem);
        return out;
    }
    if (!root.is_object()) {
        problems.push_back(source + ": not a JSON object of sounds");
        return out;
    }
    for (const auto& [name, entry] : root.items()) {
        const auto bad = [&](const std::string& what) { problems.push_back(source + ": \"" + name + "\": " + what); };
        if (!entry.is_object()) {
            bad("not an object");
            continue;
        }
        const auto file = entry.find("file");
        // The type is tested before the text is fetched, as get throws on a value of another type.
        if (file == entry.end() || !file->is_string() || file->get<std::string>().empty()) {
            bad("\"file\" must name the sound's file");
            continue;
        }
        const std::string fileName = file->get<std::string>();
        if (!IsConfinedName(fileName)) {
            bad("\"file\" must stay inside the sounds folder");
            continue;
        }
        SoundEntry e;
        e.name = name;
        e.path = folder + "/" + fileName;
        if (const auto v = entry.find("volume"); v != entry.end()) {
            // 0 and 1 pass, 1.5 and -0.1 do not; without a volume the entry keeps its default.
            if (!v->is_number() || !(v->get<double>() >= 0 && v->get<double>() <= 1)) {
                bad("\"volume\" must be a number from 0 to 1");
                continue;
            }
            e.volume = v->get<float>();
        }
        const auto d = entry.find("duration");
        // Unlike volume and loop this one is required: the audio module works out from it how long
        // a voice stays busy.
        if (d == entry.end() || !d->is_number() || !(d->get<double>() >= 0) || !std::isfinite(d->get<double>())) {
            bad("\"duration\" must be a number of seconds, 0 or more");
            continue;
        }
        e.duration = d->get<double>();
        if (const auto l = entry.find("loop"); l != entry.end()) {
            if (!l->is_boolean()) {
                bad("\"loop\" must be true or false");
                continue;
            }
            e.loop = l->get<bool>();
        }
        // Reached only when every check has passed, so no half-filled entry gets in.
        out.entries_.emplace(name, std::move(e));
    }
    return out;
}

// The result points into this catalogue and must not be used after it is replaced; null means an
// unknown name.
const SoundEntry* SoundCatalogue::Find(std::string_view name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace krimble
