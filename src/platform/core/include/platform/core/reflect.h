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
//
// Describing needs no JSON: a field type is known by its FieldOps, a table of functions that
// the codec (platform/core/codec.h, the only header with the JSON parser) implements once per
// kind of type. Enumerations, lists, arrays, component references and records get theirs here
// from their element's; a new field type declares FieldOpsFor<T> in its header and defines
// Get() in a source that includes the codec (see the asset pointers in render/).

#include "platform/core/enum_names.h"
#include "platform/core/game_object.h"
#include "platform/core/json_fwd.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace krimble {

class Component;
class GameObject;
class Transform;
class Reflect;

/// Where written values come from: resolves references and collects errors with the path of
/// the field being written ("players[3].model").
class ReflectContext {
public:
    virtual ~ReflectContext() = default;
    /// The object at a path ("/Root/Child"), or null.
    virtual GameObject* ResolveObject(std::string_view path) = 0;
    /// A named asset of a kind ("texture", "material", ...), or null. Asset codecs call this.
    virtual void* ResolveAsset(std::string_view kind, std::string_view name) {
        (void)kind;
        (void)name;
        return nullptr;
    }

    struct Problem {
        std::string field;
        std::string message;
    };
    void Error(std::string message) { problems.push_back({path_, std::move(message)}); }
    void Push(std::string_view part);
    void PushIndex(std::size_t i);
    void Pop();
    const std::string& path() const { return path_; }

    std::vector<Problem> problems;

private:
    std::string path_;
    std::vector<std::size_t> marks_;
};

/// Original → clone, for references inside a cloned subtree.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    GameObject* Map(GameObject* o) const;
    Component* Map(Component* c) const;
};

/// How values of one field type are named, read into JSON, written from JSON (reporting every
/// mismatch to the context) and copied for a clone. Each function gets its own table, so that
/// the kinds below can carry what they need (member names, the element's table).
struct FieldOps {
    std::string (*typeName)(const FieldOps& self);
    void (*read)(const FieldOps& self, const void* field, Json& out);
    void (*write)(const FieldOps& self, void* field, const Json& value, ReflectContext& ctx);
    void (*copy)(const FieldOps& self, void* dst, const void* src, const CloneMap& map);
};

/// The table of a field type: `static const FieldOps* Get()`. Types without one do not compile
/// as fields.
template <class T, class Enable = void>
struct FieldOpsFor;

template <class T>
const FieldOps* OpsFor() {
    return FieldOpsFor<T>::Get();
}

#define KRIMBLE_DECLARE_FIELD_OPS(T) \
    template <>                      \
    struct FieldOpsFor<T> {          \
        static const FieldOps* Get(); \
    }

KRIMBLE_DECLARE_FIELD_OPS(bool);
KRIMBLE_DECLARE_FIELD_OPS(float);
KRIMBLE_DECLARE_FIELD_OPS(double);
KRIMBLE_DECLARE_FIELD_OPS(std::string);
KRIMBLE_DECLARE_FIELD_OPS(Json);
KRIMBLE_DECLARE_FIELD_OPS(JsonValue);
KRIMBLE_DECLARE_FIELD_OPS(Vector2);
KRIMBLE_DECLARE_FIELD_OPS(Vector3);
KRIMBLE_DECLARE_FIELD_OPS(Vector4);
/// Written as Euler angles [x, y, z] in degrees, or as a quaternion [x, y, z, w].
KRIMBLE_DECLARE_FIELD_OPS(Quaternion);
/// Written as [r, g, b] or [r, g, b, a] in 0..1, or as "#RRGGBB" / "#RRGGBBAA".
KRIMBLE_DECLARE_FIELD_OPS(Color);
/// References: the path of the object, or null.
KRIMBLE_DECLARE_FIELD_OPS(GameObject*);
KRIMBLE_DECLARE_FIELD_OPS(Transform*);

namespace codec_detail {
/// The table of integers of that size and signedness.
const FieldOps* IntegerOps(std::size_t size, bool isSigned);
extern const FieldOps kEnumFunctions;
extern const FieldOps kListFunctions;
extern const FieldOps kComponentFunctions;
extern const FieldOps kRecordFunctions;
}  // namespace codec_detail

template <class T>
struct FieldOpsFor<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const FieldOps* Get() { return codec_detail::IntegerOps(sizeof(T), std::is_signed_v<T>); }
};

/// An enumeration is written by member name (a member's index is accepted too).
struct EnumOps : FieldOps {
    std::string_view name;
    const std::string_view* names;
    std::size_t count;
    std::size_t size;
    bool isSigned;
};

