// The motion behaviours: the ease curves at a few points, a slide that ignores a second call
// while it runs, a press and release that come back exactly, a list hidden for exactly the
// frame its object moved, the pulse that restarts from its wait, the projectile that lands
// on its target, and the tilt layer that stays still without a gyroscope.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "shell/visual/MotionBehaviours.h"

namespace grusk {
namespace {

TEST(EaseCurves, TakeTheirValuesAtAFewPoints) {
    using E = eng::Ease;
    struct Point {
        E ease;
        float t, value;
    };
    const Point points[] = {
        {E::Linear, 0.3f, 0.3f},         {E::QuadIn, 0.5f, 0.25f},
        {E::QuadOut, 0.5f, 0.75f},       {E::CubicIn, 0.5f, 0.125f},
        {E::CubicInOut, 0.25f, 0.0625f}, {E::QuartIn, 0.5f, 0.0625f},
        {E::QuintOut, 0.5f, 0.96875f},   {E::SineIn, 0.5f, 0.2928932f},
        {E::SineInOut, 0.5f, 0.5f},      {E::ExpoIn, 0.5f, 0.03125f},
        {E::CircOut, 0.5f, 0.8660254f},  {E::BounceOut, 0.5f, 0.765625f},
        {E::BounceIn, 0.5f, 0.234375f},  {E::BackIn, 0.5f, -0.0876975f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(eng::EaseName(p.ease)));
        EXPECT_NEAR(eng::Evaluate(p.ease, p.t), p.value, 1e-4f);
    }
}

class Motion : public ::testing::Test {
  protected:
    Motion() { world.clock().SetFixedStep(1.0 / 60.0); }
    template <class C>
    C& Make(eng::Vec3 at = {}) {
        auto& go = world.CreateObject("Moving");
        go.transform().SetLocalPosition(at);
        return go.AddComponent<C>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0);
    }
    static bool Same(eng::Vec3 a, eng::Vec3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f &&
               std::abs(a.z - b.z) < 1e-4f;
    }
    eng::World world;
};

TEST_F(Motion, MoveInIgnoresACallWhileItSlidesAndSlidesAgainAfter) {
    auto& m = Make<MoveIn>({5, 1, 0});
    m.EaseType = eng::Ease::Linear;
    Frames(2);
    ASSERT_TRUE(m.sliding());
    Frames(28);
    const eng::Vec3 halfway = m.transform().localPosition();
    m.MoveInNow();  // still running: nothing restarts
    Frames(1);
    EXPECT_GT(m.transform().localPosition().x, halfway.x);
    Frames(40);
    EXPECT_FALSE(m.sliding());
    EXPECT_TRUE(Same(m.transform().localPosition(), {5, 1, 0}));
    m.MoveInNow();
    Frames(1);
    EXPECT_LT(m.transform().localPosition().x, -4.5f) << "it starts again from the offset";
}

TEST_F(Motion, OffsetDownThenUpComesBackExactly) {
    auto& o = Make<OffsetPosition>({2, 3, 0});
    o.offset = {0, -0.4f};
    Frames(1);
    o.Down();
    Frames(1);
    o.Up();  // completes the press first
    Frames(10);
    EXPECT_TRUE(Same(o.transform().localPosition(), {2, 3, 0}));
}

TEST_F(Motion, HideWhileMovingHidesForExactlyTheFrameOfAMove) {
    auto& h = Make<HideWhileMoving>();
    auto& shadow = world.CreateObject("Boss background");
    h.ToHide.push_back(shadow.ref());
    Frames(2);
    EXPECT_TRUE(shadow.activeSelf());
    h.transform().SetLocalPosition({1, 0, 0});
    Frames(1);
    EXPECT_FALSE(shadow.activeSelf());
    Frames(1);
    EXPECT_TRUE(shadow.activeSelf());
}

TEST_F(Motion, WobbleScriptPulsesOnceAndRestartsFromItsWait) {
    auto& w = Make<WobbleScript>();
    w.ScaleTo = 2;
    w.EffectTime = 1;
    w.WaitTime = 0.5f;
    Frames(1);
    w.ActivateWobbling();
    Frames(30);  // the wait
    EXPECT_NEAR(w.transform().localScale().x, 1, 0.1f);
    Frames(30);  // half the effect: the top of the pulse
    EXPECT_NEAR(w.transform().localScale().x, 3, 0.1f);
    w.ActivateWobbling();
    Frames(15);
    EXPECT_NEAR(w.transform().localScale().x, 3, 0.1f) << "the restart waits again";
    Frames(80);
    EXPECT_FALSE(w.started());
    EXPECT_FLOAT_EQ(w.transform().localScale().x, 1);
}

TEST_F(Motion, CurveTowardsLandsOnItsTarget) {
    auto& c = Make<CurveTowards>({-2, -2, 0});
    c.duration = 0.5f;
    c.targetPosition = {3, -4, 0};
    Frames(40);
    EXPECT_TRUE(Same(c.transform().position(), {3, -4, 0}));
}

TEST_F(Motion, ParallaxStaysStillWithoutAGyroscope) {
    world.Emplace<eng::Input>();
    auto& p = Make<ParalaxLayer>({7, 8, 0});
    Frames(3);
    EXPECT_FALSE(p.enabled());
    EXPECT_TRUE(Same(p.transform().position(), {7, 8, 0}));
}

}  // namespace
}  // namespace grusk
