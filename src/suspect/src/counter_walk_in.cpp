#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/animator.h"
#include "platform/tween/tween.h"
#include "suspect/game_manager.h"

namespace krimble {

// The three legs are chained through completions: each reads its target when it begins, so a
// stop marker moved during the walk is still met. The tweens die with the customer object.
void GameManager::MusteriGetir() {
    if (!musteriAnimator || !musteriDurmaPos || !koltukSonPos) return;
    Animator* walker = musteriAnimator;
    Transform* customer = walker->transform();
    Tween::Move(customer, musteriDurmaPos->position(), 2.f)
        .SetEase(Ease::LINEAR)
        .OnUpdate([walker] { walker->SetBool("move", true); })
        .OnComplete([this, walker, customer] {
            walker->SetBool("move", false);
            walker->SetTrigger("turnRight");
            Tween::Rotate(customer, musteriDurmaPos->rotation(), 0.4f).OnComplete([this, customer] {
                Tween::Move(customer, koltukSonPos->position(), 1.f).SetEase(Ease::LINEAR).OnComplete([this] {
                    if (musteriDialog) musteriDialog->SetActive(true);
                });
            });
        });
}

void GameManager::MusteriKabulBt() {
    if (dukkanParent) dukkanParent->SetActive(false);
    if (gidiklamaParent) gidiklamaParent->SetActive(true);
    if (musteriDialog) musteriDialog->SetActive(false);
    if (gamePanel) gamePanel->SetActive(true);
}

}  // namespace krimble
