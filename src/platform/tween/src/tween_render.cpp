// Tweens of presentation properties: camera, sprites, materials, lights.

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace krimble {
namespace {

// Logs a null under the caller's name. The callers then return a default Tweener and add no tween.
template <class T>
bool Check(T* p, const char* what) {
    if (p) return true;
    Log::Error("Tween::{}: nothing to tween (null)", what);
    return false;
}

// Colour tweens through a pointer to the colour; the owner keeps the pointee alive.
Tweener ColorAt(Color* c, const Color& to, float duration, GameObject* object, Component* component) {
    return Tween::Value<Color>([c] { return *c; }, [c](const Color& v) { *c = v; }, to, duration, object, component);
}

// Writes just the alpha, so other code can change red, green and blue while the fade runs.
Tweener AlphaAt(Color* c, float alpha, float duration, GameObject* object, Component* component) {
    return Tween::Value<float>([c] { return c->a; }, [c](const float& v) { c->a = v; }, alpha, duration, object,
                               component);
}

}  // namespace

Tweener Tween::FieldOfView(Camera* camera, float to, float duration) {
    if (!Check(camera, "FieldOfView")) return {};
    // Filing the tween under the camera lets the module drop it when that component is destroyed,
    // before the captured pointer goes stale.
    return Float([camera] { return camera->fieldOfView; }, [camera](float v) { camera->fieldOfView = v; }, to,
                 duration, static_cast<Component*>(camera));
}

Tweener Tween::SpriteColor(SpriteRenderer* s, const Color& to, float duration) {
    if (!Check(s, "SpriteColor")) return {};
    // The pointer leads into the sprite renderer itself, so the tween is tied to s and dropped
    // with it.
    return ColorAt(&s->color, to, duration, nullptr, s);
}

Tweener Tween::SpriteFade(SpriteRenderer* s, float alpha, float duration) {
    if (!Check(s, "SpriteFade")) return {};
    return AlphaAt(&s->color, alpha, duration, nullptr, s);
}

Tweener Tween::MaterialColor(Renderer* r, const Color& to, float duration) {
    if (!Check(r, "MaterialColor")) return {};
    // Read once, here: the tween keeps writing to this material even if the renderer is given
    // another one later.
    Material* m = r->material();
    if (!m) {
        Log::Error("Tween::MaterialColor: {} has no material", r->gameObject()->Path());
        return {};
    }
    // Tied to the renderer, not to the material, which has to stay alive for as long as the tween
    // does.
    return ColorAt(&m->color, to, duration, nullptr, r);
}

Tweener Tween::MaterialFade(Renderer* r, float alpha, float duration) {
    if (!Check(r, "MaterialFade")) return {};
    Material* m = r->material();
    if (!m) {
        Log::Error("Tween::MaterialFade: {} has no material", r->gameObject()->Path());
        return {};
    }
    // Follows the same rule as MaterialColor: the renderer's destruction ends the fade, and the
    // material must last until then.
    return AlphaAt(&m->color, alpha, duration, nullptr, r);
}

Tweener Tween::MaterialColor(Material* m, const Color& to, float duration, GameObject* owner) {
    if (!Check(m, "MaterialColor")) return {};
    // Destroying the owner drops the tween. With a null owner it has no target, so killing by
    // target does not reach it and m must outlive it.
    return ColorAt(&m->color, to, duration, owner, nullptr);
}

Tweener Tween::LightIntensity(Light* l, float to, float duration) {
    if (!Check(l, "LightIntensity")) return {};
    return Float([l] { return l->intensity; }, [l](float v) { l->intensity = v; }, to, duration,
                 static_cast<Component*>(l));
}

Tweener Tween::LightColor(Light* l, const Color& to, float duration) {
    if (!Check(l, "LightColor")) return {};
    return ColorAt(&l->color, to, duration, nullptr, l);
}

}  // namespace krimble
