#pragma once
// A particle emitter without drawing: it keeps the lifetimes of its live particles so that the
// count at any time follows only from game time (deterministic: no random draws).
//
// Playing: emission runs for `duration` seconds (again and again when `loop`), at
// `emission.rateOverTime` particles per second plus the bursts, up to `maxParticles`; each
// particle lives `startLifetime` seconds. The system simulates in Update by scaled time.

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

namespace krimble {

struct ParticleBurst {
    /// Seconds into each cycle of the duration.
    float time = 0.f;
    int count = 10;
    void Describe(Reflect& r);
};

struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
    void Describe(Reflect& r);
};

class ParticleSystem : public Component {
    KRIMBLE_COMPONENT(ParticleSystem)
public:
    float duration = 5.f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::White();
    int maxParticles = 1000;
    /// Emission can be switched off while playing; live particles age out.
    EmissionModule emission;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Starts (from the beginning when stopped; no effect while playing), with child systems.
    void Play() { Play(true); }
    void Play(bool withChildren);
    /// Stops emitting, with child systems; live particles age out unless `clear`.
    void Stop() { Stop(true, false); }
    void Stop(bool withChildren, bool clear);
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles at once, playing or not.
    void Emit(int count);
    /// Advances the simulation by `seconds` (Update does this by Time::deltaTime).
    void Simulate(float seconds);

    /// Playing: emitting, or a finished cycle's particles still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_ && emission.enabled; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    /// Live particles (playing or not).
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return cycleTime_; }

private:
    void EmitParticles(int count);
    std::vector<float> particles_;  // remaining life of each live particle
    float cycleTime_ = 0.f;
    float rateCarry_ = 0.f;         // fraction of a particle owed by the emission rate
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace krimble
