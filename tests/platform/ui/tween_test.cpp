// Widget tweens, from code and from the scene, and their lifetime.

#include "ui_fixture.h"

#include "platform/tween/scene_tween.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"

namespace krimble::test {
namespace {

// Runs widget tweens on an Image and its child Text and checks the values they reach after a set
// number of frames. SetUp builds both under one canvas and keeps pointers to them; each test
// starts tweens on these, steps the engine with Advance and reads the widget's fields or
// transform. The count of live tweens shows whether they ended, by finishing or by losing their
// widget.
class WidgetTweens : public UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        Build([&](Engine& e) {
            GameObject* bar = Panel(e, "Bar", MakeCanvas(e), {0, 0}, {100, 20});
            image = bar->GetComponent<Image>();
            image->type = ImageType::FILLED;
            label = e.CreateObject("Label", bar->transform())->AddComponent<Text>();
        });
    }
    void Advance(double seconds) {
        // Rounds to whole frames of 0.02 s: 0.5 gives 25 ticks, 0.1 gives 5. A bare cast would
        // drop a frame whenever the division lands just under a whole number.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02)); ++i) Frame();
    }
    Image* image = nullptr;
    Text* label = nullptr;
};

TEST_F(WidgetTweens, ColourAlphaAndFillFollowTheirEase) {
    UITween::ImageFade(image, 0.f, 1.f).SetEase(Ease::LINEAR);
    UITween::ImageFill(image, 0.25f, 0.5f).SetEase(Ease::LINEAR);
    UITween::TextColor(label, Color::Red(), 1.f).SetEase(Ease::LINEAR);
    Advance(0.5);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(image->color.r, 1.f);
    // This tween lasts 0.5 s, so it is at its end value while the two one-second tweens are only
    // halfway.
    EXPECT_NEAR(image->fillAmount, 0.25f, 1e-6f);
    EXPECT_NEAR(label->color.g, 0.5f, 1e-4f);
    Advance(0.5);
    EXPECT_EQ(image->color.a, 0.f);
    EXPECT_EQ(label->color, Color::Red());
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(WidgetTweens, TweenDiesWithItsWidget) {
    UITween::ImageColor(image, Color::Black(), 1.f);
    EXPECT_EQ(Tween::Count(), 1);
    Destroy(image);
    // Five of the tween's 50 frames: it cannot have finished by itself, so a count of zero comes
    // from the destroyed widget.
    Advance(0.1);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(WidgetTweens, AnchoredPositionTweenMovesTheTransformInScreenPixels) {
    UITween::AnchorPos(image->rectTransform(), {200, 300}, 0.4f).SetEase(Ease::LINEAR);
    Advance(0.2);
    EXPECT_NEAR(image->transform()->position().x, 100.f, 1e-3f);
    Advance(0.2);
    EXPECT_NEAR(image->transform()->position().y, 300.f, 1e-3f);
}

TEST_F(WidgetTweens, SceneTweenNamesWidgetProperties) {
    auto* st = image->gameObject()->AddComponent<SceneTween>();
    st->id = "drain";
    st->property = "imageFill";
    st->to = {0.1f, 0, 0, 0};
    st->duration = 0.2f;
    st->ease = Ease::LINEAR;
    EXPECT_EQ(SceneTweens::Play(image->gameObject(), "drain"), 1);
    Advance(0.2);
    EXPECT_NEAR(image->fillAmount, 0.1f, 1e-6f);
}

}  // namespace
}  // namespace krimble::test
