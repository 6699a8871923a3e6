/*
 * Checks the easing curves and the spline path that movement is built from. The ease tests go
 * through the kinds by number, testing their end values, their stored order and how far some of
 * them overshoot. The path tests evaluate a SplinePath at parameters from 0 to 1 and check that it
 * meets its nodes, moves at an even speed and copes with too few nodes.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/tween/Ease.h"
#include "engine/tween/SplinePath.h"

namespace {

using eng::Ease;

TEST(Ease, EveryKindStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < eng::kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(eng::EaseName(e)));
        EXPECT_FLOAT_EQ(eng::Evaluate(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(eng::Evaluate(e, 1.0f), 1.0f);
        // Close to the ends the curves are continuous (no jump onto the exact end values).
        EXPECT_NEAR(eng::Evaluate(e, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(eng::Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, NumbersAndNamesFollowTheStoredOrder) {
    // Settings store an ease as its number: this order is part of the save format.
    const char* const stored[] = {
        "Linear",       "SineIn",     "SineOut",  "SineInOut",  "QuadIn",    "QuadOut",
        "QuadInOut",    "CubicIn",    "CubicOut", "CubicInOut", "QuartIn",   "QuartOut",
        "QuartInOut",   "QuintIn",    "QuintOut", "QuintInOut", "ExpoIn",    "ExpoOut",
        "ExpoInOut",    "CircIn",     "CircOut",  "CircInOut",  "ElasticIn", "ElasticOut",
        "ElasticInOut", "Punch",      "BackIn",   "BackOut",    "BackInOut", "BounceIn",
        "BounceOut",    "BounceInOut"};
    // A kind added to or removed from the enum stops this from compiling until the list agrees.
    static_assert(std::size(stored) == eng::kEaseCount);
    for (int i = 0; i < eng::kEaseCount; ++i) {
        EXPECT_EQ(eng::EaseName(eng::EaseFromInt(i)), stored[i]);
        EXPECT_EQ(static_cast<int>(*eng::EaseFromName(stored[i])), i);
    }
    // Valid numbers run from 0 to 31, so 32 is the first one past the end. Numbers outside the
    // range fall back to Linear.
    EXPECT_EQ(eng::EaseFromInt(32), Ease::Linear);
    EXPECT_EQ(eng::EaseFromInt(-1), Ease::Linear);
    // Unlike key names, ease names must match in case.
    EXPECT_FALSE(eng::EaseFromName("bounceout").has_value());
}

TEST(Ease, OvershootingKindsLeaveTheUnitRangeInBetween) {
    // Samples 101 points from 0 to 1. The maximum starts at 0, so a curve that stays in range
    // gives at most 1.
    auto maxOver = [](Ease e) {
        float m = 0;
        for (int i = 0; i <= 100; ++i) m = std::max(m, eng::Evaluate(e, i / 100.0f));
        return m;
    };
    auto minUnder = [](Ease e) {
        float m = 0;
        for (int i = 0; i <= 100; ++i) m = std::min(m, eng::Evaluate(e, i / 100.0f));
        return m;
    };
    EXPECT_GT(maxOver(Ease::BackOut), 1.05f);
    EXPECT_LT(minUnder(Ease::BackIn), -0.05f);
    EXPECT_GT(maxOver(Ease::ElasticOut), 1.05f);
    EXPECT_GT(maxOver(Ease::Punch), 1.2f);
    EXPECT_LE(maxOver(Ease::BounceOut), 1.0f + 1e-6f);
    // Halfway through, the square is 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(eng::Evaluate(Ease::QuadIn, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(eng::Evaluate(Ease::Linear, 2.0f), 1.0f);  // clamped
}

TEST(SplinePath, PassesThroughItsNodes) {
    std::vector<eng::Vec3> nodes = {{0, 0, 0}, {4, 3, 0}, {1, 7, 1}, {-2, 2, 0}};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        eng::SplinePath path(nodes, closed);
        for (size_t i = 0; i < nodes.size(); ++i) {
            // The path moves at an even speed and its nodes are unevenly spaced, so a node's
            // parameter has to be asked for rather than taken as i / (n - 1).
            eng::Vec3 p = path.Evaluate(path.NodeParameter(i));
            EXPECT_NEAR(p.x, nodes[i].x, 1e-3f);
            EXPECT_NEAR(p.y, nodes[i].y, 1e-3f);
            EXPECT_NEAR(p.z, nodes[i].z, 1e-3f);
        }
        eng::Vec3 end = path.Evaluate(1.0f);
        // A closed path runs on from the last node back to the first, so t = 1 is the start again.
        eng::Vec3 expectedEnd = closed ? nodes.front() : nodes.back();
        EXPECT_EQ(end, expectedEnd);
    }
}

TEST(SplinePath, MovesAtAnEvenSpeed) {
    // Unevenly spaced nodes: equal steps in t must still be (nearly) equal steps in space.
    eng::SplinePath path({{0, 0, 0}, {1, 1, 0}, {10, 0, 0}, {12, 4, 0}}, false);
    constexpr int kSteps = 40;
    for (int i = 0; i < kSteps; ++i) {
        float step = eng::Vec3::Distance(path.Evaluate(i / float(kSteps)),
                                         path.Evaluate((i + 1) / float(kSteps)));
        // Each step may differ by 5% from a fortieth of the length. Distance measures the straight
        // line between two points, which is slightly shorter than the curve.
        EXPECT_NEAR(step, path.length() / kSteps, 0.05f * path.length() / kSteps) << i;
    }
}

TEST(SplinePath, DegenerateNodeListsStayPut) {
    // With no nodes the result is the zero vector; with one it is that node, even for a closed
    // path.
    EXPECT_EQ(eng::SplinePath({}, false).Evaluate(0.5f), eng::Vec3{});
    EXPECT_EQ(eng::SplinePath({{2, 3, 0}}, true).Evaluate(0.5f), (eng::Vec3{2, 3, 0}));
}

}  // namespace
