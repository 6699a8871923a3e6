/*
 * Runs tweens in a world stepped at 60 frames a second and compares values, callback counts and
 * handle states at chosen frames. A tween is made through the service, set up by chained calls,
 * then advanced by stepping the world; the returned handle can complete or kill it early.
 * Durations are picked to fall on whole frames, such as 0.5 s for 30, so many checks look at the
 * exact frame where something ends. Callbacks capture locals by reference, so those locals have to
 * outlive the tweens that use them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Vec3;

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() { world.clock().SetFixedStep(1.0 / 60.0); }
    // Each call advances by the fixed 1/60 s set in the constructor, whatever the 0 passed in
    // suggests.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0);
    }
    eng::GameObject& Object(Vec3 at = {}) {
        auto& o = world.CreateObject("tweened");
        o.transform().SetLocalPosition(at);
        return o;
    }
    eng::World world;
    // Declared after world because it is obtained from it during initialisation.
    eng::Tweens& tweens = eng::Tweens::Of(world);
};

TEST_F(TweenTest, EndsAfterItsDurationOnTheEndValue) {
    auto& o = Object();
    int completions = 0;
    tweens.MoveLocal(o.transform(), {6, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_NEAR(o.transform().localPosition().x, 3.0f, 1e-3f);
    // Frame 59 must not complete the tween and frame 60 must, so sixty added steps of 1/60 s have
    // to count as a full second in spite of rounding.
    Frames(29);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    // Compared exactly, unlike the half-way value: the last frame has to land on the end value
    // itself, not on a sum of small steps.
    EXPECT_EQ(o.transform().localPosition(), (Vec3{6, 0, 0}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresTheCallbackOnce) {
    auto& o = Object();
    int completions = 0;
    eng::Tween t =
        tweens.Scale(o.transform(), 3.0f, 2.0f).SetEase(eng::Ease::BounceOut).SetDelay(1);
    // The callback holds t by reference, so it uses the same handle as the test and calls back
    // into a tween that is just completing.
    t.OnComplete([&] {
        ++completions;
        t.Complete();  // completing again from inside the callback changes nothing
    });
    Frames(10);  // still in its delay
    t.Complete();
    t.Complete();
    t.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o.transform().localScale(), (Vec3{3, 3, 3}));
    EXPECT_FALSE(t.IsActive());
    // Delay and duration together are 3 s, or 180 frames, so a tween that was still alive would
    // finish again within these 200.
    Frames(200);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenMadeByACompletionStartsNextFrameWhateverSlotItTakes) {
    auto& o = Object();
    auto chain = [&] {
        // The callbacks write doneAt and read frame while the loop below is stepping. A result of
        // -1 means that the second tween did not end within 40 frames.
        int doneAt = -1, frame = 0;
        // With a duration of 0 this one ends in frame 1, so its callback creates the next tween
        // while the service is in the middle of an update. If the new one were advanced in that
        // same frame, the result would be 30.
        tweens
            .Float(
                eng::ObjectRef{}, [] { return 0.0f; }, [](float) {}, 1, 0.0f)
            .OnComplete([&] {
                tweens.MoveLocal(o.transform(), {1, 0, 0}, 0.5f).OnComplete([&] {
                    doneAt = frame;
                });
            });
        for (frame = 1; frame <= 40 && doneAt < 0; ++frame) Frames(1);
        return doneAt;
    };
    // Made in frame 1, the second tween runs its 30 frames from frame 2 on.
    EXPECT_EQ(chain(), 31) << "in a new slot";
    // Ended tweens leave free slots; here the second tween gets one after the first's.
    std::vector<eng::Tween> spare;
    // These scale to 1, the value the object already has, and leave its position alone. Two are
    // killed a frame apart to make the free slots; the other two keep running.
    for (int i = 0; i < 4; ++i) spare.push_back(tweens.Scale(o.transform(), 1.0f, 1));
    spare[3].Kill();
    Frames(1);
    spare[1].Kill();
    Frames(1);
    EXPECT_EQ(chain(), 31) << "in a reused slot";
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsWithoutCallbacks) {
    auto& o = Object();
    bool completed = false;
    eng::Tween t =
        tweens.MoveLocal(o.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Frames(30);
    t.Kill();
    // Read after the kill, so the comparison shows that the kill stopped the movement and that
    // later frames add nothing.
    Vec3 at = o.transform().localPosition();
    Frames(60);
    EXPECT_EQ(o.transform().localPosition(), at);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, AWorldMoveUnderATurnedScaledParentEndsOnTheWorldTarget) {
    auto& parent = Object({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetRotation(90);
    auto& child = world.CreateObject("child", &parent);
    child.transform().SetLocalPosition({1, 0, 0});  // world (10, 2)
    int done = 0;
    // The target is in world space while the transform stores a local position, so the parent's
    // turn and scale must be undone in each frame. Half-way between (10, 2) and (0, 5) is (5,
    // 3.5).
    tweens.Move(child.transform(), {0, 5, 0}, 0.5f).OnComplete([&] { ++done; });
    Frames(15);
    EXPECT_NEAR(child.transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(child.transform().position().y, 3.5f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(child.transform().position().y, 5.0f, 1e-4f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ClosedPathGoesRoundAndEndsWhereItStarted) {
    auto& o = Object({2, 2, 0});
    std::vector<Vec3> nodes = {{2, 2, 0}, {6, 2, 0}, {6, 6, 0}, {2, 6, 0}};
    tweens.PathLocal(o.transform(), nodes, 1.0f, /*closed=*/true);
    float farthest = 0;
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        farthest = std::max(farthest, Vec3::Distance(o.transform().localPosition(), {2, 2, 0}));
    }
    // The corner (6, 6) is about 5.66 from the start and the two other corners are 4 away, so
    // passing 5 needs the far side of the path.
    EXPECT_GT(farthest, 5.0f);  // it reached the far corner (6, 6)
    Frames(1);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{2, 2, 0}));
}

