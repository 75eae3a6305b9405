#pragma once
// A light source. Directional lights shine along the object's +z.
//
// The drawing backend lights a scene by one key light (the first directional light, else the
// first spot light, whose direction it takes), which also carries the look of the room it
// lights: the fill from the sky and the ground, the rim, the shadows and the exposure.

#include "platform/core/enum_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

enum class LightType { DIRECTIONAL, POINT, SPOT };

class Light : public Component {
    KRIMBLE_COMPONENT(Light)
public:
    LightType type = LightType::DIRECTIONAL;
    Color color = Color::White();
    float intensity = 1.f;
    /// Reach of point and spot lights, in world units.
    float range = 10.f;
    /// Full cone angle of spot lights, in degrees.
    float spotAngle = 30.f;
    bool shadows = false;
    /// The fill that surfaces facing up and down get (hemisphere ambient), as sRGB colours.
    Color ambientSky{0.74f, 0.76f, 0.82f, 1.f};
    Color ambientGround{0.56f, 0.53f, 0.5f, 1.f};
    /// Strength of the soft bright edge on surfaces seen at a grazing angle.
    float rim = 0.2f;
    /// How much of the key light a shadow takes away (0 to 1).
    float shadowStrength = 0.6f;
    /// Scales all light before the tone curve.
    float exposure = 1.f;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;
};

template <>
struct EnumNames<LightType> {
    static constexpr std::string_view typeName = "LightType";
    static constexpr std::string_view names[] = {"DIRECTIONAL", "POINT", "SPOT"};
};

}  // namespace krimble
