#pragma once
// The field codec: how each field type is read from and written to JSON, and copied when an
// object is cloned. The one header with the full JSON parser: include it only where JSON is
// parsed, printed or built (the scene loader, the runner, the settings, a new field type's
// FieldOps); describing a type needs only platform/core/reflect.h.

#include "platform/core/reflect.h"

#include <nlohmann/json.hpp>

#include <string>

namespace krimble {

std::string JsonKind(const Json& v);

/// A field type's table from a codec struct C with static Name(), Read(const T&),
/// Write(T&, const Json&, ReflectContext&) and Copy(T&, const T&, const CloneMap&): how a new
/// field type's FieldOpsFor<T>::Get() is written.
template <class C, class T>
const FieldOps* OpsFromCodec() {
    static const FieldOps ops{
        [](const FieldOps&) { return C::Name(); },
        [](const FieldOps&, const void* p, Json& out) { out = C::Read(*static_cast<const T*>(p)); },
        [](const FieldOps&, void* p, const Json& v, ReflectContext& ctx) { C::Write(*static_cast<T*>(p), v, ctx); },
        [](const FieldOps&, void* d, const void* s, const CloneMap& m) {
            C::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), m);
        },
    };
    return &ops;
}

/// Any field type's codec, through its FieldOps.
template <class T>
struct Codec {
    static std::string Name() { return Ops().typeName(Ops()); }
    static Json Read(const T& v) {
        Json out;
        Ops().read(Ops(), &v, out);
        return out;
    }
    static void Write(T& v, const Json& j, ReflectContext& ctx) { Ops().write(Ops(), &v, j, ctx); }
    static void Copy(T& d, const T& s, const CloneMap& m) { Ops().copy(Ops(), &d, &s, m); }

private:
    static const FieldOps& Ops() { return *OpsFor<T>(); }
};

namespace codec_detail {
/// Reads an array of minCount..maxCount numbers that fit a float; false (with one error) otherwise.
bool ReadFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, ReflectContext& ctx,
                const char* what);
/// The object a reference names; null with an error when it dangles, null with isNull for null.
GameObject* ResolveReference(const Json& j, ReflectContext& ctx, bool& isNull);
Json ReadRecord(Reflect& r);
void WriteRecord(Reflect& r, const Json& j, ReflectContext& ctx);
void CopyRecord(Reflect& dst, Reflect& src, const CloneMap& m);
}  // namespace codec_detail

}  // namespace krimble
