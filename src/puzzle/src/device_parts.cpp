// A device model's wallpaper and the parts it hides once unlocked.

#include "puzzle/spritess.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture_2d.h"

namespace krimble {

void Spritess::OnEnable() {
    // Models without the Phone flag leave here and keep the texture their material already has.
    if (!Phone) return;
    auto* mesh = GetComponent<MeshRenderer>();
    Material* m = mesh ? mesh->material() : nullptr;
    // The empty check has to come before the draw below, which would otherwise index into an empty
    // list.
    if (!m || BackGrounds.empty()) {
        Log::Error("Spritess {}: a phone needs a MeshRenderer and at least one wallpaper", gameObject()->Path());
        return;
    }
    // The list size is the upper bound, so the index is valid only because that bound is excluded:
    // three wallpapers give 0, 1 or 2.
    m->mainTexture = BackGrounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(BackGrounds.size())))];
}

void Spritess::CloseObj() {
    for (GameObject* o : CloseObjes)
        if (o) o->SetActive(false);
}

}  // namespace krimble
