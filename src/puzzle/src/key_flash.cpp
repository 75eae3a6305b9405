// A key's green or red flash after a digit was judged, and its way back to the resting colour.

#include "puzzle/key.h"

#include "caseflow/krimble_manager.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "suspect/ragdoll_manager.h"

namespace krimble {
namespace {

constexpr Color kRight{0.f, 1.f, 0.f, 1.f};
constexpr Color kWrong{1.f, 0.f, 0.f, 1.f};

}  // namespace

void Key::Start() {
    if (Phonee) {
        SpriteR = GetComponent<SpriteRenderer>();
        // Taken before any flash, since this is the colour each flash returns to.
        if (SpriteR) DefaultColor = SpriteR->color;
        else Log::Error("Key {}: a phone key needs a SpriteRenderer", gameObject()->Path());
        return;
    }
    MyMesh = GetComponent<MeshRenderer>();
    Material* m = MyMesh ? MyMesh->material() : nullptr;
    if (m) DefaultColor = m->color;
    else Log::Error("Key {}: a key needs a MeshRenderer with a material", gameObject()->Path());
}

void Key::TrueClick() {
    // This and the face effect run for each right digit, not just the last one, and do not depend
    // on D.
    if (KrimbleManager::instance) KrimbleManager::instance->isGameStarted = false;
    if (RagdollManager::instance) RagdollManager::instance->OhNoEffect(0);
    if (!D) return;
    // The flash takes 0.2 s to green, 0.1 s of hold and 0.1 s back, which adds up to the 0.4 s
    // KeyPress waits before PasswordControll.
    TintTo(kRight, 0.2f).OnComplete([this] { Invoke("TrueDefault", 0.1f); });
}

void Key::ErorClick() {
    if (!F) return;
    TintTo(kWrong, 0.2f).OnComplete([this] { Invoke("ErorDefault", 0.1f); });
}

void Key::TrueDefault() {
    // D is read again because the key may have been pressed and judged wrong in the meantime; the
    // pending return must not then paint over the red.
    if (D) TintTo(DefaultColor, 0.1f);
}

void Key::ErorDefault() {
    if (F) TintTo(DefaultColor, 0.1f);
}

// Picks the same renderer kind as Start. With no renderer it returns a default Tweener, on which
// the callers still chain OnComplete.
Tweener Key::TintTo(const Color& c, float seconds) {
    if (Phonee) return SpriteR ? Tween::SpriteColor(SpriteR, c, seconds) : Tweener{};
    return MyMesh ? Tween::MaterialColor(MyMesh, c, seconds) : Tweener{};
}

}  // namespace krimble
