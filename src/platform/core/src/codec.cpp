/*
 * Converts reflected fields between memory and JSON, and copies them from one object to another. A
 * codec supplies the name, read, write and copy steps for one type, and OpsFromCodec turns it into
 * the function table a FieldRef works through; enumerations, lists, component references and
 * records instead share functions that cast the FieldOps they receive to a larger struct with the
 * details. Lists and records recurse through their elements' tables, while ReflectContext carries
 * the path to the value being written. A value of the wrong kind is reported to the context and
 * not thrown, so the remaining fields are still written.
 */
#include "platform/core/codec.h"

#include "platform/core/component.h"
#include "platform/core/reflect.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace krimble {

// Saves the path's length before adding to it, so Pop can cut back to exactly that point. With
// "body" as the path, Push("mass") saves 4 and gives "body.mass".
void ReflectContext::Push(std::string_view part) {
    marks_.push_back(path_.size());
    if (!path_.empty()) path_ += '.';
    path_ += part;
}

// An index joins the name before it without a dot: "items" becomes "items[2]". It saves a mark
// just as Push does, so the same Pop undoes either.
void ReflectContext::PushIndex(std::size_t i) {
    marks_.push_back(path_.size());
    path_ += "[" + std::to_string(i) + "]";
}

// Must match one Push or PushIndex, in reverse order. With no mark left it does nothing.
void ReflectContext::Pop() {
    if (marks_.empty()) return;
    path_.resize(marks_.back());
    marks_.pop_back();
}

// An object that was not cloned maps to itself, so a clone's references to things outside the
// cloned set still point at the originals.
GameObject* CloneMap::Map(GameObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
}

Component* CloneMap::Map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
}

// The tree is held through a shared pointer to const, so holders can share one tree without one
// changing it under another.
JsonValue::JsonValue(const Json& value) : value_(std::make_shared<const Json>(value)) {}
JsonValue::JsonValue(Json&& value) : value_(std::make_shared<const Json>(std::move(value))) {}

// An empty holder reads as JSON null. The null is static because the function returns a reference,
// which must outlive the call.
const Json& JsonValue::get() const {
    static const Json null;
    return value_ ? *value_ : null;
}

// Signed and unsigned integers are both "int", since the parser's choice between them means
// nothing to whoever reads the error message.
std::string JsonKind(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "int";
        case Json::value_t::number_float: return "float";
        case Json::value_t::string: return "string";
        case Json::value_t::array: return "array";
        case Json::value_t::object: return "object";
        default: return "value";
    }
}

// The table is passed to its own function: the shared enum, list, component and record functions
// find their details by casting that argument.
Json FieldRef::Read() const {
    Json out;
    ops->read(*ops, ptr, out);
    return out;
}

