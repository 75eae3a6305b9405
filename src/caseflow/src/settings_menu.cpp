/*
 * Keeps the sound, music and vibration switches in GameConst and carries them to the audio and
 * vibration modules and to the rows of the settings panel. Each toggle flips its stored value and
 * then calls Apply, which sends and redraws all three, so modules and rows cannot drift from the
 * store. Awake calls Apply as well, to put the stored choices into effect at the start, and
 * OpenSettings does so to refresh the rows before they are seen.
 */
#include "caseflow/settings_menu.h"

#include "object_switch.h"
#include "platform/audio/audio.h"
#include "platform/audio/vibration.h"
#include "platform/core/component_registry.h"
#include "platform/core/manager_slot.h"
#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"

namespace krimble {

using caseflow_detail::SetActive;

void SettingSwitch::Describe(Reflect& r) {
    r.Field("state", state);
    r.Field("button", button);
    r.Field("icon", icon);
    r.Field("iconOn", iconOn);
    r.Field("iconOff", iconOff);
}

void SettingsMenu::Describe(Reflect& r) {
    r.ClassField("instance", instance);
    r.Field("panel", panel);
    r.Field("sound", sound);
    r.Field("music", music);
    r.Field("vibration", vibration);
    r.Field("onFace", onFace);
    r.Field("onFacePressed", onFacePressed);
    r.Field("offFace", offFace);
    r.Field("offFacePressed", offFacePressed);
    r.Method("OpenSettings", &SettingsMenu::OpenSettings);
    r.Method("CloseSettings", &SettingsMenu::CloseSettings);
    r.Method("ToggleSound", &SettingsMenu::ToggleSound);
    r.Method("ToggleMusic", &SettingsMenu::ToggleMusic);
    r.Method("ToggleVibration", &SettingsMenu::ToggleVibration);
    r.Function("SoundOn", &SettingsMenu::SoundOn);
    r.Function("MusicOn", &SettingsMenu::MusicOn);
    r.Function("VibrationOn", &SettingsMenu::VibrationOn);
}

void SettingsMenu::Awake() {
    PublishSlot(instance, *this);
    Apply();
}

void SettingsMenu::OnDestroy() { ClearSlot(instance, *this); }

void SettingsMenu::OpenSettings() {
    Apply();
    SetActive(panel, true);
}

void SettingsMenu::CloseSettings() { SetActive(panel, false); }

// Any value other than 0 counts as on, but a toggle writes back only 0 or 1: a stored 5 reads as
// on and becomes 0.
bool SettingsMenu::SoundOn() { return GameConst::sound != 0; }
bool SettingsMenu::MusicOn() { return GameConst::music != 0; }
bool SettingsMenu::VibrationOn() { return GameConst::vibration != 0; }

void SettingsMenu::ToggleSound() {
    GameConst::sound = SoundOn() ? 0 : 1;
    Apply();
}

void SettingsMenu::ToggleMusic() {
    GameConst::music = MusicOn() ? 0 : 1;
    Apply();
}

void SettingsMenu::ToggleVibration() {
    GameConst::vibration = VibrationOn() ? 0 : 1;
    Apply();
    // Has to follow Apply, which passes the new state to the vibration module. Asked for earlier,
    // the pulse for switching on would come while the module was still set to off.
    Vibration::Pulse(40, "vibration on");
}

void SettingsMenu::Apply() {
    Audio::SetSoundOn(SoundOn());
    Audio::SetMusicOn(MusicOn());
    Vibration::SetOn(VibrationOn());
    Show(sound, SoundOn());
    Show(music, MusicOn());
    Show(vibration, VibrationOn());
}

// Every part of a row is optional. A sprite that is not set leaves the present one in place
// instead of blanking it, so a row without icons of its own still changes its text and button.
void SettingsMenu::Show(const SettingSwitch& row, bool on) const {
    if (row.state) row.state->text = on ? "ON" : "OFF";
    if (row.button) {
        // The normal face belongs to the button's Image and the pressed face to the button itself;
        // both change here, or a press would show the face of the other state.
        if (Image* face = row.button->GetComponent<Image>(); face && (on ? onFace : offFace)) face->sprite = on ? onFace : offFace;
        if (on ? onFacePressed : offFacePressed) row.button->pressedSprite = on ? onFacePressed : offFacePressed;
    }
    if (row.icon && (on ? row.iconOn : row.iconOff)) row.icon->sprite = on ? row.iconOn : row.iconOff;
}

}  // namespace krimble
