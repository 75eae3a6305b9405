// Tweens defined by the scene: play, rewind, restart by id; the property registry; fields.

#include "tween_fixture.h"

#include "platform/core/codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/scene_tween.h"
#include "platform/tween/tween_properties.h"

namespace krimble::test {
namespace {

// Reading fields requires a context that can look up objects. The fields used here refer to none,
// so every lookup may give null.
class NoObjects : public ReflectContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
};

// Keeps each reported problem as "field: message", so a test can count the problems and search
// their text.
class Problems : public ContractReport {
public:
    void Problem(const Component&, std::string_view field, std::string message) override {
        lines.push_back(std::string(field) + ": " + message);
    }
    std::vector<std::string> lines;
};

class SceneTweenTest : public TweenTest {
protected:
    // Linear ease makes the expected positions plain arithmetic: a one-second slide from 0 to 10
    // stands at 5 after half a second. Tests may change the returned tween's fields before it is
    // played.
    SceneTween* Add(std::string id, float toX, float duration = 1.f) {
        auto* t = object->AddComponent<SceneTween>();
        t->id = std::move(id);
        t->property = "localPositionX";
        t->to = {toX, 0, 0, 0};
        t->duration = duration;
        t->ease = Ease::LINEAR;
        return t;
    }
    float x() { return transform()->localPosition().x; }
};

TEST_F(SceneTweenTest, PlayWhilePlayingLeavesTheTweenUndisturbed) {
    Add("slide", 10);
    EXPECT_EQ(SceneTweens::Play(object, "slide"), 1);
    Advance(0.5);
    EXPECT_NEAR(x(), 5, 1e-4f);
    for (int i = 0; i < 3; ++i) {
        SceneTweens::Play(object, "slide");  // as a state does every physics step
        engine.Tick(0.1);
    }
    // 5 after the first half second plus three steps of 0.1 s at 10 per second gives 8. Had each
    // Play started over, only the last step would count and x would be 1.
    EXPECT_NEAR(x(), 8, 1e-4f);
    Advance(0.2);
    EXPECT_NEAR(x(), 10, 1e-6f);
}

TEST_F(SceneTweenTest, RewindRestoresTheStartAndStopsRestartRunsFromTheStart) {
    // A start other than zero tells a return to the recorded start from a plain reset to 0. From 2
    // to 12, half a second gives 7.
    transform()->SetLocalPosition({2, transform()->localPosition().y, transform()->localPosition().z});
    Add("slide", 12);
    SceneTweens::Play(object, "slide");
    Advance(0.5);
    EXPECT_NEAR(x(), 7, 1e-4f);
    SceneTweens::Rewind(object, "slide");
    EXPECT_EQ(x(), 2);
    Advance(0.5);
    EXPECT_EQ(x(), 2) << "rewound tweens stay stopped";
    SceneTweens::Restart(object, "slide");
    Advance(0.3);
    EXPECT_NEAR(x(), 5, 1e-4f);
    SceneTweens::Restart(object, "slide");
    // Restart puts the start value back at once, before time moves on; 0.1 s later x is 2 + 1 = 3.
    EXPECT_EQ(x(), 2);
    Advance(0.1);
    EXPECT_NEAR(x(), 3, 1e-4f);
}

TEST_F(SceneTweenTest, CompletedTweenPlayedAgainPlaysFromTheStart) {
    Add("slide", 10);
    SceneTweens::Play(object, "slide");
    Advance(1.0);
    EXPECT_NEAR(x(), 10, 1e-6f);
    // Time passes after the end, so the next Play meets a tween that finished a while ago and not
    // one completing in the same step.
    Advance(0.5);
    SceneTweens::Play(object, "slide");
    Advance(0.2);
    // 0.2 s from the start at 0 gives 2; a tween that began at its present position would have
    // stayed at 10.
    EXPECT_NEAR(x(), 2, 1e-4f);
}

TEST_F(SceneTweenTest, RewindOfAFromTweenShowsTheFromValue) {
    SceneTween* pop = Add("pop", 0, 0.5f);
    pop->property = "scale";
    // Reverses the direction: the scale jumps to the given 0 and grows to the 1 it had before.
    // After 0.1 of 0.5 s it is therefore 0.2, and a rewind shows 0, not 1.
    pop->from = true;
    pop->Play();
    Advance(0.1);
    EXPECT_NEAR(transform()->localScale().x, 0.2f, 1e-4f);
    pop->Rewind();
    ExpectVec(transform()->localScale(), {0, 0, 0});
    pop->Play();
    Advance(0.5);
    ExpectVec(transform()->localScale(), {1, 1, 1});
}

TEST_F(SceneTweenTest, IdsSelectTheirTweensAndAutoPlayStartsAtStart) {
    Add("left", -10);
    SceneTween* lift = Add("lift", 0);
    lift->property = "localPositionY";
    // A property with a single number takes it from the first component, even when that number
    // drives the y axis.
    lift->to = {4, 0, 0, 0};
    lift->autoPlay = true;
    Advance(0.5);
    // Only the tween with autoPlay has moved: lift has gone half of its 4 units, while left still
    // waits for its Play.
    EXPECT_EQ(x(), 0);
    EXPECT_NEAR(transform()->localPosition().y, 2, 1e-4f);
    SceneTweens::Play(object, "left");
    Advance(0.5);
    EXPECT_NEAR(x(), -5, 1e-4f);

    Log::ClearCapture();
    // The result is the number of tweens found for the id, so a wrong id gives 0, along with one
    // log line naming the object and the id.
    EXPECT_EQ(SceneTweens::Play(object, "missing"), 0);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].text.find("/Target has no SceneTween 'missing'"), std::string::npos);
}