// Returns the first field of that name, or null. The pointer leads into this Reflect's own list,
// so it must not outlive it.
const FieldRef* Reflect::FindField(std::string_view name) const {
    for (const FieldRef& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

namespace {

using codec_detail::FitsFloat;

// Out of line: GCC 12 warns (-Wrestrict, falsely) on this concatenation when it is inlined.
[[gnu::noinline]] std::string NotAMember(const std::string& what, const std::string& type) {
    std::string s = what;
    s += " is not a member of ";
    s += type;
    return s;
}

// Plain values copy by assignment.
template <class T>
struct PlainCopy {
    // The clone map goes unused because these values hold no pointers to scene objects that would
    // need redirecting.
    static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
};

struct BoolCodec : PlainCopy<bool> {
    static std::string Name() { return "bool"; }
    static Json Read(const bool& v) { return v; }
    static void Write(bool& v, const Json& j, ReflectContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else ctx.Error("expected bool, got " + JsonKind(j));
    }
};

template <class T>
struct IntCodec : PlainCopy<T> {
    static std::string Name() { return "int"; }
    static Json Read(const T& v) { return v; }
    // A whole number written as a float is accepted: 3.0 is stored as 3, while 3.5 fails the round
    // trip through T and is reported as a float.
    static void Write(T& v, const Json& j, ReflectContext& ctx) {
        // The range check comes first: casting a double the type cannot hold is undefined.
        constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
        // The first value above the range, hence the test with < later. For uint8_t it is 2 * (127
        // + 1) = 256. Halving first keeps it exact for 64-bit types, whose maximum would round up
        // when converted to double.
        constexpr double hi = std::is_signed_v<T> ? -lo : 2.0 * (static_cast<double>(std::numeric_limits<T>::max() / 2) + 1.0);
        // get<T>() of a number the type cannot hold would wrap it ("layer": 4294967336 read as 40).
        if (j.is_number_unsigned()) {
            // Comparing as uint64_t is sound because a type's maximum is never negative. For
            // int32_t, 4294967336 is above 2147483647 and is refused.
            if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) v = j.get<T>();
            else ctx.Error("expected int, got a number out of range");
        } else if (j.is_number_integer()) {
            // Parsed negative numbers arrive here, as do signed values built in code.
            // std::in_range compares across signedness correctly, so -1 is refused for an unsigned
            // T.
            const std::int64_t i = j.get<std::int64_t>();
            if (std::in_range<T>(i)) v = static_cast<T>(i);
            else ctx.Error("expected int, got a number out of range");
        } else if (j.is_number_float() && j.get<double>() >= lo && j.get<double>() < hi &&
                 j.get<double>() == static_cast<double>(static_cast<T>(j.get<double>())))
            v = static_cast<T>(j.get<double>());
        else ctx.Error("expected int, got " + JsonKind(j));
    }
};

template <class T>
struct FloatCodec : PlainCopy<T> {
    static std::string Name() { return "float"; }
    static Json Read(const T& v) { return v; }
    // Integers are accepted too, so 3 is as good as 3.0. The range is checked on the double,
    // before the conversion to T.
    static void Write(T& v, const Json& j, ReflectContext& ctx) {
        if (!j.is_number()) ctx.Error("expected float, got " + JsonKind(j));
        else if (!FitsFloat(j.get<double>(), std::numeric_limits<T>::max()))
            ctx.Error("expected float, got a number out of range");
        else v = j.get<T>();
    }
};

struct StringCodec : PlainCopy<std::string> {
    static std::string Name() { return "string"; }
    static Json Read(const std::string& v) { return v; }
    static void Write(std::string& v, const Json& j, ReflectContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.Error("expected string, got " + JsonKind(j));
    }
};

struct JsonCodec : PlainCopy<Json> {
    static std::string Name() { return "json"; }
    static Json Read(const Json& v) { return v; }
    static void Write(Json& v, const Json& j, ReflectContext&) { v = j; }
};

struct JsonValueCodec : PlainCopy<JsonValue> {
    static std::string Name() { return "json"; }
    static Json Read(const JsonValue& v) { return v.get(); }
    // Null becomes an empty holder, so no tree is allocated for it; get() still gives null back.
    static void Write(JsonValue& v, const Json& j, ReflectContext&) { v = j.is_null() ? JsonValue() : JsonValue(j); }
};

template <class V, std::size_t N>
struct VectorCodec : PlainCopy<V> {
    // Both tables are indexed directly by N, so the first two entries only hold places. An N above
    // 4 would need a new entry in each.
    static constexpr const char* kNames[] = {"", "", "vector2", "vector3", "vector4"};
    static constexpr const char* kShapes[] = {"", "", "vector2 [x, y]", "vector3 [x, y, z]", "vector4 [x, y, z, w]"};
    static std::string Name() { return kNames[N]; }
    static Json Read(const V& v) {
        Json a = Json::array();
        for (std::size_t i = 0; i < N; ++i) a.push_back(v[static_cast<typename V::length_type>(i)]);
        return a;
    }
    // The numbers go to a local array first, so one bad component leaves the whole vector as it
    // was.
    static void Write(V& v, const Json& j, ReflectContext& ctx) {
        float f[N];
        if (!codec_detail::ReadFloats(j, f, N, N, ctx, kShapes[N])) return;
        for (std::size_t i = 0; i < N; ++i) v[static_cast<typename V::length_type>(i)] = f[i];
    }
};

struct QuaternionCodec : PlainCopy<Quaternion> {
    static std::string Name() { return "rotation"; }
    // Gives three Euler angles even if the rotation was written as four numbers; both forms are
    // accepted by Write.
    static Json Read(const Quaternion& q) {
        const Vector3 e = EulerAngles(q);
        return Json::array({e.x, e.y, e.z});
    }
    static void Write(Quaternion& q, const Json& j, ReflectContext& ctx) {
        float f[4];
        if (!codec_detail::ReadFloats(j, f, 3, 4, ctx, "rotation [x, y, z] (Euler degrees) or [x, y, z, w]")) return;
        // The count decides the meaning: three numbers are angles, four are x, y, z, w. The
        // Quaternion constructor takes w first, hence f[3] in front, and normalizing turns input
        // of another length into a unit rotation.
        if (j.size() == 3) q = Euler(f[0], f[1], f[2]);
        else q = glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
    }
};

struct ColorCodec : PlainCopy<Color> {
    static std::string Name() { return "color"; }
    static Json Read(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Write(Color& c, const Json& j, ReflectContext& ctx) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // Alpha starts at 255, so a colour without its last two digits is opaque.
            unsigned v[4] = {0, 0, 0, 255};
            // The length is tested first, so the scan at offset 7 for the alpha digits happens
            // only in a nine-character string.
            const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                            std::sscanf(s.c_str() + 1, "%2x%2x%2x", &v[0], &v[1], &v[2]) == 3 &&
                            (s.size() == 7 || std::sscanf(s.c_str() + 7, "%2x", &v[3]) == 1);
            if (!ok) {
                ctx.Error("expected colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
                return;
            }
            // "#FF8000" scans as 255, 128, 0 with alpha left at 255, and is stored as about (1,
            // 0.502, 0, 1).
            c = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
            return;
        }
        // ReadFloats writes only as many entries as the array has, so [r, g, b] keeps the alpha of
        // 1 set here.
        float f[4] = {1, 1, 1, 1};
        if (codec_detail::ReadFloats(j, f, 3, 4, ctx, "colour [r, g, b] or [r, g, b, a]")) c = {f[0], f[1], f[2], f[3]};
    }
};

struct ObjectCodec {
    static std::string Name() { return "object"; }
    static Json Read(GameObject* const& o) { return o ? Json(o->Path()) : Json(); }
    // Null clears the reference, but one that cannot be resolved leaves the old value in place;
    // isNull tells these two apart, as both give a null pointer.
    static void Write(GameObject*& o, const Json& j, ReflectContext& ctx) {
        bool isNull = false;
        GameObject* found = codec_detail::ResolveReference(j, ctx, isNull);
        if (isNull) o = nullptr;
        else if (found) o = found;
    }
    // A reference to an object within the cloned set moves to its clone; one to an outside object
    // is kept.
    static void Copy(GameObject*& d, GameObject* const& s, const CloneMap& m) { d = m.Map(s); }
};

// A transform is stored as the path of the object that owns it, so reading, resolving and cloning
// all go through that object.
struct TransformCodec {
    static std::string Name() { return "transform"; }
    static Json Read(Transform* const& t) { return t ? Json(t->gameObject->Path()) : Json(); }
    static void Write(Transform*& t, const Json& j, ReflectContext& ctx) {
        bool isNull = false;
        GameObject* found = codec_detail::ResolveReference(j, ctx, isNull);
        if (isNull) t = nullptr;
        else if (found) t = found->transform();
    }
    static void Copy(Transform*& d, Transform* const& s, const CloneMap& m) {
        // The source is tested first because the object to map is reached through it.
        d = s ? m.Map(s->gameObject)->transform() : nullptr;
    }
};

// Enumerations ---------------------------------------------------------------------------------

long long LoadEnum(const EnumOps& e, const void* p) {
    // Size and signedness must match the enumeration's underlying type. The byte 0xFF loads as -1
    // if signed and 255 if not.
    switch (e.size) {
        case 1: return e.isSigned ? *static_cast<const std::int8_t*>(p) : *static_cast<const std::uint8_t*>(p);
        case 2: return e.isSigned ? *static_cast<const std::int16_t*>(p) : *static_cast<const std::uint16_t*>(p);
        case 4: return e.isSigned ? *static_cast<const std::int32_t*>(p) : *static_cast<const std::uint32_t*>(p);
        default: return *static_cast<const std::int64_t*>(p);
    }
}

// Stores a member's position in the name table as its value, so the names must stand for 0, 1, 2
// and so on without gaps. Signedness does not matter here: the callers pass an index below count.
void StoreEnum(const EnumOps& e, void* p, std::size_t index) {
    switch (e.size) {
        case 1: *static_cast<std::uint8_t*>(p) = static_cast<std::uint8_t>(index); break;
        case 2: *static_cast<std::uint16_t*>(p) = static_cast<std::uint16_t>(index); break;
        case 4: *static_cast<std::uint32_t*>(p) = static_cast<std::uint32_t>(index); break;
        default: *static_cast<std::uint64_t*>(p) = index; break;
    }
}

std::string EnumTypeName(const FieldOps& self) { return std::string(static_cast<const EnumOps&>(self).name); }

void EnumRead(const FieldOps& self, const void* p, Json& out) {
    const auto& e = static_cast<const EnumOps&>(self);
    const long long v = LoadEnum(e, p);
    // The sign is tested before the cast to an unsigned index. A value with no name is written as
    // a number instead.
    if (v >= 0 && static_cast<std::size_t>(v) < e.count) out = std::string(e.names[v]);
    else out = static_cast<int>(v);
}

void EnumWrite(const FieldOps& self, void* p, const Json& j, ReflectContext& ctx) {
    const auto& e = static_cast<const EnumOps&>(self);
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Names must match exactly, including case. The first match is stored and ends the
        // function.
        for (std::size_t i = 0; i < e.count; ++i)
            if (e.names[i] == s) return StoreEnum(e, p, i);
        ctx.Error(NotAMember("'" + s + "'", EnumTypeName(self)));
    } else if (j.is_number_unsigned()) {
        // Read unsigned: a number past the largest signed one would wrap negative.
        const auto i = j.get<std::uint64_t>();
        if (i < e.count) StoreEnum(e, p, static_cast<std::size_t>(i));
        else ctx.Error(NotAMember(std::to_string(i), EnumTypeName(self)));
    } else if (j.is_number_integer()) {
        // Reached by negative numbers, which are refused, and by signed values built in code,
        // which may be valid positions.
        const auto i = j.get<std::int64_t>();
        if (i >= 0 && static_cast<std::uint64_t>(i) < e.count) StoreEnum(e, p, static_cast<std::size_t>(i));
        else ctx.Error(NotAMember(std::to_string(i), EnumTypeName(self)));
    } else {
        ctx.Error("expected a member name of " + EnumTypeName(self) + ", got " + JsonKind(j));
    }
}

void EnumCopy(const FieldOps& self, void* d, const void* s, const CloneMap&) {
    // Copies the raw bytes, so a value that has no name survives the copy as well.
    std::memcpy(d, s, static_cast<const EnumOps&>(self).size);
}

// Lists and arrays -------------------------------------------------------------------------------

std::string ListTypeName(const FieldOps& self) {
    const auto& l = static_cast<const ListOps&>(self);
    const std::string element = l.element->typeName(*l.element);
    // A fixedCount of zero marks a list that can grow. Four integers in a fixed array are
    // "int[4]", a growing one is "list<int>".
    return l.fixedCount ? element + "[" + std::to_string(l.fixedCount) + "]" : "list<" + element + ">";
}

void ListRead(const FieldOps& self, const void* p, Json& out) {
    const auto& l = static_cast<const ListOps&>(self);
    // Starts from an empty array so that an empty list is written as [] and not as null.
    out = Json::array();
    const std::size_t n = l.size(p);
    for (std::size_t i = 0; i < n; ++i) {
        Json e;
        l.element->read(*l.element, l.at(p, i), e);
        out.push_back(std::move(e));
    }
}

void ListWrite(const FieldOps& self, void* p, const Json& j, ReflectContext& ctx) {
    const auto& l = static_cast<const ListOps&>(self);
    // A fixed array may be given fewer elements than it holds: with a fixedCount of 4, [1, 2]
    // writes the first two and leaves the others alone.
    if (l.fixedCount) {
        if (!j.is_array() || j.size() > l.fixedCount) {
            ctx.Error("expected an array of at most " + std::to_string(l.fixedCount) + ", got " + JsonKind(j));
            return;
        }
    } else {
        if (!j.is_array()) {
            ctx.Error("expected an array, got " + JsonKind(j));
            return;
        }
        // Resizing comes before any l.at(), since it may move the elements and would leave earlier
        // addresses dangling.
        l.resize(p, j.size());
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The index is on the path while the element is written, so an error names it. A bad
        // element does not stop the ones after it.
        ctx.PushIndex(i);
        l.element->write(*l.element, l.at(p, i), j[i], ctx);
        ctx.Pop();
    }
}

void ListCopy(const FieldOps& self, void* d, const void* s, const CloneMap& m) {
    const auto& l = static_cast<const ListOps&>(self);
    const std::size_t n = l.size(s);
    // A growing list takes the source's length before its elements are copied; a fixed one already
    // has its room. Elements go through their own copy function so that references inside them are
    // mapped.
    if (!l.fixedCount) l.resize(d, n);
    for (std::size_t i = 0; i < n; ++i) l.element->copy(*l.element, l.at(d, i), l.at(s, i), m);
}

// Component references ------------------------------------------------------------------------------

std::string ComponentTypeName(const FieldOps& self) { return std::string(static_cast<const ComponentRefOps&>(self).name); }

void ComponentRead(const FieldOps& self, const void* p, Json& out) {
    const Component* c = static_cast<const ComponentRefOps&>(self).get(p);
    // Only the owning object's path is written. The field's type says which component to look for
    // there when it is written back.
    out = c && c->gameObject() ? Json(c->gameObject()->Path()) : Json();
}

void ComponentWrite(const FieldOps& self, void* p, const Json& j, ReflectContext& ctx) {
    const auto& c = static_cast<const ComponentRefOps&>(self);
    bool isNull = false;
    GameObject* o = codec_detail::ResolveReference(j, ctx, isNull);
    if (isNull) {
        c.set(p, nullptr);
        return;
    }
    // ResolveReference has already reported the problem, so nothing is added here and the old
    // reference stays.
    if (!o) return;
    Component* found = c.find(o);
    // Reading j as a string cannot fail here: an object is found only when j was a string.
    if (!found) ctx.Error("'" + j.get<std::string>() + "' has no " + ComponentTypeName(self));
    else c.set(p, found);
}

void ComponentCopy(const FieldOps& self, void* d, const void* s, const CloneMap& m) {
    const auto& c = static_cast<const ComponentRefOps&>(self);
    c.set(d, m.Map(c.get(s)));
}

// Records ---------------------------------------------------------------------------------------------

std::string RecordTypeName(const FieldOps&) { return "record"; }

void RecordRead(const FieldOps& self, const void* p, Json& out) {
    // The description is built anew on each call because its fields point into this particular
    // record.
    Reflect r;
    static_cast<const RecordOps&>(self).describe(p, r);
    out = codec_detail::ReadRecord(r);
}

void RecordWrite(const FieldOps& self, void* p, const Json& j, ReflectContext& ctx) {
    Reflect r;
    static_cast<const RecordOps&>(self).describe(p, r);
    codec_detail::WriteRecord(r, j, ctx);
}

void RecordCopy(const FieldOps& self, void* d, const void* s, const CloneMap& m) {
    const auto& rec = static_cast<const RecordOps&>(self);
    // The order matters. The assignment carries over the whole record, including members that are
    // not described, and the field copy then redirects references to the clones. The other way
    // round, the assignment would put the source's pointers back.
    rec.assign(d, s);
    Reflect rd, rs;
    rec.describe(d, rd);
    rec.describe(s, rs);
    codec_detail::CopyRecord(rd, rs, m);
}

}  // namespace

