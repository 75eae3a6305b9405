/*
 * Keeps an animator's parameters, current state and clocks, and offers the calls that change them.
 * While enabled, the component is registered with AnimatorModule, which calls Step once per frame.
 * Step enters the default state if none is playing, advances the clocks, writes the pose and then
 * tries the transitions. Parameter setters only store values, which take effect when the next Step
 * tests the transitions, whereas Play switches state and poses at once.
 */
#include "platform/render/animator.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "animator_module.h"

namespace krimble {

void Animator::Describe(Reflect& r) {
    r.Field("states", states);
    r.Field("transitions", transitions);
    r.Field("parameters", parameters);
    r.Field("defaultState", defaultState);
    r.Field("speed", speed);
    r.Field("unscaledTime", unscaledTime);
    r.Field("keepStateOnDisable", keepStateOnDisable);
    r.Method("SetTrigger", &Animator::SetTrigger);
    r.Method("ResetTrigger", &Animator::ResetTrigger);
    r.Method("Play", &Animator::PlayState);
}

void Animator::Awake() { ResetToDefaults(); }

void Animator::OnEnable() {
    // With keepStateOnDisable set, the parameters, state and clock carry on from where they
    // stopped.
    if (wasDisabled_ && !keepStateOnDisable) ResetToDefaults();
    wasDisabled_ = false;
    gameObject()->engine().Module<AnimatorModule>().Add(this);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    gameObject()->engine().Module<AnimatorModule>().Remove(this);
}

// Rebuilds the parameters from their declarations, so those that Touch created on demand
// disappear. A current_ of -1 means that no state is entered; the next Step then enters the
// default one. No transform is written here, so objects hold their last pose until then.
void Animator::ResetToDefaults() {
    params_.clear();
    for (const AnimatorParameter& p : parameters) params_[p.name] = {p.type, p.defaultBool, p.defaultFloat, p.defaultInt};
    current_ = -1;
    time_ = 0.f;
    blendElapsed_ = blendDuration_ = 0.f;
    blendFrom_.clear();
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

// Finds a parameter or creates it. An existing one keeps its own type whatever type is passed, and
// Holds reads the member that belongs to that type. A name that is neither declared nor tested by
// a condition is still created, with one warning per name.
Animator::Param& Animator::Touch(std::string_view name, AnimatorParameterType type) {
    auto it = params_.find(name);
    if (it != params_.end()) return it->second;
    bool named = false;
    for (const AnimatorTransition& t : transitions)
        for (const AnimatorCondition& c : t.conditions) named = named || c.parameter == name;
    if (!named && warned_.insert(std::string(name)).second)
        Log::Warning("Animator on {}: no parameter '{}' is declared or tested", gameObject()->Path(), name);
    Param& p = params_[std::string(name)];
    p.type = type;
    return p;
}

void Animator::SetBool(std::string_view name, bool value) { Touch(name, AnimatorParameterType::BOOL).b = value; }
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->b;
}
void Animator::SetFloat(std::string_view name, float value) { Touch(name, AnimatorParameterType::FLOAT).f = value; }
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? p->f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) { Touch(name, AnimatorParameterType::INT).i = value; }
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? p->i : 0;
}
// A trigger stays set across frames until a transition that tests it is taken, ResetTrigger is
// called or the defaults are restored.
void Animator::SetTrigger(std::string name) { Touch(name, AnimatorParameterType::TRIGGER).b = true; }
void Animator::ResetTrigger(std::string name) {
    // Looked up directly rather than through Touch, so that resetting an unknown trigger neither
    // creates it nor warns.
    auto it = params_.find(name);
    if (it != params_.end()) it->second.b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const { return GetBool(name); }

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string_view Animator::currentStateName() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? std::string_view(states[static_cast<std::size_t>(current_)].name)
                                                                        : std::string_view{};
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0.f;
    const float len = states[static_cast<std::size_t>(current_)].EffectiveLength();
    // Not wrapped for looping states: 5 seconds into a state of length 2 gives 2.5. A state
    // without length counts as finished (1).
    return len > 0.f ? time_ / len : 1.f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int s = FindState(state);
    if (s < 0) {
        Log::Error("Animator on {}: no state '{}'", gameObject()->Path(), state);
        return;
    }
    // The start is a fraction of the state's length, so 0.5 of a 2 second state starts at 1
    // second. A blend of 0 cuts straight to the new pose.
    Enter(s, normalizedTime * states[static_cast<std::size_t>(s)].EffectiveLength(), 0.f);
    ApplyPose();
}

void Animator::Step(float seconds) {
    if (states.empty()) return;
    // The upper bound also catches an index left over from a longer state list.
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) {
        int s = defaultState.empty() ? 0 : FindState(defaultState);
        if (s < 0) {
            Log::Error("Animator on {}: default state '{}' does not exist; playing '{}'", gameObject()->Path(),
                       defaultState, states[0].name);
            // Clearing the name means the error is logged once, and later resets start at the
            // first state without complaint.
            defaultState.clear();
            s = 0;
        }
        Enter(s, 0.f, 0.f);
    }
    // The state's speed scales only its own clock. At state speed 2, a step of 0.1 adds 0.2 here
    // but 0.1 to the blend, so blend durations do not depend on it.
    time_ += seconds * states[static_cast<std::size_t>(current_)].speed;
    blendElapsed_ += seconds;
    // The state being left shows the time it reached (its end, when leaving at its exit time),
    // so properties the next state does not animate keep that pose.
    ApplyPose();
    // At most one transition is taken per step. Posing again shows the entered state in this frame
    // instead of the next.
    if (TryTransitions()) ApplyPose();
}

}  // namespace krimble
