/*
 * Binds the case manager's members to string names through the Reflect object it is given; no case
 * logic runs here. Scene references, tuning and running state come first, then the methods,
 * roughly in the order a case uses them: start, interrogation, result, offers, tutorial. Working
 * guards such as resultTaken_, feePaid_ and strainHeard_ are left out, so nothing reading this
 * list sees them.
 */
#include "caseflow/krimble_manager.h"

#include "customers/customer_manager.h"
#include "effects/gold_effect.h"
#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace krimble {

// The two callback lists are not reflected: they hold subscribers, not scene data.
void KrimbleManager::Describe(Reflect& r) {
    r.Field("panels", panels);
    r.Field("isGameStarted", isGameStarted);
    // Lambdas that capture nothing use instance, so it belongs to the class and not to one object;
    // hence ClassField.
    r.ClassField("instance", instance);
    // Work adds 0.5 a second and rest takes off 2, so an empty meter passes 1 after about two
    // seconds.
    r.Field("tortureDeger", tortureDeger);
    // Fills by 1/20 a second and jumps when a stage completes: 0.3 takes six seconds, then becomes
    // 0.42.
    r.Field("sliderDeger", sliderDeger);
    // Also set when the special mission succeeds: it stops MeterStep, so it does not by itself
    // mean a lost case.
    r.Field("fail", fail);
    r.Field("isTorture", isTorture);
    r.Field("kelepceParent", kelepceParent);
    r.Field("kelepceParcalar", kelepceParcalar);
    r.Field("ipParent", ipParent);
    r.Field("cameraFailPos", cameraFailPos);
    r.Field("sliderImage", sliderImage);
    r.Field("ipucuParent", ipucuParent);
    r.Field("KrimblePlayerParent", KrimblePlayerParent);
    r.Field("dialogImage", dialogImage);
    // Order matters: entry i flies to password slot i, and a null entry still uses up its slot.
    r.Field("ipucuTempList", ipucuTempList);
    r.Field("musteriManager", musteriManager);
    r.Field("goldEffect", goldEffect);
    // Raised before the confession starts, so the first confession reads 1 and takes hint 0.
    r.Field("sliderAsamaIndex", sliderAsamaIndex);
    r.Field("players", players);
    r.Field("currentPlayer", currentPlayer);
    r.Field("mainMenuCamera", mainMenuCamera);
    r.Field("gameCamera", gameCamera);
    r.Field("cameraItirafPos", cameraItirafPos);
    r.Field("FlashEase", FlashEase);
    r.Field("EaseItiraf", EaseItiraf);
    r.Field("typingParticle", typingParticle);
    r.Field("asamaSuccessParticle", asamaSuccessParticle);
    r.Field("gulmeParticleEfekt", gulmeParticleEfekt);
    r.Field("endConfetti", endConfetti);
    r.Field("plusEffect", plusEffect);
    r.Field("firstPanelSoruText", firstPanelSoruText);
    r.Field("firstGameStartPos", firstGameStartPos);
    r.Field("firstGameEndPos", firstGameEndPos);
    r.Field("kazancText", kazancText);
    r.Field("kazancEkstraText", kazancEkstraText);
    r.Field("paraText", paraText);
    r.Field("coinTextArray", coinTextArray);
    r.Field("menuLight", menuLight);
    r.Field("gameLight", gameLight);
    r.Field("tutorialPanel", tutorialPanel);
    r.Field("isOzelGorev", isOzelGorev);
    r.Field("koyunDialog", koyunDialog);
    r.Field("tutorialTimer", tutorialTimer);
    r.Field("freeCoinObj", freeCoinObj);
    r.Field("tutorial", tutorial);
    r.Field("touchOff", touchOff);
    r.Field("ipucuSayacIndex", ipucuSayacIndex);
    r.Field("ipucuSayacParent", ipucuSayacParent);
    r.Field("tipsPanel", tipsPanel);

    r.Method("NextTask", &KrimbleManager::NextTask);
    r.Method("StartGame", &KrimbleManager::StartGame);
    r.Method("AfterStartGame", &KrimbleManager::AfterStartGame);
    r.Method("GetPlayer", &KrimbleManager::GetPlayer);
    r.Method("SetPlayer", &KrimbleManager::SetPlayer);
    r.Method("UpdateCoinTexts", &KrimbleManager::UpdateCoinTexts);

    // The zone travels as its number, as the runner passes it.
    r.Method("OnTorture", &KrimbleManager::OnTorture);
    // Runs inside a confession too; the index has already moved on by then, so the early release
    // at 0.58 cannot complete the same stage twice.
    r.Method("TortureExit", &KrimbleManager::TortureExit);
    r.Method("AsamaTamamlandi", &KrimbleManager::AsamaTamamlandi);
    r.Method("IpucuPanelAc", &KrimbleManager::IpucuPanelAc);
    // Differs from FAIL only in case: MeterStep starts this one when the restraint meter breaks,
    // while FAIL counts the game and shows the fail panel.
    r.Method("Fail", &KrimbleManager::Fail);

    r.Method("GameComplete", &KrimbleManager::GameComplete);
    r.Method("AfterGameComplete", &KrimbleManager::AfterGameComplete);
    r.Method("WIN", &KrimbleManager::WIN);
    r.Method("FAIL", &KrimbleManager::FAIL);
    r.Method("GetBt", &KrimbleManager::GetBt);
    // feePaid_ keeps a repeated run from crediting the fee again.
    r.Method("AfterGetBt", &KrimbleManager::AfterGetBt);
    r.Method("X5Bt", &KrimbleManager::X5Bt);
    r.Method("SkipCaseBT", &KrimbleManager::SkipCaseBT);
    r.Method("SkipCaseAfterRW", &KrimbleManager::SkipCaseAfterRW);

    r.Method("AcceptOzelGorev", &KrimbleManager::AcceptOzelGorev);
    r.Method("AcceptOzelGorevAfterRW", &KrimbleManager::AcceptOzelGorevAfterRW);
    r.Method("CloseOzelGorev", &KrimbleManager::CloseOzelGorev);
    r.Method("GetPrizeItemBT", &KrimbleManager::GetPrizeItemBT);
    r.Method("OnGetPrizeItemSuccess", &KrimbleManager::OnGetPrizeItemSuccess);
    r.Method("ClosePrizeITEMPanel", &KrimbleManager::ClosePrizeITEMPanel);
    r.Method("FreeCoinBt", &KrimbleManager::FreeCoinBt);
    // The balance rises at once; only the labels wait for the ad to close.
    r.Method("AfterFreeCoinADS", &KrimbleManager::AfterFreeCoinADS);

    r.Method("StartTutorial", &KrimbleManager::StartTutorial);
    r.Method("TutorialBitir", &KrimbleManager::TutorialBitir);
}

}  // namespace krimble
