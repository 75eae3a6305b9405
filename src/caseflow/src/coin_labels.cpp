#include "caseflow/krimble_manager.h"

#include "effects/gold_effect.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"

#include <string>

namespace krimble {

// The count-up runs through the stored cointemp itself, so a reload in the middle of it
// resumes from the number the labels last showed.
void KrimbleManager::UpdateCoinTexts() {
    if (GameConst::cointemp < GameConst::coin && goldEffect) {
        goldEffect->gameObject()->SetActive(false);
        goldEffect->gameObject()->SetActive(true);
    }
    Tween::Int([] { return static_cast<int>(GameConst::cointemp); }, [](int v) { GameConst::cointemp = v; },
               GameConst::coin, 0.3f, this)
        .OnUpdate([this] {
            const std::string shown = std::to_string(static_cast<int>(GameConst::cointemp));
            for (Text* label : coinTextArray)
                if (label) label->text = shown;
        })
        .OnComplete([] { GameConst::cointemp = GameConst::coin; });
}

}  // namespace krimble
