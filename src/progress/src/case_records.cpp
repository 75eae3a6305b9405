/*
 * Passes the fields of the four catalogue records to a Reflect, each under its member's own
 * spelling, so the quoted names and the members have to be kept in step.
 */
#include "progress/case_records.h"

#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"

namespace krimble {

// The judging uses index to pick a phone's unlocked screen, and reads inCabinetObject for a
// cabinet.
void ProblemELECTRONIC::Describe(Reflect& r) {
    r.Field("problemText", problemText);
    r.Field("resultSprite", resultSprite);
    r.Field("password", password);
    r.Field("category", category);
    r.Field("index", index);
    r.Field("inCabinetObject", inCabinetObject);
    r.Field("isGirl", isGirl);
    r.Field("krimbledIsGirl", krimbledIsGirl);
}

void ProblemSELECT::Describe(Reflect& r) {
    r.Field("problemText", problemText);
    r.Field("answerIndex", answerIndex);
    r.Field("spriteArray", spriteArray);
    r.Field("ipuclari", ipuclari);
    r.Field("isGirl", isGirl);
    r.Field("krimbledIsGirl", krimbledIsGirl);
}

void ProblemCASE::Describe(Reflect& r) {
    r.Field("problemText", problemText);
    r.Field("password", password);
    r.Field("inCaseObject", inCaseObject);
    r.Field("isGirl", isGirl);
    r.Field("krimbledIsGirl", krimbledIsGirl);
}

// A pair of positions, not a record: kategori 1 with index 4 means the fifth entry of
// listElectronicProblems.
void DAVA::Describe(Reflect& r) {
    r.Field("kategori", kategori);
    r.Field("index", index);
}

}  // namespace krimble
