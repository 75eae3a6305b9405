/*
 * Simulates particles as a bare list of remaining lifetimes, one float each. A frame update ages
 * and removes them first, then walks the emission cycle and adds new ones from the rate and the
 * timed bursts. Two flags steer this: emitting_ means the cycle is running, while playing_ also
 * covers the time in which the last particles of a finished cycle die out. The system is joined to
 * the render scene only between enable and disable.
 */
#include "platform/render/particle_system.h"

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>

namespace krimble {

void ParticleBurst::Describe(Reflect& r) {
    r.Field("time", time);
    r.Field("count", count);
}

void EmissionModule::Describe(Reflect& r) {
    r.Field("enabled", enabled);
    r.Field("rateOverTime", rateOverTime);
    r.Field("bursts", bursts);
}

void ParticleSystem::Describe(Reflect& r) {
    r.Field("duration", duration);
    r.Field("loop", loop);
    r.Field("playOnAwake", playOnAwake);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startColor", startColor);
    r.Field("maxParticles", maxParticles);
    r.Field("emission", emission);
    // Play and Stop are overloaded, so the casts pick the versions without parameters; a bare
    // address would be ambiguous.
    r.Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play));
    r.Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
    r.Method("Clear", &ParticleSystem::Clear);
    r.Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnEnable() {
    gameObject()->engine().Module<RenderScene>().Join(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { gameObject()->engine().Module<RenderScene>().Leave(this); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Play(false);
        return;
    }
    // A system whose cycle has ended but whose particles still live passes this test and restarts,
    // keeping those particles.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.f;
    rateCarry_ = 0.f;
    // Bursts at time 0 go out with the first step.
    for (const ParticleBurst& b : emission.bursts)
        if (b.time <= 0.f && emission.enabled) EmitParticles(b.count);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false, clear);
        return;
    }
    // Without clear, living particles stay and go on ageing, because Simulate ages them before it
    // looks at playing_.
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { EmitParticles(count); }

void ParticleSystem::EmitParticles(int count) {
    // Requests beyond maxParticles are cut, not queued: with 95 alive and a limit of 100, a count
    // of 10 adds 5.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    particles_.insert(particles_.end(), static_cast<std::size_t>(std::min(count, room)), startLifetime);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.f) return;
    for (float& life : particles_) life -= seconds;
    // The small tolerance removes particles whose lifetime should have reached zero but kept a
    // rounding remainder.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](float l) { return l <= 1e-6f; }),
                     particles_.end());
    if (!playing_) return;
    if (emitting_) {
        // Particles born during this step are aged from their birth to the step's end only
        // approximately (all as newborn): the count stays exact for lifetimes above one step.
        const float cycle = std::max(duration, 1e-3f);
        float remaining = seconds;
        // A step may cross the cycle's end, so it is split there: at 0.75 of a 1 second loop, 0.5
        // seconds run as 0.25 to the end and 0.25 from the start.
        while (remaining > 0.f && emitting_) {
            const float step = std::min(remaining, cycle - cycleTime_);
            const float from = cycleTime_, to = cycleTime_ + step;
            if (emission.enabled) {
                rateCarry_ += emission.rateOverTime * step;
                // The fraction is carried over: at 10 per second, a 0.25 second step gives 2.5, so
                // 2 are born and 0.5 remains; the next step reaches 3 and emits 3.
                const int n = static_cast<int>(std::floor(rateCarry_ + 1e-4f));
                rateCarry_ -= static_cast<float>(n);
                EmitParticles(n);
                // The interval excludes its start, so a burst on a step boundary goes out once.
                // Time 0 therefore never matches here and is handled by Play and by the loop
                // restart below.
                for (const ParticleBurst& b : emission.bursts)
                    if (b.time > from && b.time <= to) EmitParticles(b.count);
            }
            cycleTime_ = to;
            remaining -= step;
            if (cycleTime_ >= cycle - 1e-6f) {
                if (loop) {
                    cycleTime_ = 0.f;
                    if (emission.enabled)
                        for (const ParticleBurst& b : emission.bursts)
                            if (b.time <= 0.f) EmitParticles(b.count);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace krimble
