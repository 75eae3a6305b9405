#pragma once
// A platform subsystem (physics, input, tweens, drawing) plugged into the engine's frame.

namespace krimble {

class Component;
class Engine;
class GameObject;

/// Where a module takes part in each step of the frame (OnFixedStep, OnInput, OnTimers, ...):
/// lowest first, whichever module was made first. The SDK stand-ins come first, so that what
/// their callbacks start (a tween, an animation) advances in the same frame's timers; input is
/// read before the widgets see it; skinned meshes are posed once everything has moved (RENDER);
/// the overlay is drawn last.
enum class ModuleSlot : int { SDK, INPUT, UI, PHYSICS, ANIMATION, TWEENS, AUDIO, RENDER, OVERLAY };

class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// After FixedUpdate of every component, once per fixed step.
    virtual void OnFixedStep(float /*dt*/) {}
    /// Dispatches this frame's input, before Update.
    virtual void OnInput() {}
    /// After sequences and delayed calls: tweens and other timers.
    virtual void OnTimers(float /*dt*/, float /*unscaledDt*/) {}
    /// After LateUpdate.
    virtual void OnDraw() {}
    /// After every component's OnGUI.
    virtual void OnOverlay() {}
    /// Each destroyed object and component. A module that does not override these is asked
    /// once: the base hook notes that it takes no interest, and the engine skips it from then on
    /// (a teardown destroys thousands).
    virtual void OnObjectDestroyed(GameObject&) { watchesObjectDestroys_ = false; }
    virtual void OnComponentDestroyed(Component&) { watchesComponentDestroys_ = false; }
    /// A scene is being left: every object that does not survive the load is marked for
    /// destruction (GameObject::IsDestroyed), none of them is torn down yet.
    virtual void OnSceneUnloading() {}
    /// After a scene has been built and awoken.
    virtual void OnSceneLoaded() {}
    /// The process is relaunched: drop every piece of state a new launch would not have.
    virtual void OnRelaunch() {}

private:
    friend class Engine;
    bool watchesObjectDestroys_ = true;
    bool watchesComponentDestroys_ = true;
};

}  // namespace krimble
