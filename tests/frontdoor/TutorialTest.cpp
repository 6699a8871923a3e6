// The tutorial marks itself completed only when the player advances from its last page;
// going back from the first page or quitting midway leaves the mark as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "screens/frontdoor/Tutorial.h"
#include "screens/frontdoor/TutorialChainPage.h"
#include "screens/frontdoor/TutorialHealthPage.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

class TutorialFlag : public ::testing::Test {
  protected:
    TutorialFlag()
        : file(fs::temp_directory_path() / ("grusk_tutorial_" + std::to_string(::getpid()))),
          prefs(file / "prefs.json") {
        world.scenes().Register("mainMenu", [this](eng::World& w) {
            ++menus;
            w.CreateObject("Menu");
        });
        world.scenes().Register("tutorial", [this](eng::World& w) {
            tutorial = &w.CreateObject("Tutorial").AddComponent<Tutorial>();
            tutorial->pager.numPages = 2;
            tutorial->prefs = &prefs;
            tutorial->forwardTime = 0.2f;
        });
        world.scenes().LoadScene("tutorial");
        Frames(2);
    }
    ~TutorialFlag() override { fs::remove_all(file); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    int Completed() const { return prefs.GetInt("TUTORIAL_COMPLETED", 0); }

    fs::path file;
    eng::Prefs prefs;
    eng::World world;
    Tutorial* tutorial = nullptr;
    int menus = 0;
};

TEST_F(TutorialFlag, OnlyTheLastPageMarksItCompleted) {
    ASSERT_NE(tutorial, nullptr);
    tutorial->AdvanceStateTriggered();
    tutorial->AdvanceStateTriggered();  // ignored: the first move is still under way
    Frames(20);
    EXPECT_EQ(tutorial->pager.state, 1);
    tutorial->AdvanceStateTriggered();
    Frames(20);
    ASSERT_EQ(tutorial->pager.state, 2);
    EXPECT_EQ(Completed(), 0);
    EXPECT_EQ(menus, 0);
    tutorial->AdvanceStateTriggered();
    Frames(1);
    EXPECT_EQ(Completed(), 1);
    EXPECT_EQ(menus, 1);
}

TEST_F(TutorialFlag, LeavingEarlyMarksNothing) {
    ASSERT_NE(tutorial, nullptr);
    tutorial->BackStateTriggered();  // back from the first page leaves
    Frames(1);
    EXPECT_EQ(menus, 1);
    world.scenes().LoadScene("tutorial");
    Frames(2);
    tutorial->AdvanceStateTriggered();
    Frames(20);
    tutorial->QuitTutorial();
    Frames(1);
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(Completed(), 0);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// The chain page's loop: a tile grows with each step, all shrink on the fourth, and the
// loop starts again.
TEST(TutorialChainPage, LightsTheChainStepByStepAndStartsAgain) {
    eng::World world(1);
    world.clock().SetFixedStep(0.25);
    auto& page = world.CreateObject("Page");
    TutorialPage2& demo = BuildChainDemonstration(page);
    auto scaleOf = [](const eng::ObjectRef& r) { return r.get()->transform().localScale().x; };
    auto fingerAtFirst = [&] {
        const eng::Vec3 f = demo.Finger.get()->transform().position();
        const eng::Vec3 p = demo.Point1.get()->transform().position();
        return std::abs(f.x - p.x) < 1e-3f && std::abs(f.y - p.y) < 1e-3f;
    };
    // A step every 1.5 s (frames of 0.25 s), each move as long as the step.
    int frame = 0;
    auto until = [&](int last) {
        for (; frame < last; ++frame) world.Step(0);
    };
    until(1);
    EXPECT_FLOAT_EQ(scaleOf(demo.Point1), 0);
    EXPECT_FLOAT_EQ(demo.Line1.get()->transform().localScale().y, 0);
    EXPECT_TRUE(fingerAtFirst());
    until(14);  // 3.5 s: the first tile is lit, the last not yet
    EXPECT_NEAR(scaleOf(demo.Point1), 2, 1e-3);
    EXPECT_FLOAT_EQ(scaleOf(demo.Point3), 0);
    EXPECT_FALSE(fingerAtFirst());
    until(23);  // 5.75 s: the last tile and its line are growing
    EXPECT_GT(scaleOf(demo.Point3), 0);
    EXPECT_GT(demo.Line2.get()->transform().localScale().y, 0);
    until(32);  // 8 s: all went back, and the loop began again
    EXPECT_NEAR(scaleOf(demo.Point2), 0, 1e-3);
    EXPECT_NEAR(scaleOf(demo.Point3), 0, 1e-3);
    EXPECT_NEAR(demo.Line1.get()->transform().localScale().y, 0, 1e-3);
    EXPECT_EQ(demo.currentStep, 1);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// The health ball's loop: the fill rises from half to 0.56 in three seconds and starts
// again, the number beside it counting 27 up to 30.
TEST(TutorialHealthPage, TheFillRisesAndStartsAgainWithItsNumber) {
    eng::World world(1);
    const TutorialPage4& page = world.CreateObject("Ball").AddComponent<TutorialPage4>();
    struct Case {
        float seconds, fill;
        int shown;
    };
    for (const Case& c : {Case{0, 0.5f, 27}, Case{1.0f, 0.52f, 28}, Case{2.99f, 0.56f, 30},
                          Case{3.0f, 0.5f, 27}, Case{4.0f, 0.52f, 28}}) {
        const float f = page.FillAt(c.seconds);
        EXPECT_NEAR(f, c.fill, 1e-3) << c.seconds;
        EXPECT_EQ(page.CounterFor(f), c.shown) << c.seconds;
    }
}

}  // namespace
}  // namespace grusk
