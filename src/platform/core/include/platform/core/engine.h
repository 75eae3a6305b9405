#pragma once
// Owns the objects of one running game and drives its frame.
//
// One frame, Tick(realSeconds):
//   0. timed destroys that are due by the game time at the frame's start are requested;
//   1. fixed steps: scaled time is accumulated and every enabled component's FixedUpdate runs
//      once per fixedDeltaTime of it, then each module's OnFixedStep (one physics step); at most
//      kMaxFixedStepsPerFrame steps, a larger backlog is dropped;
//   2. input (modules), 3. Update, 4. sequences, delayed calls, then module timers (tweens),
//   5. LateUpdate, drawing, OnGUI and the overlay, 6. pending destroys, then a pending scene load.
// Inputs: the real seconds since the last frame. A frame longer than maximumDeltaTime is cut
// to it, which bounds the fixed steps of one frame. Time is counted in ticks (time.h), frames
// and steps with integers. Modules take part in each step in the order of their ModuleSlot.

#include "platform/core/delayed_calls.h"
#include "platform/core/engine_module.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/time.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace krimble {

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    /// The most fixed steps one frame runs; with maximumDeltaTime it bounds a frame's work.
    static constexpr int kMaxFixedStepsPerFrame = 20;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that game code talks to (the last one made or ticked).
    static Engine& Current();
    static Engine* CurrentOrNull();
    void MakeCurrent();

    // Scenes --------------------------------------------------------------------------------
    /// A scene is built by a function that creates its objects; they are awoken after it returns.
    void RegisterScene(std::string name, SceneBuilder builder);
    /// Builds a scene at once (start-up); returns false for an unknown name.
    bool LoadSceneNow(std::string_view name);
    /// Loads a scene at the end of this frame; every object not kept alive is destroyed first.
    void RequestLoad(std::string_view name);
    const std::string& activeScene() const { return activeScene_; }
    int sceneLoads() const { return sceneLoads_; }
    /// Called after every scene load (in registration order).
    void OnSceneLoaded(std::function<void()> callback) { sceneLoadedCallbacks_.push_back(std::move(callback)); }
    /// A new process state: every object is destroyed (survivors included), class-wide fields
    /// return to their start-up values, the clocks restart and the first scene is loaded again.
    void Relaunch();

    // Frame ---------------------------------------------------------------------------------
    void Tick(double realSeconds);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // Objects -------------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// While true, new objects and components wait for the awake pass of the build.
    bool building() const { return buildDepth_ > 0; }
    void BeginBuild() { ++buildDepth_; }
    /// Ends a build and awakens what it created, in scene order.
    void EndBuild();
    void Destroy(GameObject* o);
    void Destroy(Component* c);
    void DestroyAfter(GameObject* o, float seconds);
    /// Objects in scene order (depth-first over the roots, children in order).
    const std::vector<GameObject*>& SceneOrder();
    /// An object's place in SceneOrder(), which it brings up to date; the largest value for
    /// one that is not in the order (a destroyed object taken out of the hierarchy).
    std::size_t SceneIndex(const GameObject& o);
    const std::vector<GameObject*>& roots() const { return roots_; }
    GameObject* FindByPath(std::string_view path) const;
    std::size_t objectCount() const { return objects_.size(); }
    bool IsAlive(std::uint64_t objectId) const;
    GameObject* FindById(std::uint64_t objectId) const;

    // Sequences and delayed calls ------------------------------------------------------------
    SequenceScheduler& sequences() { return sequences_; }
    SequenceScheduler::Clock clock() const { return {time_.gameTicks, time_.realTicks, time_.frameCount}; }
    void AddInvoke(Component* c, std::string_view method, float seconds);
    void CancelInvokes(const Component* c, std::string_view method = {});
    bool IsInvoking(const Component* c, std::string_view method) const;

    // Modules -------------------------------------------------------------------------------
    /// The module of that type, made on first use (modules take `Engine&` in their constructor
    /// and name their place in the frame as `static constexpr ModuleSlot kSlot`).
    template <class M>
    M& Module() {
        if (M* found = FindModule<M>()) return *found;
        auto m = std::make_unique<M>(*this);
        M& ref = *m;
        const std::size_t id = ModuleTypeId<M>();
        if (moduleById_.size() <= id) moduleById_.resize(id + 1, nullptr);
        moduleById_[id] = m.get();
        AddModule(std::move(m), M::kSlot);
        return ref;
    }
    template <class M>
    M* FindModule() const {
        // Components look their module up on every enable and disable: an index, not a search
        // by type name.
        const std::size_t id = ModuleTypeId<M>();
        return id < moduleById_.size() ? static_cast<M*>(moduleById_[id]) : nullptr;
    }

    // Used by GameObject, Transform and Component ---------------------------------------------
    void AttachComponent(GameObject& o, Component& c);
    void OnHierarchyActivityChanged(GameObject& o);
    void SetComponentEnabled(Component& c, bool on);
    void MarkOrderDirty() {
        orderDirty_ = true;
        ++structureVersion_;
    }
    /// Changes whenever an object or component is added or removed, or an object moves in the
    /// hierarchy: modules that cache what hangs where compare it.
    std::uint64_t structureVersion() const { return structureVersion_; }
    /// Changes whenever an object is activated or deactivated, a component enabled or disabled,
    /// or an object or component is marked for destruction.
    std::uint64_t activityVersion() const { return activityVersion_; }
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);
    int RootIndexOf(const GameObject* o) const;
    void SetRootIndex(GameObject* o, int index);
    void KeepAcrossLoads(GameObject* o);
    /// Clones a subtree (see Instantiate); the world pose is set before the clone is awoken.
    GameObject* Clone(GameObject* original, Transform* parent, const Vector3* position = nullptr,
                      const Quaternion* rotation = nullptr);

