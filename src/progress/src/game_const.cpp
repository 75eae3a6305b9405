#include "progress/game_const.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

// The persisted properties are not reflected: they hold no value of their own, and a
// relaunch must not write their start-up values back. The runner reads them as store keys.
void GameConst::Describe(Reflect& r) {
    r.Field("listElectronicProblems", listElectronicProblems);
    r.Field("listSelectProblems", listSelectProblems);
    r.Field("listCaseProblems", listCaseProblems);
    r.Field("davaListesi", davaListesi);

    r.ClassField("instance", instance);
    r.ClassField("mod", mod);
    r.ClassField("electronicProblemIndex", electronicProblemIndex);
    r.ClassField("selectProblemIndex", selectProblemIndex);
    r.ClassField("caseProblemIndex", caseProblemIndex);
    r.ClassField("currentIpuclari", currentIpuclari);
    r.ClassField("currentProblem", currentProblem);
    r.ClassField("currentGidiklananKadin", currentGidiklananKadin);
    r.ClassField("currentMusteriKadin", currentMusteriKadin);
    r.ClassField("currentMusteriFiyat", currentMusteriFiyat);

    r.Method("RandomList", &GameConst::RandomList);
    r.Function("isUnlocked", &GameConst::isUnlocked);
    r.Function("SetUnlocked", &GameConst::SetUnlocked);
    r.Function("showItemPrize", &GameConst::showItemPrize);
    r.Function("coinText", &GameConst::coinText);
}

}  // namespace krimble
