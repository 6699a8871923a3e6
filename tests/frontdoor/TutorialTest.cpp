// The tutorial marks itself completed only when the player advances from its last page;
// going back from the first page or quitting midway leaves the mark as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/frontdoor/Tutorial.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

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
