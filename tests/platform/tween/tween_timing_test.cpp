// Tween values against time: eases, delay, relative and from modes, loops, time scale.

#include "tween_fixture.h"

namespace krimble::test {
namespace {

// Samples tweened values at fixed times and compares them with tables or worked numbers.
// FloatTween binds a tween to a caller's float by reference, so that float must outlive the
// tween's last frame. Tests chain the mode under test onto the returned handle, tick with Advance,
// and read the float. Expected values follow from the share of the duration that has passed, put
// through the ease and then mapped between start and target. The later tests do the same for ints,
// rotations and a single world axis.
Tweener FloatTween(float& v, float to, float duration, GameObject* target) {
    return Tween::Float([&v] { return v; }, [&v](float x) { v = x; }, to, duration, target);
}

struct EaseRow {
    Ease ease;
    float at[5];  // value of a 0 → 100 tween at 0.2, 0.4, 0.6, 0.8 and 1.0 of its second
};

TEST_F(TweenTest, EachEaseFollowsItsCurve) {
    // The numbers are the ease times 100: OUT_QUAD at 0.2 is 1 - 0.8 * 0.8 = 0.36, so 36. OUT_BACK
    // and OUT_ELASTIC pass 100 on the way, so values must not be clamped to the target. For FLASH,
    // 0.2 falls in the second sixth, which shows the target, and 0.4 in the third, which shows the
    // start.
    const EaseRow rows[] = {
        {Ease::LINEAR, {20, 40, 60, 80, 100}},
        {Ease::OUT_QUAD, {36, 64, 84, 96, 100}},
        {Ease::IN_QUAD, {4, 16, 36, 64, 100}},
        {Ease::IN_OUT_QUAD, {8, 32, 68, 92, 100}},
        {Ease::OUT_CUBIC, {48.8f, 78.4f, 93.6f, 99.2f, 100}},
        {Ease::IN_SINE, {4.8943f, 19.0983f, 41.2215f, 69.0983f, 100}},
        {Ease::OUT_BACK, {70.5802f, 102.9028f, 109.9352f, 104.6451f, 100}},
        {Ease::OUT_BOUNCE, {30.25f, 91.f, 77.25f, 94.f, 100}},
        {Ease::OUT_ELASTIC, {112.5f, 103.125f, 98.4375f, 100.1953f, 100}},
        // Three flashes: start and target alternate every sixth of the duration.
        {Ease::FLASH, {100, 0, 100, 0, 100}},
    };
    for (const EaseRow& row : rows) {
        float v = 0;
        FloatTween(v, 100, 1, object).SetEase(row.ease);
        for (int i = 0; i < 5; ++i) {
            Advance(0.2, 0.2);
            EXPECT_NEAR(v, row.at[i], 2e-3f) << EnumName(row.ease) << " at " << 0.2 * (i + 1);
        }
        EXPECT_EQ(tweens().count(), 0) << EnumName(row.ease) << ": a completed tween is removed";
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndFlashCountIsSettable) {
    float v = 0;
    FloatTween(v, 100, 1, object);
    Advance(0.5);
    // At half time the default ease gives 1 - 0.5 * 0.5 = 0.75; a linear one would give 50.
    EXPECT_NEAR(v, 75, 1e-3f);

    float f = 0;
    FloatTween(f, 1, 1, object).SetEase(Ease::FLASH).SetFlashes(1);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Advance(0.25, 0.25);
        seen.push_back(f);
    }
    // One flash splits the second into two halves, start then target. The sample at exactly 0.5
    // already belongs to the second half, so just the first one is 0.
    EXPECT_EQ(seen, (std::vector<float>{0, 1, 1, 1}));
}

TEST_F(TweenTest, CurveEaseUsesHermiteKeys) {
    AnimationCurve curve;
    curve.keys = {{0, 0, 0, 2}, {1, 1, 0, 0}};
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.75f, 1e-6f);  // 0.5 from the values, 0.25 from the leaving slope
    // Outside its keys the curve holds the nearest key's value rather than following the slope on.
    EXPECT_EQ(curve.Evaluate(-1.f), 0.f);
    EXPECT_EQ(curve.Evaluate(3.f), 1.f);
    // With flat slopes at both ends the curve is 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(AnimationCurve::Linear(0, 2, 2, 6).Evaluate(0.5f), 3.f, 1e-6f);

