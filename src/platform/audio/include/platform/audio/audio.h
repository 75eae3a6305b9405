#pragma once
// The game's sounds and music, by name (see sound_catalogue.h), through whichever backend the app
// installed (silent until one is). Every sound that starts is recorded with the real time it
// started at, so that a headless run can say what a player would have heard.
//
// Rules: a sound plays only while sound is on, music only while music is on (the player's
// settings); nothing is heard while the app is held (in the background). One-shots follow game
// time: while it stands still (a pause) those playing hold where they are. Music goes on over a
// scene load, and asking for the track that already plays changes nothing.

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_catalogue.h"
#include "platform/core/engine_module.h"
#include "platform/core/time.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

struct StartedSound {
    std::string name;
    /// Real seconds since launch.
    double time = 0;
};

class AudioModule final : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::AUDIO;
    /// The record of started sounds keeps at most this many between two TakeStarted calls.
    static constexpr std::size_t kMaxRecorded = 4096;

    explicit AudioModule(Engine& engine);
    ~AudioModule() override;

    /// The module of the current engine, made on first use.
    static AudioModule& Get();

    /// Installs the backend that makes sounds heard; null installs the silent one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    /// Read from the assets root's sounds/manifest.json on first use (its problems logged once).
    const SoundCatalogue& catalogue();
    /// Replaces the catalogue (tests).
    void SetCatalogue(SoundCatalogue catalogue);

    /// Starts a one-shot; false when it does not play (sound off, the app held, a name the
    /// catalogue lacks: one warning per name).
    bool Play(std::string_view name);
    /// As Play, for the suspect's voice: it cuts the voice sound before it (see VoiceBusy).
    bool PlayVoice(std::string_view name);
    /// The voice sound last started is still being said, by its catalogue duration in game time
    /// (so a pause holds it too).
    bool VoiceBusy() const;
    /// Asks for this music track from now on; it starts when music is on and it is not the one
    /// already playing.
    void PlayMusic(std::string_view name);
    void StopMusic();
    /// The track asked for ("" none), heard or not.
    const std::string& music() const { return music_; }
    bool musicPlaying() const { return musicPlaying_; }

    void SetSoundOn(bool on);
    bool soundOn() const { return soundOn_; }
    void SetMusicOn(bool on);
    bool musicOn() const { return musicOn_; }
    /// The app went to the background or lost the player's attention: nothing is heard, and
    /// nothing starts, until it is let go.
    void SetAppHeld(bool held);
    bool appHeld() const { return appHeld_; }

    /// The sounds started since the previous call, oldest first.
    std::vector<StartedSound> TakeStarted();

    /// Follows the time scale: one-shots hold while game time stands still.
    void OnTimers(float dt, float unscaledDt) override;
    /// A new launch: the music stops and the settings are on again until the game reads its
    /// own; the backend and the record stay.
    void OnRelaunch() override;

private:
    bool Start(std::string_view name, bool voice);
    void Record(std::string_view name);
    void StartMusic();

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<SoundCatalogue> catalogue_;
    std::set<std::string, std::less<>> warned_;
    std::vector<StartedSound> started_;
    std::string music_;
    bool musicPlaying_ = false;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool appHeld_ = false;
    bool effectsPaused_ = false;
    Ticks voiceUntil_ = 0;
};

/// Front for game code: the audio module of the current engine.
class Audio {
public:
    static bool Play(std::string_view name) { return AudioModule::Get().Play(name); }
    static bool PlayVoice(std::string_view name) { return AudioModule::Get().PlayVoice(name); }
    static bool VoiceBusy() { return AudioModule::Get().VoiceBusy(); }
    static void PlayMusic(std::string_view name) { AudioModule::Get().PlayMusic(name); }
    static void StopMusic() { AudioModule::Get().StopMusic(); }
    static void SetSoundOn(bool on) { AudioModule::Get().SetSoundOn(on); }
    static void SetMusicOn(bool on) { AudioModule::Get().SetMusicOn(on); }
};

}  // namespace krimble
