#pragma once
// The scene's layer collision matrix: which layers pass through each other, for as long as the
// component is enabled (a simulated body whose own parts must not push each other apart, for
// example).

#include "platform/core/component.h"

#include <vector>

namespace krimble {

/// Two layers (0 to 31) whose objects do not touch; the same layer twice for a layer whose
/// objects do not touch one another.
struct LayerPair {
    int a = 0;
    int b = 0;
    void Describe(Reflect& r);
};

class PhysicsLayers : public Component {
    KRIMBLE_COMPONENT(PhysicsLayers)
public:
    std::vector<LayerPair> ignoreCollisions;

    void Describe(Reflect& r) override;
    /// Layers outside 0 to 31.
    void CheckContract(ContractReport& report) const override;
    /// Sets the pairs to ignore each other, and clears them again when disabled or destroyed.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace krimble
