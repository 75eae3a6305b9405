#pragma once
// What an Animator plays, as a scene gives it: states made of keyframed tracks, transitions
// between states with conditions on parameters, and the parameters themselves.
//
// A track animates one local property of the animator's object or of a descendant named by a
// relative path ("Arm/Hand"). Keys are interpolated linearly; rotation keys are Euler angles in
// degrees, interpolated per angle (so 0 → 350 turns the long way, as written).

#include "platform/core/enum_names.h"
#include "platform/core/math.h"

#include <string>
#include <vector>

namespace krimble {

class Reflect;

enum class AnimatedProperty { POSITION, ROTATION, SCALE };
enum class AnimatorParameterType { BOOL, TRIGGER, FLOAT, INT };
/// IF / IF_NOT test a bool or a trigger; the others compare a float or int with the threshold.
enum class AnimatorConditionMode { IF, IF_NOT, GREATER, LESS, EQUALS, NOT_EQUAL };

struct AnimationKey {
    float time = 0.f;
    Vector3 value{0, 0, 0};
    void Describe(Reflect& r);
};

struct AnimationTrack {
    /// Relative to the animator's object; empty for the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::POSITION;
    /// In increasing time.
    std::vector<AnimationKey> keys;
    void Describe(Reflect& r);

    /// The value at `time`: the first key's before it, the last key's after it.
    Vector3 Sample(float time) const;
};

struct AnimatorState {
    std::string name;
    /// Seconds; 0 takes the time of the last key of any track.
    float length = 0.f;
    bool loop = false;
    float speed = 1.f;
    std::vector<AnimationTrack> tracks;
    void Describe(Reflect& r);

    float EffectiveLength() const;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IF;
    float threshold = 0.f;
    void Describe(Reflect& r);
};

struct AnimatorTransition {
    /// A state name, or "*" for any state.
    std::string from;
    std::string to;
    /// All must hold. A transition without conditions waits for its exit time.
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state (1 = its end) before which the transition waits.
    float exitTime = 1.f;
    /// Seconds of cross-fade from the pose at the transition to the new state.
    float duration = 0.f;
    /// For "*" transitions: whether the transition may re-enter the state already playing.
    bool canTransitionToSelf = false;
    void Describe(Reflect& r);
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::BOOL;
    bool defaultBool = false;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    void Describe(Reflect& r);
};

template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::string_view typeName = "AnimatedProperty";
    static constexpr std::string_view names[] = {"POSITION", "ROTATION", "SCALE"};
};
template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::string_view typeName = "AnimatorParameterType";
    static constexpr std::string_view names[] = {"BOOL", "TRIGGER", "FLOAT", "INT"};
};
template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::string_view typeName = "AnimatorConditionMode";
    static constexpr std::string_view names[] = {"IF", "IF_NOT", "GREATER", "LESS", "EQUALS", "NOT_EQUAL"};
};

}  // namespace krimble
