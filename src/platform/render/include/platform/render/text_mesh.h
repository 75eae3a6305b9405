#pragma once
// Text placed in the world (labels over objects).

#include "platform/core/enum_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/text_anchor.h"

#include <string>

namespace krimble {

class TextMesh : public Component {
    KRIMBLE_COMPONENT(TextMesh)
public:
    /// UTF-8.
    std::string text;
    Color color = Color::White();
    /// Font size in points; 0 uses the font's own size.
    int fontSize = 0;
    /// World units per point of font size.
    float characterSize = 0.1f;
    TextAnchor anchor = TextAnchor::MIDDLE_CENTER;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace krimble
