#pragma once
// Dissolves the main-menu view into the interrogation view: a snapshot of the main-menu
// camera, held unpainted for a moment, then painted over the screen in the overlay pass while
// it fades out and grows from the centre. Runs once per scene load.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture_2d.h"

#include <functional>
#include <memory>

namespace krimble {

class MeshRenderer;

/// One per scene, published in `instance` when created.
class FadeCamEffect : public Component {
    KRIMBLE_COMPONENT(FadeCamEffect)
public:
    static inline FadeCamEffect* instance = nullptr;

    /// Seconds from full opacity to none.
    float fadeTime = 0.f;
    /// Seconds between the start and the first painted snapshot.
    float blackScreenDuration = 0.f;
    /// Written with the opacity of the moment into pixel (0, 0) of each snapshot as it is taken.
    Color fadeColor;
    /// Opacity of the snapshot; 1 at creation, never reset.
    float _alpha = 1.f;
    /// The snapshot, owned by this component (null before the first one).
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

    /// Publishes `instance`.
    void Awake() override;
    /// Clears `instance` if it is this one; keeps the snapshot alive until the frame that may
    /// still paint it has been presented (a later frame's overlay pass lets it go).
    void OnDestroy() override;
    /// Overlay pass: lets go of a snapshot retired in an earlier frame; then hold, then
    /// calculateTexture and paint the snapshot, while `basla` and the opacity is above 0.
    void OnGUI() override;

    /// Keeps `_a` as the completion callback, takes the snapshot and starts the fade. Called by
    /// the case controller's start sequence; a second call in one load paints nothing.
    void FadeEffectStart(std::function<void()> _a);
    /// Takes the snapshot: one render of the main-menu camera read back into `_texture`, which
    /// `test` then shows; one blank pixel (with one warning line) without a main-menu camera, and
    /// headless, where nothing draws. Cost: one extra render and a full-screen read-back.
    void Initializeeeee();
    /// Lowers the opacity by the frame's share of `fadeTime` (running onComplete when it reaches
    /// 0) and writes it into the overlay tint; the snapshot itself is left as it was taken.
    void calculateTexture();

    /// The overlay tint and drawing order that calculateTexture set last.
    const Color& overlayTint() const { return tint_; }
    int overlayOrder() const { return order_; }

private:
    /// Frees the snapshot of a destroyed fade once a later frame has begun.
    static void DropRetiredSnapshot();

    std::unique_ptr<Texture2D> snapshot_;
    Color tint_ = Color::White();
    int order_ = 0;
};

}  // namespace krimble
