// No text of the office scene is cut: every label, with what it shows when the scene loads and
// with the longest texts the game puts in it (each case's problem, each hint, the largest coin
// counts and fees), fits its box in the display font as the painter sets it, on the reference
// screen and on a taller phone.

#include "gl_fixture.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "progress/game_const.h"
#include "support/office_scene.h"

#include <map>
#include <string>
#include <vector>

namespace krimble::test {
namespace {

class OfficeText : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!GlContextReady()) GTEST_SKIP() << "no OpenGL ES 3.0 context";
        krimble::Screen::SetSize(1080, GetParam());
        fonts = std::make_unique<gl::FontAtlas>();
        renderer = std::make_unique<gl::GlRenderer>(*fonts);
        painter = std::make_unique<gl::ScreenPainter>(*fonts, renderer->textures());
        ASSERT_TRUE(LoadOfficeScene(engine));
    }
    void TearDown() override {
        painter.reset();
        renderer.reset();
        fonts.reset();
        krimble::Screen::SetSize(1080, 1920);
        Process::Relaunch();
    }

    /// Whether `text` would be set inside the label's box; the size it is set at in `size`.
    bool Fits(krimble::Text& label, const std::string& text, float& size) {
        const std::string kept = label.text;
        label.text = text;
        const gl::UiTextLayout l = painter->LayoutText(label);
        label.text = kept;
        size = l.pixelSize;
        return painter->TextFits(l.box, text, l.pixelSize, l.place);
    }

    Engine engine;
    std::unique_ptr<gl::FontAtlas> fonts;
    std::unique_ptr<gl::GlRenderer> renderer;
    std::unique_ptr<gl::ScreenPainter> painter;
};

TEST_P(OfficeText, EveryLabelFitsItsBoxWithTheLongestTextItShows) {
    GameConst* game = GameConst::instance;
    ASSERT_NE(game, nullptr);
    std::vector<std::string> problems, hints;
    for (const auto& p : game->listElectronicProblems) problems.push_back(p.problemText);
    for (const auto& p : game->listCaseProblems) problems.push_back(p.problemText);
    for (const auto& p : game->listSelectProblems) {
        problems.push_back(p.problemText);
        hints.insert(hints.end(), p.ipuclari.begin(), p.ipuclari.end());
    }
    for (const char* digit : {"First digit: 8", "Second digit: 8", "Third digit: 8"}) hints.push_back(digit);
    ASSERT_FALSE(problems.empty());
    // What code writes into the labels, beyond what they hold when the scene loads.
    const std::vector<std::string> coins = {"999999999"}, fees = {"2500"}, prices = {"99999", "MAX"}, cases = {"Case 9999"};
    const std::map<std::string, const std::vector<std::string>*> shown = {
        {"/ShopCanvas/ProblemDialog/Problem", &problems},
        {"/CaseCanvas/FirstPanel/Problem", &problems},
        {"/CaseCanvas/Game/DialogImage/Label", &hints},
        {"/CaseCanvas/Coins/Label", &coins},
        {"/CaseCanvas/Win/Fee", &fees},
        {"/CaseCanvas/Win/X5/Amount", &fees},
        {"/CaseCanvas/Win/Collect/Amount", &fees},
        {"/ShopCanvas/ProblemDialog/Fee", &fees},
        {"/ShopCanvas/UpgradePanel/FurnitureRow/Price", &prices},
        {"/ShopCanvas/UpgradePanel/DecorRow/Price", &prices},
        {"/ShopCanvas/UpgradePanel/TablesRow/Price", &prices},
        {"/CaseCanvas/Main/Level", &cases},
        {"/CaseCanvas/Game/Level", &cases},
    };
    // Every panel on, so that each label is laid out in its place.
    for (GameObject* o : engine.SceneOrder())
        if (o->GetComponent<RectTransform>()) o->SetActive(true);
    UI::Layout();
    int labels = 0;
    for (GameObject* o : engine.SceneOrder()) {
        auto* label = o->GetComponent<krimble::Text>();
        if (!label || !label->enabled()) continue;
        ++labels;
        std::vector<std::string> texts = {label->text};
        if (const auto it = shown.find(o->Path()); it != shown.end()) texts = *it->second;
        for (const std::string& text : texts) {
            float size = 0;
            EXPECT_TRUE(Fits(*label, text, size)) << o->Path() << " cuts \"" << text << "\" at " << size << " pixels";
            // Shrunk to fit, it stays readable: at least 20 pixels of the 1080-wide screen.
            EXPECT_GE(size, 20.f) << o->Path() << " sets \"" << text << "\" too small";
        }
    }
    EXPECT_GT(labels, 40);
}

// The reference screen, and a taller phone of the same width.
INSTANTIATE_TEST_SUITE_P(Phones, OfficeText, ::testing::Values(1920, 2340),
                         [](const auto& info) { return std::to_string(info.param) + "high"; });

}  // namespace
}  // namespace krimble::test
