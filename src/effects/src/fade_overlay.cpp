#include "effects/fade_cam_effect.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay.h"

namespace krimble {

void FadeCamEffect::OnGUI() {
    DropRetiredSnapshot();
    if (!basla || !(_alpha > 0.f)) return;
    const float dt = Time::deltaTime();
    if (_passedBlackScreenTime < blackScreenDuration) {
        _passedBlackScreenTime += dt;
        return;
    }
    calculateTexture();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // A scene that starts with `basla` set has no snapshot: the schedule runs, nothing is painted
    // (a draw without a texture would paint the tint alone, a white screen).
    if (_texture) Overlay::DrawTexture({-index / 2.f, -index / 2.f, w + index, h + index}, _texture, tint_, order_);
    index += dt * 300.f;
}

void FadeCamEffect::calculateTexture() {
    // A zero fade time ends the fade in its first pass instead of dividing by zero.
    _alpha = fadeTime > 0.f ? _alpha - Time::deltaTime() / fadeTime : 0.f;
    if (_alpha <= 0.f) {
        basla = false;
        if (onComplete) {
            const std::function<void()> done = onComplete;  // it may start another fade
            done();
        }
    }
    tint_ = {1.f, 1.f, 1.f, _alpha};
    // Each pass moves the snapshot further to the front, above anything drawn in earlier passes.
    order_ += 100;
    // The opacity is in the tint: rewriting a pixel of the snapshot (as the first pass does)
    // would upload the whole screen-sized picture again in every frame of the fade.
    if (!_texture) return;
    if (test)
        if (Material* m = test->material()) m->mainTexture = _texture;
}

}  // namespace krimble