// One table per kind, in the order type name, read, write, copy. These functions cast the FieldOps
// they receive, so they must be called with the matching larger struct, never with these tables
// themselves.
const FieldOps codec_detail::kEnumFunctions{&EnumTypeName, &EnumRead, &EnumWrite, &EnumCopy};
const FieldOps codec_detail::kListFunctions{&ListTypeName, &ListRead, &ListWrite, &ListCopy};
const FieldOps codec_detail::kComponentFunctions{&ComponentTypeName, &ComponentRead, &ComponentWrite, &ComponentCopy};
const FieldOps codec_detail::kRecordFunctions{&RecordTypeName, &RecordRead, &RecordWrite, &RecordCopy};

// Chosen by width and sign alone, so different C++ integer types of the same size share a codec.
// Sizes other than 1, 2 and 4 are taken as 8 bytes.
const FieldOps* codec_detail::IntegerOps(std::size_t size, bool isSigned) {
    switch (size) {
        case 1: return isSigned ? OpsFromCodec<IntCodec<std::int8_t>, std::int8_t>() : OpsFromCodec<IntCodec<std::uint8_t>, std::uint8_t>();
        case 2: return isSigned ? OpsFromCodec<IntCodec<std::int16_t>, std::int16_t>() : OpsFromCodec<IntCodec<std::uint16_t>, std::uint16_t>();
        case 4: return isSigned ? OpsFromCodec<IntCodec<std::int32_t>, std::int32_t>() : OpsFromCodec<IntCodec<std::uint32_t>, std::uint32_t>();
        default: return isSigned ? OpsFromCodec<IntCodec<std::int64_t>, std::int64_t>() : OpsFromCodec<IntCodec<std::uint64_t>, std::uint64_t>();
    }
}

