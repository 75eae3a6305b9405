/*
 * Owns the tweens, steps them in OnTimers and indexes them by id, object and component. A tween
 * passes through Add, an optional delay, StartNow, repeated Show calls and Finish, where autoKill
 * decides whether it is dropped. Callbacks may add or kill tweens in the middle of a pass, so Busy
 * scopes count the nesting: meanwhile new tweens wait in added_ and killed ones are just flagged.
 * When the outermost scope ends, Sweep frees and merges them, so references to a state hold until
 * then.
 */
#include "platform/tween/tween_module.h"

#include <algorithm>
#include <cmath>

namespace krimble {
namespace {
// Ids are unique in the process, so a handle never finds another engine's tween by accident.
std::uint64_t g_nextTweenId = 1;
// Slack in seconds for accumulated rounding, so a delay or an end missed by a microsecond or less
// still counts as reached.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

std::uint64_t TweenModule::Add(std::unique_ptr<TweenState> t) {
    t->id = g_nextTweenId++;
    t->delayLeft = t->delay;
    TweenState* raw = t.get();
    // The raw pointer stays good when Sweep moves the unique_ptr from added_ to tweens_, as the
    // state itself does not move.
    byId_[raw->id] = raw;
    if (raw->targetObject) byObject_[raw->targetObject].push_back(raw->id);
    if (raw->targetComponent) byComponent_[raw->targetComponent].push_back(raw->id);
    (busy_ > 0 ? added_ : tweens_).push_back(std::move(t));
    return raw->id;
}

namespace {

// Overwrites the id with the last one and shrinks the list, so taking 1 out of {1, 2, 3} leaves
// {3, 2}. The order is lost, which is why LiveOf sorts.
template <class Key>
void Unlist(std::unordered_map<Key, std::vector<std::uint64_t>>& index, Key key, std::uint64_t id) {
    if (!key) return;
    auto it = index.find(key);
    if (it == index.end()) return;
    auto& ids = it->second;
    auto at = std::find(ids.begin(), ids.end(), id);
    if (at != ids.end()) {
        *at = ids.back();
        ids.pop_back();
    }
    if (ids.empty()) index.erase(it);
}

}  // namespace

// Returns a copy because Drop edits the id list, and may erase it altogether, while the caller is
// still walking the result.
std::vector<TweenState*> TweenModule::LiveOf(const std::vector<std::uint64_t>* ids) {
    std::vector<TweenState*> out;
    if (!ids) return out;
    for (std::uint64_t id : *ids)
        if (TweenState* t = Find(id); t && !t->killed) out.push_back(t);
    // In the order they were made, as a walk over every tween finds them.
    std::sort(out.begin(), out.end(), [](const TweenState* a, const TweenState* b) { return a->id < b->id; });
    return out;
}

const std::vector<std::uint64_t>* TweenModule::IdsOf(const GameObject* o) const {
    auto it = byObject_.find(o);
    return it == byObject_.end() ? nullptr : &it->second;
}

const std::vector<std::uint64_t>* TweenModule::IdsOf(const Component* c) const {
    auto it = byComponent_.find(c);
    return it == byComponent_.end() ? nullptr : &it->second;
}

TweenState* TweenModule::Find(std::uint64_t id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

float TweenModule::Eased(const TweenState& t, float linear) const {
    if (t.ease == Ease::CURVE && t.curve && !t.curve->empty()) return t.curve->Evaluate(linear);
    return Evaluate(t.ease, linear, t.flashes);
}

namespace {
// A callback may replace or clear its own slot: call a copy.
void Call(const std::function<void()>& f) {
    if (!f) return;
    const std::function<void()> copy = f;
    copy();
}
}  // namespace

void TweenModule::StartNow(TweenState& t) {
    // Set before the callbacks run, so an onStart that completes this tween does not start it a
    // second time.
    t.started = true;
    t.apply = t.begin ? t.begin(t.relative, t.from) : TweenApply{};
    Call(t.onStart);
}

// Writes the value at `elapsed` seconds into the animation (delay excluded).
void TweenModule::Show(TweenState& t, double elapsed) {
    if (!t.apply) return;
    double linear = 1.0;
    std::int64_t cycle = 0;
    if (t.duration > 0.f) {
        const double d = t.duration;
        // With duration 2 and loops 2, elapsed 3 is cycle 1 at 0.5. Elapsed 4 gives cycle 2, which
        // is pulled back to cycle 1 at 1, and YOYO turns that into 0.
        cycle = static_cast<std::int64_t>(std::floor(elapsed / d));
        linear = (elapsed - static_cast<double>(cycle) * d) / d;
        // The end of the last cycle shows that cycle at 1, not the next one at 0.
        if (t.loops >= 0 && cycle >= t.loops) {
            cycle = t.loops - 1;
            linear = 1.0;
        }
    }
    float f = static_cast<float>(linear);
    if (t.loopType == LoopType::YOYO && cycle % 2 == 1) f = 1.f - f;
    t.apply(Eased(t, f));
}

void TweenModule::Finish(TweenState& t) {
    // Set before onComplete, so a Complete call made from inside it returns at once.
    t.complete = true;
    Call(t.onComplete);
    if (t.autoKill) Drop(t);
}

void TweenModule::Advance(TweenState& t, float dt) {
    if (!t.playing()) return;
    double step = dt;
    if (!t.started) {
        if (t.delayLeft > 0.0) {
            // With 0.1 s of delay left, a step of 0.25 leaves -0.15, and those 0.15 s go to the
            // animation.
            t.delayLeft -= step;
            if (t.delayLeft > kEndEpsilon) return;
            // The part of this step past the delay already counts.
            step = std::max(0.0, -t.delayLeft);
            t.delayLeft = 0.0;
        }
        StartNow(t);
        // onStart may have killed the tween.
        if (t.killed) return;
    } else if (t.delayLeft > 0.0) {
        // A restarted tween waits out its delay again.
        t.delayLeft -= step;
        if (t.delayLeft > kEndEpsilon) return;
        step = std::max(0.0, -t.delayLeft);
        t.delayLeft = 0.0;
    }
    t.elapsed += step;
    const double total = t.duration * static_cast<double>(t.loops);
    const bool ends = t.loops >= 0 && t.elapsed + kEndEpsilon >= total;
    // Cuts the overshoot of the last step, so elapsed ends exactly at the total.
    if (ends) t.elapsed = total;
    Show(t, t.elapsed);
    Call(t.onUpdate);
    if (ends && !t.killed) Finish(t);
}

void TweenModule::Complete(TweenState& t) {
    Busy busy(*this);
    if (t.killed || t.complete) return;
    if (!t.started) StartNow(t);
    if (t.killed) return;
    // An endless loop ends where its first cycle does.
    const int loops = t.loops < 0 ? 1 : t.loops;
    t.elapsed = t.duration * static_cast<double>(loops);
    const int kept = t.loops;
    // Show holds the last cycle at 1 just for non-negative loops. An endless tween therefore
    // borrows a count of 1 for this call, or an elapsed of one duration would wrap to cycle 1 at
    // 0.
    t.loops = loops;
    Show(t, t.elapsed);
    t.loops = kept;
    Call(t.onUpdate);
    if (!t.killed) Finish(t);
}

void TweenModule::Kill(TweenState& t, bool complete) {
    Busy busy(*this);
    if (t.killed) return;
    // With autoKill on this has already dropped the tween, and the Drop below returns at once.
    if (complete) Complete(t);
    Drop(t);
}

// Unlists the tween but leaves freeing it to Sweep, so callers must hold a Busy scope.
void TweenModule::Drop(TweenState& t) {
    if (t.killed) return;
    t.killed = true;
    anyKilled_ = true;
    byId_.erase(t.id);
    Unlist<const GameObject*>(byObject_, t.targetObject, t.id);
    Unlist<const Component*>(byComponent_, t.targetComponent, t.id);
}

void TweenModule::Rewind(TweenState& t) {
    Busy busy(*this);
    if (t.killed) return;
    // Before the start there is no value to go back to. started stays true, so playing again
    // reuses the ends taken at the first start and does not repeat onStart.
    if (t.started && t.apply) t.apply(0.f);
    t.elapsed = 0.0;
    t.delayLeft = t.delay;
    t.complete = false;
    t.paused = true;
}

void TweenModule::Restart(TweenState& t) {
    Rewind(t);
    t.paused = false;
}

int TweenModule::Kill(const GameObject* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    const std::vector<TweenState*> hit = LiveOf(IdsOf(target));
    // A callback run here may kill a later entry; its pointer holds thanks to Busy, and the killed
    // check skips it.
    for (TweenState* t : hit) Kill(*t, complete);
    return static_cast<int>(hit.size());
}

int TweenModule::Kill(const Component* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    const std::vector<TweenState*> hit = LiveOf(IdsOf(target));
    for (TweenState* t : hit) Kill(*t, complete);
    return static_cast<int>(hit.size());
}

// Flags the waiting tweens too and runs no callbacks. The indexes are cleared whole instead of id
// by id.
void TweenModule::KillAll() {
    Busy busy(*this);
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list) t->killed = true;
    anyKilled_ = true;
    byId_.clear();
    byObject_.clear();
    byComponent_.clear();
}

bool TweenModule::IsTweening(const GameObject* target) const {
    if (const auto* ids = IdsOf(target))
        for (std::uint64_t id : *ids)
            if (auto it = byId_.find(id); it != byId_.end() && it->second->playing()) return true;
    return false;
}

bool TweenModule::IsTweening(const Component* target) const {
    if (const auto* ids = IdsOf(target))
        for (std::uint64_t id : *ids)
            if (auto it = byId_.find(id); it != byId_.end() && it->second->playing()) return true;
    return false;
}

void TweenModule::OnTimers(float dt, float unscaledDt) {
    if (tweens_.empty() && added_.empty()) return;
    Busy busy(*this);
    // New tweens made by callbacks land in added_ and wait for the next pass; a step of 0 (time
    // scale 0) holds a tween exactly where it is, delay included.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenState& t = *tweens_[i];
        const float step = t.unscaled ? unscaledDt : dt;
        if (step > 0.f) Advance(t, step);
    }
}

TweenModule::Busy::~Busy() {
    // Deeper scopes must not sweep, since an outer caller may still hold a state or be walking
    // tweens_.
    if (--m.busy_ == 0 && (m.anyKilled_ || !m.added_.empty())) m.Sweep();
}

void TweenModule::Sweep() {
    anyKilled_ = false;
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->killed; }), tweens_.end());
    for (auto& t : added_)
        if (!t->killed) tweens_.push_back(std::move(t));
    // Also frees the tweens that were killed while they waited in added_.
    added_.clear();
}

void TweenModule::OnObjectDestroyed(GameObject& o) {
    if (!IdsOf(&o)) return;
    Busy busy(*this);
    // Dropped without completing, so no last value is written to an object that is going away.
    for (TweenState* t : LiveOf(IdsOf(&o))) Drop(*t);
}

void TweenModule::OnComponentDestroyed(Component& c) {
    if (!IdsOf(&c)) return;
    Busy busy(*this);
    for (TweenState* t : LiveOf(IdsOf(&c))) Drop(*t);
}

}  // namespace krimble
