#pragma once
// A tween that a scene defines on an object, found by its id:
//   {"type": "SceneTween", "id": "pop", "property": "scale", "to": [1.2, 1.2, 1.2, 0],
//    "duration": 0.3, "ease": "OUT_BACK", "loops": 2, "loopType": "YOYO"}
// `property` names an entry of TweenProperties; FLOAT properties read to[0], VECTOR3 ones
// to[0..2], COLOR ones `color`.
//
// Play leaves a playing tween undisturbed (so calling it every physics step is harmless),
// resumes a rewound one, and plays a completed one again from its start. Rewind puts the
// property back to the value the animation starts from and stops. Start values are read on the
// first play and kept for every replay.

#include "platform/core/component.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_state.h"
#include "platform/tween/tweener.h"

#include <string>
#include <string_view>

namespace krimble {

class SceneTween : public Component {
    KRIMBLE_COMPONENT(SceneTween)
public:
    std::string id;
    std::string property = "localPosition";
    Vector4 to{0, 0, 0, 0};
    Color color = Color::White();
    float duration = 1.f;
    float delay = 0.f;
    Ease ease = Ease::OUT_QUAD;
    /// Read when `ease` is CURVE, over times 0..1.
    AnimationCurve curve;
    int flashes = kDefaultFlashes;
    int loops = 1;
    LoopType loopType = LoopType::RESTART;
    bool relative = false;
    bool from = false;
    bool ignoreTimeScale = false;
    /// Plays at Start.
    bool autoPlay = false;
    int vibrato = 10;
    float elasticity = 1.f;

    void Describe(Reflect& r) override;
    void CheckContract(ContractReport& report) const override;
    void Start() override;
    void OnDestroy() override;

    void Play();
    void Rewind();
    void Restart();
    bool isPlaying() const { return tween_.IsPlaying(); }
    const Tweener& tween() const { return tween_; }

private:
    bool Make();
    Tweener tween_;
};

/// The scene tweens of one object, by id.
class SceneTweens {
public:
    /// Each returns how many tweens of that id the object has; none logs a warning.
    static int Play(GameObject* object, std::string_view id);
    static int Rewind(GameObject* object, std::string_view id);
    static int Restart(GameObject* object, std::string_view id);
};

template <>
struct EnumNames<LoopType> {
    static constexpr std::string_view typeName = "LoopType";
    static constexpr std::string_view names[] = {"RESTART", "YOYO"};
};

}  // namespace krimble
