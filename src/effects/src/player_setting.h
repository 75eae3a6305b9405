#pragma once
// A data record scenes may carry (face material index and gender); nothing in the game reads it.

#include "platform/core/reflect.h"

namespace krimble {

struct PlayerSetting {
    int yuzMatIndex = 0;
    int cinsiyet = 0;

    void Describe(Reflect& r) {
        r.Field("yuzMatIndex", yuzMatIndex);
        r.Field("cinsiyet", cinsiyet);
    }
};

}  // namespace krimble
