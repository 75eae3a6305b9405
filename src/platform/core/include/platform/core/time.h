#pragma once
// The frame and physics clocks of the current engine.

#include <cstdint>

namespace krimble {

struct TimeState {
    double time = 0;              // scaled game time at the start of this frame
    double fixedTime = 0;         // scaled time of the last fixed step
    double unscaledTime = 0;
    double realtime = 0;          // real seconds since launch, whatever the time scale
    float deltaTime = 0;          // scaled; inside a fixed step, the step length
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;  // a longer frame is cut to this (bounds the fixed steps)
    std::int64_t frameCount = 0;
    double accumulator = 0;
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
    static float timeScale();
    /// 0 stops fixed steps, game-time waits and tweens; real-time waits go on.
    static void SetTimeScale(float scale);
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
};

}  // namespace krimble