template <NamedEnum E>
struct FieldOpsFor<E> {
    static const FieldOps* Get() {
        static const EnumOps ops{codec_detail::kEnumFunctions, EnumNames<E>::typeName, EnumNames<E>::names,
                                 std::size(EnumNames<E>::names), sizeof(E),
                                 std::is_signed_v<std::underlying_type_t<E>>};
        return &ops;
    }
};

/// A list (fixedCount 0, resized to what is written) or an array of fixedCount elements (at most
/// that many are written).
struct ListOps : FieldOps {
    const FieldOps* element;
    std::size_t fixedCount;
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t count);
    void* (*at)(const void* list, std::size_t i);
};

template <class T>
struct FieldOpsFor<std::vector<T>> {
    static_assert(!std::is_same_v<T, bool>, "a list of bools has no element to point at");
    static const FieldOps* Get() {
        static const ListOps ops{
            codec_detail::kListFunctions, OpsFor<T>(), 0,
            [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); },
            [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); },
            [](const void* l, std::size_t i) -> void* {
                return &(*const_cast<std::vector<T>*>(static_cast<const std::vector<T>*>(l)))[i];
            }};
        return &ops;
    }
};

template <class T, std::size_t N>
struct FieldOpsFor<std::array<T, N>> {
    static const FieldOps* Get() {
        static const ListOps ops{
            codec_detail::kListFunctions, OpsFor<T>(), N, [](const void*) { return N; }, nullptr,
            [](const void* l, std::size_t i) -> void* {
                return &(*const_cast<std::array<T, N>*>(static_cast<const std::array<T, N>*>(l)))[i];
            }};
        return &ops;
    }
};

/// A reference to a component: the path of the object that carries it, or null.
struct ComponentRefOps : FieldOps {
    std::string_view name;
    /// The component of the field's type on `o`, or null.
    Component* (*find)(GameObject* o);
    Component* (*get)(const void* field);
    void (*set)(void* field, Component* c);
};

template <class T>
struct FieldOpsFor<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const FieldOps* Get() {
        static const ComponentRefOps ops{
            codec_detail::kComponentFunctions, T::kTypeName,
            [](GameObject* o) -> Component* { return o->GetComponent<T>(); },
            [](const void* f) -> Component* { return *static_cast<T* const*>(f); },
            [](void* f, Component* c) { *static_cast<T**>(f) = static_cast<T*>(c); }};
        return &ops;
    }
};

/// A nested record: any non-component type with a `void Describe(Reflect&)` member.
template <class T>
concept Record = !std::is_base_of_v<Component, T> && requires(T& t, Reflect& r) { t.Describe(r); };

/// A record is written as an object of its described fields; a clone copies it by assignment,
/// then maps the references of its fields.
struct RecordOps : FieldOps {
    void (*describe)(const void* record, Reflect& r);
    void (*assign)(void* dst, const void* src);
};

template <Record T>
struct FieldOpsFor<T> {
    static const FieldOps* Get() {
        static const RecordOps ops{
            codec_detail::kRecordFunctions,
            [](const void* v, Reflect& r) { const_cast<T*>(static_cast<const T*>(v))->Describe(r); },
            [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); }};
        return &ops;
    }
};

/// Starts a sequence on a component (a bound method that returns a Sequence).
void StartOn(Component& host, Sequence sequence);

struct FieldRef {
    std::string_view name;
    const FieldOps* ops;
    void* ptr;
    bool classWide = false;

    std::string TypeName() const { return ops->typeName(*ops); }
    Json Read() const;
    void Write(const Json& v, ReflectContext& ctx) const { ops->write(*ops, ptr, v, ctx); }
    /// Copies the value of the same field of another instance, mapping references into a clone.
    void CopyFrom(const FieldRef& src, const CloneMap& map) const { ops->copy(*ops, ptr, src.ptr, map); }
};

enum class ArgKind { NONE, BOOL, INT, FLOAT, STRING };

namespace codec_detail {
/// A bound call's argument taken out of its JSON, so that converting it to a parameter needs no
/// JSON: which kind of value it is, and the value.
struct ArgValue {
    enum Kind { NONE, BOOL, INTEGER, UNSIGNED, FLOAT, OTHER } kind = NONE;
    bool b = false;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    /// A string's text, any other value's JSON text, empty for null.
    std::string text;
};
ArgValue DecodeArg(const Json& a);
/// Whether a number fits a float type whose largest value is `max`.
inline bool FitsFloat(double d, double max) { return d >= -max && d <= max; }
}  // namespace codec_detail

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
    Json invoke(Component* self, const std::vector<Json>& args, std::string& problem) const;
    /// What invoke runs: the arguments by pointer, the result into `result` (left null for none).
    std::function<void(Component* self, const Json* const* args, std::size_t count, std::string& problem, Json& result)>
        invokeInto;
};

