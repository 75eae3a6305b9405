// The coin burst: coins spring out of the burst centre, rest, fly to the coin counter and go;
// a later burst starts from the resting place recorded in the previous one.

#include "effects/gold_effect.h"
#include "effects/move_gold.h"
#include "platform/core/core.h"
#include "platform/tween/tween.h"
#include "support/test_component.h"

#include <gtest/gtest.h>

#include <cmath>

namespace krimble::test {

// Restarts a burst from inside a frame, as the case controller's coin refresh does.
class CoinBurstRestarter : public Component {
    KRIMBLE_COMPONENT(CoinBurstRestarter)
public:
    GameObject* burst = nullptr;
    bool pending = false;
    void Update() override {
        if (!pending || !burst) return;
        // Cleared before the toggle, so one request gives one restart and later frames leave the
        // burst alone.
        pending = false;
        // Off and on within the same Update, so a burst still active from an earlier run goes
        // through a full deactivation and activation.
        burst->SetActive(false);
        burst->SetActive(true);
    }
};
KRIMBLE_TEST_COMPONENT(CoinBurstRestarter);

namespace {

// Fixed step in seconds: half a second is 25 frames.
constexpr double kFrame = 0.02;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CoinBurstTest : public ::testing::Test {
protected:
    void Build(bool withCounter) {
        Log::SetEcho(false);
        // A fixed seed makes the random numbers the same on each run.
        Random::InitState(1);
        // withCounter is captured by value because it is a parameter, which would be gone if the
        // builder ran after Build returned.
        engine.RegisterScene("s", [&, withCounter](Engine& e) {
            if (withCounter) {
                GameObject* counter = e.CreateObject("Counter");
                counter->tag = "MoneyUI";
                counter->transform()->SetLocalPosition(kCounter);
            }
            burst = e.CreateObject("Burst");
            burst->transform()->SetLocalPosition(kCentre);
            burst->AddComponent<GoldEffect>();
            for (const Vector3& rest : kRests) {
                GameObject* coin = e.CreateObject("Coin", burst->transform());
                // The coins are children of the burst, so this position is relative to the centre:
                // the first one rests at (50, 20, 0) in the world.
                coin->transform()->SetLocalPosition(rest);
                coins.push_back(coin->AddComponent<MoveGold>());
                coin->SetActive(false);
            }
            // The burst begins inactive, so it starts only when the restarter switches it on.
            burst->SetActive(false);
            // Sits on an object of its own, which stays active while the burst is switched off.
            restarter = e.CreateObject("Restarter")->AddComponent<CoinBurstRestarter>();
            restarter->burst = burst;
        });
        engine.LoadSceneNow("s");
        engine.Tick(kFrame);
    }
    void Advance(double seconds) {
        // Rounds to the nearest frame count, since a quotient just under a whole number would lose
        // a frame if truncated.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Tick(kFrame);
    }
    // Restarts the burst during the next frame's Update.
    void Burst() {
        restarter->pending = true;
        engine.Tick(kFrame);
    }
    GameObject* Coin(int i) { return coins[static_cast<std::size_t>(i)]->gameObject(); }

    static constexpr Vector3 kCentre{10, 20, 0};
    static constexpr Vector3 kCounter{500, 900, 0};
    static constexpr Vector3 kRests[2] = {{40, 0, 0}, {0, -30, 0}};
    Engine engine;
    GameObject* burst = nullptr;
    CoinBurstRestarter* restarter = nullptr;
    std::vector<MoveGold*> coins;
};

TEST_F(CoinBurstTest, CoinsSpringOutRestThenFlyToTheCounterAndDeactivate) {
    Build(true);
    Burst();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Coin(i)->activeSelf());
    // One frame in, the coin has barely moved. The tolerance of 5 is still far below the 40 units
    // to its resting place.
    ExpectNear(Coin(0)->transform()->position(), kCentre, 5.f);  // just out of the centre
    Advance(0.5);
    for (int i = 0; i < 2; ++i) {
        ExpectNear(Coin(i)->transform()->position(), kCentre + kRests[i]);
        ExpectNear(coins[static_cast<std::size_t>(i)]->startPos, kRests[i]);
    }
    // With the burst's own frame this makes 0.96 s, so the coins must still be at rest.
    Advance(0.44);  // the flight waits 0.5 s after the spring
    for (int i = 0; i < 2; ++i) ExpectNear(Coin(i)->transform()->position(), kCentre + kRests[i]);
    Advance(0.8);  // the longest flight is 0.7 s
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Coin(i)->activeSelf());
        ExpectNear(Coin(i)->transform()->position(), kCounter);
    }
}

TEST_F(CoinBurstTest, NextBurstStartsFromTheRecordedRestingPlaceEvenIfTheCoinWasMoved) {
    Build(true);
    Burst();
    // Long enough for the burst to end: the first test finds the coins gone after 1.76 s.
    Advance(2.0);
    ASSERT_FALSE(Coin(0)->activeSelf());
    // Neither the centre nor the resting place, so a burst that took its target from the current
    // position would end here and fail.
    Coin(0)->transform()->SetLocalPosition({300, 300, 0});
    Burst();
    Advance(0.6);
    ExpectNear(Coin(0)->transform()->position(), kCentre + kRests[0]);
}

TEST_F(CoinBurstTest, BurstRestartedInFlightStartsOverInsteadOfFinishingTheOldFlight) {
    Build(true);
    Burst();
    Advance(1.1);  // flying
    Burst();
    Advance(0.6);
    // The first burst began 1.74 s ago, so a flight left over from it would have pulled the coins
    // away from their resting places by now.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Coin(i)->activeSelf());
        ExpectNear(Coin(i)->transform()->position(), kCentre + kRests[i]);
    }
    Advance(1.3);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Coin(i)->activeSelf());
}

TEST_F(CoinBurstTest, FirstBurstRestartedWhileSpringingStillRestsWhereTheScenePlacedTheCoins) {
    Build(true);
    Burst();
    // Interrupts the spring while the coins are between the centre and their resting places, where
    // recording the current position would store a wrong one.
    Advance(0.1);
    Burst();
    Advance(0.6);
    for (int i = 0; i < 2; ++i) ExpectNear(Coin(i)->transform()->position(), kCentre + kRests[i]);
    Advance(1.5);
    // A third burst, after the second has run out, shows that the recorded places were not spoiled
    // by the interruption.
    Burst();
    Advance(0.6);
    for (int i = 0; i < 2; ++i) ExpectNear(Coin(i)->transform()->position(), kCentre + kRests[i]);
}

TEST_F(CoinBurstTest, WithoutACoinCounterNoCoinIsActivated) {
    // The scene has no object tagged MoneyUI, so the coins have nowhere to fly to.
    Build(false);
    Burst();
    Advance(0.1);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Coin(i)->activeSelf());
}

}  // namespace
}  // namespace krimble::test
