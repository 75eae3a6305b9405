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
#include <tuple>
#include <type_traits>
#include <utility>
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
    /// The first parameter's kind (NONE without parameters).
    ArgKind arg = ArgKind::NONE;
    /// Every parameter's kind, in order.
    std::vector<ArgKind> params;
    /// A class-wide (static) function: it is called without an object.
    bool classWide = false;
    /// Calls with `arg` converted to the first parameter's type, leniently (a scene binding's or
    /// a delayed call's argument; further parameters get their type's default); `self` must be of
    /// the describing type unless classWide. A method returning a Sequence is started on `self`.
    void call(Component& self, const Json& arg) const { callOne(&self, arg); }
    std::function<void(Component* self, const Json& arg)> callOne;
    /// Calls with one value per parameter, each read the way a field of the parameter's type is
    /// (enumerations by member name, numbers only within the type's range). When a value does not
    /// fit, nothing is called and `problem` names the argument. Returns the result as JSON (null
    /// for none).
    std::function<Json(Component* self, const std::vector<Json>& args, std::string& problem)> invoke;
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
        Add<R, A...>(name, false, [m](Component* self, const std::decay_t<A>&... a) -> R {
            return (static_cast<C&>(*self).*m)(a...);
        });
    }
    template <class C, class R, class... A>
    void Method(std::string_view name, R (C::*m)(A...) const) {
        Add<R, A...>(name, false, [m](Component* self, const std::decay_t<A>&... a) -> R {
            return (static_cast<const C&>(*self).*m)(a...);
        });
    }
    /// A class-wide (static) function, callable by name without an object.
    template <class R, class... A>
    void Function(std::string_view name, R (*f)(A...)) {
        static_assert(!std::is_same_v<R, Sequence>, "a class-wide function has no object to run a sequence on");
        Add<R, A...>(name, true, [f](Component*, const std::decay_t<A>&... a) -> R { return f(a...); });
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
    // A number the parameter type cannot hold becomes its default: casting it would be undefined.
    template <class P>
    static P ConvertArg(const Json& a) {
        if constexpr (std::is_same_v<P, bool>) return a.is_boolean() ? a.get<bool>() : (a.is_number() && a.get<double>() != 0);
        else if constexpr (std::is_enum_v<P>) return static_cast<P>(ConvertArg<int>(a));
        else if constexpr (std::is_arithmetic_v<P>) {
            if (a.is_boolean()) return P(a.get<bool>());
            if (a.is_number_integer()) return a.get<P>();
            if (!a.is_number()) return P{};
            const double d = a.get<double>();
            if constexpr (std::is_integral_v<P>) {
                constexpr double lo = static_cast<double>(std::numeric_limits<P>::min());
                constexpr double hi = 2.0 * (static_cast<double>(std::numeric_limits<P>::max() / 2) + 1.0);
                return d >= lo && d < hi ? static_cast<P>(d) : P{};
            } else {
                return codec_detail::FitsFloat(d, std::numeric_limits<P>::max()) ? static_cast<P>(d) : P{};
            }
        } else return a.is_string() ? a.get<std::string>() : (a.is_null() ? std::string{} : a.dump());
    }
    // Reads an argument as a field of its type is read.
    class ArgContext : public ReflectContext {
    public:
        GameObject* ResolveObject(std::string_view) override { return nullptr; }
    };
    template <class P>
    static bool ReadArg(const Json& a, P& out, std::size_t index, std::string& problem) {
        ArgContext ctx;
        Codec<P>::Write(out, a, ctx);
        if (ctx.problems.empty()) return true;
        problem = "argument " + std::to_string(index + 1) + ": " + ctx.problems.front().message;
        return false;
    }
    // The first parameter takes `arg`, the others their defaults.
    template <class... A, std::size_t... I>
    static std::tuple<std::decay_t<A>...> LenientArgs(const Json& arg, std::index_sequence<I...>) {
        static const Json kNone;
        (void)arg;
        return {ConvertArg<std::decay_t<A>>(I == 0 ? arg : kNone)...};
    }
    template <class R, class Thunk>
    static Json Finish(Component* self, Thunk&& thunk) {
        if constexpr (std::is_void_v<R>) {
            thunk();
            return Json();
        } else if constexpr (std::is_same_v<R, Sequence>) {
            StartOn(*self, thunk());
            return Json();
        } else {
            return Codec<std::decay_t<R>>::Read(thunk());
        }
    }
    template <class R, class... A, class F>
    void Add(std::string_view name, bool classWide, F f) {
        MethodInfo info;
        info.name = std::string(name);
        info.classWide = classWide;
        info.params = {ArgKindOf<std::decay_t<A>>()...};
        if (!info.params.empty()) info.arg = info.params.front();
        info.callOne = [f](Component* self, const Json& arg) {
            const auto values = LenientArgs<A...>(arg, std::index_sequence_for<A...>{});
            Finish<R>(self, [&] { return std::apply([&](const auto&... v) { return f(self, v...); }, values); });
        };
        info.invoke = [f](Component* self, const std::vector<Json>& args, std::string& problem) -> Json {
            if (args.size() != sizeof...(A)) {
                problem = "takes " + std::to_string(sizeof...(A)) + " argument" + (sizeof...(A) == 1 ? "" : "s") +
                          ", got " + std::to_string(args.size());
                return Json();
            }
            std::tuple<std::decay_t<A>...> values;
            bool ok = true;
            std::apply([&](auto&... v) {
                std::size_t i = 0;
                ((ok = ok && ReadArg(args[i], v, i, problem), ++i), ...);
            }, values);
            if (!ok) return Json();
            return Finish<R>(self, [&] { return std::apply([&](const auto&... v) { return f(self, v...); }, values); });
        };
        methods_.push_back(std::move(info));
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
