#pragma once
// How each field type is read from and written to JSON, and copied when an object is cloned.
// Specialise Codec<T> for a new field type (see the asset pointers in render/ for an example).

#include "platform/core/math.h"

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace krimble {

using Json = nlohmann::json;

class GameObject;
class Component;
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

struct FieldOps {
    std::string (*typeName)();
    Json (*read)(const void* field);
    void (*write)(void* field, const Json& value, ReflectContext& ctx);
    void (*copy)(void* dst, const void* src, const CloneMap& map);
};

template <class T, class Enable = void>
struct Codec;

template <class T>
const FieldOps* OpsFor() {
    static const FieldOps ops{
        &Codec<T>::Name,
        [](const void* p) -> Json { return Codec<T>::Read(*static_cast<const T*>(p)); },
        [](void* p, const Json& v, ReflectContext& ctx) { Codec<T>::Write(*static_cast<T*>(p), v, ctx); },
        [](void* d, const void* s, const CloneMap& m) { Codec<T>::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), m); },
    };
    return &ops;
}

std::string JsonKind(const Json& v);

// Plain values copy by assignment.
template <class T>
struct PlainCopy {
    static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
    static std::string Name() { return "bool"; }
    static Json Read(const bool& v) { return v; }
    static void Write(bool& v, const Json& j, ReflectContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else ctx.Error("expected bool, got " + JsonKind(j));
    }
};

namespace codec_detail {
/// Whether a JSON number converts to a float type whose largest value is `max` (beyond it the
/// conversion is undefined).
inline bool FitsFloat(double d, double max) { return d >= -max && d <= max; }
}  // namespace codec_detail

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    static std::string Name() { return "int"; }
    static Json Read(const T& v) { return v; }
    static void Write(T& v, const Json& j, ReflectContext& ctx) {
        // The range check comes first: casting a double the type cannot hold is undefined.
        constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double hi = std::is_signed_v<T> ? -lo : 2.0 * (static_cast<double>(std::numeric_limits<T>::max() / 2) + 1.0);
        if (j.is_number_integer()) v = j.get<T>();
        else if (j.is_number_float() && j.get<double>() >= lo && j.get<double>() < hi &&
                 j.get<double>() == static_cast<double>(static_cast<T>(j.get<double>())))
            v = static_cast<T>(j.get<double>());
        else ctx.Error("expected int, got " + JsonKind(j));
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static std::string Name() { return "float"; }
    static Json Read(const T& v) { return v; }
    static void Write(T& v, const Json& j, ReflectContext& ctx) {
        if (!j.is_number()) ctx.Error("expected float, got " + JsonKind(j));
        else if (!codec_detail::FitsFloat(j.get<double>(), std::numeric_limits<T>::max()))
            ctx.Error("expected float, got a number out of range");
        else v = j.get<T>();
    }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static std::string Name() { return "string"; }
    static Json Read(const std::string& v) { return v; }
    static void Write(std::string& v, const Json& j, ReflectContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.Error("expected string, got " + JsonKind(j));
    }
};

template <>
struct Codec<Json> : PlainCopy<Json> {
    static std::string Name() { return "json"; }
    static Json Read(const Json& v) { return v; }
    static void Write(Json& v, const Json& j, ReflectContext&) { v = j; }
};

/// Member names of an enumeration whose members run 0, 1, 2, ...; declare with KRIMBLE_ENUM.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; EnumNames<E>::typeName; };

template <NamedEnum E>
std::string_view EnumName(E v) {
    const auto i = static_cast<std::size_t>(v);
    return i < std::size(EnumNames<E>::names) ? EnumNames<E>::names[i] : std::string_view{};
}

template <NamedEnum E>
bool ParseEnum(std::string_view s, E& out) {
    for (std::size_t i = 0; i < std::size(EnumNames<E>::names); ++i)
        if (EnumNames<E>::names[i] == s) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

namespace codec_detail {
// Out of line: GCC 12 warns (-Wrestrict, falsely) on this concatenation when it is inlined.
std::string NotAMember(const std::string& what, const std::string& type);
}  // namespace codec_detail

template <NamedEnum E>
struct Codec<E> : PlainCopy<E> {
    static std::string Name() { return std::string(EnumNames<E>::typeName); }
    static Json Read(const E& v) {
        const auto n = EnumName(v);
        return n.empty() ? Json(static_cast<int>(v)) : Json(std::string(n));
    }
    static void Write(E& v, const Json& j, ReflectContext& ctx) {
        if (j.is_string()) {
            if (!ParseEnum(j.get<std::string>(), v)) ctx.Error(codec_detail::NotAMember("'" + j.get<std::string>() + "'", Name()));
        } else if (j.is_number_integer()) {
            const auto i = j.get<long long>();
            if (i >= 0 && i < static_cast<long long>(std::size(EnumNames<E>::names))) v = static_cast<E>(i);
            else ctx.Error(codec_detail::NotAMember(std::to_string(i), Name()));
        } else {
            ctx.Error("expected a member name of " + Name() + ", got " + JsonKind(j));
        }
    }
};

namespace codec_detail {
bool ReadFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, ReflectContext& ctx,
                const char* what);
}

template <>
struct Codec<Vector2> : PlainCopy<Vector2> {
    static std::string Name() { return "vector2"; }
    static Json Read(const Vector2& v) { return Json::array({v.x, v.y}); }
    static void Write(Vector2& v, const Json& j, ReflectContext& ctx) {
        float f[2];
        if (codec_detail::ReadFloats(j, f, 2, 2, ctx, "vector2 [x, y]")) v = {f[0], f[1]};
    }
};

