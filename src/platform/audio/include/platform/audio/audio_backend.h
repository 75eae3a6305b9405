#pragma once
// What makes the sounds heard: the desktop's mixer, a phone's, or nothing (headless runs and
// tests). The audio module decides what plays; a backend only plays it.

#include "platform/audio/sound_catalogue.h"

#include <string_view>

namespace krimble {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    /// Starts a one-shot at `volume` (0..1). A `voice` sound is the suspect's: one voice says one
    /// thing at a time, so it cuts the voice sound still playing.
    virtual void PlayEffect(const SoundEntry& sound, float volume, bool voice) = 0;
    /// Plays `sound` round and round as the music, in place of the music playing.
    virtual void PlayMusic(const SoundEntry& sound, float volume) = 0;
    virtual void StopMusic() = 0;
    /// Holds the one-shots that are playing where they are (game time stopped), or lets them
    /// go on. Music and one-shots started meanwhile play.
    virtual void PauseEffects(bool paused) = 0;
    /// Holds everything, music included (the app in the background), or lets it go on.
    virtual void PauseAll(bool paused) = 0;
    /// Stops every one-shot (the scene they belonged to is gone).
    virtual void StopEffects() = 0;
};

/// Plays nothing. The audio module still records what it would have played.
class SilentAudio final : public AudioBackend {
public:
    std::string_view name() const override { return "silent"; }
    void PlayEffect(const SoundEntry&, float, bool) override {}
    void PlayMusic(const SoundEntry&, float) override {}
    void StopMusic() override {}
    void PauseEffects(bool) override {}
    void PauseAll(bool) override {}
    void StopEffects() override {}
};

}  // namespace krimble
