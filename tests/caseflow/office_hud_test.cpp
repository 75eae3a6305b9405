// The interrogation's controls in the office scene, as a player sees them on the reference
// screen: the coin box, both meters (with the stage marks at their flashed size), the hint
// counter and the speech bubble each have their own place inside the screen, none over another.

#include "caseflow/krimble_manager.h"
#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

#include "support/office_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krimble::test {
namespace {

class OfficeHud : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadOfficeScene(engine)); }
    void TearDown() override { Process::Relaunch(); }

    UIRectangle Box(const std::string& path) {
        GameObject* o = engine.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<RectTransform>()->screenRect() : UIRectangle{};
    }

    Engine engine;
};

bool Overlap(const UIRectangle& a, const UIRectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(OfficeHud, TheGamePanelsControlsEachHaveTheirOwnPlaceOnTheScreen) {
    KrimbleManager* km = KrimbleManager::instance;
    ASSERT_NE(km, nullptr);
    km->panels.game->SetActive(true);
    km->dialogImage->gameObject->SetActive(true);
    // The stage marks as a completed stage leaves them: twice their size.
    Transform* meter = engine.FindByPath("/CaseCanvas/Game/LaughMeter")->transform();
    for (int i = 2; i <= 4; ++i) meter->GetChild(i)->SetLocalScale(Vector3(2.f));
    UI::Layout();

    struct Item {
        std::string name;
        UIRectangle box;
    };
    std::vector<Item> items = {{"coin box", Box("/CaseCanvas/Coins")},
                               {"laugh meter", Box("/CaseCanvas/Game/LaughMeter")},
                               {"laugh meter's caption", Box("/CaseCanvas/Game/LaughMeter/Caption")},
                               {"restraint meter", Box("/CaseCanvas/Game/RestraintMeter")},
                               {"restraint meter's caption", Box("/CaseCanvas/Game/RestraintMeter/Caption")},
                               {"hint counter", Box("/CaseCanvas/Game/HintBar/HintCounter")},
                               {"speech bubble", Box("/CaseCanvas/Game/DialogImage")}};
    for (int i = 2; i <= 4; ++i)
        items.push_back({"stage mark " + std::to_string(i - 1), meter->GetChild(i)->gameObject->GetComponent<RectTransform>()->screenRect()});
    const UIRectangle screen{0, 0, 1080, 1920};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UIRectangle& a = items[i].box;
        EXPECT_TRUE(a.x >= screen.x && a.y >= screen.y && a.x + a.width <= screen.width && a.y + a.height <= screen.height)
            << items[i].name << " leaves the screen";
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const bool markOnItsMeter = items[i].name == "laugh meter" && items[j].name.rfind("stage mark", 0) == 0;
            if (markOnItsMeter) continue;
            EXPECT_FALSE(Overlap(a, items[j].box)) << items[i].name << " overlaps the " << items[j].name;
        }
    }
}

// Three hints filed one after another: the hints panel lists them in rows, each whole inside the
// panel's list and so inside the screen, none over another.
TEST_F(OfficeHud, TheHintsPanelListsEveryFiledHintInItsOwnRow) {
    KrimbleManager* km = KrimbleManager::instance;
    km->panels.game->SetActive(true);
    std::vector<Transform*> hints;
    for (int i = 0; i < 3; ++i) {
        km->dialogImage->gameObject->SetActive(true);
        Transform* hint = Instantiate(km->dialogImage->gameObject, km->panels.game->transform())->transform();
        km->dialogImage->gameObject->SetActive(false);
        // Where a flight leaves it: by the hint counter, shrunk.
        hint->SetPosition(km->ipucuParent->position() - Vector3(0, 50, 0));
        hint->SetLocalScale(Vector3(0.2f));
        km->IpucuSayacArttir(hint);
        hints.push_back(hint);
        engine.Tick(0.02);
    }
    EXPECT_EQ(km->ipucuSayacIndex, 3);
    km->IpucuPanelAc();
    UI::Layout();
    const UIRectangle list = Box("/CaseCanvas/Game/TipsPanel/List");
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const UIRectangle h = hints[i]->gameObject->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(h.x >= list.x && h.y >= list.y && h.x + h.width <= list.x + list.width && h.y + h.height <= list.y + list.height)
            << "hint " << i << " lies outside the list";
        if (i > 0) {
            const UIRectangle above = hints[i - 1]->gameObject->GetComponent<RectTransform>()->screenRect();
            EXPECT_FALSE(Overlap(h, above)) << "hint " << i << " covers the one before it";
            EXPECT_LT(h.y, above.y) << "top down, in the order filed";
        }
    }
}

}  // namespace
}  // namespace krimble::test
