// The "mainGame" scene as a player meets it, without a window: the engine's input is
// scripted (mouse, then keys for the board cursor) and the board's answer is checked.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "player/CombatLog.h"
#include "progression/Achievements.h"
#include "scene/GameManager.h"
#include "scene/GameSceneContext.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "tile/Shape.h"
#include "turn/BoardFiller.h"

namespace grusk {
namespace {

using Cell = std::pair<int, int>;

// Builds the real scene for each test and leaves it ready to be played. World and input are the
// engine's own, so a test injects a button, touch or key, steps the world once to have it seen,
// and reads the answer from sm. The constructor runs the frames needed for the scene to be built,
// started and grown in.
class MainGameScene : public ::testing::Test {
  protected:
    MainGameScene() : world(1), input(eng::Input::Install(world)) {
        world.clock().SetFixedStep(1.0 / 60.0);
        RegisterGameScenes(world);
        world.scenes().LoadScene("mainGame");
        world.Step(0);  // the scene is built at the end of this frame
        world.Step(0);  // and starts here
        // Looked up after the two steps, because LoadScene has not built the objects when it
        // returns. The first test asserts that the lookup found one.
        sm = world.FindObjectOfType<ShapesManager>();
        // The first board grows in for up to a second; its tiles cannot be touched before.
        for (int i = 0; i < 61; ++i) world.Step(0);
    }

    /// Three cells that form a chain of three on the current board.
    std::optional<std::array<Cell, 3>> FindChainOfThree() const {
        const ShapesArray& b = sm->shapes;
        // Tries each cell as the start with 3 x 3 offsets for both steps, 36 x 81 = 2916
        // combinations at most. Offsets can lead off the board, as from row 0 to row -1, so the
        // search relies on At answering null there.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                for (int dr1 = -1; dr1 <= 1; ++dr1)
                    for (int dc1 = -1; dc1 <= 1; ++dc1)
                        for (int dr2 = -1; dr2 <= 1; ++dr2)
                            for (int dc2 = -1; dc2 <= 1; ++dc2) {
                                Cell a{r, c}, m{r + dr1, c + dc1}, z{r + dr1 + dr2, c + dc1 + dc2};
                                Shape *sa = b.At(a.first, a.second), *sm1 = b.At(m.first, m.second),
                                      *sz = b.At(z.first, z.second);
                                // An offset of 0,0 names the same tile again, and two opposite
                                // steps lead back to the first one. Comparing the pointers drops
                                // both, so the three tiles are distinct.
                                if (!sa || !sm1 || !sz || sa == sm1 || sm1 == sz || sa == sz)
                                    continue;
                                if (sa->Type == TileType::Enemy || sa->IsSword(false)) continue;
                                if (sa->CanBeMatchedWith(sm1) && sm1->CanBeMatchedWith(sz))
                                    return std::array<Cell, 3>{a, m, z};
                            }
        return std::nullopt;
    }

    // Input arrives in screen coordinates, so a cell has to go through the main camera first.
    eng::Vec2 Screen(Cell cell) {
        return eng::Camera::Main(world)->WorldToScreenPoint(
            sm->positionOfShape(cell.first, cell.second));
    }

    // world stands before input because members are built in this order and Input::Install needs a
    // finished world.
    eng::World world;
    eng::Input& input;
    ShapesManager* sm = nullptr;
};

TEST_F(MainGameScene, StartsWithAFullBoardWhereAChainOfThreeIsPossible) {
    ASSERT_NE(sm, nullptr);
    EXPECT_TRUE(sm->shapes.AllTilesSet());
    EXPECT_TRUE(sm->filler().CouldMatchAny3Tiles());
    EXPECT_EQ(sm->GetState(), GameState::None);
}

TEST_F(MainGameScene, AnAchievementEarnedInPlayShowsItsToastAndALogLine) {
    // Sent twice so that the counts below mean something: the second one must add neither a log
    // line nor an entry in unlockedThisRun.
    sm->events.Emit(ev::AchievementEarned{Achievements::CLEANER});
    sm->events.Emit(ev::AchievementEarned{Achievements::CLEANER});
    world.Step(0);
    eng::GameObject* toast = world.Find("Achievement toast");
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->parent(), nullptr);
    EXPECT_EQ(toast->parent()->name(), "Game screen");
    const auto& log = world.FindObjectOfType<GameSceneContext>()->combatLog.entries();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().field, "achievement_unlocked_specific");
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const auto& e) { return e.field == "achievement_unlocked_specific"; }),
        1);
    EXPECT_EQ(world.FindObjectOfType<GameSceneContext>()
                  ->unlockables.unlockedThisRun.UnlockedAchievements,
              std::vector<std::string>{"CLEANER"});
}

