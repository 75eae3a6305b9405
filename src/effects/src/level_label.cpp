#include "effects/level_label.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"

namespace krimble {

void LevelLabel::Describe(Reflect& r) { r.Field("prefix", prefix); }

void LevelLabel::OnEnable() {
    if (Text* label = GetComponent<Text>()) label->text = TextFor(prefix);
}

// A stored level outside what a player can reach (a damaged store) still shows a number.
std::string LevelLabel::TextFor(const std::string& prefix) {
    const long long level = GameConst::level;
    return prefix + std::to_string(level < 0 ? 1 : level + 1);
}

}  // namespace krimble
