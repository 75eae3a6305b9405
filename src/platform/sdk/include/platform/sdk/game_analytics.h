#pragma once
// What the game needs of a game analytics SDK: level progression.

#include <string_view>

namespace krimble {

enum class ProgressionStatus { START, COMPLETE, FAIL };

/// "start", "complete" or "fail".
std::string_view ToString(ProgressionStatus status);

class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    /// Safe to call again (the game does at every scene load).
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    /// One progression event with up to two names ("StartGame", "3"); an empty second name is
    /// left out.
    virtual void SendProgression(ProgressionStatus status, std::string_view first, std::string_view second = {}) = 0;
    /// A new launch of the process.
    virtual void Reset() {}
};

}  // namespace krimble
