/*
 * Static access to time, application and screen values, plus the conversions from seconds to
 * ticks. Time values and the target frame rate live in the current engine's TimeState and so
 * follow the current engine, while screen size, safe insets and reachability are process-wide.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace krimble {
namespace {
TimeState& T() { return Engine::Current().time(); }
int g_screenW = 1080, g_screenH = 1920;
Application::Reachability g_reachability = Application::Reachability::VIA_LOCAL_AREA;
// Beyond this a count of ticks would overflow; 10^9 s is over thirty years.
constexpr double kLongestSeconds = 1e9;
// Integer division: exact only while kTicksPerSecond is a multiple of 100000.
constexpr Ticks kTicksPer10us = kTicksPerSecond / 100'000;

}  // namespace

Ticks SecondsToTicks(double seconds) {
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0)) return 0;
    return std::llround(std::min(seconds, kLongestSeconds) * static_cast<double>(kTicksPerSecond));
}

Ticks DurationToTicks(double seconds) {
    if (!(seconds > 0)) return 0;
    // Rounds to whole steps of 10 microseconds before scaling, which removes float noise: 0.1f
    // widens to about 0.1000000015, yet gives 10000 steps just as 0.1 does.
    return std::llround(std::min(seconds, kLongestSeconds) * 1e5) * kTicksPer10us;
}

// Inside a fixed step this is the fixed step's length, so the same game code works in both kinds
// of update.
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
// A hold hides the stored scale without changing it, so the scale applies again once the last
// holder lets go.
float Time::timeScale() { return T().holds.empty() ? T().timeScale : 0.f; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }

void Time::Hold(std::string_view holder) {
    // Each holder is listed once, so a single Release undoes repeated holds under the same name.
    if (!IsHeld(holder)) T().holds.emplace_back(holder);
}

void Time::Release(std::string_view holder) { std::erase(T().holds, holder); }

bool Time::IsHeld(std::string_view holder) {
    const auto& h = T().holds;
    return std::find(h.begin(), h.end(), holder) != h.end();
}
std::int64_t Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

int Application::targetFrameRate() { return T().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
Application::Reachability Application::internetReachability() { return g_reachability; }
void Application::SetInternetReachability(Reachability r) { g_reachability = r; }

int Screen::width() { return g_screenW; }
int Screen::height() { return g_screenH; }
void Screen::SetSize(int width, int height) {
    g_screenW = width > 0 ? width : 1;
    g_screenH = height > 0 ? height : 1;
}

namespace {

int g_safeTop = 0, g_safeBottom = 0;

// The insets as they apply to the screen's current height (it may change after they were set).
std::pair<int, int> SafeInsets() {
    // Summed in 64 bits, as two large insets could overflow an int. Together they may take at most
    // half the height.
    const long long sum = static_cast<long long>(g_safeTop) + g_safeBottom, most = g_screenH / 2;
    if (sum <= most) return {g_safeTop, g_safeBottom};
    // Shrinks both in proportion: at height 1920 the limit is 960, so 900 and 300 become 720 and
    // 240.
    const int top = static_cast<int>(static_cast<long long>(g_safeTop) * most / sum);
    // Taking the remainder makes the two add up to the limit exactly despite the rounding above.
    return {top, static_cast<int>(most) - top};
}

}  // namespace

int Screen::safeTop() { return SafeInsets().first; }
int Screen::safeBottom() { return SafeInsets().second; }
void Screen::SetSafeArea(int top, int bottom) {
    g_safeTop = top > 0 ? top : 0;
    g_safeBottom = bottom > 0 ? bottom : 0;
}

}  // namespace krimble
