// A key's flash after its digit was judged, and a device's wallpaper and unlocked parts.

#include "stage_fixture.h"

#include "platform/tween/tween.h"

namespace krimble::test {
namespace {

// A phone key shows its colour through its sprite and other keys through their mesh material, so
// this reads the one that the flash changes.
Color KeyColor(Key* k) { return k->Phonee ? k->SpriteR->color : k->MyMesh->material()->color; }

// `right` picks green or red. The four rows below cover both outcomes on both sorts of key.
struct Flash {
    bool phone;
    bool right;
};

class KeyFlash : public StageTest, public ::testing::WithParamInterface<Flash> {};

TEST_P(KeyFlash, ReachesItsColourIn02sAndIsBackAt04s) {
    Load(MOD::ELECTRONIC);
    const char* group = GetParam().phone ? "Phones" : "Computers";
    Model(group)->SetActive(true);
    // The model is hidden when built. Once it has been shown for a frame, the key must have noted
    // its own colour as DefaultColor, to which the flash returns.
    Frame();
    Key* key = KeyOf(Model(group), 5)->GetComponent<Key>();
    EXPECT_EQ(key->DefaultColor, kKeyColor);
    const Color target = GetParam().right ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
    // No digit is typed here, so the flags that typing would set are set by hand before the click
    // call.
    key->D = GetParam().right;
    key->F = !GetParam().right;
    if (GetParam().right) key->TrueClick();
    else key->ErorClick();

    // Eleven frames, one past 0.2 s. The next eleven end at 0.44 s, two frames past 0.4 s.
    Advance(0.22);
    EXPECT_EQ(KeyColor(key), target);
    Advance(0.22);
    EXPECT_EQ(KeyColor(key), kKeyColor);
    if (GetParam().phone) {
        EXPECT_EQ(key->GetComponent<MeshRenderer>()->material()->color, Color::White());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyFlash,
                         ::testing::Values(Flash{false, true}, Flash{false, false}, Flash{true, true}, Flash{true, false}));

TEST_F(StageTest, ARightDigitWithoutItsFlagStillStopsTheGameButDoesNotFlash) {
    Load(MOD::ELECTRONIC);
    Model("Computers")->SetActive(true);
    Frame();
    // Set to true first, so that TrueClick turning it off can be seen.
    KrimbleManager::instance->isGameStarted = true;
    Key* key = KeyOf(Model("Computers"), 3)->GetComponent<Key>();
    key->D = false;
    key->TrueClick();
    EXPECT_FALSE(KrimbleManager::instance->isGameStarted);
    // Checked before any frame runs, so even a tween that had only just started would be caught;
    // the later colour check covers a change made by other means.
    EXPECT_FALSE(Tween::IsTweening(key->MyMesh));
    Advance(0.5);
    EXPECT_EQ(KeyColor(key), kKeyColor);
}

TEST_F(StageTest, APhoneDrawsItsWallpaperAnewEachTimeItIsShown) {
    Load(MOD::ELECTRONIC);
    GameObject* phone = Model("Phones");
    std::set<Texture*> seen;
    for (int i = 0; i < 12; ++i) {
        phone->SetActive(true);
        // Read with no frame in between, so the draw has to happen during activation itself.
        seen.insert(phone->GetComponent<MeshRenderer>()->material()->mainTexture);
        phone->SetActive(false);
    }
    // With an even draw, twelve shows would miss one of the two about once in 2048 runs. The seed
    // fixed in SetUp makes the result repeat.
    EXPECT_EQ(seen, (std::set<Texture*>{Tex(4), Tex(5)}));
}

TEST_F(StageTest, ClosingPartsHidesEachListedPartAndNothingWhenNoneAreListed) {
    Load(MOD::ELECTRONIC);
    GameObject* phone = Model("Phones");
    phone->SetActive(true);
    auto* parts = phone->GetComponent<Spritess>();
    parts->CloseObj();
    EXPECT_FALSE(phone->transform()->Find("Keys")->gameObject->activeSelf());

    GameObject* computer = Model("Computers");
    computer->SetActive(true);
    // The fixture gives the computer no Spritess. A bare one has an empty CloseObjes list, so
    // CloseObj must leave the display, the reveal point and the keys showing.
    auto* none = computer->AddComponent<Spritess>();
    none->CloseObj();
    for (Transform* child : computer->transform()->children()) EXPECT_TRUE(child->gameObject->activeSelf());
}

}  // namespace
}  // namespace krimble::test
