#pragma once
// Replay files: the input events of a run with the frame each was applied in, as JSON lines.
//
//   {"replay": 1, "seed": 7, "scene": "office", "fps": 60}
//   {"store": "firstGame", "value": 1}        (values the run stored before the game started)
//   {"frame": 42, "event": {"kind": "POINTER_DOWN", "position": [540, 960], ...}}
//   ...
//   {"end": 600}
//
// The same seed, scene, store and replay give the same run.

#include "platform/input/input_event.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

struct ReplayHeader {
    std::uint64_t seed = 1;
    std::string scene;
    int fps = 60;
};

/// A progress-store value the run set before the game started; a player sets it likewise.
struct ReplayStoreValue {
    std::string key;
    int value = 0;
};

struct ReplayEntry {
    std::int64_t frame = 0;
    InputEvent event;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayStoreValue> store;  // in the order they were set, before any event
    std::vector<ReplayEntry> entries;  // in frame order
    std::int64_t endFrame = 0;
};

/// The largest replay file that is read (hours of play are a few MB).
constexpr std::size_t kMaxReplayBytes = std::size_t{256} << 20;

/// Parses a replay; false with one error naming the line when the text is not a replay.
bool ParseReplay(std::string_view text, Replay& out, std::string& error);
/// Reads and parses a replay file; false with one error line ("FILE: what", or "FILE: line N:
/// what") when it cannot be read or is not a replay.
bool LoadReplay(const std::string& path, Replay& out, std::string& error);
/// The text of a replay.
std::string FormatReplay(const Replay& replay);

/// Writes a replay as it is recorded; each event line is flushed, so a killed run keeps what
/// it had (the end line is then missing and the replay ends at its last event).
class ReplayWriter {
public:
    bool Open(const std::string& path, const ReplayHeader& header);
    void Add(std::int64_t frame, const InputEvent& e);
    /// Before the first event only (the game reads the store as it starts).
    void AddStore(const std::string& key, int value);
    void Close(std::int64_t endFrame);
    bool isOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
};

}  // namespace krimble
