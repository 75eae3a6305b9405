// Animator: entering states, choosing transitions and writing the pose.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/animator.h"

#include <cmath>
#include <cstring>

namespace krimble {

// Null when the path names nothing, and callers skip such tracks. The "path:" prefix keeps these
// entries apart from the parameter names held in the same warned_ set, so one cannot silence the
// other.
Transform* Animator::ResolveTrack(const AnimationTrack& track) {
    if (track.path.empty()) return transform();
    Transform* t = transform()->Find(track.path);
    if (!t && warned_.insert("path:" + track.path).second)
        Log::Error("Animator on {}: track path '{}' names no descendant", gameObject()->Path(), track.path);
    return t;
}

// For a blend, records where the new state's targets are now, before the new state moves them.
// Reading the live transforms means that a transition interrupting another blend starts from the
// half-blended pose, without a jump.
void Animator::Enter(int state, float time, float blend) {
    blendFrom_.clear();
    if (blend > 0.f) {
        for (const AnimationTrack& track : states[static_cast<std::size_t>(state)].tracks) {
            Transform* t = ResolveTrack(track);
            if (!t) continue;
            const Vector3 v = track.property == AnimatedProperty::SCALE ? t->localScale() : t->localPosition();
            // The third member holds the scale for a SCALE track, and ApplyPose reads it back that
            // way.
            blendFrom_.push_back({t, track.property, v, t->localRotation()});
        }
    }
    current_ = state;
    time_ = time;
    blendElapsed_ = 0.f;
    blendDuration_ = blend;
}

// All conditions must hold, and an empty list does. A parameter that does not exist fails its
// condition, even under IF_NOT.
bool Animator::Holds(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = FindParam(c.parameter);
        if (!p) return false;
        // Turning each type into a float lets one switch serve them all: a set bool or trigger is
        // 1, and IF on an integer means nonzero.
        const float v = p->type == AnimatorParameterType::INT ? static_cast<float>(p->i)
                        : p->type == AnimatorParameterType::FLOAT ? p->f
                                                                   : (p->b ? 1.f : 0.f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::IF: ok = v != 0.f; break;
            case AnimatorConditionMode::IF_NOT: ok = v == 0.f; break;
            case AnimatorConditionMode::GREATER: ok = v > c.threshold; break;
            case AnimatorConditionMode::LESS: ok = v < c.threshold; break;
            case AnimatorConditionMode::EQUALS: ok = v == c.threshold; break;
            case AnimatorConditionMode::NOT_EQUAL: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// The small tolerance lets an exit time of 1 count as reached when rounding leaves the time just
// short. The time is not wrapped, so a looping state at 2.3 has passed an exit time of 0.9.
bool Animator::ExitTimeReached(const AnimatorTransition& t) const { return normalizedTime() + 1e-6f >= t.exitTime; }

// Clears only the triggers this transition tests, so others stay set for the transitions waiting
// on them. Bools and numbers are left alone.
void Animator::Consume(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it != params_.end() && it->second.type == AnimatorParameterType::TRIGGER) it->second.b = false;
    }
}

bool Animator::TryTransitions() {
    const std::string_view currentName = currentStateName();
    // Transitions from any state are tried before those of the current state; within each pass the
    // first in list order that qualifies wins.
    for (bool anyState : {true, false}) {
        for (const AnimatorTransition& t : transitions) {
            if ((t.from == "*") != anyState) continue;
            if (!anyState && t.from != currentName) continue;
            const int dest = FindState(t.to);
            if (dest < 0) {
                if (warned_.insert("to:" + t.to).second)
                    Log::Error("Animator on {}: transition from '{}' goes to unknown state '{}'", gameObject()->Path(),
                               t.from, t.to);
                continue;
            }
            // Without this, an any-state transition on a bool that stays true would restart its
            // own destination at every step.
            if (anyState && dest == current_ && !t.canTransitionToSelf) continue;
            // A transition without conditions waits for its exit time even when hasExitTime is
            // off; otherwise it would fire on the first step.
            const bool waitsForExit = t.hasExitTime || t.conditions.empty();
            if (waitsForExit && !ExitTimeReached(t)) continue;
            if (!Holds(t)) continue;
            Consume(t);
            Enter(dest, 0.f, t.duration);
            return true;
        }
    }
    return false;
}

// Caches the path lookups, so that they are not repeated each frame. The cache is keyed on
// current_, so s must be the current state; a change of state, object structure or track count
// resolves everything again.
std::vector<Animator::TrackTarget>& Animator::TargetsOf(const AnimatorState& s) {
    const std::uint64_t structure = gameObject()->engine().structureVersion();
    if (targetsState_ != current_ || targetsStructure_ != structure || targets_.size() != s.tracks.size()) {
        targets_.assign(s.tracks.size(), TrackTarget{});
        for (std::size_t i = 0; i < s.tracks.size(); ++i) targets_[i].target = ResolveTrack(s.tracks[i]);
        targetsState_ = current_;
        targetsStructure_ = structure;
        // A value the activity counter is not expected to hold, so that the next ApplyPose checks
        // the new targets for destruction.
        targetsActivity_ = ~std::uint64_t{0};
    }
    return targets_;
}

void Animator::ApplyPose() {
    if (current_ < 0) return;
    const AnimatorState& s = states[static_cast<std::size_t>(current_)];
    const float len = s.EffectiveLength();
    float t = time_;
    // At time 5 with length 2, a looping state samples at 1 and any other holds its end at 2.
    if (len > 0.f) t = s.loop ? std::fmod(t, len) : std::min(t, len);
    // The weight of the new state: 0.1 seconds into a 0.4 second blend gives 0.25.
    const float w = isInTransition() ? blendElapsed_ / blendDuration_ : 1.f;
    std::vector<TrackTarget>& targets = TargetsOf(s);
    // A target can only have been marked for destruction by a change of the engine's activity
    // since the last look (a target once gone is dropped by the next change of structure).
    const std::uint64_t activity = gameObject()->engine().activityVersion();
    const bool recheck = activity != targetsActivity_;
    targetsActivity_ = activity;
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        const AnimationTrack& track = s.tracks[i];
        TrackTarget& slot = targets[i];
        // A target on its way out is no longer found by its path (a namesake may be).
        if (recheck && slot.target && slot.target->gameObject->IsDestroyed()) slot.target = ResolveTrack(track);
        Transform* target = slot.target;
        if (!target) continue;
        const Vector3 v = track.Sample(t);
        const BlendStart* from = nullptr;
        // Matched by target and property rather than by index, because Enter leaves out tracks
        // without a target and the two lists may not line up.
        if (w < 1.f)
            for (const BlendStart& b : blendFrom_)
                if (b.target == target && b.property == track.property) from = &b;
        switch (track.property) {
            case AnimatedProperty::POSITION: target->SetLocalPosition(from ? Lerp(from->position, v, w) : v); break;
            case AnimatedProperty::SCALE: target->SetLocalScale(from ? Lerp(from->position, v, w) : v); break;
            case AnimatedProperty::ROTATION: {
                // A held key samples the same angles frame after frame.
                if (!slot.sampled || std::memcmp(&slot.sample, &v, sizeof v) != 0) {
                    // The converted rotation is kept until the sampled angles change bit for bit.
                    // The sampled flag forces the first conversion, when the slot holds no real
                    // sample yet.
                    slot.sample = v;
                    slot.rotation = Euler(v);
                    slot.sampled = true;
                }
                const Quaternion& q = slot.rotation;
                target->SetLocalRotation(from ? Slerp(from->rotation, q, w) : q);
                break;
            }
        }
    }
}

}  // namespace krimble
