#pragma once
// A call bound in a scene file: a registered method of a component on some object, with an
// optional argument. Buttons hold lists of them:
//   "onClick": [{"target": "/Managers/Game", "method": "GetBt", "arg": true},
//               {"target": "/UI/Panel", "component": "GameObject", "method": "SetActive", "arg": false}]
// `component` names the component type; without it the first component of the target that has
// the method is called. The pseudo-component "GameObject" offers SetActive(bool) on the target.

#include "platform/core/json_fwd.h"
#include "platform/core/reflect.h"

#include <functional>
#include <string>
#include <vector>

namespace krimble {

class GameObject;
class Reflect;

struct MethodBinding {
    GameObject* target = nullptr;
    std::string component;
    std::string method;
    /// Null calls without an argument (a method that takes one gets its type's zero).
    JsonValue arg;

    void Describe(Reflect& r);
    /// Calls it through the component registry; false, with one error line naming `where`,
    /// when the target, component or method is missing.
    bool Invoke(std::string_view where = {}) const;
    /// Empty when the binding can be called; else what is wrong with it.
    std::string Problem() const;
};

/// Bound calls from the scene plus listeners added by code, called in that order.
class BoundEvent {
public:
    std::vector<MethodBinding> bindings;

    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }
    /// Calls every binding, then every listener; additions made meanwhile wait for the next
    /// call. `where` names the owner in error lines.
    void Invoke(std::string_view where = {}) const;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int next_ = 1;
};

/// Scene files write a BoundEvent as the array of its bindings; clones copy the bindings only.
template <>
struct FieldOpsFor<BoundEvent> {
    static const FieldOps* Get();
};

}  // namespace krimble
