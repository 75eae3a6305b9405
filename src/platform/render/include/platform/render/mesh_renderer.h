#pragma once
// Draws a mesh with the renderer's materials. Built-in meshes (unit size, centred): "box",
// "sphere", "capsule", "cylinder", "plane" (10 x 10, facing +y), "quad" (1 x 1, facing -z),
// "facecap" (the -z side of the sphere, its texture laid flat as from the front, for a face);
// any other name is a model file the drawing backend loads.

#include "platform/render/renderer.h"

#include <string>
#include <string_view>

namespace krimble {

class MeshRenderer : public Renderer {
    KRIMBLE_COMPONENT(MeshRenderer)
public:
    std::string mesh = "box";
    bool castShadows = true;
    bool receiveShadows = true;

    void Describe(Reflect& r) override;
    static bool IsBuiltinMesh(std::string_view name);
};

}  // namespace krimble
