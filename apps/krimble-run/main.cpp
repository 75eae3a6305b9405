// Headless runner: builds a small scene in code, ticks it and reports what happened.

#include "platform/core/core.h"

#include <cstdio>

using namespace krimble;

namespace {

class Spinner : public Component {
    KRIMBLE_COMPONENT(Spinner)
public:
    float degreesPerSecond = 90.f;
    int turns = 0;
    void Describe(Reflect& r) override { r.Field("degreesPerSecond", degreesPerSecond); }
    void Update() override { transform()->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
    void Start() override { StartSequence(Count()); }
    Sequence Count() {
        for (;;) {
            co_await Wait(360.f / degreesPerSecond);
            ++turns;
            Log::Info("turn {} at {:.2f} s", turns, Time::time());
        }
    }
};
KRIMBLE_REGISTER_COMPONENT(Spinner);

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    if (argc > 1) seconds = std::atof(argv[1]);
    Engine engine;
    engine.RegisterScene("demo", [](Engine& e) {
        GameObject* root = e.CreateObject("Office");
        for (int i = 0; i < 3; ++i) {
            GameObject* fan = e.CreateObject("Fan" + std::to_string(i), root->transform());
            fan->AddComponent<Spinner>()->degreesPerSecond = 90.f * (i + 1);
        }
    });
    engine.LoadSceneNow("demo");
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) engine.Tick(1.0 / 60);
    std::printf("krimble-run: %d frames, %.2f s of game time, %zu objects\n", frames, Time::time(), engine.objectCount());
    return 0;
}
