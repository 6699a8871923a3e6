// The chain's line: the compass and joint rules as tables, the sprite drawer's joints on a
// right, right, down chain and its step back, the animated drawer's pieces, stretch and
// pitch steps, and the pitches of the line-drawing sound.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/LineDraggingRenderer.h"
#include "scene/LineDraggingSimple.h"
#include "shell/audio/LineDrawingSoundPitch.h"

namespace grusk::test {
namespace {

using LineRules::Joint;

// Angles run clockwise from straight up with y pointing up, so a step right is 90 and a step down
// is 180. The joint table below takes its two directions in the same units.
TEST(LineRules, CompassDirectionsOfTheEightSteps) {
    const struct {
        eng::Vec2 to;
        int direction;
    } rows[] = {{{0, 1}, 0},    {{1, 1}, 45},    {{1, 0}, 90},   {{1, -1}, 135},
                {{0, -1}, 180}, {{-1, -1}, 225}, {{-1, 0}, 270}, {{-1, 1}, 315}};
    for (const auto& r : rows)
        EXPECT_EQ(LineRules::CompassDirection({0, 0}, r.to), r.direction) << r.direction;
}

TEST(LineRules, JointsAndTheirRotations) {
    // The turn is the difference of the two directions folded to at most 180: 0 to 315 bends by
    // 45, and 45 to 270, which differ by 225, bends by 135. A full reversal counts as straight. In
    // this table only right angles get a rotation, and a corner walked from either end gets the
    // same one: right then up (90, 0) and down then left (180, 270) both give 270.
    const struct {
        int previous, next;
        Joint joint;
        float rotation;
    } rows[] = {
        {90, 90, Joint::Straight, 0},  {90, 180, Joint::Bend90, 0},    {90, 0, Joint::Bend90, 270},
        {0, 90, Joint::Bend90, 90},    {0, 45, Joint::Bend45, 0},      {0, 315, Joint::Bend45, 0},
        {180, 90, Joint::Bend90, 180}, {180, 270, Joint::Bend90, 270}, {270, 0, Joint::Bend90, 180},
        {270, 180, Joint::Bend90, 90}, {0, 135, Joint::Bend135, 0},    {45, 270, Joint::Bend135, 0},
        {0, 180, Joint::Straight, 0},  {45, 90, Joint::Bend45, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.previous) + " -> " + std::to_string(r.next));
        EXPECT_EQ(LineRules::JointBetween(r.previous, r.next), r.joint);
        EXPECT_EQ(LineRules::JointRotation(r.previous, r.next), r.rotation);
    }
}

TEST(LineRules, PitchStepsAndPitches) {
    const int steps[] = {1, 3, 4, 6, 7, 9};  // after k steps of a chain: 3k / 2
    // The argument grows by three per step and the halving drops the remainder: 3 gives 1, 6 gives
    // 3, 9 gives 4.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(LineRules::PitchStep(3 * k), steps[k - 1]) << k;
    // Five pitches spread evenly from 1 to 3 with both ends included, so the gap is 2 / 4 = 0.5.
    const float five[] = {1, 1.5f, 2, 2.5f, 3};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(LineDrawingSoundPitch::PitchOf(i, 5), five[i]);
}

class Line : public ::testing::Test {
  protected:
    Line() : world(1) {
        world.clock().SetFixedStep(1.0 / 60.0);
        // Each field gets a blank sprite of its own, because the tests tell the pieces apart by
        // comparing these pointers.
        for (auto* s : {&straight, &start, &end, &bend45, &bend90, &bend135, &first, &firstStart})
            *s = std::make_shared<eng::Sprite>();
    }
    template <class Drawer>
    Drawer& Make() {
        auto& d = world.CreateObject("Line").AddComponent<Drawer>();
        d.LinePrefab = straight;
        d.LineStartPrefab = start;
        d.LineEndPrefab = end;
        d.LineBend45 = bend45;
        d.LineBend90 = bend90;
        d.LineBend135 = bend135;
        d.LineFirstPrefab = first;
        d.LineFirstStartPrefab = firstStart;
        return d;
    }
    eng::Transform& Tile(float x, float y) {
        auto& t = world.CreateObject("Tile").transform();
        t.SetPosition({x, y, 0});
        return t;
    }
    // The piece must still exist and carry a SpriteRenderer, as neither pointer is checked; the
    // tests assert the list's size before they index it.
    static const eng::SpriteRenderer& Look(const eng::ObjectRef& ref) {
        return *ref.get()->GetComponent<eng::SpriteRenderer>();
    }

