#pragma once
// Showing and hiding objects the scene may leave out.

#include "platform/core/game_object.h"

namespace krimble::caseflow_detail {

inline void SetActive(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace krimble::caseflow_detail
