/*
 * Runs small coroutines on a World and checks in which frame each of their steps happens and what
 * ends them early. A routine runs up to its first wait inside StartRoutine, and world.Step then
 * resumes it when its wait is over. The routines report through pointers to locals of the test, so
 * those locals must outlive them. RunningCount at the end of a test shows whether a finished or
 * stopped routine was also let go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

namespace {

using eng::Routine;
using eng::World;

class Host : public eng::Component {};

struct Fixture : ::testing::Test {
    World world;
    Host* host = nullptr;
    void SetUp() override {
        // With a fixed step, Step(0) still advances the clock by 1/60 s, so waits in seconds turn
        // into exact frame counts.
        world.clock().SetFixedStep(1.0 / 60.0);
        host = &world.CreateObject("host").AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0);
    }
};

Routine Steps(std::vector<int>* out) {
    out->push_back(1);
    co_await eng::NextFrame{};
    out->push_back(2);
    co_await eng::NextFrame{};
    out->push_back(3);
}

TEST_F(Fixture, FirstStepRunsSynchronouslyThenOneStepPerFrame) {
    std::vector<int> out;
    host->StartRoutine(Steps(&out));
    EXPECT_EQ(out, std::vector<int>{1});
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    // More frames than steps are left: a finished routine must not be resumed again.
    Frames(5);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

Routine WaitThenMark(float seconds, bool real, int* frameDone, World* w) {
    if (real) {
        co_await eng::WaitRealSeconds{seconds};
    } else {
        co_await eng::WaitSeconds{seconds};
    }
    *frameDone = static_cast<int>(w->clock().frameCount());
}

TEST_F(Fixture, ScaledAndRealWaitsUnderATimeScale) {
    int scaledDone = -1, realDone = -1;
    world.clock().SetTimeScale(0.5f);
    host->StartRoutine(WaitThenMark(0.5f, false, &scaledDone, &world));
    host->StartRoutine(WaitThenMark(0.5f, true, &realDone, &world));
    Frames(120);
    // 0.5 s real = 30 frames; 0.5 s scaled at half speed = 60 frames.
    EXPECT_EQ(realDone, 30);
    EXPECT_EQ(scaledDone, 60);
}

// Ticks once at the start and once a frame after that, so the count tells how many times it was
// resumed.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await eng::NextFrame{};
    }
}

TEST_F(Fixture, RoutineDiesWithItsOwnerAndWithStopAll) {
    int a = 0, b = 0;
    host->StartRoutine(Forever(&a));
    Frames(3);
    // One tick from StartRoutine and one from each of the three frames.
    EXPECT_EQ(a, 4);
    world.Destroy(&host->gameObject());
    Frames(3);
    EXPECT_EQ(a, 5);  // it still runs in the frame it was destroyed in, then never again
    auto& other = world.CreateObject("o").AddComponent<Host>();
    other.StartRoutine(Forever(&b));
    other.StopAllRoutines();
    Frames(2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(Fixture, DeactivatingTheObjectStopsItsRoutines) {
    int a = 0;
    host->StartRoutine(Forever(&a));
    host->gameObject().SetActive(false);
    Frames(3);
    // Only the tick from StartRoutine: deactivation stops the routine before its first frame.
    EXPECT_EQ(a, 1);
}

Routine Child(std::vector<int>* out) {
    out->push_back(10);
    co_await eng::WaitSeconds{0.1f};
    out->push_back(11);
}

Routine Parent(std::vector<int>* out) {
    out->push_back(1);
    // The child starts within the same call, so 10 is written before StartRoutine returns.
    co_await Child(out);
    out->push_back(2);
    // Already true when reached, since out then holds 1, 10, 11 and 2; the wait still costs a
    // frame.
    co_await eng::WaitUntil{[out] { return out->size() >= 4; }};
}

TEST_F(Fixture, NestedRoutineResumesItsCallerWhenDone) {
    std::vector<int> out;
    auto h = host->StartRoutine(Parent(&out));
    EXPECT_EQ(out, (std::vector<int>{1, 10}));
    Frames(5);
    EXPECT_EQ(out, (std::vector<int>{1, 10}));
    Frames(1);  // 0.1 s at 1/60 s a frame: exactly the sixth frame
    EXPECT_EQ(out, (std::vector<int>{1, 10, 11, 2}));
    EXPECT_TRUE(host->IsRunning(h));
    Frames(1);  // a condition is first checked on the frame after the wait began
    EXPECT_FALSE(host->IsRunning(h));
}

Routine AwaitsForever(int* ticks) {
    co_await Forever(ticks);
    *ticks += 100;  // never reached
}

TEST_F(Fixture, StoppingACallerAlsoStopsTheRoutineItWaitsOn) {
    int ticks = 0;
    auto h = host->StartRoutine(AwaitsForever(&ticks));
    Frames(1);
    host->StopRoutine(h);
    Frames(3);
    // One tick at the start and one in the single frame before the stop. A caller wrongly resumed
    // after its child was stopped would add 100.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

Routine StopsItself(Host* self, int* after) {
    // The routine is still executing here, so it runs on to its next wait and is not resumed from
    // there.
    self->StopAllRoutines();
    co_await eng::NextFrame{};
    ++*after;  // never reached
}

TEST_F(Fixture, StoppingFromInsideTheRoutineIsSafe) {
    int after = 0;
    host->StartRoutine(StopsItself(host, &after));
    Frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

Routine Throws() {
    // The wait moves the throw out of StartRoutine and into a frame of the world.
    co_await eng::NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(Fixture, ExceptionInARoutineIsLoggedAndEndsIt) {
    int exceptions = 0;
    // Other log levels are ignored, so an unrelated message cannot change the count.
    int id = eng::Log::AddListener([&](eng::LogLevel l, const std::string&) {
        if (l == eng::LogLevel::Exception) ++exceptions;
    });
    eng::Log::SetEcho(false);
    host->StartRoutine(Throws());
    Frames(2);
    eng::Log::SetEcho(true);
    eng::Log::RemoveListener(id);
    EXPECT_EQ(exceptions, 1);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(Fixture, InvokeCallsAfterDelayUnlessOwnerIsGone) {
    int calls = 0;
    // 0.5 s is 30 frames: nothing after 29, one call after the thirtieth. The second call would
    // add 100, so it cannot be mistaken for the first.
    host->Invoke([&] { ++calls; }, 0.5f);
    auto& other = world.CreateObject("o").AddComponent<Host>();
    other.Invoke([&] { calls += 100; }, 0.5f);
    world.Destroy(&other.gameObject());
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST(RunInline, RunsEveryStepAtOnceWithoutAWorld) {
    std::vector<int> out;
    eng::RunInline(Parent(&out));  // waits of frames, time and on a nested routine
    EXPECT_EQ(out, (std::vector<int>{1, 10, 11, 2}));
    eng::RunInline(Routine{});  // an empty routine is nothing to run
}

}  // namespace
