#pragma once
// Sounds heard through SDL_mixer: one-shots on a pool of channels (one of them kept for the
// suspect's voice), music on the mixer's music stream. Files are read through the file seam and
// decoded the first time they play; a file that cannot be read or decoded gives one warning
// and stays silent.

#include "platform/audio/audio_backend.h"

#include <memory>
#include <string>

namespace krimble {

class MixerAudio final : public AudioBackend {
public:
    /// Opens the default output device; null, with `error` saying why, when there is none.
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::string_view name() const override { return "SDL_mixer"; }
    void PlayEffect(const SoundEntry& sound, float volume, bool voice) override;
    void PlayMusic(const SoundEntry& sound, float volume) override;
    void StopMusic() override;
    void PauseEffects(bool paused) override;
    void PauseAll(bool paused) override;
    void StopEffects() override;

private:
    struct Impl;
    explicit MixerAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace krimble
