/*
 * Steps a World with particle emitters in it and checks births, ages, limits and forces by frame
 * count. The fixture fixes the frame at 1/60 s, and Burst makes an emitter that does nothing but
 * release a given number of particles at its start; tests then change its fields before the first
 * frame. Particles are born in the first step and age from the second, so checks on age allow for
 * one extra frame.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/WindZone.h"

namespace {

class ParticleTest : public ::testing::Test {
  protected:
    ParticleTest() { world.clock().SetFixedStep(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0);
    }
    // A still emitter: one burst of `count` particles at its start, no rate, no speed.
    eng::ParticleEmitter& Burst(int count, float lifetime, eng::Vec3 at = {}) {
        auto& o = world.CreateObject("fx");
        o.transform().SetLocalPosition(at);
        auto& e = o.AddComponent<eng::ParticleEmitter>();
        // Rate and speed are zeroed so that count and motion come only from the burst and from
        // what a test adds.
        e.rateOverTime = 0;
        e.startSpeed = 0;
        e.startLifetime = lifetime;
        e.looping = false;
        e.duration = 1;
        e.bursts = {{0, count, 1, 0}};
        return e;
    }
    eng::World world;
};

TEST_F(ParticleTest, ParticlesLiveTheirLifetimeAndTheEmitterThenDies) {
    auto& e = Burst(10, 0.5f);
    Frames(1);
    EXPECT_EQ(e.particleCount(), 10);
    // A life of 0.5 s is 30 frames. After 29 frames in all the particles are still there; after 31
    // they are gone.
    Frames(28);
    EXPECT_EQ(e.particleCount(), 10);
    Frames(2);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_TRUE(e.IsAlive());  // still playing its one-second run
    // That makes 71 frames, past the 60 of the one-second run, with no particle left: both are
    // needed before the emitter counts as dead.
    Frames(40);
    EXPECT_FALSE(e.IsAlive());
}

TEST_F(ParticleTest, LifetimeRangeIsRespected) {
    auto& e = Burst(200, 0);
    // Replaces the zero lifetime given to Burst before any particle is born.
    e.startLifetime = {0.5f, 1.0f};
    Frames(1);
    for (const eng::Particle& p : e.GetParticles()) {
        EXPECT_GE(p.startLifetime, 0.5f);
        EXPECT_LE(p.startLifetime, 1.0f);
    }
    Frames(28);
    EXPECT_EQ(e.particleCount(), 200);  // none is younger than its shortest life
    // 61 frames in all: one for the birth and 60 for the longest life of 1 s.
    Frames(32);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticleTest, TheGlobalCapHoldsAcrossEmitters) {
    auto& systems = eng::ParticleSystems::Of(world);
    systems.SetMaxParticles(50);
    std::vector<eng::ParticleEmitter*> emitters;
    // Without the cap each emitter would hold about 120 particles, ten a frame for 12 frames, so
    // the three together press well beyond 50.
    for (int i = 0; i < 3; ++i) {
        auto& e = world.CreateObject("fx").AddComponent<eng::ParticleEmitter>();
        e.rateOverTime = 600;  // ten a frame each
        e.startLifetime = 0.2f;
        emitters.push_back(&e);
    }
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_LE(systems.liveParticles(), 50) << "frame " << i;
    }
    EXPECT_EQ(systems.liveParticles(), 50);  // old ones die and new ones take their place
    auto& lone = *emitters[0];
    // An emitter's own limit applies beside the global one; it is cleared first so that older
    // particles do not count.
    lone.maxParticles = 5;
    lone.Clear();
    Frames(5);
    EXPECT_LE(lone.particleCount(), 5);
}

TEST_F(ParticleTest, StartDelayStopAndClear) {
    // An empty burst, so births come from the rate alone: one a frame at 60 a second.
    auto& e = Burst(0, 10);
    e.rateOverTime = 60;
    e.looping = true;
    e.startDelay = 0.5f;
    Frames(29);
    EXPECT_EQ(e.particleCount(), 0);
    Frames(11);
    // 40 frames less the 30 of the delay leave ten births; the margin of one covers the frame on
    // the boundary.
    EXPECT_NEAR(e.particleCount(), 10, 1);
    e.Stop();
    int n = e.particleCount();
    Frames(10);
    EXPECT_EQ(e.particleCount(), n);  // no more births, the living stay
    e.Clear();
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.IsAlive());
}

TEST_F(ParticleTest, GravityAndOverLifetimeCurves) {
    auto& e = Burst(1, 1.0f);
    e.gravityModifier = 2;
    e.colorOverLifetime = eng::Gradient::Between({1, 1, 1, 1}, {1, 0, 0, 0});
    e.sizeOverLifetime = eng::Curve::Linear(1, 3);
    e.startSize = 2;
    Frames(31);  // born in the first frame, then 30 frames of life
    ASSERT_EQ(e.particleCount(), 1);
    const eng::Particle& p = e.GetParticles()[0];
    // At half of its one-second life: speed is 2 * 9.81 * 0.5 = 9.81 downwards, alpha and green
    // are midway from 1 to 0, and size is the start size 2 times the curve's 2, midway from 1 to
    // 3.
    EXPECT_NEAR(p.velocity.y, -2 * 9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(p.size, 2 * 2.0f, 1e-3f);
}

TEST_F(ParticleTest, RewritingTheLivingParticles) {
    auto& e = Burst(4, 5);
    Frames(1);
    std::vector<eng::Particle> ps = e.GetParticles();
    for (size_t i = 0; i < ps.size(); ++i) ps[i].position = {static_cast<float>(i), 0, 0};
    // Drop particle 1: the rest move down one place and the first count - 1 are kept.
    ps.erase(ps.begin() + 1);
    // Brings the list back to four entries, so the count of 3 passed below is what leaves the last
    // one out.
    ps.push_back({});
    e.SetParticles(ps, 3);
    ASSERT_EQ(e.particleCount(), 3);
    EXPECT_EQ(e.GetParticles()[1].position.x, 2.0f);
    EXPECT_EQ(e.GetParticles()[2].position.x, 3.0f);
    e.SetParticles(ps, 99);  // a count beyond the list takes the list
    EXPECT_EQ(e.particleCount(), 4);
}

TEST_F(ParticleTest, AMovableWindZonePushesParticles) {
    auto& e = Burst(1, 10, {1, 0, 0});
    e.simulationSpace = eng::SimulationSpace::World;
    auto& windObject = world.CreateObject("wind");
    auto& wind = windObject.AddComponent<eng::WindZone>();
    wind.mode = eng::WindMode::Spherical;
    wind.radius = 2;
    wind.main = 4;
    Frames(11);
    // The particle is 1 from the centre of a zone of radius 2, so half the strength reaches it: 4
    // * 0.5 = 2 per second, over ten frames about 0.33. It drifts outwards meanwhile, hence the
    // tolerance.
    EXPECT_NEAR(e.GetParticles()[0].velocity.x, 4 * 0.5f * 10 / 60.0f,
                0.02f);                             // pushed away from the wind's centre
    windObject.transform().SetPosition({3, 0, 0});  // now on the other side
    float vx = e.GetParticles()[0].velocity.x;
    Frames(10);
    EXPECT_LT(e.GetParticles()[0].velocity.x, vx);
    windObject.SetActive(false);
    vx = e.GetParticles()[0].velocity.x;
    Frames(5);
    // With the wind inactive the speed stays as it was; nothing slows the particle down.
    EXPECT_FLOAT_EQ(e.GetParticles()[0].velocity.x, vx);
}

TEST_F(ParticleTest, LocalParticlesFollowTheirObject) {
    auto& e = Burst(1, 10, {5, 0, 0});
    Frames(1);
    e.transform().SetLocalPosition({7, 1, 0});
    // No frame passes after the move: the stored position is relative to the object, and
    // WorldPosition applies the transform as it is now.
    EXPECT_EQ(e.WorldPosition(e.GetParticles()[0]), (eng::Vec3{7, 1, 0}));
}

}  // namespace