class Reflect {
public:
    template <class T>
    void Field(std::string_view name, T& value) {
        // A type's fields are described anew for every object built or read: room for a few at
        // once rather than a list grown one reallocation at a time.
        if (fields_.empty()) fields_.reserve(8);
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
    /// Forgets what was described, keeping the lists' room for the next description.
    void Clear() {
        fields_.clear();
        methods_.clear();
        resets_.clear();
    }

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
    // A number the parameter type cannot hold becomes its default: casting a float would be
    // undefined, narrowing an integer would wrap it into another value.
    template <class P>
    static P ConvertArg(const codec_detail::ArgValue& a) {
        using V = codec_detail::ArgValue;
        if constexpr (std::is_same_v<P, bool>) {
            return a.kind == V::BOOL ? a.b
                   : a.kind == V::INTEGER ? a.i != 0
                   : a.kind == V::UNSIGNED ? a.u != 0
                   : a.kind == V::FLOAT && a.d != 0;
        } else if constexpr (std::is_enum_v<P>) {
            return static_cast<P>(ConvertArg<int>(a));
        } else if constexpr (std::is_arithmetic_v<P>) {
            if (a.kind == V::BOOL) return P(a.b);
            if constexpr (std::is_integral_v<P>) {
                if (a.kind == V::INTEGER) return std::in_range<P>(a.i) ? static_cast<P>(a.i) : P{};
                if (a.kind == V::UNSIGNED) return std::in_range<P>(a.u) ? static_cast<P>(a.u) : P{};
            } else {
                if (a.kind == V::INTEGER) return static_cast<P>(a.i);
                if (a.kind == V::UNSIGNED) return static_cast<P>(a.u);
            }
            if (a.kind != V::FLOAT) return P{};
            const double d = a.d;
            if constexpr (std::is_integral_v<P>) {
                constexpr double lo = static_cast<double>(std::numeric_limits<P>::min());
                constexpr double hi = 2.0 * (static_cast<double>(std::numeric_limits<P>::max() / 2) + 1.0);
                return d >= lo && d < hi ? static_cast<P>(d) : P{};
            } else {
                return codec_detail::FitsFloat(d, std::numeric_limits<P>::max()) ? static_cast<P>(d) : P{};
            }
        } else {
            return a.text;
        }
    }
    // Reads an argument as a field of its type is read.
    class ArgContext : public ReflectContext {
    public:
        GameObject* ResolveObject(std::string_view) override { return nullptr; }
    };
    template <class P>
    static bool ReadArg(const Json& a, P& out, std::size_t index, std::string& problem) {
        ArgContext ctx;
        const FieldOps* ops = OpsFor<P>();
        ops->write(*ops, &out, a, ctx);
        if (ctx.problems.empty()) return true;
        problem = "argument " + std::to_string(index + 1) + ": " + ctx.problems.front().message;
        return false;
    }
    // The first parameter takes `arg`, the others their defaults.
    template <class... A, std::size_t... I>
    static std::tuple<std::decay_t<A>...> LenientArgs(const Json& arg, std::index_sequence<I...>) {
        const codec_detail::ArgValue first = sizeof...(A) > 0 ? codec_detail::DecodeArg(arg) : codec_detail::ArgValue{};
        const codec_detail::ArgValue none;
        return {ConvertArg<std::decay_t<A>>(I == 0 ? first : none)...};
    }
    template <class R, class Thunk>
    static void Finish(Component* self, Thunk&& thunk, Json* result) {
        if constexpr (std::is_void_v<R>) {
            thunk();
        } else if constexpr (std::is_same_v<R, Sequence>) {
            StartOn(*self, thunk());
        } else {
            const std::decay_t<R> value = thunk();
            if (result) {
                const FieldOps* ops = OpsFor<std::decay_t<R>>();
                ops->read(*ops, &value, *result);
            }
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
            Finish<R>(self, [&] { return std::apply([&](const auto&... v) { return f(self, v...); }, values); }, nullptr);
        };
        info.invokeInto = [f](Component* self, const Json* const* args, std::size_t count, std::string& problem,
                              Json& result) {
            if (count != sizeof...(A)) {
                problem = "takes " + std::to_string(sizeof...(A)) + " argument" + (sizeof...(A) == 1 ? "" : "s") +
                          ", got " + std::to_string(count);
                return;
            }
            std::tuple<std::decay_t<A>...> values;
            bool ok = true;
            std::apply([&](auto&... v) {
                std::size_t i = 0;
                ((ok = ok && ReadArg(*args[i], v, i, problem), ++i), ...);
            }, values);
            (void)args;
            if (!ok) return;
            Finish<R>(self, [&] { return std::apply([&](const auto&... v) { return f(self, v...); }, values); }, &result);
        };
        methods_.push_back(std::move(info));
    }
    std::vector<FieldRef> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<std::function<void()>> resets_;
    bool collectResets_ = false;
};

}  // namespace krimble
