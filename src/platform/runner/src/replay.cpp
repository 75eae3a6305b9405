/*
 * Converts replays to and from JSON lines. ParseReplay reads the text a line at a time and holds
 * it to a fixed order: header, store values, events by frame, then an optional end line;
 * LoadReplay adds the file reading. FormatReplay writes a whole replay at once, while ReplayWriter
 * writes the same lines one by one as they happen. ReplayWriter does not check the order of its
 * calls, so the caller must use Open, AddStore, Add and Close in that order for the file to parse.
 */
#include "platform/runner/replay.h"

#include "platform/core/codec.h"
#include "platform/core/files.h"
#include "platform/core/reflect.h"
#include "platform/runner/script.h"

#include <climits>
#include <limits>
#include <optional>

namespace krimble {
namespace {

// Writing an event's record through reflection reports every mismatch; a replay line carries
// exactly the record's fields.
class ReplayContext : public ReflectContext {
public:
    // Object references in an event resolve to null, as the parser has no scene to look them up
    // in.
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
};

// An integer from lo to hi, read without a conversion that could wrap (2^64 - 1 is not -1).
std::optional<std::int64_t> WholeIn(const Json& j, std::int64_t lo, std::int64_t hi) {
    std::int64_t v = 0;
    // This test comes first because is_number_integer is also true for unsigned values.
    if (j.is_number_unsigned()) {
        const std::uint64_t u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        v = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

Json HeaderJson(const ReplayHeader& h) {
    return {{"replay", 1}, {"seed", h.seed}, {"scene", h.scene}, {"fps", h.fps}};
}

}  // namespace

bool ParseReplay(std::string_view text, Replay& out, std::string& error) {
    // Starts from an empty replay; a failed parse leaves the lines read so far in it.
    out = Replay{};
    int lineNo = 0;
    bool headerSeen = false, ended = false;
    std::int64_t lastFrame = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        // For a last line without a newline this steps past the end of the text, which ends the
        // loop.
        pos = end + 1;
        ++lineNo;
        // Blank lines are skipped but counted, so the line numbers in errors match the file.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        // With exceptions turned off, a malformed line comes back as a discarded value.
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (ended) return fail("nothing may follow the end line");
        if (!headerSeen) {
            // The contains test must come first: [] on a const object needs the key to exist.
            if (!j.contains("replay") || j["replay"] != 1) return fail("expected the header {\"replay\": 1, ...}");
            const auto seed = j.find("seed");
            const auto scene = j.find("scene");
            const auto fps = j.find("fps");
            if (seed == j.end() || !seed->is_number_unsigned()) return fail("header: seed must be a positive integer");
            if (scene == j.end() || !scene->is_string()) return fail("header: scene must be a string");
            // A missing fps takes the same path as one out of range.
            const auto rate = fps == j.end() ? std::nullopt : WholeIn(*fps, 1, 1000);
            if (!rate) return fail("header: fps must be 1 to 1000");
            out.header = {seed->get<std::uint64_t>(), scene->get<std::string>(), static_cast<int>(*rate)};
            headerSeen = true;
            continue;
        }
        if (j.contains("store")) {
            const auto value = j.find("value");
            // The size test refuses extra keys, so a misspelt or unknown field is an error.
            if (j.size() != 2 || !j["store"].is_string() || j["store"].get<std::string>().empty() || value == j.end() ||
                !value->is_number_integer())
                return fail("expected {\"store\": KEY, \"value\": N}");
            // A whole number can still be too large for an int: 3000000000 is refused here.
            const auto v = WholeIn(*value, INT_MIN, INT_MAX);
            if (!v) return fail("store value " + value->dump() + " is not a 32-bit integer");
            if (!out.entries.empty()) return fail("store values come before the first event");
            out.store.push_back({j["store"].get<std::string>(), static_cast<int>(*v)});
            continue;
        }
        if (j.contains("end")) {
            // After an event at frame 42 an end of 41 is refused and 42 accepted; with no events,
            // 0 is the least.
            const auto v = j.size() == 1 ? WholeIn(j["end"], lastFrame, kMaxFrames) : std::nullopt;
            if (!v)
                return fail("end must be a frame number from the last event's (" + std::to_string(lastFrame) + ") to " +
                            std::to_string(kMaxFrames));
            out.endFrame = *v;
            ended = true;
            continue;
        }
        const auto frame = j.find("frame");
        const auto event = j.find("event");
        if (j.size() != 2 || frame == j.end() || event == j.end() || !frame->is_number_integer())
            return fail("expected {\"frame\": N, \"event\": {...}}");
        const auto inRange = WholeIn(*frame, 1, kMaxFrames);
        if (!inRange) return fail("frame " + frame->dump() + " is out of range (1 to " + std::to_string(kMaxFrames) + ")");
        const std::int64_t f = *inRange;
        // Equal frames are accepted, as one frame can have several events.
        if (f < lastFrame) return fail("frames must be positive and in order");
        ReplayEntry e;
        e.frame = f;
        ReplayContext ctx;
        // Write fills in the event and collects mismatches in ctx; the first of them fails the
        // line.
        Codec<InputEvent>::Write(e.event, *event, ctx);
        if (!ctx.problems.empty())
            return fail("event: " + ctx.problems.front().field + ": " + ctx.problems.front().message);
        lastFrame = f;
        out.entries.push_back(std::move(e));
    }
    // Reached with empty text or with nothing but blank lines.
    if (!headerSeen) return error = "line 1: empty replay", false;
    // Without an end line the replay ends at its last event, or at frame 0 if it has none.
    if (!ended) out.endFrame = lastFrame;
    return true;
}

bool LoadReplay(const std::string& path, Replay& out, std::string& error) {
    const FileRead file = ReadFile(path, kMaxReplayBytes);
    if (!file.ok()) return error = file.error(), false;
    if (!ParseReplay(file.bytes, out, error)) return error = path + ": " + error, false;
    return true;
}

std::string FormatReplay(const Replay& r) {
    std::string s = HeaderJson(r.header).dump() + "\n";
    // Store values go before the events, since ParseReplay refuses them after one.
    for (const ReplayStoreValue& v : r.store) s += Json{{"store", v.key}, {"value", v.value}}.dump() + "\n";
    for (const ReplayEntry& e : r.entries)
        s += Json{{"frame", e.frame}, {"event", Codec<InputEvent>::Read(e.event)}}.dump() + "\n";
    s += Json{{"end", r.endFrame}}.dump() + "\n";
    return s;
}

bool ReplayWriter::Open(const std::string& path, const ReplayHeader& header) {
    out_.open(path, std::ios::trunc);
    if (!out_) return false;
    out_ << HeaderJson(header).dump() << "\n";
    out_.flush();
    return true;
}

void ReplayWriter::Add(std::int64_t frame, const InputEvent& e) {
    // Once a write has failed the stream tests false, and further lines are dropped.
    if (!out_) return;
    out_ << Json{{"frame", frame}, {"event", Codec<InputEvent>::Read(e)}}.dump() << "\n";
    out_.flush();
}

void ReplayWriter::AddStore(const std::string& key, int value) {
    if (!out_) return;
    out_ << Json{{"store", key}, {"value", value}}.dump() << "\n";
    out_.flush();
}

void ReplayWriter::Close(std::int64_t endFrame) {
    // Tests for an open file rather than a good stream, so the file is closed even after a failed
    // write, and a second Close does nothing.
    if (!out_.is_open()) return;
    out_ << Json{{"end", endFrame}}.dump() << "\n";
    out_.close();
}

}  // namespace krimble
