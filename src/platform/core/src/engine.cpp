/*
 * Runs the program frame by frame and switches between scenes. Tick advances the clocks, runs the
 * fixed steps that the scaled time allows, then the update, the timed work, the late update and
 * the drawing. Destructions and a requested load wait for the end of Tick, so callbacks can ask
 * for either while a pass is under way. Tick, LoadSceneNow and Relaunch first make their engine
 * the current one, because the static fronts reach it through a single global pointer.
 */
#include "platform/core/engine.h"

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cassert>

namespace krimble {
namespace {

Engine* g_current = nullptr;

// Leaves started_ out on purpose of the test: FlushStarts applies it to components that have yet
// to start, and ForEachRunnable checks started_ itself.
bool Runnable(const Component* c) {
    return c->enabled() && !c->IsDestroyed() && c->gameObject()->activeInHierarchy() &&
           !c->gameObject()->IsDestroyed();
}

}  // namespace

Engine::Engine() {
    ComponentRegistry::Finalize();
    g_current = this;
}

Engine::~Engine() {
    // Tear down like a scene unload of everything: OnDisable/OnDestroy run while the rest of the
    // scene is still there, then the objects go.
    for (GameObject* r : std::vector<GameObject*>(roots_)) Destroy(r);
    ProcessDestroys();
    // Sequences and modules outlive the destroy callbacks, since DestroyComponentNow still stops
    // sequences and notifies modules.
    sequences_.Clear();
    modules_.clear();
    // Another engine may have become current in the meantime; it keeps its place.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }
void Engine::MakeCurrent() { g_current = this; }

// Scenes ------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // The first name registered is the scene that Relaunch goes back to. It is copied before the
    // next line moves the name away.
    if (firstScene_.empty()) firstScene_ = name;
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::LoadSceneNow(std::string_view name) {
    MakeCurrent();
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Error("LoadScene: no scene named '{}'", name);
        return false;
    }
    DoLoad(it->first);
    return true;
}

void Engine::RequestLoad(std::string_view name) {
    if (!scenes_.count(name)) {
        Log::Error("LoadScene: no scene named '{}'", name);
        return;
    }
    // One slot only: a second request in the same frame replaces the first. Tick loads it after
    // the last pass.
    pendingLoad_ = std::string(name);
    loadPending_ = true;
}

void Engine::DoLoad(const std::string& name) {
    for (GameObject* r : std::vector<GameObject*>(roots_))
        if (!r->survivesReload_) Destroy(r);
    // Modules hear of the unloading while the marked objects still exist; the next line frees
    // them.
    ForEachModule([&](EngineModule& m) { m.OnSceneUnloading(); });
    ProcessDestroys();

    activeScene_ = name;
    ++sceneLoads_;
    const SceneBuilder builder = scenes_.at(name);  // the builder may register scenes itself
    BeginBuild();
    builder(*this);
    EndBuild();
    // A copy that destroyed itself in Awake (a survivor's twin) goes before its first frame.
    ProcessDestroys();
    ForEachModule([&](EngineModule& m) { m.OnSceneLoaded(); });
    for (auto& cb : sceneLoadedCallbacks_) cb();
}

void Engine::Relaunch() {
    MakeCurrent();
    // Takes the roots that survive ordinary loads as well, unlike DoLoad.
    for (GameObject* r : std::vector<GameObject*>(roots_)) Destroy(r);
    ProcessDestroys();
    sequences_.Clear();
    delayed_.Clear();
    pendingStart_.clear();
    loadPending_ = false;
    ForEachModule([&](EngineModule& m) { m.OnRelaunch(); });
    Process::Relaunch();
    // The clocks go back to zero after the destroy callbacks and module hooks have run, and before
    // the first scene is built on them.
    time_ = TimeState{};
    sceneLoads_ = 0;
    if (!firstScene_.empty()) DoLoad(firstScene_);
}

void Engine::AddModule(std::unique_ptr<EngineModule> module, ModuleSlot slot) {
    // After every module of the same or an earlier slot: made-first order within a slot.
    const auto at = std::upper_bound(moduleSlots_.begin(), moduleSlots_.end(), slot);
    // Kept as a number because the insert below invalidates the iterator. With slots A, A, C a new
    // module of slot A gets index 2, between the second A and C.
    const auto index = at - moduleSlots_.begin();
    moduleSlots_.insert(at, slot);
    modules_.insert(modules_.begin() + index, std::move(module));
}

// Delayed calls -----------------------------------------------------------------------------

void Engine::AddInvoke(Component* c, std::string_view method, float seconds) {
    const ComponentType* type = ComponentRegistry::Find(c->TypeName());
    // Checked when the call is asked for, so a wrong name is logged here; RunDelayedCalls can then
    // rely on finding the type.
    if (!type || !type->FindMethod(method)) {
        Log::Error("Invoke: {} has no method '{}'", c->TypeName(), method);
        return;
    }
    delayed_.Add(c, std::string(method), time_.gameTicks + DurationToTicks(seconds), time_.frameCount);
}

void Engine::CancelInvokes(const Component* c, std::string_view method) { delayed_.Cancel(c, method); }

bool Engine::IsInvoking(const Component* c, std::string_view method) const { return delayed_.IsPending(c, method); }

void Engine::RunDelayedCalls() {
    // The due calls have already left the queue, so a method may queue itself again while this
    // loop runs; the new entry carries this frame's number and waits for a later one.
    for (const DelayedCalls::Call& call : delayed_.TakeDue(time_.gameTicks, time_.frameCount)) {
        if (call.target->IsDestroyed()) continue;
        const ComponentType* type = ComponentRegistry::Find(call.target->TypeName());
        if (const MethodInfo* m = type->FindMethod(call.method)) m->call(*call.target, JsonValue().get());
    }
}

// Frame -------------------------------------------------------------------------------------

void Engine::FlushStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> waiting;
    // Start runs in the order the components were awoken; a disabled one waits for enabling.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // Start may awaken further components, which land in the emptied pendingStart_ and are
        // taken by the next round of the outer loop.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // A component can be queued twice, as SetComponentEnabled adds it again; the flag, set
            // before Start is called, lets the second entry fall through.
            if (c->started_ || c->destroyed_) continue;
            if (!Runnable(c)) {
                waiting.push_back(c);
                continue;
            }
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_ = std::move(waiting);
}

