/*
 * Runs the pause between laughs: it reveals a character of the code when one is due, rewinds the
 * cuff tweens and drains the laugh meter. The reveal timer is filled by OnLaughs, so time spent
 * pausing does not bring the next character closer.
 */
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "suspect/game_manager.h"
#include "scene_tween_group.h"

#include <string>

namespace krimble {

void GameManager::OnLaughsEnd() {
    const float dt = Time::deltaTime();
    // Every character given away: nothing is left to say, and the reveal must not run past
    // the end of the code.
    const bool somethingLeft = sifreIndex >= 0 && sifreIndex < static_cast<int>(sifre.size());
    // With sifreRandomDeg at 1.2, a timer of 1.3 shows a character and restarts from zero, with a
    // new threshold drawn for the next one.
    if (sifreRandomDeg < sifreTimer && somethingLeft) {
        sifreTimer = 0.f;
        sifreRandomDeg = Random::Range(0.6f, 1.6f);
        if (dialogObject) {
            if (Text* label = dialogObject->childCount() > 0 ? dialogObject->GetChild(0)->gameObject->GetComponent<Text>()
                                                            : nullptr)
                label->text = std::string(1, sifre[static_cast<std::size_t>(sifreIndex)]);
            dialogObject->gameObject->SetActive(true);
        }
        Invoke("DialogKapat", 0.5f);
    }
    RewindChildTweens(kelepceParent);
    laughsONCE = false;
    if (gidiklamaDegeri > 0.f) {
        OnLaughsEndONCE();
        gidiklamaDegeri -= 15.f * dt;
    }
}

void GameManager::OnLaughsEndONCE() {
    // OnLaughs clears this latch, so the window test runs once per pause however often OnLaughsEnd
    // is called.
    if (laughsEndONCE) return;
    laughsEndONCE = true;
    if (maxDegerler.size() >= 2 && maxDegerler[0] <= gidiklamaDegeri && gidiklamaDegeri <= maxDegerler[1])
        Log::Debug("9999999");
}

}  // namespace krimble
