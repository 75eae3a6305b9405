#pragma once
// The real game headless for benchmarks: the default scene on an in-memory store, seed 1, and a
// few steps through its controls by their screen points.

#include "game_host.h"
#include "platform/core/core.h"
#include "platform/input/input_module.h"
#include "platform/store/key_value_store.h"
#include "runner_pointing.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace krimble::bench {

/// A prepared, launched host of a returning player (`firstGame` 1) or a new one, on an in-memory
/// store or the store file `storePath`; null when the scene does not load (the problem is printed).
inline std::unique_ptr<GameHost> LaunchGame(int firstGame = 1, std::string storePath = std::string(KeyValueStore::kMemoryPath)) {
    Log::SetEcho(false);
    HostOptions options;
    options.storePath = std::move(storePath);
    auto host = std::make_unique<GameHost>(options);
    std::vector<std::string> problems;
    if (!host->Prepare(problems)) {
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        return nullptr;
    }
    KeyValueStore::Default().Set("firstGame", firstGame);
    host->Launch();
    return host;
}

/// The middle value of paired timings (0 for none), the figure each paired benchmark reports.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

inline void Advance(Engine& e, double seconds, double frame = 1.0 / 60) {
    for (double t = 0; t < seconds; t += frame) e.Tick(frame);
}

/// Presses and releases the active control bound to Type.Method; false when there is none.
inline bool PressBound(Engine& e, const char* type, const char* method) {
    float x = 0, y = 0;
    if (!PointOfBound(e, type, method, x, y).empty()) return false;
    auto& input = e.Module<InputModule>();
    input.PointerDown(x, y);
    e.Tick(1.0 / 60);
    input.PointerUp(x, y);
    e.Tick(1.0 / 60);
    return true;
}

}  // namespace krimble::bench
