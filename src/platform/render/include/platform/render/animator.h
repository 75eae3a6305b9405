#pragma once
// Plays the states of a small state machine given by the scene (see animation_state.h) on the
// local transforms of its object and descendants: a customer's walk, a lid that opens while
// the "Open" bool is set, a tutorial hand's drag.
//
// Each frame, after sequences and delayed calls (in the timers phase), an enabled animator on an
// active object advances its state by game time × speed and writes its tracks, then fires at
// most one transition: "*" transitions first, then those of the current state, in scene order.
// A fired transition enters its state at time 0 and writes that pose; during a cross-fade each
// track is blended from the pose at the transition. A trigger stays set until a transition that
// tests it fires (which consumes it) or ResetTrigger. Properties a state does not animate keep
// whatever they were last given.
// Disabling the animator returns it to its default state and parameters when it is next enabled,
// unless keepStateOnDisable.

#include "platform/core/component.h"
#include "platform/render/animation_state.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

class Animator : public Component {
    KRIMBLE_COMPONENT(Animator)
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParameter> parameters;
    /// Empty: the first state.
    std::string defaultState;
    float speed = 1.f;
    /// Advance by real time instead of game time.
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    void Describe(Reflect& r) override;
    /// Duplicate or unknown state names, track paths that name no descendant.
    void CheckContract(ContractReport& report) const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Parameters not declared in `parameters` nor named by any condition are still stored, with
    /// one warning line per name (a misspelt name would otherwise fail silently).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    bool IsTriggerSet(std::string_view name) const;

    /// Jumps to a state at a normalised time (no cross-fade); an unknown name logs an error.
    void Play(std::string_view state, float normalizedTime = 0.f);
    void PlayState(std::string state) { Play(state); }
    /// Empty before the first update or when there are no states.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    /// Seconds into the current state (not wrapped by looping).
    float stateTime() const { return time_; }
    /// stateTime / length: 1 at the end of a state; grows past 1 while a loop repeats.
    float normalizedTime() const;
    bool isInTransition() const { return blendDuration_ > 0.f && blendElapsed_ < blendDuration_; }

    /// One update by `seconds` (already scaled by the caller); the animation module calls this.
    void Step(float seconds);

private:
    struct Param {
        AnimatorParameterType type = AnimatorParameterType::BOOL;
        bool b = false;
        float f = 0.f;
        int i = 0;
    };
    // A track's value when the current cross-fade began.
    struct BlendStart {
        Transform* target;
        AnimatedProperty property;
        Vector3 position;
        Quaternion rotation;
    };

    void ResetToDefaults();
    Param& Touch(std::string_view name, AnimatorParameterType type);
    const Param* FindParam(std::string_view name) const;
    int FindState(std::string_view name) const;
    void Enter(int state, float time, float blend);
    bool Holds(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t) const;
    void Consume(const AnimatorTransition& t);
    bool TryTransitions();
    void ApplyPose();
    Transform* ResolveTrack(const AnimationTrack& track);

    // The current state's track targets, looked up by path again only when the state or the
    // engine's hierarchy changes, with each rotation track's last sample and its quaternion.
    struct TrackTarget {
        Transform* target = nullptr;
        Vector3 sample{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        bool sampled = false;
    };
    std::vector<TrackTarget>& TargetsOf(const AnimatorState& s);
    std::vector<TrackTarget> targets_;
    int targetsState_ = -1;
    std::uint64_t targetsStructure_ = ~std::uint64_t{0};
    /// The engine's activity version when the targets were last looked at for destruction.
    std::uint64_t targetsActivity_ = ~std::uint64_t{0};

    std::map<std::string, Param, std::less<>> params_;
    std::set<std::string, std::less<>> warned_;
    std::vector<BlendStart> blendFrom_;
    int current_ = -1;
    float time_ = 0.f;
    float blendElapsed_ = 0.f;
    float blendDuration_ = 0.f;
    bool wasDisabled_ = false;
};

}  // namespace krimble
