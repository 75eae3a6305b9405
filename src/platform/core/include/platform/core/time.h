#pragma once
// The frame and physics clocks of the current engine.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

/// The engine counts time in whole ticks of 1/705,600,000 s, a unit that every common frame
/// length (1/24 to 1/240 s), the fixed step and decimal durations divide exactly: summed frames
/// never drift, so due times compare exactly and no comparison needs a tolerance.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 705'600'000;

/// A frame's length in seconds, to the nearest tick (0 for a negative or non-finite length).
Ticks SecondsToTicks(double seconds);
/// A duration given in seconds by game code (a wait, a delay, the fixed step), counted to 10 µs
/// so that a float's representation error (0.1f is 0.100000001) does not push it a tick past
/// the frames it is meant to span. Negative durations are 0; longer ones than 10^9 s are cut.
Ticks DurationToTicks(double seconds);
inline double TicksToSeconds(Ticks t) { return static_cast<double>(t) / static_cast<double>(kTicksPerSecond); }

struct TimeState {
    // Counted in ticks; the seconds below are read from these.
    Ticks gameTicks = 0;
    Ticks fixedTicks = 0;
    Ticks realTicks = 0;
    Ticks accumulatorTicks = 0;   // scaled time not yet taken by a fixed step

    double time = 0;              // scaled game time at the start of this frame
    double fixedTime = 0;         // scaled time of the last fixed step
    double unscaledTime = 0;
    double realtime = 0;          // real seconds since launch, whatever the time scale
    float deltaTime = 0;          // scaled; inside a fixed step, the step length
    float unscaledDeltaTime = 0;
    float timeScale = 1;          // as last set; game time runs at 0 while any hold is on
    std::vector<std::string> holds;  // who stops game time now (Time::Hold)
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;  // a longer frame is cut to this (bounds the fixed steps)
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    /// The scale game time runs at: 0 while any hold is on, else the scale last set.
    static float timeScale();
    /// 0 stops fixed steps, game-time waits and tweens; real-time waits go on.
    static void SetTimeScale(float scale);
    /// Stops game time on behalf of `holder` until Release(holder). Each part that stops the
    /// game for its own reason (the tutorial's moment, the player's pause, an SDK covering the
    /// screen) holds under its own name, so that ending one pause never restarts a game another
    /// one still holds, whatever order they end in. Holding twice under one name is one hold.
    static void Hold(std::string_view holder);
    static void Release(std::string_view holder);
    static bool IsHeld(std::string_view holder);
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    enum class Reachability { NOT_REACHABLE, VIA_CARRIER, VIA_LOCAL_AREA };
    static Reachability internetReachability();
    static void SetInternetReachability(Reachability r);
};

/// The size of the real screen in pixels (origin bottom-left, y up). Headless runs use a
/// portrait 1080 x 1920 unless the app sets another size.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    /// The safe area: what a notch or camera cut-out at the top and the system's bar at the
    /// bottom leave free, as insets in pixels from those edges (none unless the app sets them).
    /// Together they never take more than half the screen's height: larger insets are scaled
    /// down to that.
    static int safeTop();
    static int safeBottom();
    /// Negative insets count as 0.
    static void SetSafeArea(int top, int bottom);
};

}  // namespace krimble