const FieldOps* FieldOpsFor<bool>::Get() { return OpsFromCodec<BoolCodec, bool>(); }
const FieldOps* FieldOpsFor<float>::Get() { return OpsFromCodec<FloatCodec<float>, float>(); }
const FieldOps* FieldOpsFor<double>::Get() { return OpsFromCodec<FloatCodec<double>, double>(); }
const FieldOps* FieldOpsFor<std::string>::Get() { return OpsFromCodec<StringCodec, std::string>(); }
const FieldOps* FieldOpsFor<Json>::Get() { return OpsFromCodec<JsonCodec, Json>(); }
const FieldOps* FieldOpsFor<JsonValue>::Get() { return OpsFromCodec<JsonValueCodec, JsonValue>(); }
const FieldOps* FieldOpsFor<Vector2>::Get() { return OpsFromCodec<VectorCodec<Vector2, 2>, Vector2>(); }
const FieldOps* FieldOpsFor<Vector3>::Get() { return OpsFromCodec<VectorCodec<Vector3, 3>, Vector3>(); }
const FieldOps* FieldOpsFor<Vector4>::Get() { return OpsFromCodec<VectorCodec<Vector4, 4>, Vector4>(); }
const FieldOps* FieldOpsFor<Quaternion>::Get() { return OpsFromCodec<QuaternionCodec, Quaternion>(); }
const FieldOps* FieldOpsFor<Color>::Get() { return OpsFromCodec<ColorCodec, Color>(); }
const FieldOps* FieldOpsFor<GameObject*>::Get() { return OpsFromCodec<ObjectCodec, GameObject*>(); }
const FieldOps* FieldOpsFor<Transform*>::Get() { return OpsFromCodec<TransformCodec, Transform*>(); }

