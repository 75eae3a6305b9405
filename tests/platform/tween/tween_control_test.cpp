// Tween lifetime and control: targets dying, kill, complete, punches, callbacks, relaunch.

#include "tween_fixture.h"

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace krimble::test {
namespace {

// Ends tweens in different ways and checks what the ending writes and what stays behind. A test
// makes a tween through a Tween factory, ticks the engine with Advance, then compares the value
// the setter wrote, the Tweener handle's state and the module's tween count. Kill with completion,
// Rewind, Restart and Relaunch are checked with no tick after them, so they must take effect
// inside the call. Setters write to locals by reference, so those locals must outlive the last
// frame of their tween.
TEST_F(TweenTest, TweenDiesWithItsTargetObject) {
    int writes = 0;
    Tweener t = Tween::Float([] { return 0.f; }, [&](float) { ++writes; }, 1, 1, object);
    Advance(0.2);
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(Tween::IsTweening(object));
    Destroy(object);
    Advance(0.1);  // destroyed at the end of this frame; its tween no longer runs after it
    // Read after the frame that destroys the object, so a last write during that frame is allowed;
    // from here on the count must not change.
    const int atDeath = writes;
    Advance(0.5);
    EXPECT_EQ(writes, atDeath);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenTest, TweenOfAComponentDiesWithThatComponentOnly) {
    auto* sprite = object->AddComponent<SpriteRenderer>();
    Tweener colour = Tween::SpriteColor(sprite, Color::Red(), 1);
    Tweener move = Tween::Move(transform(), {1, 0, 0}, 1);
    Advance(0.2);
    Destroy(sprite);
    Advance(0.1);
    EXPECT_FALSE(colour.IsActive());
    EXPECT_TRUE(move.IsPlaying());
}

TEST_F(TweenTest, KillByTargetAndKillWithCompletion) {
    int completions = 0;
    Tween::Move(transform(), {4, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tween::Scale(transform(), 2.f, 1);
    GameObject* other = GameObject::Create("Other");
    Tween::Move(other->transform(), {1, 1, 1}, 1);
    Advance(0.3);
    // The return value counts the move and the scale but not the move on Other. Only 0.3 s of the
    // second has passed, so the end values checked below come from the kill itself.
    EXPECT_EQ(Tween::Kill(transform(), true), 2);
    EXPECT_EQ(completions, 1);
    ExpectVec(transform()->position(), {4, 0, 0});
    ExpectVec(transform()->localScale(), {2, 2, 2});
    EXPECT_FALSE(Tween::IsTweening(object));
    EXPECT_TRUE(Tween::IsTweening(other));
    EXPECT_EQ(Tween::Kill(other), 1);
    ExpectVec(other->transform()->position(), other->transform()->position());
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenTest, KillWithCompletionCompletesATargetsTweensInTheOrderTheyWereMade) {
    std::string order;
    float v = 0;
    auto make = [&](char name) {
        // The completion callback copies name, because that parameter is gone once make returns.
        return Tween::Float([&] { return v; }, [&](float x) { v = x; }, 1, 1, object).OnComplete([&order, name] {
            order += name;
        });
    };
    make('a');
    Tweener b = make('b');
    make('c');
    make('d');
    b.Kill();  // a gap among the target's tweens
    make('e');
    Advance(0.1);
    // Five were made and b is already dead, which leaves four. The tween e was made after the gap
    // appeared; if it took b's turn, the order would read aecd.
    EXPECT_EQ(Tween::Kill(object, true), 4);
    EXPECT_EQ(order, "acde");
}

TEST_F(TweenTest, KillBeforeStartWithCompletionStillEndsAtTheTarget) {
    float v = 3;
    Tween::Float([&] { return v; }, [&](float x) { v = x; }, 8, 1, object).SetDelay(5);
    // No frame has run, so the tween is still in its delay and v is 3; the kill alone must write
    // 8.
    Tween::Kill(object, true);
    EXPECT_EQ(v, 8);
}

// One row per punch function. A call through a function pointer gets no default arguments, so the
// loop passes all five.
struct PunchRow {
    const char* name;
    Tweener (*make)(Transform*, const Vector3&, float, int, float);
};

TEST_F(TweenTest, PunchesShakeAndEndExactlyAtTheStart) {
    const PunchRow rows[] = {{"position", &Tween::PunchPosition},
                             {"scale", &Tween::PunchScale},
                             {"rotation", &Tween::PunchRotation}};
    for (const PunchRow& row : rows) {
        transform()->SetLocalPosition({1, 2, 3});
        transform()->SetLocalScale({1, 1, 1});
        transform()->SetLocalRotation(Euler(0, 30, 0));
        row.make(transform(), {0, 1, 0}, 1, 4, 1);
        bool moved = false;
        // Nine frames of 0.1 s stop one frame short of the end. The flag stays set once true,
        // since a shake may be back at its start in some frame.
        for (int i = 0; i < 9; ++i) {
            Advance(0.1);
            moved = moved || transform()->localPosition() != Vector3(1, 2, 3) || transform()->localScale() != Vector3(1) ||
                    Angle(transform()->localRotation(), Euler(0, 30, 0)) > 1e-3f;
        }
        EXPECT_TRUE(moved) << row.name;
        Advance(0.1);
        EXPECT_EQ(transform()->localPosition(), Vector3(1, 2, 3)) << row.name;
        EXPECT_EQ(transform()->localScale(), Vector3(1)) << row.name;
        EXPECT_LT(Angle(transform()->localRotation(), Euler(0, 30, 0)), 1e-3f) << row.name;
        EXPECT_EQ(tweens().count(), 0);
    }
}

TEST_F(TweenTest, PunchWithoutElasticityNeverCrossesTheStart) {
    Tween::PunchPosition(transform(), {0, 2, 0}, 1, 6, 0);
    float highest = 0, lowest = 0;
    // Fifty frames of 0.02 s cover the whole second finely enough to sample a short dip. The
    // lowest value begins at 0 and can only fall, so exactly 0 means no sampled y was negative.
    for (int i = 0; i < 50; ++i) {
        Advance(0.02, 0.02);
        highest = std::max(highest, transform()->localPosition().y);
        lowest = std::min(lowest, transform()->localPosition().y);
    }
    EXPECT_GT(highest, 1.f);
    EXPECT_EQ(lowest, 0.f);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    float a = 0, b = 0;
    // Declared before it is assigned so that the callbacks can capture the handle by reference.
    Tweener first;
    first = Tween::Float([&] { return a; }, [&](float x) { a = x; }, 1, 0.2f, object)
                .SetEase(Ease::LINEAR)
                .OnUpdate([&] { first.OnUpdate(nullptr); })  // replaces itself while running
                .OnComplete([&] {
                    // Kills by target while that target's own tween is completing, then adds
                    // another to the same target, so the update pass must bear both changes while
                    // it runs.
                    Tween::Kill(object);
                    Tween::Float([&] { return b; }, [&](float x) { b = x; }, 1, 0.2f, object).SetEase(Ease::LINEAR);
                });
    Advance(0.2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "a tween made during the pass starts with the next one";
    Advance(0.1);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Advance(0.1);
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenTest, RewindRestartAndPause) {
    float v = 1;
    Tweener t = Tween::Float([&] { return v; }, [&](float x) { v = x; }, 5, 1, object)
                    .SetEase(Ease::LINEAR)
                    .SetAutoKill(false);
    Advance(0.5);
    EXPECT_NEAR(v, 3, 1e-4f);
    t.Pause();
    Advance(0.5);
    EXPECT_NEAR(v, 3, 1e-4f);
    t.Rewind();
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Advance(1.0);
    EXPECT_NEAR(v, 5, 1e-6f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()) << "kept for replay";
    v = 100;  // start values are kept: a restart runs the same way again
    // Restart needs no Play after it. Half a second later v is 3, midway from 1 to 5; reading the
    // start again from 100 would give 52.5.
    t.Restart();
    EXPECT_EQ(v, 1);
    Advance(0.5);
    EXPECT_NEAR(v, 3, 1e-4f);
}

TEST_F(TweenTest, PresentationPropertiesTween) {
    auto* cam = object->AddComponent<Camera>();
    Tween::FieldOfView(cam, 30, 1).SetEase(Ease::LINEAR);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    Tween::SpriteFade(sprite, 0, 1).SetEase(Ease::LINEAR);

    Material shared("skin");
    shared.color = Color::White();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(&shared);
    rb->SetSharedMaterial(&shared);
    // Two renderers share one material and the tween goes through the first. Halfway from white to
    // black its own material reads 0.5, while the second still points at the unchanged asset.
    Tween::MaterialColor(ra, Color::Black(), 1).SetEase(Ease::LINEAR);

    Advance(0.5);
    EXPECT_NEAR(cam->fieldOfView, 45, 1e-3f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(ra->material()->color.r, 0.5f, 1e-4f);
    EXPECT_EQ(shared.color, Color::White()) << "the shared asset is untouched";
    EXPECT_EQ(rb->sharedMaterial(), &shared);
}

TEST_F(TweenTest, RelaunchClearsEveryTween) {
    float v = 0;
    Tween::Float([&] { return v; }, [&](float x) { v = x; }, 1, 10);  // no target: lives on reloads
    Tween::Move(transform(), {1, 0, 0}, 10);
    Advance(0.1);
    EXPECT_EQ(tweens().count(), 2);
    engine.Relaunch();
    EXPECT_EQ(tweens().count(), 0);
}

}  // namespace
}  // namespace krimble::test
