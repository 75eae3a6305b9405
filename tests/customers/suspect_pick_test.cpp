// Every choice ends with the case controller picking the suspect, whatever the choice kept.

#include "customer_fixture.h"

namespace krimble::test {
namespace {

TEST_F(CustomerTest, TheSuspectIsPickedForANewCaseAPendingMissionAndAnUnknownList) {
    Load();
    cm->SetCostumer();
    const int woman = GameConst::krimbleCharIndex;
    EXPECT_GE(woman, 10) << "the phone case's suspect is a woman: entries 10 to 19";
    EXPECT_LT(woman, 20);

    GameConst::krimbleCharIndex = -1;
    GameConst::ozelGorevAktif = 1;
    cm->GetOzelMusteri();
    EXPECT_NE(static_cast<int>(GameConst::krimbleCharIndex), -1) << "a pending special mission";

    GameConst::krimbleCharIndex = -1;
    GameConst::ozelGorevAktif = 0;
    gc->davaListesi[0] = {7, 0};
    cm->SetCostumer();
    EXPECT_NE(static_cast<int>(GameConst::krimbleCharIndex), -1) << "an entry naming no list";
}

}  // namespace
}  // namespace krimble::test
