#pragma once
// Dissolves the main-menu view into the interrogation view: a snapshot of the main-menu
// camera, held unpainted for a moment, then painted over the screen in the overlay pass while
// it fades out and grows from the centre. Runs once per scene load.

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <functional>

namespace krimble {

class MeshRenderer;
class Texture2D;

/// One per scene, published in `instance` when created.
class FadeCamEffect : public Component {
    KRIMBLE_COMPONENT(FadeCamEffect)
public:
    static inline FadeCamEffect* instance = nullptr;

    /// Seconds from full opacity to none.
    float fadeTime = 0.f;
    /// Seconds between the start and the first painted snapshot.
    float blackScreenDuration = 0.f;
    /// Written with the current opacity into pixel (0, 0) of the snapshot.
    Color fadeColor;
    /// Opacity of the snapshot; 1 from Awake, never reset.
    float _alpha = 0.f;
    Texture2D* _texture = nullptr;
    float _passedBlackScreenTime = 0.f;
    /// Its material shows the snapshot as main texture.
    MeshRenderer* test = nullptr;
    /// The fade is running.
    bool basla = false;
    std::function<void()> onComplete;
    /// Pixels by which the snapshot is drawn wider and taller than the screen; grows 300 per s.
    float index = 0.f;

    void Describe(Reflect& r) override;

    /// Publishes `instance`; opacity to 1.
    void Awake() override;
    /// Overlay pass: hold, then calculateTexture and paint the snapshot, while `basla` and the
    /// opacity is above 0.
    void OnGUI() override;

    /// Keeps `_a` as the completion callback, takes the snapshot and starts the fade. Called by
    /// the case controller's start sequence; a second call in one load paints nothing.
    void FadeEffectStart(std::function<void()> _a);
    /// Takes the snapshot: one render of the main-menu camera read back into `_texture`, which
    /// `test` then shows. Cost: one extra render and a full-screen read-back.
    void Initializeeeee();
    /// Lowers the opacity by the frame's share of `fadeTime` (running onComplete when it reaches
    /// 0), writes it into the snapshot and the overlay tint, re-uploads the snapshot.
    void calculateTexture();
};

}  // namespace krimble