codec_detail::ArgValue codec_detail::DecodeArg(const Json& a) {
    ArgValue v;
    if (a.is_boolean()) {
        v.kind = ArgValue::BOOL;
        v.b = a.get<bool>();
    } else if (a.is_number_unsigned()) {
        v.kind = ArgValue::UNSIGNED;
        v.u = a.get<unsigned long long>();
    } else if (a.is_number_integer()) {
        v.kind = ArgValue::INTEGER;
        v.i = a.get<long long>();
    } else if (a.is_number()) {
        v.kind = ArgValue::FLOAT;
        v.d = a.get<double>();
    } else if (!a.is_null()) {
        // Strings, arrays and objects come here and are told apart by their text. Null keeps the
        // kind ArgValue starts with.
        v.kind = ArgValue::OTHER;
    }
    // A string's text is its bare content, since dump() would add quotes and escapes. Null leaves
    // the text untouched.
    if (a.is_string()) v.text = a.get<std::string>();
    else if (!a.is_null()) v.text = a.dump();
    return v;
}

Json MethodInfo::invoke(Component* self, const std::vector<Json>& args, std::string& problem) const {
    // Only addresses are passed on, so the arguments are not copied; args must stay alive and
    // unchanged during the call.
    std::vector<const Json*> pointers;
    pointers.reserve(args.size());
    for (const Json& a : args) pointers.push_back(&a);
    Json result;
    invokeInto(self, pointers.data(), pointers.size(), problem, result);
    return result;
}