    float v = 0;
    FloatTween(v, 10, 2, object).SetEase(curve);
    // One second is half of the two-second tween, so the curve is read at 0.5 and its 0.75 is
    // scaled to 7.5.
    Advance(1.0);
    EXPECT_NEAR(v, 7.5f, 1e-3f);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    float v = 5;
    int completed = 0, started = 0;
    FloatTween(v, 10, 1, object).SetEase(Ease::LINEAR).SetDelay(0.5f).OnStart([&] { ++started; }).OnComplete([&] {
        ++completed;
    });
    Advance(0.3);
    EXPECT_EQ(v, 5);
    v = 2;  // changed during the delay: the tween starts from here
    // The delay runs out exactly on this frame: OnStart fires, but no tween time has passed yet,
    // so v is still 2. Half a second later it is midway from 2 to 10, at 6; a start read at
    // creation would give 7.5.
    Advance(0.2);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(v, 2, 1e-4f);
    Advance(0.5);
    EXPECT_NEAR(v, 6, 1e-4f);
    Advance(0.5);
    EXPECT_NEAR(v, 10, 1e-6f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens().count(), 0);
}

struct ModeRow {
    bool relative, from;
    float at[2];  // at 0.5 s and at the end (1 s) of a linear tween of 4 with target 10
};

TEST_F(TweenTest, RelativeAndFromModes) {
    // A From row has the same midpoint as its plain partner, since both run between the same two
    // values; the end value tells them apart. Relative runs between 4 and 14, so its midpoint is
    // 9.
    const ModeRow rows[] = {
        {false, false, {7, 10}},
        {true, false, {9, 14}},   // target = start + 10
        {false, true, {7, 4}},    // from 10 back to the start
        {true, true, {9, 4}},     // from start + 10 back to the start
    };
    for (const ModeRow& r : rows) {
        float v = 4;
        FloatTween(v, 10, 1, object).SetEase(Ease::LINEAR).SetRelative(r.relative).From(r.from);
        Advance(0.5);
        EXPECT_NEAR(v, r.at[0], 1e-4f) << r.relative << r.from;
        Advance(0.5);
        EXPECT_NEAR(v, r.at[1], 1e-4f) << r.relative << r.from;
    }
    transform()->SetLocalPosition({2, 0, 0});
    Tween::LocalMove(transform(), {1, 1, 0}, 1).SetRelative().SetEase(Ease::LINEAR);
    Advance(0.5);
    ExpectVec(transform()->localPosition(), {2.5f, 0.5f, 0});
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    struct Row {
        int loops;
        LoopType type;
        float at[4];  // at 0.5, 1.5, 2.0 and 3.5 s of a linear 0 → 10 over 1 s
        bool activeAfter;
    };
    // At 2.0 s a loop boundary is hit. A tween with loops left shows the start of the next one, so
    // the endless row reads 0, while the two-loop RESTART row has finished and stays at 10. YOYO
    // ends at the start after an even number of loops and at the target after an odd one.
    const Row rows[] = {
        {2, LoopType::RESTART, {5, 5, 10, 10}, false},
        {2, LoopType::YOYO, {5, 5, 0, 0}, false},
        {3, LoopType::YOYO, {5, 5, 0, 10}, false},
        {-1, LoopType::RESTART, {5, 5, 0, 5}, true},
    };
    for (const Row& r : rows) {
        float v = 0;
        Tweener t = FloatTween(v, 10, 1, object).SetEase(Ease::LINEAR).SetLoops(r.loops, r.type);
        const double times[] = {0.5, 1.0, 0.5, 1.5};
        for (int i = 0; i < 4; ++i) {
            Advance(times[i]);
            EXPECT_NEAR(v, r.at[i], 1e-3f) << r.loops << " " << int(r.type) << " #" << i;
        }
        EXPECT_EQ(t.IsActive(), r.activeAfter);
        // The endless tween would otherwise go on writing to v after this iteration has ended its
        // life.
        t.Kill();
    }
}

TEST_F(TweenTest, TimeScaleZeroHoldsAndUnscaledTweensRunOn) {
    float scaled = 0, unscaled = 0;
    FloatTween(scaled, 10, 1, object).SetEase(Ease::LINEAR).SetDelay(0.2f);
    FloatTween(unscaled, 10, 1, object).SetEase(Ease::LINEAR).SetIgnoreTimeScale();
    Advance(0.4);
    // The delay takes 0.2 of the 0.4 s, and the other 0.2 s moves the value to 2.
    EXPECT_NEAR(scaled, 2, 1e-4f);
    Time::SetTimeScale(0);
    Advance(5);
    EXPECT_NEAR(scaled, 2, 1e-4f);
    EXPECT_NEAR(unscaled, 10, 1e-6f);
    Time::SetTimeScale(0.5f);
    // At half speed 0.4 s counts as 0.2 s, which adds 2 to the held value.
    Advance(0.4);
    EXPECT_NEAR(scaled, 4, 1e-4f);
    // The scale is set through a static call and not through this test's engine, so it is put back
    // before another test runs.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, IntTweenRoundsEveryUpdate) {
    int coins = 0;
    std::vector<int> seen;
    Tween::Int([&] { return coins; }, [&](int c) { coins = c; seen.push_back(c); }, 6, 1, object).SetEase(Ease::LINEAR);
    Advance(1.0);
    // The value grows by 0.6 a frame and is rounded to the nearest int: 0.6 gives 1, 2.4 gives 2,
    // 3.6 gives 4. The setter runs in each frame even when the int repeats, hence ten entries.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 4, 4, 5, 5, 6}));
}

TEST_F(TweenTest, AnIntTweenBetweenFarIntsStaysWithinThem) {
    // The span from the smallest to the largest int does not fit an int; an overshooting ease
    // leaves the range at both ends.
    struct Case {
        int from, to;
        Ease ease;
    };
    for (const Case& c : {Case{INT_MIN, INT_MAX, Ease::LINEAR}, Case{INT_MAX, INT_MIN, Ease::OUT_QUAD},
                          Case{INT_MIN, INT_MAX, Ease::OUT_BACK}, Case{INT_MAX, 0, Ease::OUT_ELASTIC}}) {
        int value = c.from;
        std::vector<int> seen;
        Tween::Int([&] { return value; }, [&](int v) { value = v; seen.push_back(v); }, c.to, 1, object).SetEase(c.ease);
        Advance(1.5);
        EXPECT_EQ(value, c.to);
        ASSERT_FALSE(seen.empty());
        if (c.ease == Ease::LINEAR) {
            EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "a linear count-up never steps back";
            // Between a quarter and three quarters of the way the value lies within 2^30 of zero,
            // so some frames must land there; a count stuck at one end and then jumping would
            // still be sorted.
            EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int v) { return v > -(1 << 30) && v < (1 << 30); }))
                << "it passes through the middle";
        }
    }
    int coins = INT_MAX - 5;
    Tween::Int([&] { return coins; }, [&](int v) { coins = v; }, 100, 1, object).SetRelative().SetEase(Ease::LINEAR);
    Advance(1.5);
    EXPECT_EQ(coins, INT_MAX) << "a relative goal past the largest int is the largest int";
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    transform()->SetRotation(Euler(0, 350, 0));
    Tween::Rotate(transform(), Vector3(0, 10, 0), 1).SetEase(Ease::LINEAR);
    Advance(0.5);
    // From 350 to 10 degrees the short way is 20 degrees through 0, so halfway is the identity;
    // the long way would be at 180.
    EXPECT_LT(Angle(transform()->rotation(), kIdentity), 1e-2f);
    Advance(0.5);
    EXPECT_LT(Angle(transform()->rotation(), Euler(0, 10, 0)), 1e-2f);

    // Relative Euler angles add up: +90 about y, twice.
    transform()->SetRotation(kIdentity);
    Tween::LocalRotate(transform(), Vector3(0, 90, 0), 0.5f).SetRelative();
    Advance(0.5);
    Tween::LocalRotate(transform(), Vector3(0, 90, 0), 0.5f).SetRelative();
    Advance(0.5);
    EXPECT_LT(Angle(transform()->localRotation(), Euler(0, 180, 0)), 1e-2f);
}

TEST_F(TweenTest, AxisMoveChangesOneWorldAxis) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({0, 10, 0});
    transform()->SetParent(parent->transform(), false);
    transform()->SetLocalPosition({1, 2, 3});
    // The child starts at world y 12, from the parent's 10 plus its own 2. Reaching world y 0
    // therefore needs a local y of -10, while x and z stay.
    Tween::MoveY(transform(), 0, 1).SetEase(Ease::LINEAR);
    Advance(1.0);
    ExpectVec(transform()->position(), {1, 0, 3});
    ExpectVec(transform()->localPosition(), {1, -10, 3});
}

}  // namespace
}  // namespace krimble::test