TEST_F(TweenTest, RelativeAndAbsoluteTweensAgreeEveryFrame) {
    auto& a = Object({1, 2, 0});
    auto& b = Object({1, 2, 0});
    for (auto mode : {eng::LoopType::Restart, eng::LoopType::Yoyo}) {
        // The first round with Restart leaves both objects at (4, -1), so they are put back before
        // the next loop type is tried.
        a.transform().SetLocalPosition({1, 2, 0});
        b.transform().SetLocalPosition({1, 2, 0});
        tweens.MoveLocal(a.transform(), {4, -1, 0}, 0.5f)
            .SetEase(eng::Ease::ElasticOut)
            .SetLoops(2, mode);
        // From (1, 2), an offset of (3, -3) leads to the same (4, -1) as the absolute tween. The
        // elastic ease overshoots, so values beyond the end are compared too, and 70 frames run
        // past the 60 that two loops take.
        tweens.MoveLocal(b.transform(), {3, -3, 0}, 0.5f)
            .SetEase(eng::Ease::ElasticOut)
            .SetLoops(2, mode)
            .SetRelative();
        for (int i = 0; i < 70; ++i) {
            Frames(1);
            ASSERT_NEAR(a.transform().localPosition().x, b.transform().localPosition().x, 1e-4f)
                << i;
            ASSERT_NEAR(a.transform().localPosition().y, b.transform().localPosition().y, 1e-4f)
                << i;
        }
    }
}

