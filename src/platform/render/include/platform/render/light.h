#pragma once
// A light source. Directional lights shine along the object's +z.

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

    void Describe(Reflect& r) override;
};

template <>
struct EnumNames<LightType> {
    static constexpr std::string_view typeName = "LightType";
    static constexpr std::string_view names[] = {"DIRECTIONAL", "POINT", "SPOT"};
};

}  // namespace krimble
