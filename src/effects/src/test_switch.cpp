/*
 * Polls two keys per frame; if both go down in the same frame, "close" is played before "open".
 */
#include "effects/denemescale.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/tween/scene_tween.h"

namespace krimble {

void denemescale::Update() {
    if (!go) return;
    if (Input::GetKeyDown(KeyCode::C)) SceneTweens::Play(go, "close");
    if (Input::GetKeyDown(KeyCode::O)) {
        // Shrunk before activation, so it does not appear at its earlier size first.
        go->transform()->SetLocalScale(Vector3(0.1f));
        go->SetActive(true);
        SceneTweens::Play(go, "open");
    }
}

}  // namespace krimble
