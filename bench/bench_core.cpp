// Frame cost of the object model and the routine scheduler.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

// Writes its transform in each Update, moving x by the frame's delta time, 1/60 a frame here.
class Spinner final : public eng::Component {
  public:
    void Update() override {
        auto p = transform().localPosition();
        p.x += world().clock().deltaTime();
        transform().SetLocalPosition(p);
    }
};

void BM_FrameWith1000Objects(benchmark::State& state) {
    eng::World world;
    world.clock().SetFixedStep(1.0 / 60.0);
    for (int i = 0; i < 1000; ++i) world.CreateObject("o").AddComponent<Spinner>();
    for (auto _ : state) world.Step(0);
}
BENCHMARK(BM_FrameWith1000Objects);

// Never returns: each resume runs once round the loop to the next wait, so all 1000 routines stay
// alive however many iterations run.
eng::Routine Waiter() {
    for (;;) co_await eng::NextFrame{};
}

class Host final : public eng::Component {};

void BM_Resume1000WaitingRoutines(benchmark::State& state) {
    eng::World world;
    world.clock().SetFixedStep(1.0 / 60.0);
    auto& host = world.CreateObject("host").AddComponent<Host>();
    for (int i = 0; i < 1000; ++i) host.StartRoutine(Waiter());
    // The scheduler and clock are driven by hand instead of through World::Step, which keeps other
    // frame work out of the time.
    for (auto _ : state) world.routines().ResumeFrame(), world.clock().Tick(0);
}
BENCHMARK(BM_Resume1000WaitingRoutines);

}  // namespace
