// Particle systems: play, stop, emission switch and counts that follow game time exactly.

#include "render_fixture.h"

#include "platform/render/particle_system.h"

namespace krimble::test {
namespace {

// Drives particle systems through play, stop, bursts and child systems by ticking the engine in
// 0.1 s frames and counting live particles. Make() sets up a system on an inactive object and then
// activates it, with 10 particles a second that live 1 s. One is therefore born each frame, and
// the count levels off at 10.
class ParticleTest : public RenderTest {
protected:
    ParticleSystem* Make(bool playOnAwake = false) {
        // Set up before it is awoken: playOnAwake acts in OnEnable.
        GameObject* o = GameObject::Create("Sparks");
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->emission.rateOverTime = 10;
        ps->startLifetime = 1;
        ps->duration = 5;
        o->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, CountFollowsRateAndLifetime) {
    ParticleSystem* ps = Make(true);
    EXPECT_TRUE(ps->isPlaying());
    const int expected[] = {1, 5, 10, 10, 10};  // after 0.1, 0.5, 1.0, 1.1, 3.0 s
    // These are steps between checks, adding up to the times above. By 1.1 s eleven particles have
    // been born and the first has died, which leaves 10.
    const double at[] = {0.1, 0.4, 0.5, 0.1, 1.9};
    for (int i = 0; i < 5; ++i) {
        Advance(at[i]);
        EXPECT_EQ(ps->particleCount(), expected[i]) << i;
    }
}

TEST_F(ParticleTest, StopLetsParticlesAgeOutAndPlayStartsAgain) {
    ParticleSystem* ps = Make();
    EXPECT_FALSE(ps->isPlaying());
    Advance(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Advance(0.5);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    // The oldest particle is at most 0.5 s old at the stop, so all five last through this half
    // second and reach the end of their 1 s life in the next.
    Advance(0.5);
    EXPECT_EQ(ps->particleCount(), 5) << "none born, none old enough to die";
    Advance(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    Advance(0.3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, EmissionSwitchBurstsAndOneShotSystems) {
    ParticleSystem* ps = Make();
    ps->emission.enabled = false;
    ps->Play();
    Advance(0.5);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // Time spent switched off is not made up: 0.2 s gives 2 particles, not the 7 that 0.7 s would.
    ps->emission.enabled = true;
    Advance(0.2);
    EXPECT_EQ(ps->particleCount(), 2);

    ParticleSystem* once = Make();
    once->loop = false;
    once->duration = 0.5f;
    once->emission.rateOverTime = 0;
    // With a rate of 0 only the bursts count. The one at time 0 comes out inside Play(), before
    // any tick.
    once->emission.bursts = {{0.f, 20}, {0.3f, 5}};
    once->Play();
    EXPECT_EQ(once->particleCount(), 20);
    Advance(0.3);
    EXPECT_EQ(once->particleCount(), 25);
    // At 0.9 s the 0.5 s duration is over but both bursts are younger than 1 s. At 1.3 s the
    // second has aged out too, and the system ends.
    Advance(0.6);
    EXPECT_FALSE(once->isEmitting());
    EXPECT_TRUE(once->isPlaying()) << "its particles still live";
    Advance(0.4);
    EXPECT_EQ(once->particleCount(), 0);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Make();
    auto* child = GameObject::Create("Child", parent->transform())->AddComponent<ParticleSystem>();
    // Stopped first, so that playing later can only come from the parent's Play().
    child->Stop();
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
}

}  // namespace
}  // namespace krimble::test
