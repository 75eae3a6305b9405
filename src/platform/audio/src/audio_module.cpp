/*
 * Turns requests by name into backend calls: a name is looked up in a catalogue loaded on first
 * use, the backend is told to play it, and the start is recorded for TakeStarted. Effects and
 * voices asked for while sound is off or the app is held are dropped. Music is remembered in
 * music_ instead, and StartMusic tries again when music is switched on, a hold ends or the backend
 * is replaced. The flags mirror what the backend was last told, so a change has to reach both.
 */
#include "platform/audio/audio.h"

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

#include <utility>

namespace krimble {

AudioModule::AudioModule(Engine& engine) : engine_(engine), backend_(std::make_unique<SilentAudio>()) {}

AudioModule::~AudioModule() = default;

AudioModule& AudioModule::Get() { return Engine::Current().Module<AudioModule>(); }

void AudioModule::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) backend_->StopMusic();
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudio>();
    musicPlaying_ = false;
    // If game time is stopped, the next OnTimers sees a difference and pauses effects on the new
    // backend too.
    effectsPaused_ = false;
    // The new backend has not heard of a hold already in force, and SetAppHeld ignores a repeated
    // value.
    if (appHeld_) backend_->PauseAll(true);
    StartMusic();  // the music asked for so far, now heard
}

const SoundCatalogue& AudioModule::catalogue() {
    if (!catalogue_) {
        std::vector<std::string> problems;
        catalogue_ = std::make_unique<SoundCatalogue>(SoundCatalogue::Load(AssetsRoot() + "/sounds", problems));
        for (const std::string& p : problems) Log::Warning("sounds: {}", p);
    }
    return *catalogue_;
}

void AudioModule::SetCatalogue(SoundCatalogue catalogue) {
    catalogue_ = std::make_unique<SoundCatalogue>(std::move(catalogue));
    warned_.clear();
}

bool AudioModule::Play(std::string_view name) { return Start(name, false); }

bool AudioModule::PlayVoice(std::string_view name) { return Start(name, true); }

bool AudioModule::Start(std::string_view name, bool voice) {
    if (!soundOn_ || appHeld_) return false;
    const SoundEntry* sound = catalogue().Find(name);
    if (!sound) {
        // The insert succeeds once per name, so a missing sound asked for every frame logs a
        // single line.
        if (warned_.insert(std::string(name)).second) Log::Warning("sounds: no sound named \"{}\"", name);
        return false;
    }
    backend_->PlayEffect(*sound, sound->volume, voice);
    // The latest voice sets the end even when that is sooner: a 2 s voice followed 0.5 s later by
    // a 1 s one counts as busy until 1.5 s.
    if (voice) voiceUntil_ = engine_.time().gameTicks + DurationToTicks(sound->duration);
    Record(name);
    return true;
}

bool AudioModule::VoiceBusy() const { return engine_.time().gameTicks < voiceUntil_; }

void AudioModule::PlayMusic(std::string_view name) {
    // Asking again for the current track does not restart it.
    if (name == music_) return;
    music_ = std::string(name);
    musicPlaying_ = false;  // the backend's next track replaces the one it plays
    StartMusic();
}

void AudioModule::StopMusic() {
    music_.clear();
    if (musicPlaying_) backend_->StopMusic();
    musicPlaying_ = false;
}

// Music waits for the app to be let go rather than starting unheard: the record then says
// when a player would have heard it begin.
void AudioModule::StartMusic() {
    if (music_.empty() || !musicOn_ || musicPlaying_ || appHeld_) return;
    const SoundEntry* track = catalogue().Find(music_);
    if (!track) {
        if (warned_.insert(music_).second) Log::Warning("sounds: no music named \"{}\"", music_);
        return;
    }
    backend_->PlayMusic(*track, track->volume);
    musicPlaying_ = true;
    Record(music_);
}

void AudioModule::SetSoundOn(bool on) {
    if (soundOn_ == on) return;
    soundOn_ = on;
    if (!on) {
        backend_->StopEffects();
        voiceUntil_ = 0;
    }
}

void AudioModule::SetMusicOn(bool on) {
    if (musicOn_ == on) return;
    musicOn_ = on;
    if (on) {
        StartMusic();
    } else if (musicPlaying_) {
        backend_->StopMusic();
        musicPlaying_ = false;
    }
}

void AudioModule::SetAppHeld(bool held) {
    if (appHeld_ == held) return;
    appHeld_ = held;
    backend_->PauseAll(held);
    // Runs after appHeld_ is cleared, since StartMusic returns while it is set.
    if (!held) StartMusic();
}

void AudioModule::Record(std::string_view name) {
    // Drops the oldest half at once, so the list stays bounded if nobody takes it: with a limit of
    // 100, the 101st start removes 50 and leaves 51.
    if (started_.size() >= kMaxRecorded) started_.erase(started_.begin(), started_.begin() + kMaxRecorded / 2);
    started_.push_back({std::string(name), engine_.time().realtime});
}

std::vector<StartedSound> AudioModule::TakeStarted() { return std::exchange(started_, {}); }

void AudioModule::OnTimers(float, float) {
    // Slow motion does not count, only a scale of exactly zero; music plays on either way.
    const bool stopped = Time::timeScale() == 0.f;
    if (stopped == effectsPaused_) return;
    effectsPaused_ = stopped;
    backend_->PauseEffects(stopped);
}

void AudioModule::OnRelaunch() {
    backend_->StopEffects();
    backend_->StopMusic();
    // The backend survives the relaunch, so its pause is lifted here along with the flag.
    if (effectsPaused_) backend_->PauseEffects(false);
    effectsPaused_ = false;
    music_.clear();
    musicPlaying_ = false;
    soundOn_ = musicOn_ = true;
    voiceUntil_ = 0;
}

}  // namespace krimble