TEST_F(SceneTweenTest, OtherModulesRegisterProperties) {
    // Static storage lets the getter and setter reach the value without capturing it, and keeps it
    // alive for as long as the registered property might be used.
    static float gauge = 0;
    TweenProperties::Register("testGauge", TweenValueKind::FLOAT, "", [](const TweenPropertyArgs& a) {
        return Tween::Float([] { return gauge; }, [](float v) { gauge = v; }, a.to.x, a.duration, a.object);
    });
    SceneTween* t = Add("fill", 0);
    t->property = "testGauge";
    t->to = {1, 0, 0, 0};
    t->Play();
    Advance(0.5);
    EXPECT_NEAR(gauge, 0.5f, 1e-4f);
}

TEST_F(SceneTweenTest, BadPropertiesAreReportedByTheContractAndWhenPlayed) {
    SceneTween* t = Add("x", 1);
    t->property = "wobble";
    Problems report;
    t->CheckContract(report);
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_NE(report.lines[0].find("unknown tween property 'wobble'"), std::string::npos);

    t->property = "spriteColor";
    // The report only ever adds lines, so it is emptied before each new check.
    report.lines.clear();
    t->CheckContract(report);
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_NE(report.lines[0].find("needs a SpriteRenderer"), std::string::npos);

    Log::ClearCapture();
    // Playing despite the broken contract logs one error and starts no tween, as the count of 0
    // confirms.
    t->Play();
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::ERROR);
    EXPECT_EQ(tweens().count(), 0);

    // The same tween meets its contract once the component it needs is on the object; nothing else
    // about it has changed.
    object->AddComponent<SpriteRenderer>();
    report.lines.clear();
    t->CheckContract(report);
    EXPECT_TRUE(report.lines.empty());
}

TEST_F(SceneTweenTest, FieldsComeFromTheScene) {
    auto* sprite = object->AddComponent<SpriteRenderer>();
    auto* t = object->AddComponent<SceneTween>();
    const Json fields = Json::parse(R"({
        "id": "blink", "property": "spriteColor", "color": "#FF0000", "duration": 1,
        "ease": "CURVE", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        "loops": 2, "loopType": "YOYO"})");
    Reflect r;
    t->Describe(r);
    NoObjects ctx;
    // Each JSON key must match a field listed by Describe and is written through it, so a renamed
    // or undescribed field fails here under its own name.
    for (const auto& [name, value] : fields.items()) {
        const FieldRef* f = r.FindField(name);
        ASSERT_NE(f, nullptr) << name;
        f->Write(value, ctx);
    }
    EXPECT_TRUE(ctx.problems.empty());
    EXPECT_EQ(t->loopType, LoopType::YOYO);
    ASSERT_EQ(t->curve.keys.size(), 2u);
    SceneTweens::Play(object, "blink");
    Advance(0.5);
    // Smooth-step at 0.5 is 0.5: halfway from white to red.
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-4f);
    // Two loops of one second: the first runs from white to red and the second back, so after 2 s
    // in all green is at 1 again.
    Advance(1.5);
    EXPECT_NEAR(sprite->color.g, 1.f, 1e-4f) << "the yoyo comes back";
}

TEST_F(SceneTweenTest, TweenDiesWithTheSceneTween) {
    SceneTween* t = Add("slide", 10);
    t->Play();
    Advance(0.2);
    // Only the component goes; the object stays, so its position can still be read to show that
    // nothing moves it any more.
    Destroy(t);
    Advance(0.1);
    EXPECT_EQ(tweens().count(), 0);
    // Sampled after the tween is gone, so the later comparison can be exact: one more step of a
    // surviving tween would change x.
    const float at = x();
    Advance(0.3);
    EXPECT_EQ(x(), at);
}

}  // namespace
}  // namespace krimble::test
