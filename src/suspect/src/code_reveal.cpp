#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "suspect/game_manager.h"

namespace krimble {

// The mask always has one place per character of the code: a scene that sets a longer or
// shorter code than its mask gets underscores for the missing places, and places past the
// code are dropped.
void GameManager::DialogKapat() {
    if (dialogObject) dialogObject->gameObject->SetActive(false);
    const int length = static_cast<int>(sifre.size());
    if (sifreIndex < 0 || sifreIndex >= length) return;
    std::string mask = sifreSon;
    mask.resize(sifre.size(), '_');
    for (int k = 0; k < length && k <= sifreIndex; ++k) mask[k] = sifre[k];
    sifreSon = mask;
    if (sifreText) sifreText->text = sifreSon;
    ++sifreIndex;
    if (sifreIndex >= static_cast<int>(sifreSon.size())) StartSequence(SifreTamam());
}

}  // namespace krimble
