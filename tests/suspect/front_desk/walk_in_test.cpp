// The customer's walk to the counter and the accept button.

#include "front_desk_fixture.h"

namespace krimble::test {
namespace {

using WalkInTest = FrontDeskTest;

TEST_F(WalkInTest, WalksToTheCounterTurnsWalksToTheSeatThenOpensTheDialog) {
    Transform* c = walker->transform();
    gm->MusteriGetir();
    // The first leg takes two seconds for three units, so half the time gives z 4.5. A single
    // frame covers 0.03, which the tolerance of 0.05 allows for.
    Advance(1.0);
    ExpectNear(c->position(), {0, 0, 4.5f}, 0.05f);  // linear: half way
    EXPECT_TRUE(walker->GetBool("move"));
    EXPECT_FALSE(walker->IsTriggerSet("turnRight"));
    // Each wait runs slightly past the end of its leg: 2 s of walking, 0.4 s of turning, 1 s to
    // the seat. The dialog must still be closed after the turn.
    Advance(1.04);
    ExpectNear(c->position(), {0, 0, 3});
    EXPECT_FALSE(walker->GetBool("move"));
    EXPECT_TRUE(walker->IsTriggerSet("turnRight"));
    Advance(0.42);
    EXPECT_LT(glm::angle(c->rotation() * glm::inverse(Euler(0, 90, 0))), 1e-3f);
    EXPECT_FALSE(gm->musteriDialog->activeSelf());
    Advance(1.04);
    ExpectNear(c->position(), {0.6f, 0, 1.2f});
    EXPECT_TRUE(gm->musteriDialog->activeSelf());
}

TEST_F(WalkInTest, AcceptingSwapsTheShopForTheInterrogationRoom) {
    // The dialog and the game panel are put in the opposite of their expected end state, so each
    // check sees a real change.
    gm->musteriDialog->SetActive(true);
    gm->gamePanel->SetActive(false);
    gm->MusteriKabulBt();
    EXPECT_FALSE(gm->dukkanParent->activeSelf());
    EXPECT_TRUE(gm->gidiklamaParent->activeSelf());
    EXPECT_FALSE(gm->musteriDialog->activeSelf());
    EXPECT_TRUE(gm->gamePanel->activeSelf());
}

}  // namespace
}  // namespace krimble::test
