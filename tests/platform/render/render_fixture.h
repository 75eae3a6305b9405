/*
 * Gives render tests an engine with one loaded scene, and a way to fill component fields from
 * JSON. FieldWriter passes itself as the context of each write, so asset names come back to its
 * ResolveAsset and problems gather in it.
 */
#pragma once
// A scene with one object, ticked at fixed frame times.

#include "platform/core/codec.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <cmath>

namespace krimble::test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        // The builder runs when the scene loads, so object is null until LoadSceneNow.
        engine.RegisterScene("s", [&](Engine& e) { object = e.CreateObject("Thing"); });
        engine.LoadSceneNow("s");
    }
    void Advance(double seconds, double dt = 0.1) {
        // Rounded because 0.3 / 0.1 falls just under 3 in doubles, and truncating would lose a
        // frame.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }

    Engine engine;
    GameObject* object = nullptr;
};

/// Writes fields of a component from JSON as a scene would; assets resolve through `assets`.
class FieldWriter : public ReflectContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    void* ResolveAsset(std::string_view kind, std::string_view name) override {
        return kind == assetKind && name == assetName ? asset : nullptr;
    }
    void Write(Component& c, const Json& fields) {
        Reflect r;
        c.Describe(r);
        for (const auto& [name, value] : fields.items()) {
            const FieldRef* f = r.FindField(name);
            if (!f) {
                problems.push_back({name, "unknown field"});
                continue;
            }
            // The pushed name gives a problem its path, as in "materials[0]".
            Push(name);
            f->Write(value, *this);
            Pop();
        }
    }
    std::string assetKind, assetName;
    void* asset = nullptr;
};

}  // namespace krimble::test
