// Per-frame cost of the motion layer: 5,000 living particles and 500 running tweens, each
// measured as whole world frames at the fixed 1/60 s step.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/WindZone.h"
#include "engine/tween/Tweens.h"

namespace {

void AddParticles(eng::World& world, int emitters, int perEmitter) {
    for (int i = 0; i < emitters; ++i) {
        auto& o = world.CreateObject("fx");
        // Ten emitters to a row, by integer division: emitter 9 sits at (9, 0), emitter 10 would
        // sit at (0, 1).
        o.transform().SetLocalPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 0});
        auto& e = o.AddComponent<eng::ParticleEmitter>();
        e.maxParticles = perEmitter;
        e.startLifetime = 1000;  // they stay alive: the count holds at perEmitter
        // With no steady emission, the burst below is the only source; its count equals
        // maxParticles, so one burst fills the emitter.
        e.rateOverTime = 0;
        e.bursts = {{0, perEmitter, 1, 0}};
        e.gravityModifier = 0.3f;
        e.startSpeed = {0.5f, 2};
        e.colorOverLifetime = eng::Gradient::Between(eng::Color::White(), eng::Color::Clear());
        e.sizeOverLifetime = eng::Curve::Linear(1, 0);
    }
    auto& wind = world.CreateObject("wind").AddComponent<eng::WindZone>();
    wind.radius = 5;
    wind.main = 2;
    // Runs one untimed frame on the new objects before the caller's measured loop begins.
    world.Step(0);
}

// Odd indices get a straight move and even ones a four-point path, so a count of 500 gives 250 of
// each.
void AddTweens(eng::World& world, int count) {
    auto& tweens = eng::Tweens::Of(world);
    for (int i = 0; i < count; ++i) {
        auto& o = world.CreateObject("tweened");
        if (i % 2)
            tweens.MoveLocal(o.transform(), {3, 1, 0}, 1.0f)
                .SetEase(eng::Ease::QuadInOut)
                .SetLoops(-1, eng::LoopType::Yoyo);
        else
            tweens.PathLocal(o.transform(), {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 4, 0}}, 1.5f)
                .SetEase(eng::Ease::SineInOut)
                .SetLoops(-1, eng::LoopType::Restart);
    }
    world.Step(0);
}

void BM_Frame5000Particles(benchmark::State& state) {
    eng::World world;
    world.clock().SetFixedStep(1.0 / 60.0);
    AddParticles(world, 10, 500);
    for (auto _ : state) world.Step(0);
    // Read after the loop, so the report shows whether all 10 x 500 = 5000 particles were still
    // living at the end.
    state.counters["particles"] = eng::ParticleSystems::Of(world).liveParticles();
}
BENCHMARK(BM_Frame5000Particles)->Unit(benchmark::kMicrosecond);

void BM_Frame500Tweens(benchmark::State& state) {
    eng::World world;
    world.clock().SetFixedStep(1.0 / 60.0);
    AddTweens(world, 500);
    for (auto _ : state) world.Step(0);
    state.counters["tweens"] = static_cast<double>(eng::Tweens::Of(world).activeCount());
}
BENCHMARK(BM_Frame500Tweens)->Unit(benchmark::kMicrosecond);

// Puts both loads in one world, so the result can be set against the two separate benchmarks.
void BM_FrameParticlesAndTweens(benchmark::State& state) {
    eng::World world;
    world.clock().SetFixedStep(1.0 / 60.0);
    AddParticles(world, 10, 500);
    AddTweens(world, 500);
    for (auto _ : state) world.Step(0);
}
BENCHMARK(BM_FrameParticlesAndTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
