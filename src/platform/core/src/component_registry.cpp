#include "platform/core/component_registry.h"

#include "platform/core/component.h"
#include "platform/core/log.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace krimble {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types;
    /// The same types by name for lookups (every component of every scene built is found by
    /// its name), over the names held by `types`.
    std::unordered_map<std::string_view, ComponentType*> byName;
    bool finalized = false;
};

Registry& Reg() {
    static Registry r;
    return r;
}

void DescribeType(ComponentType& t, bool collectResets) {
    if (t.described) return;
    t.prototype = t.create();
    t.described = std::make_unique<Reflect>();
    t.described->CollectResets(collectResets);
    t.prototype->Describe(*t.described);
}

}  // namespace

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
    for (const MethodInfo& m : described->methods())
        if (m.name == method) return &m;
    return nullptr;
}

const FieldRef* ComponentType::FindField(std::string_view field) const { return described->FindField(field); }

bool ComponentRegistry::Add(std::string name, std::function<std::unique_ptr<Component>()> create) {
    auto& types = Reg().types;
    if (types.count(name)) {
        Log::Error("component type '{}' registered twice", name);
        return false;
    }
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->create = std::move(create);
    // Described at once, so that the start-up values of the class-wide fields are taken before
    // anything runs: each module's Register...Components() is called at the start of main,
    // before any scene loads.
    DescribeType(*t, true);
    ComponentType* type = t.get();
    const auto at = types.emplace(std::move(name), std::move(t)).first;
    Reg().byName.emplace(at->first, type);
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& byName = Reg().byName;
    auto it = byName.find(name);
    if (it == byName.end()) return nullptr;
    DescribeType(*it->second, false);
    return it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, t] : Reg().types) out.push_back(name);
    return out;
}

void ComponentRegistry::Finalize() {
    Registry& r = Reg();
    if (r.finalized) return;
    r.finalized = true;
    for (auto& [name, t] : r.types) DescribeType(*t, true);
}

void ComponentRegistry::ResetClassFields() {
    for (auto& [name, t] : Reg().types)
        if (t->described)
            for (auto& reset : t->described->resets()) reset();
}

}  // namespace krimble
