#pragma once
// Every component type, by name: how to create one and what it describes of itself.

#include "platform/core/reflect.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

class Component;

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    /// A default-constructed instance, described once: the field names and types for
    /// validation, the methods by name, the class-wide fields.
    std::unique_ptr<Component> prototype;
    std::unique_ptr<Reflect> described;

    const MethodInfo* FindMethod(std::string_view method) const;
    const FieldRef* FindField(std::string_view field) const;
};

class ComponentRegistry {
public:
    template <class T>
    static bool Register() {
        return Add(std::string(T::kTypeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    static bool Add(std::string name, std::function<std::unique_ptr<Component>()> create);
    /// The type of that name, described on first use; null when unknown.
    static const ComponentType* Find(std::string_view name);
    static std::vector<std::string> Names();
    /// Makes sure every type is described (each is described as it registers, which records the
    /// start-up values of its class-wide fields); later calls do nothing.
    static void Finalize();
    /// Puts every class-wide field back to its start-up value.
    static void ResetClassFields();
};

}  // namespace krimble
