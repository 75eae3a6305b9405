// Choosing the case, the fee, the hints and the customer model when a customer is brought in.

#include "customer_fixture.h"

namespace krimble::test {
namespace {

struct Choice {
    const char* what;
    int davaIndex;
    MOD mod;
    const char* problem;
    std::array<const char*, 3> hints;
    int group;       // the model group shown
    int storedIndex; // davaIndex after the choice
};

class CaseChoice : public CustomerTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(CaseChoice, TakesTheRotationsEntryAndWritesTheCurrentCase) {
    const Choice& c = GetParam();
    GameConst::davaIndex = c.davaIndex;
    Load();
    cm->SetCostumer();

    EXPECT_EQ(GameConst::mod, c.mod);
    EXPECT_EQ(GameConst::currentProblem, c.problem);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(GameConst::currentIpuclari[i], c.hints[i]) << "slot " << i;
    EXPECT_EQ(GameConst::currentMusteriFiyat, 300);
    EXPECT_EQ(Shown(c.group), 1);
    EXPECT_EQ(Shown(1 - c.group), 0);
    EXPECT_EQ(static_cast<int>(GameConst::davaIndex), c.storedIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CaseChoice,
    ::testing::Values(
        Choice{"device", 0, MOD::ELECTRONIC, "phone", {"First digit: 4", "Second digit: 7", "Third digit: 2"}, 0, 0},
        Choice{"locked case", 1, MOD::CASE, "safe", {"First digit: 9", "Second digit: 0", "Third digit: 6"}, 0, 1},
        Choice{"question", 2, MOD::SELECT, "question", {"TIP: red", "TIP: round", "TIP: sweet"}, 1, 2},
        Choice{"past the end starts again", 3, MOD::ELECTRONIC, "phone",
               {"First digit: 4", "Second digit: 7", "Third digit: 2"}, 0, 0},
        // A damaged store: a negative position starts the list again instead of reading before it.
        Choice{"negative", -3, MOD::ELECTRONIC, "phone", {"First digit: 4", "Second digit: 7", "Third digit: 2"}, 0, 0}),
    [](const ::testing::TestParamInfo<Choice>& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(CustomerTest, CopiesTheSexesOfCustomerAndSuspectAndWritesTheCurrentRecord) {
    Load();
    cm->SetCostumer();
    EXPECT_FALSE(GameConst::currentMusteriKadin);
    EXPECT_TRUE(GameConst::currentGidiklananKadin);
    EXPECT_EQ(gc->CurrentElectronicProblem().password, "472");
}

// A pending special mission keeps the case, hints, problem and model of the last case and only
// raises the fee; the suspect is picked again.
TEST_F(CustomerTest, SpecialMissionKeepsTheCaseAndRaisesTheFee) {
    Load();
    cm->SetCostumer();
    std::vector<bool> before;
    for (int g = 0; g < 2; ++g)
        for (Transform* model : customer->GetChild(g)->children()) before.push_back(model->gameObject->activeSelf());
    const std::array<std::string, 3> hints = GameConst::currentIpuclari;
    GameConst::davaIndex = 1;
    GameConst::ozelGorevAktif = 1;

    cm->GetOzelMusteri();

    EXPECT_EQ(GameConst::currentMusteriFiyat, 500);
    EXPECT_EQ(GameConst::mod, MOD::ELECTRONIC);
    EXPECT_EQ(GameConst::currentProblem, "phone");
    EXPECT_EQ(GameConst::currentIpuclari, hints);
    std::vector<bool> after;
    for (int g = 0; g < 2; ++g)
        for (Transform* model : customer->GetChild(g)->children()) after.push_back(model->gameObject->activeSelf());
    EXPECT_EQ(after, before);
    EXPECT_EQ(static_cast<int>(GameConst::davaIndex), 1) << "the choice never advances the rotation";
}

TEST_F(CustomerTest, AnUnknownListKeepsThePreviousCaseButStillShowsACustomer) {
    Load();
    cm->SetCostumer();  // the phone case of a man
    gc->davaListesi[1] = {7, 0};
    GameConst::davaIndex = 1;

    cm->SetCostumer();

    EXPECT_EQ(GameConst::currentProblem, "phone");
    EXPECT_EQ(GameConst::currentIpuclari[0], "First digit: 4");
    EXPECT_EQ(Shown(0), 1);
    EXPECT_EQ(Shown(1), 0);
}

}  // namespace
}  // namespace krimble::test
