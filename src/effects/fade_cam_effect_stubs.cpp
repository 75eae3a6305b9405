// Operations not built yet; each moves to its behaviour's file when it is.
#include "effects/fade_cam_effect.h"

namespace krimble {

void FadeCamEffect::Awake() {}
void FadeCamEffect::OnGUI() {}
void FadeCamEffect::FadeEffectStart(std::function<void()>) {}
void FadeCamEffect::Initializeeeee() {}
void FadeCamEffect::calculateTexture() {}

}  // namespace krimble
