#pragma once
// Base of components that draw with materials (meshes, skinned meshes, lines).
//
// `sharedMaterials` are the assets as the scene named them. `materials()` gives this renderer
// its own copies, made once per slot on first access and used from then on (sharedMaterials then
// point at the copies), so changing them leaves every other renderer alone.

#include "platform/core/component.h"
#include "platform/render/material.h"

#include <memory>
#include <vector>

namespace krimble {

class Reflect;

class Renderer : public Component {
public:
    static constexpr std::string_view kTypeName = "Renderer";

    /// Not owned unless they are this renderer's copies. Scene field "materials".
    std::vector<Material*> sharedMaterials;

    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(Material* m);
    /// This renderer's own copy of its first material (null when it has none).
    Material* material();
    /// This renderer's own copies of every material slot (null slots stay null).
    const std::vector<Material*>& materials();
    /// Whether the slot holds a copy owned by this renderer.
    bool OwnsMaterial(const Material* m) const;

    void Describe(Reflect& r) override;
    /// A clone gets its own copies of the materials its original had copied.
    void CopyFrom(const Component& src, const CloneMap& map) override;

private:
    // Copies live as long as the renderer: a tween or the game may still hold one after the
    // slot is reassigned.
    std::vector<std::unique_ptr<Material>> copies_;
};

}  // namespace krimble
