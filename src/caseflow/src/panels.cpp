/*
 * Hands the case panels to the reflection visitor under fixed names; PauseMenu reads four of them
 * to decide whether pausing is offered.
 */
#include "caseflow/panels.h"

#include "platform/core/reflect.h"

namespace krimble {

void PANELS::Describe(Reflect& r) {
    r.Field("main", main);
    r.Field("game", game);
    r.Field("fail", fail);
    r.Field("win", win);
    r.Field("password", password);
    r.Field("prizeItem", prizeItem);
    r.Field("firstpanel", firstpanel);
    r.Field("ozelGorevPanel", ozelGorevPanel);
}

}  // namespace krimble