template <>
struct Codec<Vector3> : PlainCopy<Vector3> {
    static std::string Name() { return "vector3"; }
    static Json Read(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Write(Vector3& v, const Json& j, ReflectContext& ctx) {
        float f[3];
        if (codec_detail::ReadFloats(j, f, 3, 3, ctx, "vector3 [x, y, z]")) v = {f[0], f[1], f[2]};
    }
};

template <>
struct Codec<Vector4> : PlainCopy<Vector4> {
    static std::string Name() { return "vector4"; }
    static Json Read(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
    static void Write(Vector4& v, const Json& j, ReflectContext& ctx) {
        float f[4];
        if (codec_detail::ReadFloats(j, f, 4, 4, ctx, "vector4 [x, y, z, w]")) v = {f[0], f[1], f[2], f[3]};
    }
};

/// Written as Euler angles [x, y, z] in degrees, or as a quaternion [x, y, z, w].
template <>
struct Codec<Quaternion> : PlainCopy<Quaternion> {
    static std::string Name() { return "rotation"; }
    static Json Read(const Quaternion& q);
    static void Write(Quaternion& q, const Json& j, ReflectContext& ctx);
};

/// Written as [r, g, b] or [r, g, b, a] in 0..1, or as "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> : PlainCopy<Color> {
    static std::string Name() { return "color"; }
    static Json Read(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Write(Color& c, const Json& j, ReflectContext& ctx);
};

// References: the path of the object, or null.
template <>
struct Codec<GameObject*> {
    static std::string Name() { return "object"; }
    static Json Read(GameObject* const& o);
    static void Write(GameObject*& o, const Json& j, ReflectContext& ctx);
    static void Copy(GameObject*& d, GameObject* const& s, const CloneMap& m) { d = m.Map(s); }
};

template <>
struct Codec<Transform*> {
    static std::string Name() { return "transform"; }
    static Json Read(Transform* const& t);
    static void Write(Transform*& t, const Json& j, ReflectContext& ctx);
    static void Copy(Transform*& d, Transform* const& s, const CloneMap& m);
};

namespace codec_detail {
GameObject* ResolveReference(const Json& j, ReflectContext& ctx, bool& isNull);
Json ComponentPath(const Component* c);
}  // namespace codec_detail

template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string Name() { return std::string(T::kTypeName); }
    static Json Read(T* const& c) { return codec_detail::ComponentPath(c); }
    static void Write(T*& c, const Json& j, ReflectContext& ctx) {
        bool isNull = false;
        GameObject* o = codec_detail::ResolveReference(j, ctx, isNull);
        if (isNull) {
            c = nullptr;
            return;
        }
        if (!o) return;
        T* found = FindOn(o);
        if (!found) ctx.Error("'" + j.get<std::string>() + "' has no " + Name());
        else c = found;
    }
    static void Copy(T*& d, T* const& s, const CloneMap& m) {
        Component* mapped = m.Map(static_cast<Component*>(s));
        d = static_cast<T*>(mapped);
    }

private:
    static T* FindOn(GameObject* o);
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string Name() { return "list<" + Codec<T>::Name() + ">"; }
    static Json Read(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(Codec<T>::Read(e));
        return a;
    }
    static void Write(std::vector<T>& v, const Json& j, ReflectContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array, got " + JsonKind(j));
            return;
        }
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.PushIndex(i);
            Codec<T>::Write(v[i], j[i], ctx);
            ctx.Pop();
        }
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& m) {
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) Codec<T>::Copy(d[i], s[i], m);
    }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static std::string Name() { return Codec<T>::Name() + "[" + std::to_string(N) + "]"; }
    static Json Read(const std::array<T, N>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(Codec<T>::Read(e));
        return a;
    }
    static void Write(std::array<T, N>& v, const Json& j, ReflectContext& ctx) {
        if (!j.is_array() || j.size() > N) {
            ctx.Error("expected an array of at most " + std::to_string(N) + ", got " + JsonKind(j));
            return;
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.PushIndex(i);
            Codec<T>::Write(v[i], j[i], ctx);
            ctx.Pop();
        }
    }
    static void Copy(std::array<T, N>& d, const std::array<T, N>& s, const CloneMap& m) {
        for (std::size_t i = 0; i < N; ++i) Codec<T>::Copy(d[i], s[i], m);
    }
};

/// A nested record: any non-component type with a `void Describe(Reflect&)` member.
template <class T>
concept Record = !std::is_base_of_v<Component, T> && requires(T& t, Reflect& r) { t.Describe(r); };

namespace codec_detail {
Json ReadRecord(Reflect& r);
void WriteRecord(Reflect& r, const Json& j, ReflectContext& ctx);
void CopyRecord(Reflect& dst, Reflect& src, const CloneMap& m);
}  // namespace codec_detail

}  // namespace krimble

/// Names the members of an enumeration (members must run 0, 1, 2, ...), at namespace scope:
///   KRIMBLE_ENUM(SILAH, "PARMAK", "TUY", "BALIK")
#define KRIMBLE_ENUM(E, ...)                                                       \
    template <>                                                                    \
    struct krimble::EnumNames<E> {                                                 \
        static constexpr std::string_view typeName = #E;                           \
        static constexpr std::string_view names[] = {__VA_ARGS__};                 \
    }
