#pragma once
// How a surface looks: a colour, a main texture and the name of the shader that draws it.
// Materials are values: a copy is a separate material (renderers hand out their own copies).

#include "platform/core/math.h"

#include <string>

namespace krimble {

class Reflect;
class Texture;

class Material {
public:
    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}

    std::string name;
    /// "standard" (lit), "unlit", "sprite", "transparent" (lit, blended by alpha) or "decal" (lit
    /// and opaque: the main texture laid over the colour by the texture's alpha, as a face picture
    /// over a skin); the backend picks its program by it.
    std::string shader = "standard";
    Color color = Color::White();
    /// Light the surface gives off whatever lights it (a bulb, a screen); black for none.
    Color emission = Color::Black();
    /// Not owned (an asset, or a camera's render texture).
    Texture* mainTexture = nullptr;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};

    /// The fields a material file or a scene may set: shader, color, emission, mainTexture, offset,
    /// scale.
    void Describe(Reflect& r);
};

}  // namespace krimble
