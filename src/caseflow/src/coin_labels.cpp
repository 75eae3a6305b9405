#include "caseflow/krimble_manager.h"

#include "effects/gold_effect.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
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
        Audio::Play("coin_burst");
    }
    coinTickShown_ = GameConst::cointemp;
    Tween::Int([] { return static_cast<int>(GameConst::cointemp); }, [](int v) { GameConst::cointemp = v; },
               GameConst::coin, 0.3f, this)
        .OnUpdate([this] {
            const int value = GameConst::cointemp;
            const std::string shown = std::to_string(value);
            for (Text* label : coinTextArray)
                if (label) label->text = shown;
            // A tick for each step the counter shows, at most one every 60 ms.
            constexpr float kTickEvery = 0.06f;
            if (value != coinTickShown_ && (coinTickAt_ < 0.f || Time::time() - coinTickAt_ >= kTickEvery)) {
                coinTickShown_ = value;
                coinTickAt_ = Time::time();
                Audio::Play("coin_tick");
            }
        })
        .OnComplete([] { GameConst::cointemp = GameConst::coin; });
}

}  // namespace krimble