// out needs room for maxCount numbers. Entries past the array's length are not touched, and a
// failure midway leaves the earlier ones written, so callers pass a local buffer and use it only
// on success.
bool codec_detail::ReadFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount,
                              ReflectContext& ctx, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Error(std::string("expected ") + what + ", got " + JsonKind(j) +
                  (j.is_array() ? " of " + std::to_string(j.size()) : ""));
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error(std::string("expected ") + what + ", got " + JsonKind(j[i]) + " at " + std::to_string(i));
            return false;
        }
        // Checked as a double, because converting a number beyond float's range is undefined.
        if (!FitsFloat(j[i].get<double>(), std::numeric_limits<float>::max())) {
            ctx.Error(std::string("expected ") + what + ", got a number out of range at " + std::to_string(i));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

// Has three outcomes: null in the JSON sets isNull and returns null without an error; a wrong kind
// or an unknown path reports an error and returns null; otherwise the object is returned.
GameObject* codec_detail::ResolveReference(const Json& j, ReflectContext& ctx, bool& isNull) {
    isNull = j.is_null();
    if (isNull) return nullptr;
    if (!j.is_string()) {
        ctx.Error("expected a reference (an object path or null), got " + JsonKind(j));
        return nullptr;
    }
    const std::string path = j.get<std::string>();
    GameObject* o = ctx.ResolveObject(path);
    if (!o) ctx.Error("dangling reference '" + path + "'");
    return o;
}

Json codec_detail::ReadRecord(Reflect& r) {
    Json o = Json::object();
    // Class-wide fields are left out, as they do not belong to a single record.
    for (const FieldRef& f : r.fields())
        if (!f.classWide) o[std::string(f.name)] = f.Read();
    return o;
}

void codec_detail::WriteRecord(Reflect& r, const Json& j, ReflectContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object, got " + JsonKind(j));
        return;
    }
    // Goes through the keys of the JSON, not the fields, so a field that is absent keeps its value
    // and an unknown key is noticed.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldRef* f = r.FindField(it.key());
        // Pushed before the field is checked, so that "unknown field" is reported with its full
        // path.
        ctx.Push(it.key());
        if (!f || f->classWide) ctx.Error("unknown field");
        else f->Write(it.value(), ctx);
        ctx.Pop();
    }
}

// Fields are paired by position, not name, so both sides must describe the same type in the same
// order. The shorter list sets the limit.
void codec_detail::CopyRecord(Reflect& dst, Reflect& src, const CloneMap& m) {
    const auto& df = dst.fields();
    const auto& sf = src.fields();
    for (std::size_t i = 0; i < df.size() && i < sf.size(); ++i) df[i].CopyFrom(sf[i], m);
}

}  // namespace krimble
