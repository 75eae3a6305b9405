// Animator: what the scene must get right about states, transitions and track paths.

#include "platform/core/game_object.h"
#include "platform/render/animator.h"

#include <set>

namespace krimble {

// Names are gathered first because the default state and the transitions are checked against them.
// Duplicates matter because FindState returns the first match, so a second state of that name
// could never be reached by name.
void Animator::CheckContract(ContractReport& report) const {
    std::set<std::string, std::less<>> names;
    for (const AnimatorState& s : states)
        if (!names.insert(s.name).second) report.Problem(*this, "states", "two states are named '" + s.name + "'");
    if (!defaultState.empty() && !names.count(defaultState))
        report.Problem(*this, "defaultState", "no state '" + defaultState + "'");
    for (const AnimatorTransition& t : transitions) {
        // "*" stands for any state and is not looked up as a name.
        if (t.from != "*" && !names.count(t.from))
            report.Problem(*this, "transitions", "transition from unknown state '" + t.from + "'");
        if (!names.count(t.to)) report.Problem(*this, "transitions", "transition to unknown state '" + t.to + "'");
    }
    // An empty path means the animator's own object and needs no lookup. Checking here covers
    // every state, while ResolveTrack reports a bad path only once its state is used.
    for (const AnimatorState& s : states)
        for (const AnimationTrack& track : s.tracks)
            if (!track.path.empty() && !transform()->Find(track.path))
                report.Problem(*this, "states", "state '" + s.name + "': track path '" + track.path +
                                                    "' names no descendant of " + gameObject()->Path());
}

}  // namespace krimble
