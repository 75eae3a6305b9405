#include "caseflow/settings_menu.h"

#include "object_switch.h"
#include "platform/audio/audio.h"
#include "platform/audio/vibration.h"
#include "platform/core/component_registry.h"
#include "platform/core/manager_slot.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"

namespace krimble {

using caseflow_detail::SetActive;

void SettingsMenu::Describe(Reflect& r) {
    r.ClassField("instance", instance);
    r.Field("panel", panel);
    r.Field("soundState", soundState);
    r.Field("musicState", musicState);
    r.Field("vibrationState", vibrationState);
    r.Field("soundSwitch", soundSwitch);
    r.Field("musicSwitch", musicSwitch);
    r.Field("vibrationSwitch", vibrationSwitch);
    r.Field("onColor", onColor);
    r.Field("offColor", offColor);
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
    Vibration::Pulse(40, "vibration on");
}

void SettingsMenu::Apply() {
    Audio::SetSoundOn(SoundOn());
    Audio::SetMusicOn(MusicOn());
    Vibration::SetOn(VibrationOn());
    Show(soundState, soundSwitch, SoundOn());
    Show(musicState, musicSwitch, MusicOn());
    Show(vibrationState, vibrationSwitch, VibrationOn());
}

void SettingsMenu::Show(Text* state, Image* toggle, bool on) const {
    if (state) state->text = on ? "ON" : "OFF";
    if (toggle) toggle->color = on ? onColor : offColor;
}

}  // namespace krimble
