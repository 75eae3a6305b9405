// The tween properties every scene can name.

#include "builtin_tween_properties.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_properties.h"

namespace krimble {
namespace {

using Args = TweenPropertyArgs;
using K = TweenValueKind;

// VECTOR3 properties ignore to.w.
Vector3 Xyz(const Args& a) { return {a.to.x, a.to.y, a.to.z}; }
// Neither this nor On checks a.object, so whoever fills the args must set it before calling a
// factory.
Transform* T(const Args& a) { return a.object->transform(); }

// A null result makes the factories below return an empty Tweener, which SceneTween::Make turns
// into a logged error.
template <class C>
C* On(const Args& a) {
    return a.object->GetComponent<C>();
}

}  // namespace

// The factories only get stored here; each runs later, whenever a tween of its name is made.
// Registering a name again replaces its entry, so a repeated call leaves no duplicates. Scenes
// refer to these names as text, so renaming one breaks the scenes that use it.
void RegisterBuiltinTweenProperties() {
    auto reg = [](const char* name, K kind, const char* needs, TweenFactory f) {
        TweenProperties::Register(name, kind, needs, std::move(f));
    };
    // An empty `needs` makes SceneTween::CheckContract skip its component test.
    reg("position", K::VECTOR3, "", [](const Args& a) { return Tween::Move(T(a), Xyz(a), a.duration); });
    reg("localPosition", K::VECTOR3, "", [](const Args& a) { return Tween::LocalMove(T(a), Xyz(a), a.duration); });
    // Single-axis properties read their goal from to.x whatever the axis: positionY with to = (5,
    // 0, 0, 0) moves to y = 5, not y = 0.
    reg("positionX", K::FLOAT, "", [](const Args& a) { return Tween::MoveX(T(a), a.to.x, a.duration); });
    reg("positionY", K::FLOAT, "", [](const Args& a) { return Tween::MoveY(T(a), a.to.x, a.duration); });
    reg("positionZ", K::FLOAT, "", [](const Args& a) { return Tween::MoveZ(T(a), a.to.x, a.duration); });
    reg("localPositionX", K::FLOAT, "", [](const Args& a) { return Tween::LocalMoveX(T(a), a.to.x, a.duration); });
    reg("localPositionY", K::FLOAT, "", [](const Args& a) { return Tween::LocalMoveY(T(a), a.to.x, a.duration); });
    reg("localPositionZ", K::FLOAT, "", [](const Args& a) { return Tween::LocalMoveZ(T(a), a.to.x, a.duration); });
    // Xyz returns a Vector3, which selects the Euler overload in degrees. The turn takes the
    // shortest way: from no rotation, (0, 270, 0) turns 90 degrees backwards.
    reg("rotation", K::VECTOR3, "", [](const Args& a) { return Tween::Rotate(T(a), Xyz(a), a.duration); });
    reg("localRotation", K::VECTOR3, "", [](const Args& a) { return Tween::LocalRotate(T(a), Xyz(a), a.duration); });
    reg("scale", K::VECTOR3, "", [](const Args& a) { return Tween::Scale(T(a), Xyz(a), a.duration); });
    // For the punches `to` is the size of the swing, not a goal, and the value ends where it
    // began. Only these three pass on vibrato and elasticity.
    reg("punchPosition", K::VECTOR3, "",
        [](const Args& a) { return Tween::PunchPosition(T(a), Xyz(a), a.duration, a.vibrato, a.elasticity); });
    reg("punchScale", K::VECTOR3, "",
        [](const Args& a) { return Tween::PunchScale(T(a), Xyz(a), a.duration, a.vibrato, a.elasticity); });
    reg("punchRotation", K::VECTOR3, "",
        [](const Args& a) { return Tween::PunchRotation(T(a), Xyz(a), a.duration, a.vibrato, a.elasticity); });
    reg("fieldOfView", K::FLOAT, "Camera", [](const Args& a) {
        Camera* c = On<Camera>(a);
        return c ? Tween::FieldOfView(c, a.to.x, a.duration) : Tweener{};
    });
    reg("spriteColor", K::COLOR, "SpriteRenderer", [](const Args& a) {
        SpriteRenderer* s = On<SpriteRenderer>(a);
        return s ? Tween::SpriteColor(s, a.color, a.duration) : Tweener{};
    });
    // Alpha comes from to.x because the kind is FLOAT; color.a has no effect here.
    reg("spriteAlpha", K::FLOAT, "SpriteRenderer", [](const Args& a) {
        SpriteRenderer* s = On<SpriteRenderer>(a);
        return s ? Tween::SpriteFade(s, a.to.x, a.duration) : Tweener{};
    });
    reg("materialColor", K::COLOR, "Renderer", [](const Args& a) {
        Renderer* r = On<Renderer>(a);
        // The tween works on the renderer's own copy of its material, so a renderer without a
        // shared material is treated like a missing one.
        return r && r->sharedMaterial() ? Tween::MaterialColor(r, a.color, a.duration) : Tweener{};
    });
    reg("materialAlpha", K::FLOAT, "Renderer", [](const Args& a) {
        Renderer* r = On<Renderer>(a);
        return r && r->sharedMaterial() ? Tween::MaterialFade(r, a.to.x, a.duration) : Tweener{};
    });
    reg("lightIntensity", K::FLOAT, "Light", [](const Args& a) {
        Light* l = On<Light>(a);
        return l ? Tween::LightIntensity(l, a.to.x, a.duration) : Tweener{};
    });
    reg("lightColor", K::COLOR, "Light", [](const Args& a) {
        Light* l = On<Light>(a);
        return l ? Tween::LightColor(l, a.color, a.duration) : Tweener{};
    });
}

}  // namespace krimble
