/*
 * Checks the scene wiring of the case controller and writes what it finds to the report, changing
 * nothing in the scene. Plain references are tested first, then the child layouts that other code
 * reaches by index, and last the suspect models against the entries of `players`. Problems are
 * gathered rather than ending the check at the first one; only missing model groups end it early,
 * because the remaining tests read them.
 */
#include "caseflow/krimble_manager.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/scene_tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"

#include <string>

namespace krimble {
namespace {

// The women's entries form a half-open range, 10 up to but not including 20, and entry 10 + j
// stands for woman j: entry 13 is child 3 of the women's group.
constexpr int kFirstFemaleEntry = 10;
constexpr int kFemaleEntryEnd = 20;

// Gives null for a null parent as well as for an index past the last child, so calls can be nested
// and a gap at any depth comes out as null. Only the upper bound is tested; i must not be
// negative.
Transform* ChildOf(const Transform* t, int i) { return t && i < t->childCount() ? t->GetChild(i) : nullptr; }

// Whether any case of the scene's catalogue has a woman as the suspect: then GetPlayer may
// draw any entry from 10 to 19.
bool CatalogueHasFemaleSuspect(Engine& engine) {
    // The search ends at the first female suspect, in whichever of the three lists and on
    // whichever object it turns up. A scene with no GameConst at all counts as having none.
    for (GameObject* o : engine.SceneOrder()) {
        const GameConst* catalogue = o->GetComponent<GameConst>();
        if (!catalogue) continue;
        for (const auto& p : catalogue->listElectronicProblems)
            if (p.krimbledIsGirl) return true;
        for (const auto& p : catalogue->listSelectProblems)
            if (p.krimbledIsGirl) return true;
        for (const auto& p : catalogue->listCaseProblems)
            if (p.krimbledIsGirl) return true;
    }
    return false;
}

}  // namespace

void KrimbleManager::CheckContract(ContractReport& report) const {
    // Taking the reference as const void* lets one helper test pointers of every type. It only
    // reports, so the code further down must still guard against null itself.
    auto need = [&](const void* ref, const char* field) {
        if (!ref) report.Problem(*this, field, "must be set");
    };
    // Fields of other areas (musteriManager, goldEffect) and of the tutorial may stay empty:
    // the case runs without them.
    need(panels.main, "panels.main");
    need(panels.game, "panels.game");
    need(panels.fail, "panels.fail");
    need(panels.win, "panels.win");
    need(panels.password, "panels.password");
    need(panels.prizeItem, "panels.prizeItem");
    need(panels.firstpanel, "panels.firstpanel");
    need(panels.ozelGorevPanel, "panels.ozelGorevPanel");
    need(kelepceParent, "kelepceParent");
    need(kelepceParcalar, "kelepceParcalar");
    need(ipParent, "ipParent");
    need(cameraFailPos, "cameraFailPos");
    need(cameraItirafPos, "cameraItirafPos");
    need(ipucuParent, "ipucuParent");
    need(mainMenuCamera, "mainMenuCamera");
    need(gameCamera, "gameCamera");
    need(typingParticle, "typingParticle");
    need(asamaSuccessParticle, "asamaSuccessParticle");
    need(gulmeParticleEfekt, "gulmeParticleEfekt");
    need(endConfetti, "endConfetti");
    need(plusEffect, "plusEffect");
    need(firstPanelSoruText, "firstPanelSoruText");
    need(firstGameStartPos, "firstGameStartPos");
    need(firstGameEndPos, "firstGameEndPos");
    need(kazancText, "kazancText");
    need(kazancEkstraText, "kazancEkstraText");
    need(paraText, "paraText");
    need(menuLight, "menuLight");
    need(gameLight, "gameLight");
    need(freeCoinObj, "freeCoinObj");
    // An empty array passes; each null entry in it is reported.
    for (const Text* label : coinTextArray) need(label, "coinTextArray");
    if (FlashEase.empty()) report.Problem(*this, "FlashEase", "needs a curve with keys");
    if (EaseItiraf.empty()) report.Problem(*this, "EaseItiraf", "needs a curve with keys");

    // The stage markers are siblings of the slider image, so they are counted on its parent. Index
    // 4 exists only from five children on.
    const Transform* bar = sliderImage ? sliderImage->transform()->parent() : nullptr;
    if (!sliderImage) report.Problem(*this, "sliderImage", "must be set");
    else if (!bar || bar->childCount() < 5)
        report.Problem(*this, "sliderImage", "its parent needs the stage markers at children 2, 3 and 4");

    if (!dialogImage) report.Problem(*this, "dialogImage", "must be set");
    else {
        if (!dialogImage->gameObject->GetComponentInChildren<Text>(true))
            report.Problem(*this, "dialogImage", "needs a Text among its descendants");
        if (dialogImage->childCount() < 3)
            report.Problem(*this, "dialogImage", "needs child 2 with the scene tweens \"1\" and \"2\"");
    }
    if (!koyunDialog) report.Problem(*this, "koyunDialog", "must be set");
    else if (!koyunDialog->gameObject->GetComponentInChildren<Text>(true))
        report.Problem(*this, "koyunDialog", "needs a Text among its descendants");

    // Reads from the inside out: child 1 of ipucuSayacParent, then child 0 of that, then child 0
    // again. ChildOf hands a null along, which is why this may stand before the null test.
    const Transform* count = ChildOf(ChildOf(ChildOf(ipucuSayacParent, 1), 0), 0);
    if (!ipucuSayacParent) report.Problem(*this, "ipucuSayacParent", "must be set");
    else if (!count || !count->gameObject->GetComponent<Text>())
        report.Problem(*this, "ipucuSayacParent", "needs a Text at child 0 of child 0 of child 1");
    if (!tipsPanel) report.Problem(*this, "tipsPanel", "must be set");
    else if (tipsPanel->childCount() < 1) report.Problem(*this, "tipsPanel", "needs child 0 to hold the hints");
    // A null panel was already reported above, so only the layout of a panel that is set is looked
    // at here.
    if (panels.password) {
        const Transform* slots = ChildOf(panels.password->transform(), 0);
        if (!slots || slots->childCount() < 3)
            report.Problem(*this, "panels.password", "needs child 0 with a slot for each of the three hints");
    }
    if (panels.prizeItem && panels.prizeItem->transform()->childCount() < 1)
        report.Problem(*this, "panels.prizeItem", "needs child 0, the offer's card");

    if (kelepceParent)
        for (const Transform* cuff : kelepceParent->children())
            if (!cuff->gameObject->GetComponent<SceneTween>())
                report.Problem(*this, "kelepceParent", "child '" + cuff->gameObject->name + "' has no SceneTween");
    // Fail() frees the ropes through their Rigidbody and silently skips a rope that has none, so
    // the lack is reported here by the rope's name.
    if (ipParent)
        for (const Transform* rope : ipParent->children())
            if (!rope->gameObject->GetComponent<Rigidbody>())
                report.Problem(*this, "ipParent", "child '" + rope->gameObject->name + "' has no Rigidbody");

    // The suspect models: child 0 of KrimblePlayerParent the men, child 1 the women; entry i of
    // `players` is man i, entry 10 + j woman j.
    const Transform* men = ChildOf(KrimblePlayerParent, 0);
    const Transform* women = ChildOf(KrimblePlayerParent, 1);
    // Without the parent both groups are null too, so it is tested first to name the real cause.
    // Both branches return because the code below dereferences men and women.
    if (!KrimblePlayerParent) {
        report.Problem(*this, "KrimblePlayerParent", "must be set");
        return;
    }
    if (!men || !women) {
        report.Problem(*this, "KrimblePlayerParent", "needs child 0 (the men) and child 1 (the women)");
        return;
    }
    const int entries = static_cast<int>(players.size());
    // An index past the end of `players` is passed over, since the shortfall is reported once by
    // the callers' code. A model is compared only when the group has that child: checkEntry(13,
    // women, 3) wants the women's child 3, but with two women any model that is set will do.
    auto checkEntry = [&](int i, const Transform* group, int child) {
        const std::string at = "players[" + std::to_string(i) + "]";
        if (i >= entries) return;
        const GameObject* model = players[i].mainObject;
        if (!model) report.Problem(*this, at, "mainObject must be set");
        else if (child < group->childCount() && model != group->GetChild(child)->gameObject)
            report.Problem(*this, at, "must be model " + std::to_string(child) + " of '" + group->gameObject->name + "'");
    };
    if (men->childCount() < 1) report.Problem(*this, "KrimblePlayerParent", "child 0 needs at least one model");
    // Spare entries are no problem, but every man needs one: 12 men with 10 entries are reported
    // here, and the loop below then compares entries 0 to 9.
    if (men->childCount() > entries)
        report.Problem(*this, "players", "has " + std::to_string(entries) + " entries for " +
                                             std::to_string(men->childCount()) + " male models");
    for (int i = 0; i < men->childCount(); ++i) checkEntry(i, men, i);
    // Entries from 10 on matter for women only if some case can draw one. With 14 entries the
    // shortfall is reported once, entries 10 to 13 are still checked, and 14 to 19 are skipped by
    // checkEntry.
    if (CatalogueHasFemaleSuspect(gameObject()->engine())) {
        if (entries < kFemaleEntryEnd)
            report.Problem(*this, "players",
                           "has " + std::to_string(entries) + " entries; a case with a female suspect draws entries 10 to 19");
        for (int i = kFirstFemaleEntry; i < kFemaleEntryEnd; ++i) checkEntry(i, women, i - kFirstFemaleEntry);
    }
}

}  // namespace krimble
