#pragma once
// The player's settings: sound, music and vibration, each on or off. They are stored in the
// progress store under "sound", "music" and "vibration" (0 off; a key never written reads as on)
// and applied to the audio and the vibration at every scene load and at every change. The panel
// opens from the main menu and from the pause panel, over either.

#include "platform/core/component.h"

namespace krimble {

class Button;
class GameObject;
class Image;
class Reflect;
class Sprite;
class Text;

/// One setting's row on the panel.
struct SettingSwitch {
    /// Says ON or OFF.
    Text* state = nullptr;
    /// The switch: its Image shows the menu's onFace or offFace, and a press the matching
    /// pressed picture.
    Button* button = nullptr;
    /// The setting's picture: iconOn or iconOff.
    Image* icon = nullptr;
    Sprite* iconOn = nullptr;
    Sprite* iconOff = nullptr;

    void Describe(Reflect& r);
};

/// One per scene; published in `instance`.
class SettingsMenu : public Component {
    KRIMBLE_COMPONENT(SettingsMenu)
public:
    static inline SettingsMenu* instance = nullptr;
    GameObject* panel = nullptr;
    SettingSwitch sound;
    SettingSwitch music;
    SettingSwitch vibration;
    /// The switch's pictures when on and when off; null leaves the switch's picture alone.
    Sprite* onFace = nullptr;
    Sprite* onFacePressed = nullptr;
    Sprite* offFace = nullptr;
    Sprite* offFacePressed = nullptr;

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
    void Show(const SettingSwitch& row, bool on) const;
};

}  // namespace krimble
