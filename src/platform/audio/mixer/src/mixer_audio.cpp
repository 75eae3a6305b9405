/*
 * Plays catalogue sounds through SDL_mixer. Open brings up the device and channels, and Impl owns
 * everything loaded: PlayEffect and PlayMusic ask it for a decoded sound, which it reads once and
 * keeps by name. Two pause flags, one for effects and one for everything, are shared by the pause
 * methods so that lifting one hold does not lift the other.
 */
#include "platform/audio/mixer_audio.h"

#include "platform/core/files.h"
#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <set>

namespace krimble {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency
constexpr int kChannels = 16;
// Channel 0 is kept for the suspect's voice; the others take one-shots as they come.
constexpr int kVoiceChannel = 0;
// No sound file of the game is near this; a larger one is refused unread.
constexpr std::size_t kMaxSoundBytes = 16u << 20;

// Maps 0..1 onto the mixer's 0..128, rounding to nearest: 0.6 gives 76.8, plus 0.5, cut to 77.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

struct MixerAudio::Impl {
    std::map<std::string, Mix_Chunk*> chunks;
    // The music stream reads its file as it plays, so the bytes live as long as the track.
    struct Track {
        std::string bytes;
        Mix_Music* music = nullptr;
    };
    std::map<std::string, std::unique_ptr<Track>> tracks;
    // Names that failed once; they are not read again, so a bad file costs one disk access and one
    // warning.
    std::set<std::string> failed;
    bool allPaused = false;
    bool effectsPaused = false;

    // The order matters: playback halts before its data is freed, and chunks and music are freed
    // while the device is still open. Track bytes go last, when the members are destroyed after
    // this body.
    ~Impl() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
        for (auto& [name, track] : tracks)
            if (track->music) Mix_FreeMusic(track->music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Failed(const SoundEntry& s, const std::string& why) {
        if (failed.insert(s.name).second) Log::Warning("sounds: \"{}\" cannot play: {}", s.name, why);
    }

    Mix_Chunk* Chunk(const SoundEntry& s) {
        if (auto it = chunks.find(s.name); it != chunks.end()) return it->second;
        if (failed.count(s.name)) return nullptr;
        const FileRead read = ReadFile(s.path, kMaxSoundBytes);
        if (!read.ok()) {
            Failed(s, read.error());
            return nullptr;
        }
        // The stream points into read.bytes without copying. That is enough here because the chunk
        // holds its own decoded samples by the time read goes away.
        SDL_RWops* rw = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
        // The 1 hands the stream over to the loader, which closes it on failure too.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Failed(s, Mix_GetError());
            return nullptr;
        }
        chunks.emplace(s.name, chunk);
        return chunk;
    }

    Mix_Music* Music(const SoundEntry& s) {
        if (auto it = tracks.find(s.name); it != tracks.end()) return it->second->music;
        if (failed.count(s.name)) return nullptr;
        auto track = std::make_unique<Track>();
        FileRead read = ReadFile(s.path, kMaxSoundBytes);
        if (!read.ok()) {
            Failed(s, read.error());
            return nullptr;
        }
        // The bytes must reach their final place before the stream points at them. Track sits
        // behind a unique_ptr, so moving it into the map does not move the string.
        track->bytes = std::move(read.bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(track->bytes.data(), static_cast<int>(track->bytes.size()));
        track->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!track->music) {
            Failed(s, Mix_GetError());
            return nullptr;
        }
        return tracks.emplace(s.name, std::move(track)).first->second->music;
    }
};

// Each failure undoes the steps before it, so the caller can go on with another backend.
std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Reserves channel 0, so a request for any free channel (-1) picks among 1 to 15.
    Mix_ReserveChannels(kVoiceChannel + 1);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::make_unique<Impl>()));
}

MixerAudio::MixerAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
MixerAudio::~MixerAudio() = default;

// A voice sound names its channel outright, and the mixer halts whatever plays there; that is how
// one line cuts the last.
void MixerAudio::PlayEffect(const SoundEntry& sound, float volume, bool voice) {
    Mix_Chunk* chunk = impl_->Chunk(sound);
    if (!chunk) return;
    // With every channel busy the one-shot is dropped: a tap among a burst of coins is not missed.
    const int channel = Mix_PlayChannel(voice ? kVoiceChannel : -1, chunk, 0);
    // A channel keeps its volume between sounds, so it is set at each start. The test also matters
    // because -1 would change every channel.
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudio::PlayMusic(const SoundEntry& sound, float volume) {
    Mix_Music* music = impl_->Music(sound);
    if (!music) return;
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(music, sound.loop ? -1 : 1) != 0) impl_->Failed(sound, Mix_GetError());
    else if (impl_->allPaused) Mix_PauseMusic();
}

void MixerAudio::StopMusic() { Mix_HaltMusic(); }

// During a full hold only the wish is noted; PauseAll(false) acts on it later.
void MixerAudio::PauseEffects(bool paused) {
    impl_->effectsPaused = paused;
    if (impl_->allPaused) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void MixerAudio::PauseAll(bool paused) {
    impl_->allPaused = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        // If the app leaves and returns during a game pause, music resumes but the one-shots stay
        // held until PauseEffects(false).
        if (!impl_->effectsPaused) Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

// Here -1 means all channels, voice included; music has its own stream and plays on.
void MixerAudio::StopEffects() { Mix_HaltChannel(-1); }

}  // namespace krimble