TEST_F(MainGameScene, AMouseDragOfThreeResolvesATurn) {
    auto chain = FindChainOfThree();
    ASSERT_TRUE(chain);
    input.InjectMouseButton(0, true, Screen((*chain)[0]));
    world.Step(0);
    for (int i = 1; i < 3; ++i) {
        input.InjectMouseMove(Screen((*chain)[i]));
        world.Step(0);
    }
    EXPECT_EQ(sm->selectedPieces.size(), 3u);
    input.InjectMouseButton(0, false, Screen((*chain)[2]));
    world.Step(0);
    EXPECT_EQ(sm->GetState(), GameState::Animating);
    // Ninety frames, one and a half seconds, cover the animation. Afterwards the state is back to
    // None, the turn is counted and the gaps are filled.
    for (int i = 0; i < 90; ++i) world.Step(0);
    EXPECT_EQ(sm->GetState(), GameState::None);
    EXPECT_EQ(sm->gameManager->values.Turn, 1);
    EXPECT_TRUE(sm->shapes.AllTilesSet());
    // The chain's gain and the new turn are in the combat log, under its header.
    ASSERT_NE(sm->combatLog, nullptr);
    ASSERT_GE(sm->combatLog->entries().size(), 3u);
    EXPECT_TRUE(sm->combatLog->entries().front().header);
    EXPECT_TRUE(sm->combatLog->entries().back().turnLine);
    eng::GameObject* panel = world.Find("Combat log");
    ASSERT_NE(panel, nullptr);
    const std::string shown = panel->GetComponent<eng::TextRenderer>()->text();
    EXPECT_NE(shown.find("Turn <color=#E884DC><b>1</b></color>"), std::string::npos) << shown;
}

TEST_F(MainGameScene, ATouchDragOfThreeResolvesATurn) {
    auto chain = FindChainOfThree();
    ASSERT_TRUE(chain);
    input.InjectTouch(1, eng::TouchPhase::Began, Screen((*chain)[0]));
    world.Step(0);
    for (int i = 1; i < 3; ++i) {
        input.InjectTouch(1, eng::TouchPhase::Moved, Screen((*chain)[i]));
        world.Step(0);
    }
    EXPECT_EQ(sm->selectedPieces.size(), 3u);
    input.InjectTouch(1, eng::TouchPhase::Ended, Screen((*chain)[2]));
    world.Step(0);
    EXPECT_EQ(sm->GetState(), GameState::Animating);
    for (int i = 0; i < 90; ++i) world.Step(0);
    EXPECT_EQ(sm->gameManager->values.Turn, 1);
}

TEST_F(MainGameScene, TheBoardCursorWalksAndFireSelects) {
    // Pressed for one frame and released for the next, so that a second "right" counts as a new
    // push and not as a held key.
    auto key = [&](const char* name) {
        input.InjectKey(name, true);
        world.Step(0);
        input.InjectKey(name, false);
        world.Step(0);
    };
    key("right");  // the first push puts the cursor on the board (top left)
    key("right");
    key("down");
    auto* focus = sm->input->GetFocus();
    ASSERT_NE(focus, nullptr);
    Shape* s = sm->ShapeOf(focus);
    ASSERT_NE(s, nullptr);
    // Row 4 after one step down from the top left shows that rows count upwards: the top row of
    // six is 5. Column 1 comes from the second push to the right, since the first one just placed
    // the cursor.
    EXPECT_EQ(s->Row, 4);
    EXPECT_EQ(s->Column, 1);
    EXPECT_TRUE(sm->input->GamePadEnabled());
    // Held rather than tapped, since the selection is read while the button is still down.
    input.InjectKey("left ctrl", true);  // "Fire1"
    world.Step(0);
    EXPECT_EQ(sm->selectedPieces.size(), 1u);
    EXPECT_EQ(sm->selectedPieces[0], s);
}

}  // namespace
}  // namespace grusk
