/*
 * Plays a tween described by scene data. The first Play or Restart makes it through the factory
 * registered under `property`; later calls drive that same tween through the handle in tween_,
 * which stays usable after completion. The settings are copied when the tween is made, so changing
 * the fields afterwards does not affect a live tween. SceneTweens forwards calls to the components
 * of an object that match an id.
 */
#include "platform/tween/scene_tween.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/tween_properties.h"

namespace krimble {

void SceneTween::Describe(Reflect& r) {
    r.Field("id", id);
    r.Field("property", property);
    r.Field("to", to);
    r.Field("color", color);
    r.Field("duration", duration);
    r.Field("delay", delay);
    r.Field("ease", ease);
    r.Field("curve", curve);
    r.Field("flashes", flashes);
    r.Field("loops", loops);
    r.Field("loopType", loopType);
    r.Field("relative", relative);
    r.Field("from", from);
    r.Field("ignoreTimeScale", ignoreTimeScale);
    r.Field("autoPlay", autoPlay);
    r.Field("vibrato", vibrato);
    r.Field("elasticity", elasticity);
    r.Method("Play", &SceneTween::Play);
    r.Method("Rewind", &SceneTween::Rewind);
    r.Method("Restart", &SceneTween::Restart);
}

void SceneTween::CheckContract(ContractReport& report) const {
    const TweenProperty* p = TweenProperties::Find(property);
    if (!p) {
        std::string known;
        for (const std::string& n : TweenProperties::Names()) known += (known.empty() ? "" : ", ") + n;
        report.Problem(*this, "property", "unknown tween property '" + property + "' (known: " + known + ")");
        return;
    }
    if (!p->needs.empty() && !gameObject()->GetComponent(p->needs)) {
        // GetComponent by name matches the exact type only; base types such as Renderer are
        // checked by making the tween when it plays.
        const ComponentType* needed = ComponentRegistry::Find(p->needs);
        if (needed) report.Problem(*this, "property", "'" + property + "' needs a " + p->needs + " on this object");
    }
    if (ease == Ease::CURVE && curve.empty()) report.Problem(*this, "curve", "ease CURVE needs a curve with keys");
    if (duration < 0.f) report.Problem(*this, "duration", "must not be negative");
}

void SceneTween::Start() {
    if (autoPlay) Play();
}

// The factory is given the object but not this component, so the tween would outlive a component
// removed on its own.
void SceneTween::OnDestroy() { tween_.Kill(); }

// Call it only while tween_ is inactive, as Play and Restart do: overwriting the handle of a live
// tween would leave that tween running with no way to stop it from here.
bool SceneTween::Make() {
    const TweenProperty* p = TweenProperties::Find(property);
    if (!p) {
        Log::Error("SceneTween '{}' on {}: unknown tween property '{}'", id, gameObject()->Path(), property);
        return false;
    }
    TweenPropertyArgs args;
    args.object = gameObject();
    args.to = to;
    args.color = color;
    args.duration = duration;
    args.vibrato = vibrato;
    args.elasticity = elasticity;
    Tweener t = p->make(args);
    if (!t) {
        Log::Error("SceneTween '{}' on {}: property '{}' needs a {} on the object", id, gameObject()->Path(), property,
                   p->needs.empty() ? "target" : p->needs);
        return false;
    }
    // The factory has already handed over a live tween, so set it up at once: delay, relative and
    // from must be in place before it starts and reads its start value.
    t.SetDelay(delay).SetLoops(loops, loopType).SetRelative(relative).From(from).SetIgnoreTimeScale(ignoreTimeScale)
        .SetAutoKill(false).SetFlashes(flashes);
    if (ease == Ease::CURVE) t.SetEase(curve);
    else t.SetEase(ease);
    // Kept after completing for replays; OnDestroy kills it with this component.
    tween_ = t;
    return true;
}

void SceneTween::Play() {
    // A failed Make leaves tween_ inactive, so the next Play tries again and logs again.
    if (!tween_.IsActive()) {
        Make();
        return;
    }
    // Waiting out the delay counts as playing, so repeated calls do not start it over.
    if (tween_.IsPlaying()) return;
    // A completed tween runs again from its start; a paused or rewound one continues from where it
    // stands.
    if (tween_.IsComplete()) tween_.Restart();
    else tween_.Play();
}

// Does nothing before the first Play or Restart, as no start value has been read yet.
void SceneTween::Rewind() { tween_.Rewind(); }

// Unlike Play, this also starts over a tween that is still playing.
void SceneTween::Restart() {
    if (!tween_.IsActive()) {
        Make();
        return;
    }
    tween_.Restart();
}

namespace {
// Runs f on every match, since ids need not be unique: two components sharing an id give 2. The
// count covers matches, including those whose tween could not be made. A null object or no match
// logs a warning and returns 0.
template <class F>
int ForEach(GameObject* o, std::string_view id, const char* what, F f) {
    if (!o) {
        Log::Warning("SceneTweens::{}('{}'): no object given", what, id);
        return 0;
    }
    int n = 0;
    for (SceneTween* t : o->GetComponents<SceneTween>())
        if (t->id == id) {
            f(*t);
            ++n;
        }
    if (n == 0) Log::Warning("SceneTweens::{}: {} has no SceneTween '{}'", what, o->Path(), id);
    return n;
}
}  // namespace

int SceneTweens::Play(GameObject* o, std::string_view id) {
    return ForEach(o, id, "Play", [](SceneTween& t) { t.Play(); });
}
int SceneTweens::Rewind(GameObject* o, std::string_view id) {
    return ForEach(o, id, "Rewind", [](SceneTween& t) { t.Rewind(); });
}
int SceneTweens::Restart(GameObject* o, std::string_view id) {
    return ForEach(o, id, "Restart", [](SceneTween& t) { t.Restart(); });
}

}  // namespace krimble
