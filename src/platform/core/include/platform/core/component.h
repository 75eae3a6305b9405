#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the lifecycle hooks in
// scene order: Awake and OnEnable when the object first becomes active, Start before the first
// frame, then FixedUpdate per physics step, Update and LateUpdate per frame, OnGUI in the
// overlay pass, OnDisable on deactivation and OnDestroy at the end of the destroying frame.

#include "platform/core/sequence.h"
#include "platform/core/small_pool.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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

/// The per-frame hooks a component type overrides; the engine only visits a type in the passes
/// it takes part in.
enum CallbackBit : std::uint8_t {
    kCallsFixedUpdate = 1 << 0,
    kCallsUpdate = 1 << 1,
    kCallsLateUpdate = 1 << 2,
    kCallsOnGUI = 1 << 3,
    kCallsAll = 0x0F,
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    KRIMBLE_POOLED_NEW

    /// The registered type name (set by KRIMBLE_COMPONENT).
    virtual std::string_view TypeName() const = 0;
    /// Which of FixedUpdate, Update, LateUpdate and OnGUI the type overrides (CallbackBit);
    /// KRIMBLE_COMPONENT works it out at compile time. The default visits every pass.
    virtual std::uint8_t Callbacks() const { return kCallsAll; }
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
    /// Its object's transform (which lives as long as the object): kept at attach, since game
    /// code asks for it all the time.
    Transform* transform() const { return transform_; }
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
    Transform* transform_ = nullptr;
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

namespace krimble::component_detail {
// A hook a class neither declares nor inherits from a class between it and Component has the
// type `void (Component::*)()`; any override down the line changes the class in that type.
template <class T>
constexpr std::uint8_t CallbacksOf() {
    using Base = void (Component::*)();
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) m |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), Base>) m |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) m |= kCallsLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), Base>) m |= kCallsOnGUI;
    return m;
}
}  // namespace krimble::component_detail

/// Put at the top of a component's class body: gives the type its registered name and the
/// passes it takes part in.
#define KRIMBLE_COMPONENT(T)                                                                        \
public:                                                                                             \
    static constexpr std::string_view kTypeName = #T;                                               \
    std::string_view TypeName() const override { return kTypeName; }                                \
    std::uint8_t Callbacks() const override { return ::krimble::component_detail::CallbacksOf<T>(); } \
                                                                                                    \
private:
