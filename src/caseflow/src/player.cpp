/*
 * Exposes a suspect entry's model object, face material index and `cinsiyet` to reflection.
 */
#include "caseflow/player.h"

#include "platform/core/reflect.h"

namespace krimble {

void PLAYER::Describe(Reflect& r) {
    r.Field("mainObject", mainObject);
    r.Field("faceMatIndex", faceMatIndex);
    r.Field("cinsiyet", cinsiyet);
}

}  // namespace krimble
