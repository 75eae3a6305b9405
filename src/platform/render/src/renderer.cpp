/*
 * Manages a renderer's material slots, which point at shared materials until someone asks for
 * private ones. The private copies are owned by copies_, while the slots hold plain pointers to
 * them.
 */
#include "platform/render/renderer.h"

#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"
#include "platform/render/material.h"

#include <algorithm>

namespace krimble {

void Renderer::Describe(Reflect& r) { r.Field("materials", sharedMaterials); }

void Renderer::SetSharedMaterial(Material* m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(m);
    else sharedMaterials[0] = m;
}

bool Renderer::OwnsMaterial(const Material* m) const {
    return m && std::any_of(copies_.begin(), copies_.end(), [m](const auto& c) { return c.get() == m; });
}

// Replaces each shared slot with an owned copy on first access; later calls find it owned and
// leave it alone. Empty slots stay null.
const std::vector<Material*>& Renderer::materials() {
    for (Material*& slot : sharedMaterials) {
        if (!slot || OwnsMaterial(slot)) continue;
        auto copy = std::make_unique<Material>(*slot);
        copy->name = slot->name + " (Instance)";
        slot = copy.get();
        copies_.push_back(std::move(copy));
    }
    return sharedMaterials;
}

Material* Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    return materials()[0];
}

void Renderer::CopyFrom(const Component& src, const CloneMap& map) {
    Component::CopyFrom(src, map);
    const auto& original = static_cast<const Renderer&>(src);
    for (Material*& slot : sharedMaterials) {
        // A slot pointing at the source's private copy would leave two renderers editing one
        // material and depending on the source's lifetime.
        if (!original.OwnsMaterial(slot)) continue;
        auto copy = std::make_unique<Material>(*slot);
        slot = copy.get();
        copies_.push_back(std::move(copy));
    }
}

}  // namespace krimble
