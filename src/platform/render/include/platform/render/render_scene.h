#pragma once
// What there is to draw, kept up to date as components come and go, so that drawing never walks
// the scene: the cameras, lights and drawables that are enabled on active objects, each list in
// scene order. A component joins when it is enabled on an active object and leaves when it is
// disabled, deactivated or destroyed; the lists are put back in scene order (a sort, once) after
// anything joined, left or moved in the hierarchy.
//
// A skinned mesh is posed when its pose is read (drawing reads it), not here: nothing headless
// reads one.

#include "platform/core/engine_module.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace krimble {

class Camera;
class Engine;
class GameObject;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TextMesh;

class RenderScene : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::RENDER;
    explicit RenderScene(Engine& engine) : engine_(engine) {}

    /// Called by the listed components (the types of `Lists`) from OnEnable and OnDisable.
    template <class T>
    void Join(T* c) {
        auto& list = std::get<std::vector<T*>>(lists_);
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
        dirty_ = true;
    }
    template <class T>
    void Leave(T* c) {
        auto& list = std::get<std::vector<T*>>(lists_);
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        dirty_ = true;
    }

    /// The listed components of one type in scene order. May hold a component destroyed this
    /// frame: skip IsDestroyed() ones.
    template <class T>
    const std::vector<T*>& All() {
        Settle();
        return std::get<std::vector<T*>>(lists_);
    }
    /// Changes whenever a list changes (membership or order).
    std::uint64_t version() {
        Settle();
        return version_;
    }

    void OnRelaunch() override;

private:
    void Settle();

    Engine& engine_;
    std::tuple<std::vector<Camera*>, std::vector<Light*>, std::vector<MeshRenderer*>, std::vector<SkinnedMeshRenderer*>,
               std::vector<SpriteRenderer*>, std::vector<ParticleSystem*>, std::vector<LineRenderer*>,
               std::vector<TextMesh*>>
        lists_;
    bool dirty_ = false;
    std::uint64_t structure_ = ~std::uint64_t{0};
    std::uint64_t version_ = 0;
};

}  // namespace krimble
