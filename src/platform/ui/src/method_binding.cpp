/*
 * Finds and calls the methods that scene files bind to events. Resolve searches the target's
 * components for both Problem, which only explains, and Invoke, which calls or logs. The
 * pseudo-component "GameObject" is handled outside Resolve, so the two methods must agree on what
 * it offers. BoundEvent runs its bindings and then its code listeners, and its codec stores the
 * bindings alone.
 */
#include "platform/ui/method_binding.h"

#include "platform/core/codec.h"
#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace krimble {
namespace {

constexpr std::string_view kGameObject = "GameObject";

// The component to call and its method, or an explanation of why there is none.
Component* Resolve(const MethodBinding& b, const MethodInfo*& method, std::string& problem) {
    // Cleared first, so on return a non-null method goes with a non-null component, and a failure
    // leaves a problem text.
    method = nullptr;
    if (!b.target) {
        problem = "no target";
        return nullptr;
    }
    for (const auto& c : b.target->components()) {
        if (c->IsDestroyed()) continue;
        if (!b.component.empty() && c->TypeName() != b.component) continue;
        const ComponentType* type = ComponentRegistry::Find(c->TypeName());
        if (const MethodInfo* m = type ? type->FindMethod(b.method) : nullptr) {
            // Ends the search even when no component was named: a later component with a usable
            // method of the same name is not tried.
            if (m->params.size() > 1) {
                problem = std::string(c->TypeName()) + "." + b.method + " takes " + std::to_string(m->params.size()) +
                          " arguments; a binding passes at most one";
                return nullptr;
            }
            method = m;
            return c.get();
        }
        // A named component is decided by its first live instance; without a name, the loop moves
        // on to the next component.
        if (!b.component.empty()) {
            problem = b.component + " on " + b.target->Path() + " has no method '" + b.method + "'";
            return nullptr;
        }
    }
    problem = b.component.empty() ? "no component on " + b.target->Path() + " has a method '" + b.method + "'"
                                  : b.target->Path() + " has no " + b.component;
    return nullptr;
}

}  // namespace

void MethodBinding::Describe(Reflect& r) {
    r.Field("target", target);
    r.Field("component", component);
    r.Field("method", method);
    r.Field("arg", arg);
}

std::string MethodBinding::Problem() const {
    if (component == kGameObject) {
        // Tested before the method name, since a binding without a target cannot be called
        // whatever it names.
        if (!target) return "no target";
        return method == "SetActive" ? std::string{} : "GameObject has no bindable method '" + method + "'";
    }
    const MethodInfo* m = nullptr;
    std::string problem;
    Resolve(*this, m, problem);
    return m ? std::string{} : problem;
}

bool MethodBinding::Invoke(std::string_view where) const {
    // A null target falls through to Resolve, which reports "no target".
    if (component == kGameObject && target && method == "SetActive") {
        const Json& a = arg.get();
        // Numbers count as true unless zero, so 2 activates; null, strings and other kinds
        // deactivate.
        target->SetActive(a.is_boolean() ? a.get<bool>() : (a.is_number() && a.get<double>() != 0));
        return true;
    }
    const MethodInfo* m = nullptr;
    std::string problem;
    Component* c = Resolve(*this, m, problem);
    if (!c) {
        // Resolve knows no pseudo-component and would say the target has no GameObject, so its
        // text is replaced.
        if (component == kGameObject && target) problem = "GameObject has no bindable method '" + method + "'";
        Log::Error("{}: cannot call '{}': {}", where.empty() ? std::string_view("binding") : where, method, problem);
        return false;
    }
    m->call(*c, arg.get());
    return true;
}

int BoundEvent::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(next_, std::move(listener));
    // Ids start at 1 and keep rising even after RemoveAllListeners, so an old id does not match a
    // newer listener.
    return next_++;
}

void BoundEvent::RemoveListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void BoundEvent::RemoveAllListeners() { listeners_.clear(); }

void BoundEvent::Invoke(std::string_view where) const {
    // Copies: a call may change the lists (or destroy the owner).
    const std::vector<MethodBinding> calls = bindings;
    // Copied before any binding runs, so a listener removed by one of them is still called this
    // time.
    const auto listeners = listeners_;
    // A binding that fails logs its error and returns false, which is ignored here, so the rest
    // still run.
    for (const MethodBinding& b : calls) b.Invoke(where);
    for (const auto& l : listeners) l.second();
}

namespace {
struct BoundEventCodec {
    static std::string Name() { return "event"; }
    static Json Read(const BoundEvent& e) { return Codec<std::vector<MethodBinding>>::Read(e.bindings); }
    static void Write(BoundEvent& e, const Json& j, ReflectContext& ctx) {
        Codec<std::vector<MethodBinding>>::Write(e.bindings, j, ctx);
    }
    static void Copy(BoundEvent& d, const BoundEvent& s, const CloneMap& m) {
        // The destination's own listeners stay untouched, and the source's are not carried over.
        Codec<std::vector<MethodBinding>>::Copy(d.bindings, s.bindings, m);
    }
};
}  // namespace

const FieldOps* FieldOpsFor<BoundEvent>::Get() { return OpsFromCodec<BoundEventCodec, BoundEvent>(); }

}  // namespace krimble
