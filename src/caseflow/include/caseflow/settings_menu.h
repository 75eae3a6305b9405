#pragma once
// The player's settings: sound, music and vibration, each on or off. They are stored in the
// progress store under "sound", "music" and "vibration" (0 off; a key never written reads as on)
// and applied to the audio and the vibration at every scene load and at every change. The panel
// opens from the main menu and from the pause panel, over either.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class GameObject;
class Image;
class Text;

/// One per scene; published in `instance`.
class SettingsMenu : public Component {
    KRIMBLE_COMPONENT(SettingsMenu)
public:
    static inline SettingsMenu* instance = nullptr;
    GameObject* panel = nullptr;
    /// Each switch's label says ON or OFF, and its image takes onColor or offColor.
    Text* soundState = nullptr;
    Text* musicState = nullptr;
    Text* vibrationState = nullptr;
    Image* soundSwitch = nullptr;
    Image* musicSwitch = nullptr;
    Image* vibrationSwitch = nullptr;
    Color onColor{0.18f, 0.49f, 0.36f, 1.f};
    Color offColor{0.34f, 0.4f, 0.45f, 1.f};

    void Describe(Reflect& r) override;
    /// Publishes `instance` and applies the stored settings.
    void Awake() override;
    void OnDestroy() override;

    /// Scene controls.
    void OpenSettings();
    void CloseSettings();
    void ToggleSound();
    void ToggleMusic();
    /// Turned on, the phone gives one short buzz, so the player feels what they chose.
    void ToggleVibration();

    /// The stored settings (on unless stored as 0).
    static bool SoundOn();
    static bool MusicOn();
    static bool VibrationOn();
    /// Hands the stored settings to the audio and the vibration and shows them on the switches.
    void Apply();

private:
    void Show(Text* state, Image* toggle, bool on) const;
};

}  // namespace krimble
