#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace krimble {
namespace {
TimeState& T() { return Engine::Current().time(); }
int g_screenW = 1080, g_screenH = 1920;
Application::Reachability g_reachability = Application::Reachability::VIA_LOCAL_AREA;
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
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

}  // namespace krimble