template <class F>
void Engine::ForEachRunnable(Pass pass, F&& f) {
    if (orderDirty_) RebuildOrder();
    // A snapshot: components added during the pass wait for the next one.
    std::vector<Component*> list;
    // Borrows the storage of scratch_ to spare an allocation per pass. A nested pass finds
    // scratch_ empty and fills a list of its own. The test below is made at each component's turn,
    // so one disabled earlier in the pass is skipped.
    list.swap(scratch_);
    list.assign(passOrder_[pass].begin(), passOrder_[pass].end());
    for (Component* c : list)
        if (c->started_ && Runnable(c)) f(*c);
    list.clear();
    scratch_.swap(list);
}

void Engine::RunFixedSteps(Ticks scaled) {
    time_.accumulatorTicks += scaled;
    const Ticks step = DurationToTicks(time_.fixedDeltaTime);
    int steps = 0;
    // With a step of 20 ms and 50 ms gathered, two steps run and 10 ms stay for the next frame.
    while (time_.accumulatorTicks >= step && steps < kMaxFixedStepsPerFrame) {
        time_.accumulatorTicks -= step;
        ++steps;
        time_.inFixedStep = true;
        time_.fixedTicks += step;
        time_.fixedTime = TicksToSeconds(time_.fixedTicks);
        // During a step deltaTime is the fixed one; Tick puts the frame's own value back
        // afterwards.
        time_.deltaTime = time_.fixedDeltaTime;
        FlushStarts();
        ForEachRunnable(FIXED_UPDATE, [](Component& c) { c.FixedUpdate(); });
        ForEachModule([&](EngineModule& m) { m.OnFixedStep(time_.fixedDeltaTime); });
        time_.inFixedStep = false;
    }
    // A backlog beyond the cap is dropped rather than carried into the next frames (no spiral).
    if (steps == kMaxFixedStepsPerFrame && time_.accumulatorTicks > step) time_.accumulatorTicks = 0;
}

void Engine::Tick(double realSeconds) {
    MakeCurrent();
    const Ticks real = SecondsToTicks(realSeconds);
    ++time_.frameCount;
    time_.realTicks += real;
    time_.realtime = time_.unscaledTime = TicksToSeconds(time_.realTicks);
    time_.unscaledDeltaTime = static_cast<float>(TicksToSeconds(real));
    const Ticks clamped = std::min(real, SecondsToTicks(time_.maximumDeltaTime));
    // Only game time is clamped and scaled. With a maximum of 0.1 s and a scale of 0.5, a stall of
    // 2 s moves the real clock by 2 s and the game by 0.05 s. While there is a hold the game gets
    // zero, yet Update still runs.
    const Ticks scaled = SecondsToTicks(TicksToSeconds(clamped) * (time_.holds.empty() ? time_.timeScale : 0.f));

    for (std::uint64_t id : delayed_.TakeDueDestroys(time_.gameTicks))
        if (GameObject* o = FindById(id)) Destroy(o);

    FlushStarts();
    RunFixedSteps(scaled);

    time_.gameTicks += scaled;
    time_.time = TicksToSeconds(time_.gameTicks);
    time_.deltaTime = static_cast<float>(TicksToSeconds(scaled));
    ForEachModule([&](EngineModule& m) { m.OnInput(); });

    FlushStarts();
    ForEachRunnable(UPDATE, [](Component& c) { c.Update(); });

    // Sequences and delayed calls come after Update and see the game time already advanced for
    // this frame.
    sequences_.Resume(clock());
    RunDelayedCalls();
    ForEachModule([&](EngineModule& m) { m.OnTimers(time_.deltaTime, time_.unscaledDeltaTime); });

    // Lets components that Update or the timed work created start in time for this frame's
    // LateUpdate.
    FlushStarts();
    ForEachRunnable(LATE_UPDATE, [](Component& c) { c.LateUpdate(); });
    ForEachModule([&](EngineModule& m) { m.OnDraw(); });
    ForEachRunnable(ON_GUI, [](Component& c) { c.OnGUI(); });
    ForEachModule([&](EngineModule& m) { m.OnOverlay(); });

    ProcessDestroys();
    if (loadPending_) {
        // Lowered before the load, so that a request made by an Awake in the new scene stays up
        // for the next frame.
        loadPending_ = false;
        DoLoad(pendingLoad_);
    }
}

// Static fronts -----------------------------------------------------------------------------

void SceneManager::LoadScene(std::string_view name) { Engine::Current().RequestLoad(name); }
void SceneManager::ReloadActive() { Engine::Current().RequestLoad(Engine::Current().activeScene()); }
const std::string& SceneManager::activeScene() { return Engine::Current().activeScene(); }

namespace {
std::vector<std::function<void()>>& RelaunchResets() {
    // Built on first use, so a registration from another unit's static initialiser finds the list
    // ready.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Process::OnRelaunch(std::function<void()> reset) { RelaunchResets().push_back(std::move(reset)); }

void Process::Relaunch() {
    ComponentRegistry::ResetClassFields();
    for (auto& r : RelaunchResets()) r();
}

}  // namespace krimble
