#include "platform/runner/replay.h"

#include "platform/core/files.h"
#include "platform/core/reflect.h"

#include <climits>

namespace krimble {
namespace {

// Writing an event's record through reflection reports every mismatch; a replay line carries
// exactly the record's fields.
class ReplayContext : public ReflectContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
};

Json HeaderJson(const ReplayHeader& h) {
    return {{"replay", 1}, {"seed", h.seed}, {"scene", h.scene}, {"fps", h.fps}};
}

}  // namespace

bool ParseReplay(std::string_view text, Replay& out, std::string& error) {
    out = Replay{};
    int lineNo = 0;
    bool headerSeen = false, ended = false;
    std::int64_t lastFrame = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (ended) return fail("nothing may follow the end line");
        if (!headerSeen) {
            if (!j.contains("replay") || j["replay"] != 1) return fail("expected the header {\"replay\": 1, ...}");
            const auto seed = j.find("seed");
            const auto scene = j.find("scene");
            const auto fps = j.find("fps");
            if (seed == j.end() || !seed->is_number_unsigned()) return fail("header: seed must be a positive integer");
            if (scene == j.end() || !scene->is_string()) return fail("header: scene must be a string");
            if (fps == j.end() || !fps->is_number_integer() || fps->get<long long>() < 1 || fps->get<long long>() > 1000)
                return fail("header: fps must be 1 to 1000");
            out.header = {seed->get<std::uint64_t>(), scene->get<std::string>(), fps->get<int>()};
            headerSeen = true;
            continue;
        }
        if (j.contains("store")) {
            const auto value = j.find("value");
            if (j.size() != 2 || !j["store"].is_string() || j["store"].get<std::string>().empty() || value == j.end() ||
                !value->is_number_integer() || value->get<long long>() < INT_MIN || value->get<long long>() > INT_MAX)
                return fail("expected {\"store\": KEY, \"value\": N}");
            if (!out.entries.empty()) return fail("store values come before the first event");
            out.store.push_back({j["store"].get<std::string>(), static_cast<int>(value->get<long long>())});
            continue;
        }
        if (j.contains("end")) {
            if (j.size() != 1 || !j["end"].is_number_integer() || j["end"].get<long long>() < lastFrame)
                return fail("end must be a frame number not before the last event");
            out.endFrame = j["end"].get<std::int64_t>();
            ended = true;
            continue;
        }
        const auto frame = j.find("frame");
        const auto event = j.find("event");
        if (j.size() != 2 || frame == j.end() || event == j.end() || !frame->is_number_integer())
            return fail("expected {\"frame\": N, \"event\": {...}}");
        const std::int64_t f = frame->get<std::int64_t>();
        if (f < 1 || f < lastFrame) return fail("frames must be positive and in order");
        ReplayEntry e;
        e.frame = f;
        ReplayContext ctx;
        Codec<InputEvent>::Write(e.event, *event, ctx);
        if (!ctx.problems.empty())
            return fail("event: " + ctx.problems.front().field + ": " + ctx.problems.front().message);
        lastFrame = f;
        out.entries.push_back(std::move(e));
    }
    if (!headerSeen) return error = "line 1: empty replay", false;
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
    if (!out_.is_open()) return;
    out_ << Json{{"end", endFrame}}.dump() << "\n";
    out_.close();
}

}  // namespace krimble
