// The counting numbers: they run to a new value on the engine clock, grow while counting and
// come back to their size, and write their label only as the shown number changes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "shell/visual/AnimatedCounter.h"

namespace grusk {
namespace {

class Counters : public ::testing::Test {
  protected:
    Counters() { world.clock().SetFixedStep(1.0 / 60.0); }
    template <class C>
    C& Make() {
        auto& go = world.CreateObject("Counter");
        go.AddComponent<eng::Text>();
        return go.AddComponent<C>();
    }
    static std::string TextOf(eng::Component& c) {
        return c.gameObject().GetComponent<eng::Text>()->text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0);
    }
    eng::World world;
};

TEST_F(Counters, ACountRunsThereGrowsAndBouncesBack) {
    auto& c = Make<AnimatedCounter>();
    c.Prefix = "Fez: ";
    c.FormatText = true;
    Frames(1);
    c.CountTo(1000);
    Frames(30);
    EXPECT_NEAR(c.GetAnimatedValue(), 500, 20);
    EXPECT_GT(c.transform().localScale().x, 1.3f) << "it grows while it counts";
    Frames(32);
    EXPECT_EQ(c.GetAnimatedValue(), 1000);
    EXPECT_EQ(TextOf(c), "Fez: 1,000");
    Frames(70);
    EXPECT_NEAR(c.transform().localScale().x, 1.0f, 1e-4f) << "and bounces back";

    c.CountTo(7.9f);
    c.CountTo(7.9f);  // the same target changes nothing
    Frames(70);
    EXPECT_EQ(TextOf(c), "Fez: 7");
    c.SetValue(42);
    EXPECT_EQ(TextOf(c), "Fez: 42");
    EXPECT_FLOAT_EQ(c.GetAnimatedValue(), 7) << "a number written at once is not counted";
}

TEST_F(Counters, TheRankCountsDownFromTheLastPlace) {
    auto& rank = Make<AnimatedRankCounter>();
    Frames(1);
    rank.Begin(12, 3);
    Frames(1);
    EXPECT_EQ(TextOf(rank), "#12");
    Frames(70);
    EXPECT_EQ(TextOf(rank), "#3");
}

TEST_F(Counters, TheScoreTicksAtMostEveryIntervalWhileItChanges) {
    auto& score = Make<AnimatedScoreCounter>();
    long long running = 0;
    int ticks = 0;
    score.CyclicUpdate = true;
    score.runningScore = [&running] { return running; };
    score.PlaySound = true;
    score.playTick = [&ticks] { ++ticks; };
    Frames(1);
    running = 60000;
    Frames(2);
    EXPECT_EQ(ticks, 1) << "a tick on the first frame the number changes";
    Frames(64);  // the rest of the second of counting: a tick every half second at most
    EXPECT_EQ(TextOf(score), "60,000");
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 3);
    const int counted = ticks;
    Frames(60);
    EXPECT_EQ(ticks, counted) << "silent once the number stands still";
}

}  // namespace
}  // namespace grusk
