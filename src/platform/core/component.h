#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the lifecycle hooks in
// scene order: Awake and OnEnable when the object first becomes active, Start before the first
// frame, then FixedUpdate per physics step, Update and LateUpdate per frame, OnGUI in the
// overlay pass, OnDisable on deactivation and OnDestroy at the end of the destroying frame.

#include "platform/core/sequence.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace krimble {

class Component;
class GameObject;
class Transform;
class Reflect;
struct CloneMap;

/// Collects the broken promises a component finds in the scene around it at load time
/// (children it addresses by index, list indices, catalogue consistency).
class ContractReport {
public:
    virtual ~ContractReport() = default;
    /// One problem of `self`, about `field` (may be empty).
    virtual void Problem(const Component& self, std::string_view field, std::string message) = 0;
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The registered type name (set by KRIMBLE_COMPONENT).
    virtual std::string_view TypeName() const = 0;
    /// Describes the scene-settable fields, class-wide fields and callable methods, once per type.
    virtual void Describe(Reflect&) {}
    /// Copies this component's state from `src` for Instantiate; the default copies the reflected
    /// fields. Override to copy state that is not reflected.
    virtual void CopyFrom(const Component& src, const CloneMap& map);
    /// Checks the scene's promises to this component once the whole scene is built and its
    /// fields are set, before anything is awoken. Report, never repair.
    virtual void CheckContract(ContractReport&) const {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    /// Runs the sequence's first step at once; it then resumes from the engine's frame loop until
    /// it ends, is stopped, or this component is destroyed or deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    /// Calls the method registered under `method` after `seconds` of game time.
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace krimble

#include "platform/core/game_object.h"

namespace krimble {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace krimble

/// Put at the top of a component's class body: gives the type its registered name.
#define KRIMBLE_COMPONENT(T)                                                       \
public:                                                                            \
    static constexpr std::string_view kTypeName = #T;                              \
    std::string_view TypeName() const override { return kTypeName; }               \
                                                                                   \
private:
