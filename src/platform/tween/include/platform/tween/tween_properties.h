#pragma once
// Named tween properties for tweens that scenes define (SceneTween). Each name knows which
// field of the scene tween holds its target and how to make the tween on an object. The tween
// module registers the transform, camera, sprite, material and light properties; other modules
// add theirs from a static initialiser:
//   static const bool registered = TweenProperties::Register("imageColor", TweenValueKind::COLOR,
//       "Image", [](const TweenPropertyArgs& a) -> Tweener { ... });

#include "platform/core/math.h"
#include "platform/tween/tweener.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

class GameObject;

/// Which target field a property reads: FLOAT `to.x`, VECTOR3 `to.xyz`, COLOR `color`.
enum class TweenValueKind { FLOAT, VECTOR3, COLOR };

struct TweenPropertyArgs {
    GameObject* object = nullptr;
    Vector4 to{0, 0, 0, 0};
    Color color = Color::White();
    float duration = 1.f;
    /// Punch properties only.
    int vibrato = 10;
    float elasticity = 1.f;
};

/// Makes the tween, or returns an empty Tweener when the object lacks what the property needs.
using TweenFactory = std::function<Tweener(const TweenPropertyArgs&)>;

struct TweenProperty {
    std::string name;
    TweenValueKind kind;
    /// The component type the object must have ("SpriteRenderer"); empty for transforms.
    std::string needs;
    TweenFactory make;
};

class TweenProperties {
public:
    /// Adds a property or replaces the one of that name; returns true (for static initialisers).
    static bool Register(std::string name, TweenValueKind kind, std::string needs, TweenFactory make);
    /// Null for an unknown name.
    static const TweenProperty* Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace krimble
