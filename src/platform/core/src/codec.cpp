#include "platform/core/codec.h"

#include "platform/core/component.h"
#include "platform/core/reflect.h"

#include <cstdio>

namespace krimble {

void ReflectContext::Push(std::string_view part) {
    marks_.push_back(path_.size());
    if (!path_.empty()) path_ += '.';
    path_ += part;
}

void ReflectContext::PushIndex(std::size_t i) {
    marks_.push_back(path_.size());
    path_ += "[" + std::to_string(i) + "]";
}

void ReflectContext::Pop() {
    if (marks_.empty()) return;
    path_.resize(marks_.back());
    marks_.pop_back();
}

GameObject* CloneMap::Map(GameObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
}

Component* CloneMap::Map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
}

std::string codec_detail::NotAMember(const std::string& what, const std::string& type) {
    std::string s = what;
    s += " is not a member of ";
    s += type;
    return s;
}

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
        if (!FitsFloat(j[i].get<double>(), std::numeric_limits<float>::max())) {
            ctx.Error(std::string("expected ") + what + ", got a number out of range at " + std::to_string(i));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

Json Codec<Quaternion>::Read(const Quaternion& q) {
    const Vector3 e = EulerAngles(q);
    return Json::array({e.x, e.y, e.z});
}

void Codec<Quaternion>::Write(Quaternion& q, const Json& j, ReflectContext& ctx) {
    float f[4];
    if (!codec_detail::ReadFloats(j, f, 3, 4, ctx, "rotation [x, y, z] (Euler degrees) or [x, y, z, w]")) return;
    if (j.size() == 3) q = Euler(f[0], f[1], f[2]);
    else q = glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
}

void Codec<Color>::Write(Color& c, const Json& j, ReflectContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned v[4] = {0, 0, 0, 255};
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        std::sscanf(s.c_str() + 1, "%2x%2x%2x", &v[0], &v[1], &v[2]) == 3 &&
                        (s.size() == 7 || std::sscanf(s.c_str() + 7, "%2x", &v[3]) == 1);
        if (!ok) {
            ctx.Error("expected colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
            return;
        }
        c = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
        return;
    }
    float f[4] = {1, 1, 1, 1};
    if (codec_detail::ReadFloats(j, f, 3, 4, ctx, "colour [r, g, b] or [r, g, b, a]")) c = {f[0], f[1], f[2], f[3]};
}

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

Json codec_detail::ComponentPath(const Component* c) {
    return c && c->gameObject() ? Json(c->gameObject()->Path()) : Json();
}

Json Codec<GameObject*>::Read(GameObject* const& o) { return o ? Json(o->Path()) : Json(); }

void Codec<GameObject*>::Write(GameObject*& o, const Json& j, ReflectContext& ctx) {
    bool isNull = false;
    GameObject* found = codec_detail::ResolveReference(j, ctx, isNull);
    if (isNull) o = nullptr;
    else if (found) o = found;
}

Json Codec<Transform*>::Read(Transform* const& t) { return t ? Json(t->gameObject->Path()) : Json(); }

void Codec<Transform*>::Write(Transform*& t, const Json& j, ReflectContext& ctx) {
    bool isNull = false;
    GameObject* found = codec_detail::ResolveReference(j, ctx, isNull);
    if (isNull) t = nullptr;
    else if (found) t = found->transform();
}

void Codec<Transform*>::Copy(Transform*& d, Transform* const& s, const CloneMap& m) {
    d = s ? m.Map(s->gameObject)->transform() : nullptr;
}

const FieldRef* Reflect::FindField(std::string_view name) const {
    for (const FieldRef& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

Json codec_detail::ReadRecord(Reflect& r) {
    Json o = Json::object();
    for (const FieldRef& f : r.fields())
        if (!f.classWide) o[std::string(f.name)] = f.Read();
    return o;
}

void codec_detail::WriteRecord(Reflect& r, const Json& j, ReflectContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object, got " + JsonKind(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldRef* f = r.FindField(it.key());
        ctx.Push(it.key());
        if (!f || f->classWide) ctx.Error("unknown field");
        else f->Write(it.value(), ctx);
        ctx.Pop();
    }
}

void codec_detail::CopyRecord(Reflect& dst, Reflect& src, const CloneMap& m) {
    const auto& df = dst.fields();
    const auto& sf = src.fields();
    for (std::size_t i = 0; i < df.size() && i < sf.size(); ++i) df[i].ops->copy(df[i].ptr, sf[i].ptr, m);
}

}  // namespace krimble
