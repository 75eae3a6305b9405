#pragma once
// Reflection: each component type describes its fields and methods once, in Describe().
//
//   void KrimbleManager::Describe(Reflect& r) {
//       r.Field("tortureDeger", tortureDeger);
//       r.ClassField("instance", instance);       // class-wide: readable, reset on relaunch
//       r.Method("GetBt", &KrimbleManager::GetBt);
//   }
//
// Field values travel as JSON: numbers, booleans, strings, enumerations by member name,
// vectors and colours as arrays, references as object paths, lists as arrays, nested records
// as objects. Writing reports every mismatch through the ReflectContext instead of failing.

#include "platform/core/codec.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace krimble {

class Component;

/// Starts a sequence on a component (a bound method that returns a Sequence).
void StartOn(Component& host, Sequence sequence);

struct FieldRef {
    std::string_view name;
    const FieldOps* ops;
    void* ptr;
    bool classWide = false;

    Json Read() const { return ops->read(ptr); }
    void Write(const Json& v, ReflectContext& ctx) const { ops->write(ptr, v, ctx); }
};

enum class ArgKind { NONE, BOOL, INT, FLOAT, STRING };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::NONE;
    /// Calls the method on `self` (which must be of the describing type) with `arg` converted to
    /// the parameter type; a method returning a Sequence is started on `self`.
    std::function<void(Component& self, const Json& arg)> call;
};

class Reflect {
public:
    template <class T>
    void Field(std::string_view name, T& value) {
        fields_.push_back({name, OpsFor<T>(), &value, false});
    }
    /// A class-wide (static) field: never loaded from a scene, readable by name, and put back
    /// to the value it had at start-up when the process is relaunched.
    template <class T>
    void ClassField(std::string_view name, T& value) {
        fields_.push_back({name, OpsFor<T>(), &value, true});
        if (collectResets_) resets_.push_back([&value, initial = value]() mutable { value = initial; });
    }
    template <class C, class R, class... A>
    void Method(std::string_view name, R (C::*m)(A...)) {
        static_assert(sizeof...(A) <= 1, "bound methods take at most one argument");
        MethodInfo info;
        info.name = std::string(name);
        if constexpr (sizeof...(A) == 1) info.arg = ArgKindOf<std::decay_t<A>...>();
        info.call = [m](Component& self, const Json& arg) {
            C& obj = static_cast<C&>(self);
            auto invoke = [&]() -> decltype(auto) {
                if constexpr (sizeof...(A) == 0) {
                    (void)arg;
                    return (obj.*m)();
                } else {
                    return (obj.*m)(ConvertArg<std::decay_t<A>...>(arg));
                }
            };
            if constexpr (std::is_same_v<R, Sequence>) StartOn(self, invoke());
            else invoke();
        };
        methods_.push_back(std::move(info));
    }

    const std::vector<FieldRef>& fields() const { return fields_; }
    const FieldRef* FindField(std::string_view name) const;
    std::vector<MethodInfo>& methods() { return methods_; }
    std::vector<std::function<void()>>& resets() { return resets_; }
    void CollectResets(bool on) { collectResets_ = on; }

private:
    template <class P>
    static constexpr ArgKind ArgKindOf() {
        if constexpr (std::is_same_v<P, bool>) return ArgKind::BOOL;
        else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) return ArgKind::INT;
        else if constexpr (std::is_floating_point_v<P>) return ArgKind::FLOAT;
        else {
            static_assert(std::is_same_v<P, std::string>, "bound method argument must be bool, int, float or string");
            return ArgKind::STRING;
        }
    }
    template <class P>
    static P ConvertArg(const Json& a) {
        if constexpr (std::is_same_v<P, bool>) return a.is_boolean() ? a.get<bool>() : (a.is_number() && a.get<double>() != 0);
        else if constexpr (std::is_enum_v<P>) return static_cast<P>(a.is_number() ? a.get<int>() : 0);
        else if constexpr (std::is_arithmetic_v<P>) return a.is_number() ? a.get<P>() : (a.is_boolean() ? P(a.get<bool>()) : P{});
        else return a.is_string() ? a.get<std::string>() : (a.is_null() ? std::string{} : a.dump());
    }
    std::vector<FieldRef> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<std::function<void()>> resets_;
    bool collectResets_ = false;
};


template <Record T>
struct Codec<T> {
    static std::string Name() { return "record"; }
    static Json Read(const T& v) {
        Reflect r;
        const_cast<T&>(v).Describe(r);
        return codec_detail::ReadRecord(r);
    }
    static void Write(T& v, const Json& j, ReflectContext& ctx) {
        Reflect r;
        v.Describe(r);
        codec_detail::WriteRecord(r, j, ctx);
    }
    static void Copy(T& d, const T& s, const CloneMap& m) {
        d = s;
        Reflect rd, rs;
        d.Describe(rd);
        const_cast<T&>(s).Describe(rs);
        codec_detail::CopyRecord(rd, rs, m);
    }
};

template <class T>
T* Codec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>>::FindOn(GameObject* o) {
    return o->GetComponent<T>();
}

}  // namespace krimble