    eng::World world;
    std::shared_ptr<eng::Sprite> straight, start, end, bend45, bend90, bend135, first, firstStart;
};

TEST_F(Line, TheSpriteDrawerBendsAtTheTurnAndEndsAgainAfterAStepBack) {
    auto& line = Make<LineDraggingSprites>();
    eng::Transform &a = Tile(0, 0), &b = Tile(1, 0), &c = Tile(2, 0), &d = Tile(2, -1);
    line.StartNewLineAt(a.position());
    line.AddLineFromTo(a, b);
    line.AddLineFromTo(b, c);
    line.AddLineFromTo(c, d);
    // One start piece plus two per step. Index 2k is the piece on the tile that step k reached: an
    // end cap while the chain stops there, a joint once it goes on.
    ASSERT_EQ(line.linesToDraw.size(), 7u);
    EXPECT_EQ(Look(line.linesToDraw[0]).sprite(), firstStart);
    EXPECT_EQ(Look(line.linesToDraw[2]).sprite(), straight) << "the second tile goes straight on";
    EXPECT_EQ(Look(line.linesToDraw[4]).sprite(), bend90) << "the third tile turns down";
    EXPECT_EQ(line.linesToDraw[4].get()->transform().rotation(), 0.0f);
    EXPECT_EQ(line.directions, (std::vector<int>{90, 90, 180}));

    line.MoveBack();
    ASSERT_EQ(line.linesToDraw.size(), 5u);
    // The bend at the third tile has to turn back into an end cap, pointing along the remaining
    // step right.
    EXPECT_EQ(Look(line.linesToDraw[4]).sprite(), end);
    EXPECT_NEAR(line.linesToDraw[4].get()->transform().rotation(), 180.0f, 1e-3f);
    EXPECT_EQ(line.directions.size(), 2u);
    line.ResetLine();
    line.MoveBack();  // nothing to take back
    EXPECT_TRUE(line.linesToDraw.empty());
}

TEST_F(Line, TheAnimatedDrawerStretchesOnlyDiagonalsAndRisesInPitch) {
    auto& line = Make<LineDraggingSimple>();
    // Any factor other than 1 would do; it makes a stretched piece differ from an unstretched one.
    line.DiagonalScaleFactor = 2.2f;
    std::vector<int> played;
    line.playLineSound = [&played](int step) { played.push_back(step); };
    eng::Transform &a = Tile(0, 0), &b = Tile(0, -1), &c = Tile(1, 0), &d = Tile(2, 0);
    line.StartNewLineAt(a.position());
    line.AddLineFromTo(a, b);  // straight down
    // The start gives one piece and each step three, so the second step's pieces begin at index 4.
    ASSERT_EQ(line.linesToDraw.size(), 4u);
    EXPECT_EQ(Look(line.linesToDraw[1]).sprite(), first);
    EXPECT_NEAR(line.linesToDraw[1].get()->transform().position().z, -0.01f, 1e-6f);
    EXPECT_NEAR(line.linesToDraw[1].get()->transform().localScale().x, 1.0f, 1e-6f);
    line.AddLineFromTo(b, c);  // up and right
    EXPECT_EQ(Look(line.linesToDraw[4]).sprite(), straight);
    EXPECT_NEAR(line.linesToDraw[4].get()->transform().localScale().x, 2.2f, 1e-6f);
    EXPECT_NEAR(line.linesToDraw[5].get()->transform().localScale().x, 2.2f, 1e-6f);
    line.AddLineFromTo(c, d);
    // Starting the line plays step 0; the three steps then play 3k / 2 for k = 1, 2, 3.
    EXPECT_EQ(played, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(line.tweens.size(), 9u);

    // Taken before the step back, since the list drops its entries at once while the objects live
    // on until they have shrunk.
    const eng::ObjectRef marker = line.linesToDraw.back();
    line.MoveBack();
    EXPECT_EQ(line.linesToDraw.size(), 7u);
    EXPECT_EQ(line.tweens.size(), 6u);
    // Two steps remain, so the sound falls back to 6 / 2 = 3.
    EXPECT_EQ(played.back(), 3);
    // Twenty frames at 60 a second are a third of a second, just past the shrinking time.
    for (int i = 0; i < 20; ++i) world.Step(0);
    EXPECT_EQ(marker.get(), nullptr) << "the step's pieces shrink away in a quarter second";
    line.ResetLine();
    EXPECT_TRUE(line.linesToDraw.empty());
    EXPECT_TRUE(line.tweens.empty());
}

TEST_F(Line, ThePolylineHoldsOnePointPerTileAndEmptiesBelowTwo) {
    auto& line = world.CreateObject("Polyline").AddComponent<LineDraggingRenderer>();
    eng::Transform &a = Tile(0, 0), &b = Tile(1, 1);
    // The start is given at z 5, yet the stored points come out at z 0.
    line.StartNewLineAt({0, 0, 5});
    line.AddLineFromTo(a, b);
    EXPECT_EQ(line.points(), (std::vector<eng::Vec3>{{0, 0, 0}, {1, 1, 0}}));
    line.MoveBack();
    EXPECT_EQ(line.points().size(), 1u);
    line.MoveBack();
    EXPECT_TRUE(line.points().empty());
}

}  // namespace
}  // namespace grusk::test