private:
    void AddModule(std::unique_ptr<EngineModule> module, ModuleSlot slot);
    /// Calls `f` on every module in slot order; modules made meanwhile in a later slot are
    /// called too.
    template <class F>
    void ForEachModule(F&& f);
    void RunFixedSteps(Ticks scaled);
    void RunDelayedCalls();
    void FlushStarts();
    /// Awakens a component the first time it is on an active object, then enables it if it is
    /// enabled and its object still active: the one path for scene builds, components added at
    /// run time and objects activated later.
    void AwakeAndEnable(Component& c);
    /// One per-frame pass: the components of the type's hook, in scene order.
    enum Pass { FIXED_UPDATE, UPDATE, LATE_UPDATE, ON_GUI, kPasses };
    template <class F>
    void ForEachRunnable(Pass pass, F&& f);
    void ProcessDestroys();
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void DoLoad(const std::string& name);
    void RebuildOrder();
    void CollectSubtree(GameObject& o, std::vector<GameObject*>& out);

    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::uint64_t, GameObject*, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                       PoolAllocator<std::pair<const std::uint64_t, GameObject*>>>
        byId_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> order_;
    /// Per pass, in scene order, the components whose type overrides the pass's hook.
    std::array<std::vector<Component*>, kPasses> passOrder_;
    std::vector<Component*> scratch_;
    bool orderDirty_ = true;
    std::uint64_t orderBuilds_ = 0;  // which RebuildOrder stamped the objects' places
    std::uint64_t structureVersion_ = 0;
    std::uint64_t activityVersion_ = 0;
    std::uint64_t nextObjectId_ = 1;
    int buildDepth_ = 0;
    std::vector<GameObject*> built_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    DelayedCalls delayed_;
    SequenceScheduler sequences_;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string firstScene_;
    std::string activeScene_;
    std::string pendingLoad_;
    bool loadPending_ = false;
    int sceneLoads_ = 0;
    std::vector<std::function<void()>> sceneLoadedCallbacks_;

    std::vector<std::unique_ptr<EngineModule>> modules_;  // by slot, then by first use
    std::vector<ModuleSlot> moduleSlots_;
    /// Each module type's number, handed out on its first lookup in the process.
    static std::size_t NewModuleTypeId() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <class M>
    static std::size_t ModuleTypeId() {
        static const std::size_t id = NewModuleTypeId();
        return id;
    }
    std::vector<EngineModule*> moduleById_;  // by ModuleTypeId
};

class SceneManager {
public:
    /// Loads the scene again (or another one) at the end of this frame.
    static void LoadScene(std::string_view name);
    static void ReloadActive();
    static const std::string& activeScene();
};

/// Class-wide state of the game that is not a reflected class field registers its reset here;
/// Relaunch() calls every reset and puts every reflected class-wide field back.
class Process {
public:
    static void OnRelaunch(std::function<void()> reset);
    static void Relaunch();
};

template <class F>
inline void Engine::ForEachModule(F&& f) {
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        EngineModule* m = modules_[i].get();
        f(*m);
        // A module made meanwhile may have gone in before this one (an earlier slot): it joins
        // from the next pass on, and this pass goes on after this module.
        while (modules_[i].get() != m) ++i;
    }
}

}  // namespace krimble