TEST_F(TweenTest, FromJumpsAtOnceAndReturnsToTheCurrentValue) {
    auto& o = Object({5, 5, 0});
    tweens.MoveLocal(o.transform(), {-10, 0, 0}, 0.25f).From(/*relative=*/true);
    // The offset is added to the current x, 5 - 10 = -5, and applied before any frame runs; the
    // old value 5 becomes the end.
    EXPECT_EQ(o.transform().localPosition(), (Vec3{-5, 5, 0}));
    Frames(15);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{5, 5, 0}));
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    bool touched = false;
    {
        auto& o = Object();
        // The accessors do not use the object; the reference passed as target is what ties this
        // tween to its life. Completion also sets the flag, so dying with the target must not
        // count as completing.
        tweens
            .Float(
                o.ref(), [&] { return 0.0f; }, [&](float) { touched = true; }, 1, 1.0f)
            .OnComplete([&] { touched = true; });
        eng::Tween t = tweens.MoveLocal(o.transform(), {1, 0, 0}, 1.0f);
        world.Destroy(&o);
        // Cleared after the destruction, so that calls made while setting up are not counted.
        touched = false;
        Frames(1);  // the object is marked, so the tweens stop touching it this frame
        EXPECT_FALSE(touched);
        Frames(100);  // and the object is freed; an address sanitizer build would catch a use
        EXPECT_FALSE(t.IsActive());
        t.Complete();  // harmless on a dead tween
    }
    EXPECT_FALSE(touched);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, HandlesOutliveTheWorld) {
    // Declared outside the block so that it is still there after the world and its tween service
    // are gone. Asking or killing through it must then do nothing, even when completion is
    // requested.
    eng::Tween t;
    {
        eng::World other;
        auto& o = other.CreateObject();
        t = eng::Tweens::Of(other).MoveLocal(o.transform(), {1, 1, 1}, 1);
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
}

TEST_F(TweenTest, LoopsStepAndEndWhereTheLastLoopEnds) {
    struct Case {
        eng::LoopType type;
        int loops;
        float endX;
    };
    // Restart ends each loop on 2. Yoyo turns back in each second loop, so two loops end on 0 and
    // three on 2.
    for (Case c : {Case{eng::LoopType::Restart, 3, 2}, Case{eng::LoopType::Yoyo, 2, 0},
                   Case{eng::LoopType::Yoyo, 3, 2}}) {
        auto& o = Object();
        int steps = 0, done = 0;
        tweens.MoveLocal(o.transform(), {2, 0, 0}, 0.5f)
            .SetLoops(c.loops, c.type)
            .OnStep([&] { ++steps; })
            .OnComplete([&] { ++done; });
        Frames(30 * c.loops + 5);
        // The step callback also fires for the last loop, so its count equals the number of loops,
        // while completion comes once.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(o.transform().localPosition().x, c.endX);
    }
}

TEST_F(TweenTest, EndlessTweenCompletesWithItsCurrentLoop) {
    auto& o = Object();
    int done = 0;
    eng::Tween t =
        tweens.MoveLocal(o.transform(), {1, 0, 0}, 1.0f).SetLoops(-1, eng::LoopType::Yoyo);
    t.OnComplete([&] { ++done; });
    Frames(90);  // half-way back in the second loop
    // An endless tween has no final end, so completing it finishes the loop it is in. The second
    // yoyo loop runs from 1 back to 0, hence the end at 0.
    t.Complete();
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.0f);
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtItsStart) {
    auto& o = Object();
    tweens.MoveLocal(o.transform(), {10, 0, 0}, 1.0f).SetDelay(0.5f);
    Frames(10);
    o.transform().SetLocalPosition({8, 0, 0});  // moved during the delay
    Frames(20 + 30);
    // The delay ends at frame 30 and 30 of the 60 moving frames follow, half-way from 8 to 10. A
    // start value taken at creation would give 5 instead.
    EXPECT_NEAR(o.transform().localPosition().x, 9.0f, 1e-3f);
}

