/*
 * Folds the engine's state into one 64-bit number, so that two runs can be compared. The clock
 * goes in first, then the objects in scene order with their path, active flag, local transform and
 * reflected component fields. Each byte is mixed into the running value, so the order of the calls
 * is part of the result.
 */
#include "platform/core/state_hash.h"

#include "platform/core/codec.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

#include <cstdio>
#include <cstring>

namespace krimble {
namespace {

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // The closing zero byte separates texts: "ab", "c" differs from "a", "bc".
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    template <class T>
    void Pod(const T& v) {
        // Hashes raw memory, so T must have no padding bytes; 0 and -0 count as different.
        Bytes(&v, sizeof v);
    }
};

bool IsAtOrUnder(const std::string& path, std::string_view root) {
    if (root.empty() || path.compare(0, root.size(), root) != 0) return false;
    // Root "/A" covers "/A" and "/A/B" but not "/AB".
    return path.size() == root.size() || path[root.size()] == '/';
}

}  // namespace

std::uint64_t StateHash(Engine& engine, std::string_view transformsNotUnder) {
    Fnv f;
    f.Pod(engine.time().frameCount);
    f.Pod(engine.time().time);
    for (GameObject* o : engine.SceneOrder()) {
        if (o->IsDestroyed()) continue;
        const std::string path = o->Path();
        f.Text(path);
        f.Pod(o->activeSelf());
        // Objects under the given root lose only their transform here; their path, flag and
        // components still count.
        if (!IsAtOrUnder(path, transformsNotUnder)) {
            const Transform* t = o->transform();
            f.Pod(t->localPosition());
            f.Pod(t->localRotation());
            f.Pod(t->localScale());
        }
        for (const auto& c : o->components()) {
            if (c->IsDestroyed()) continue;
            f.Text(std::string(c->TypeName()));
            f.Pod(c->enabled());
            Reflect r;
            c->Describe(r);
            for (const FieldRef& field : r.fields())
                if (!field.classWide) f.Text(field.Read().dump());
        }
    }
    return f.h;
}

std::string StateHashText(Engine& engine, std::string_view transformsNotUnder) {
    // Sixteen hex digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(StateHash(engine, transformsNotUnder)));
    return text;
}

}  // namespace krimble