TEST_F(TweenTest, ScaledTimeStopsAndUnscaledGoesOn) {
    auto& a = Object();
    auto& b = Object();
    world.clock().SetTimeScale(0);
    tweens.MoveLocal(a.transform(), {1, 0, 0}, 0.5f);
    tweens.MoveLocal(b.transform(), {1, 0, 0}, 0.5f).SetUnscaled();
    Frames(40);
    EXPECT_EQ(a.transform().localPosition().x, 0.0f);
    EXPECT_EQ(b.transform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrder) {
    auto& o = Object();
    std::vector<std::string> log;
    eng::Tween seq = tweens.Sequence();
    // The first move takes 0 to 0.5 s, with the joined scale starting beside it and ending at
    // 0.25. The interval lasts until 0.75, where the callback fires, and the second move ends at
    // 1.25. The inserted callback has its own time, 0.1, and adds no length, so it is logged first
    // although it was added late.
    seq.Append(
           tweens.MoveLocal(o.transform(), {1, 0, 0}, 0.5f).OnComplete([&] { log.push_back("a"); }))
        .Join(tweens.Scale(o.transform(), 2.0f, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(tweens.MoveLocal(o.transform(), {1, 3, 0}, 0.5f))
        .InsertCallback(0.1f, [&] { log.push_back("early"); })
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Frames(30);
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(o.transform().localPosition().x, 1.0f, 1e-4f);
    Frames(15);  // the interval: nothing moves
    EXPECT_NEAR(o.transform().localPosition().y, 0.0f, 1e-4f);
    Frames(15);
    // The second move starts from where the first one ended.
    EXPECT_NEAR(o.transform().localPosition().y, 1.5f, 1e-3f);
    // If the second move had taken its start at creation, x would be half-way from 0 to 1 here.
    EXPECT_NEAR(o.transform().localPosition().x, 1.0f, 1e-4f);
    Frames(20);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 3, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "cb", "done"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, LoopingSequenceReplaysItsPartsAndCallbacks) {
    auto& o = Object();
    int beeps = 0, steps = 0;
    eng::Tween seq = tweens.Sequence();
    seq.Append(tweens.MoveLocal(o.transform(), {1, 0, 0}, 0.5f))
        .Append(tweens.MoveLocal(o.transform(), {1, 1, 0}, 0.5f))
        .InsertCallback(0.25f, [&] { ++beeps; })
        .SetLoops(2)
        .OnStep([&] { ++steps; });
    // Time 1.25 s is 0.25 s into the second loop, so the first move must start again from x = 0
    // and y must be back at 0. The inserted callback has fired at 0.25 and 1.25 s.
    Frames(75);  // a quarter into the second loop: back on the first part, half-way
    EXPECT_NEAR(o.transform().localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(o.transform().localPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(steps, 1);
    Frames(50);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTest, OnlyTheSequenceControlsItsParts) {
    auto& o = Object();
    eng::Tween part = tweens.MoveLocal(o.transform(), {1, 0, 0}, 1);
    eng::Tween seq = tweens.Sequence().Append(part);
    // Once appended, the part ignores its own handle: it stays active and goes on at the
    // sequence's pace. Killing the sequence then ends the part with it.
    part.Complete();
    part.Kill();
    EXPECT_TRUE(part.IsActive());
    Frames(30);
    EXPECT_NEAR(o.transform().localPosition().x, 0.5f, 1e-3f);
    seq.Kill();
    EXPECT_FALSE(part.IsActive());
}

TEST_F(TweenTest, CompletingASequenceFinishesEveryPart) {
    auto& o = Object();
    eng::Tween seq = tweens.Sequence();
    seq.Append(tweens.MoveLocal(o.transform(), {1, 0, 0}, 1))
        .Append(tweens.MoveLocal(o.transform(), {1, 1, 0}, 1));
    Frames(5);
    // After 5 frames the second part has not begun. Completing has to finish the first and then
    // run the second to its end, or y would stay at 0.
    seq.Complete();
    EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, ShakeStaysWithinItsMagnitudeAndEndsOnTheStart) {
    auto& o = Object({3, 4, 0});
    tweens.ShakePosition(o.transform(), 0.5f, {0.2f, 0.1f, 0});
    bool moved = false;
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        Vec3 p = o.transform().localPosition();
        EXPECT_LE(std::abs(p.x - 3), 0.2f + 1e-5f);
        EXPECT_LE(std::abs(p.y - 4), 0.1f + 1e-5f);
        moved = moved || p != Vec3{3, 4, 0};
    }
    // Guards the limits above, which a shake that never moved would also pass.
    EXPECT_TRUE(moved);
    Frames(1);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{3, 4, 0}));
}

TEST_F(TweenTest, PunchReturnsToTheStart) {
    auto& o = Object();
    tweens.PunchScale(o.transform(), {0.5f, 0.5f, 0}, 0.5f);
    Frames(8);
    EXPECT_NE(o.transform().localScale(), (Vec3{1, 1, 1}));
    Frames(30);
    EXPECT_EQ(o.transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, RelativePathIsOffsetFromTheStart) {
    auto& o = Object({10, 0, 0});
    tweens.PathLocal(o.transform(), {{-8, 20, 0}, {-3, 3, 0}, {0, 0, 0}}, 1.0f).SetRelative();
    // The path begins at its first node, not at the object: one frame in, the position is near (10
    // - 8, 20). The last node, an offset of zero, brings it back to (10, 0).
    Frames(1);
    EXPECT_NEAR(o.transform().localPosition().x, 2.0f, 0.5f);  // near the first node
    EXPECT_NEAR(o.transform().localPosition().y, 20.0f, 0.5f);
    Frames(59);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{10, 0, 0}));
}

TEST_F(TweenTest, KillTweensOfTouchesOnlyThatObject) {
    auto& a = Object();
    auto& b = Object();
    int completions = 0;
    tweens.MoveLocal(a.transform(), {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    tweens.Scale(a.transform(), 2.0f, 1).OnComplete([&] { ++completions; });
    tweens.MoveLocal(b.transform(), {1, 0, 0}, 1);
    // Counts the tweens it ended. With completion asked for, their end values and callbacks are
    // applied before the call returns, without waiting for a frame.
    EXPECT_EQ(tweens.KillTweensOf(a.ref(), /*complete=*/true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.transform().localScale(), (Vec3{2, 2, 2}));
    Frames(1);
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(TweenTest, ColourAndAlphaGoThroughTheirAccessors) {
    eng::Color c{1, 0, 0, 1};
    // An empty target means that the tween is tied to no object, which must not be taken for a
    // destroyed one. The value lives in the local c and is reached through the two accessors.
    tweens.Colour(
        eng::ObjectRef{}, [&] { return c; }, [&](eng::Color v) { c = v; }, {0, 0, 1, 1}, 0.5f);
    Frames(30);
    EXPECT_EQ(c, (eng::Color{0, 0, 1, 1}));
    tweens.Alpha(
        eng::ObjectRef{}, [&] { return c; }, [&](eng::Color v) { c = v; }, 0, 0.5f);
    Frames(30);
    // Alpha reads the whole colour and changes one channel, so the blue left by the first tween
    // stays.
    EXPECT_EQ(c, (eng::Color{0, 0, 1, 0}));
}

}  // namespace
