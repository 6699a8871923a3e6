// Drawing chains with scripted input, frame by frame, in both input modes.
#include <algorithm>

#include "BoardFixture.h"
#include "LogCapture.h"
#include "engine/core/Log.h"
#include "player/StatusEffect.h"

namespace grusk::test {
namespace {

// Puts up a known board of swords with two potions in the way, at (1,1) and (3,2), before each
// test, then moves a scripted pointer or gamepad focus over it and compares the controller's chain
// with the tiles in the expected cells. Press, Hold, Release and Click each write one input frame
// and step the world once, so time is counted in frames of 1/60 s. A chain released in state None
// starts resolving as Animating, and idle frames bring the state back to None. Tiles are compared
// by pointer, so expected chains must be looked up on the current board, after any new layout and
// before a turn replaces the tiles.
class ChainInput : public BoardFixture {
  protected:
    void SetUp() override { Layout({"SSSSSS", "SSSSSS", "SSPSSS", "SSSSSS", "SPSSSS", "SSSSSS"}); }
    using Cells = std::vector<std::pair<int, int>>;
};

// A press puts the tile in the chain at once but leaves the state at None; SelectionStarted
// follows one frame later, with the button still down. Checks placed right after a press must
// expect None.
TEST_F(ChainInput, PressStartsTheChainAndTheNextFrameSelects) {
    Press(0, 0);
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}}));
    EXPECT_EQ(sm->GetState(), GameState::None);
    Hold(0, 0);
    EXPECT_EQ(sm->GetState(), GameState::SelectionStarted);
}

// The resolution takes the released chain off the board; that is a collection, not a drop,
// so the focus still knows the last chained cell to return to.
TEST_F(ChainInput, AResolvedChainKeepsItsLastCellForTheFocus) {
    // The last step is a diagonal, so the chain ends on a row and a column that differ both from
    // each other and from the start. A mix-up of first and last cell, or of row and column, would
    // show in the checks below.
    Drag({{0, 0}, {0, 1}, {1, 2}});
    Release(1, 2);
    EXPECT_EQ(sm->GetState(), GameState::Animating);
    EXPECT_EQ(sm->LastSelectedRow, 1);
    EXPECT_EQ(sm->LastSelectedColumn, 2);
    input.focus = {};  // the focused tile left with the chain
    // 150 frames are 2.5 s, time for the turn to play out and the refilled board to come back to
    // None.
    Idle(150);
    EXPECT_EQ(sm->GetState(), GameState::None);
    EXPECT_EQ(input.focus.get(), &ObjectAt(1, 2)) << "the focus is back on the last chained cell";
    EXPECT_EQ(sm->LastSelectedRow, -1) << "and the cell is forgotten once the turn is over";
    EXPECT_TRUE(sm->shapes.AllTilesSet());
}

// The pointer jumps from one path cell to the next in a single frame, so the controller has to
// work out the cells it skipped. From (0,2) to (2,4) it adds (1,3) as well. If a tile between
// cannot join, the whole step is refused: from (0,1) to (2,1) the potion at (1,1) leaves the chain
// at (0,1) alone.
TEST_F(ChainInput, StraightLineFillsTheTilesBetween) {
    struct Case {
        Cells path;
        Cells expected;
    } cases[] = {
        {{{0, 0}, {0, 3}}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},  // along a row
        {{{0, 2}, {2, 4}}, {{0, 2}, {1, 3}, {2, 4}}},          // along a diagonal
        {{{0, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // up a column
        {{{0, 1}, {2, 1}}, {{0, 1}}},                          // a potion stands between
        {{{0, 0}, {2, 2}}, {{0, 0}}},                          // a potion on the diagonal
        {{{1, 3}, {0, 2}, {0, 3}, {2, 3}},
         {{1, 3}, {0, 2}, {0, 3}}},  // the tile between is chained
    };
    for (const auto& c : cases) {
        // A fresh board for each path keeps the cases independent; the expected tiles are then
        // looked up on this same board.
        Layout({"SSSSSS", "SSSSSS", "SSPSSS", "SSSSSS", "SPSSSS", "SSSSSS"});
        Drag(c.path);
        EXPECT_EQ(sm->selectedPieces, Chain(c.expected)) << "path of " << c.path.size();
        Idle();  // nothing held: the chain stays until it is released or dropped
        sm->AbortSelection(true);
    }
}

TEST_F(ChainInput, MovingBackOntoTheSecondToLastTakesTheLastOff) {
    Drag({{0, 0}, {0, 1}, {0, 2}, {0, 1}});
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}, {0, 1}}));
    Hold(0, 0);
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}}));
}

TEST_F(ChainInput, RestingOnATileInsideTheChainCutsItBackThere) {
    // The pointer rests on (0,1), which is neither the last tile nor the second to last, so the
    // step-back rule does not apply and only the resting time can cut. 55 frames are about 0.92 s
    // and cut nothing; ten more make about 1.08 s and pass the second.
    Drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    for (int i = 0; i < 55; ++i) Hold(0, 1);  // under a second: nothing yet
    EXPECT_EQ(sm->selectedPieces.size(), 4u);
    for (int i = 0; i < 10; ++i) Hold(0, 1);
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}, {0, 1}}));  // cut at (0,1), which is taken again
    // The first of these frames is a plain step back, since (0,0) is now the second to last, and
    // takes (0,1) off. The other 89 rest on the only tile left, which must stay.
    for (int i = 0; i < 90; ++i)
        Hold(0, 0);  // back onto the first tile; resting there cuts nothing
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}}));
}

TEST_F(ChainInput, WebbedChainsStopAtSeven) {
    grusk_->AddStatusEffect(StatusEffectType::Webbed);
    // Eight neighbouring cells, drawn one at a time: the first seven are taken and the eighth,
    // (1,4), is refused.
    Cells snake = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}, {1, 4}};
    Drag(snake);
    EXPECT_EQ(sm->selectedPieces.size(), 7u);
    // A straight step that would pass seven is refused as a whole.
    sm->AbortSelection(true);
    Drag({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    Hold(4, 4);  // (3,4) and (4,4) make seven: allowed
    EXPECT_EQ(sm->selectedPieces.size(), 7u);
    sm->AbortSelection(true);
    // Six tiles this time. The step to (4,5) would add (3,5) and (4,5), making eight; the chain
    // stays at six instead of taking (3,5) to fill up to seven.
    Drag({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}});
    Hold(4, 5);  // eight: refused
    EXPECT_EQ(sm->selectedPieces.size(), 6u);
}

TEST_F(ChainInput, BecomingWebbedDropsALongerChainNextFrame) {
    Drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}, {1, 4}});
    ASSERT_EQ(sm->selectedPieces.size(), 8u);
    // The effect comes after eight tiles are already chained. The next frame does not trim the
    // chain to seven but drops it whole and returns the state to None.
    grusk_->AddStatusEffect(StatusEffectType::Webbed);
    Hold(1, 4);
    EXPECT_TRUE(sm->selectedPieces.empty());
    EXPECT_EQ(sm->GetState(), GameState::None);
}

// A chain may be drawn while an earlier turn is still animating. Its release sets
// autoFinishSelection rather than starting a turn, and the chain waits, however many frames pass,
// until the state is None.
TEST_F(ChainInput, ReleaseWhileATurnResolvesIsKeptUntilNone) {
    sm->SetState(GameState::Animating);
    Drag({{0, 0}, {0, 1}, {0, 2}});
    Release(0, 2);
    EXPECT_TRUE(sm->autoFinishSelection);
    Idle(5);
    EXPECT_EQ(sm->selectedPieces.size(), 3u);
    EXPECT_EQ(sm->GetState(), GameState::Animating);

    // Taken before the chain resolves, so that the check further down can tell that another tile
    // now stands in the cell.
    Shape* first = At(0, 0);
    sm->SetState(GameState::None);
    Idle();
    EXPECT_EQ(sm->GetState(), GameState::Animating) << "resolved on the first None frame";
    EXPECT_TRUE(sm->selectedPieces.empty());
    EXPECT_NE(At(0, 0), first);
    Idle(60);
    EXPECT_EQ(sm->GetState(), GameState::None);
    EXPECT_EQ(gm->values.Turn, 1);
    EXPECT_TRUE(sm->shapes.AllTilesSet());
}

TEST_F(ChainInput, ReleasedChainIsDroppedWhenOneOfItsTilesMoves) {
    sm->SetState(GameState::Animating);
    Drag({{0, 0}, {0, 1}, {0, 2}});
    Release(0, 2);
    // Only the scene object is moved, by 0.3 upwards; the tile keeps its cell on the board. That
    // offset alone must be enough to drop the waiting chain and clear its pending release.
    ObjectAt(0, 1).transform().SetPosition(Where(0, 1) + eng::Vec2(0, 0.3f));  // a fall nudges it
    Idle(2);
    EXPECT_TRUE(sm->selectedPieces.empty());
    EXPECT_FALSE(sm->autoFinishSelection);
    sm->SetState(GameState::None);
    Idle();
    EXPECT_EQ(sm->GetState(), GameState::None);
    // With the pending release gone, reaching None starts nothing and no turn is counted, unlike
    // the test above, where the turn count becomes 1.
    EXPECT_EQ(gm->values.Turn, 0);
}

TEST_F(ChainInput, SecondaryButtonAndCancelDropTheChain) {
    Drag({{0, 0}, {0, 1}});
    // The pointer helpers do not set these buttons, so the frame is written by hand. The scripted
    // input returns the same frame until it is replaced; the next drag does that with its first
    // press.
    input.frame = {};
    input.frame.secondaryPressed = true;
    world.Step(0);
    EXPECT_TRUE(sm->selectedPieces.empty());
    Drag({{0, 0}, {0, 1}});
    input.frame = {};
    input.frame.cancelPressed = true;
    world.Step(0);
    EXPECT_TRUE(sm->selectedPieces.empty());
}

TEST_F(ChainInput, SelectModeGrowsByClicks) {
    // In this mode a click on a chained tile depends on its place: the first drops the chain, an
    // inner one cuts back to itself, the last releases it. The second click on (0,2) releases
    // because the first one made it the last tile.
    sm->selectedInputMode = ShapesManager::InputMode::SELECT;
    Cells four = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    auto clickAll = [&] {
        for (auto [r, c] : four) Click(r, c);
        EXPECT_EQ(sm->selectedPieces, Chain(four));
    };
    clickAll();
    Click(0, 0);  // the first tile drops the chain
    EXPECT_TRUE(sm->selectedPieces.empty());
    Idle();
    clickAll();
    Click(0, 2);  // the third tile cuts back to it
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}, {0, 1}, {0, 2}}));
    Click(0, 2);  // the last tile releases the chain
    EXPECT_EQ(sm->GetState(), GameState::Animating);
    Idle(60);
    EXPECT_EQ(sm->GetState(), GameState::None);
}

TEST_F(ChainInput, GamepadFocusNeedsToRestBeforeHeldFireTakesATile) {
    // Moves the focus and steps one frame with the button held. Only the first call reports a
    // fresh press, so later tiles can join only through holding.
    auto fire = [&](int row, int column, bool pressed) {
        input.focus = ObjectAt(row, column).ref();
        input.frame = {};
        input.frame.fire1Pressed = pressed;
        input.frame.fire1Held = true;
        world.Step(0);
    };
    fire(0, 0, true);
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}}));
    fire(0, 1, false);  // arrives
    fire(0, 1, false);  // one frame of rest: not yet 0.08 s
    EXPECT_EQ(sm->selectedPieces.size(), 1u);
    // With the earlier frame this makes six frames of rest, 0.1 s, which is past the 0.08 s
    // needed; one frame was only about 0.017 s.
    for (int i = 0; i < 5; ++i) fire(0, 1, false);
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}, {0, 1}}));
}

TEST_F(ChainInput, TargetPickTakesOnlyTilesThatQualify) {
    Layout({"SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "EHSSSS"});
    struct Case {
        bool inclusive;
        int column;
        // Column 0 holds an enemy and column 1 a shield. An inclusive pick accepts only the named
        // type, an exclusive one everything but it, so the two halves of the table mirror each
        // other.
        bool taken;
    } cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}, {false, 1, true}};
    for (auto c : cases) {
        sm->BeginTargetSelection(TileType::Enemy, c.inclusive);
        EXPECT_EQ(sm->GetState(), GameState::SelectTarget);
        EXPECT_EQ(At(0, 0)->isDisabled(), !c.inclusive) << "the board shows what may be picked";
        Click(0, c.column);
        EXPECT_EQ(sm->SelectedTarget, c.taken ? At(0, c.column) : nullptr);
        EXPECT_EQ(sm->TargetSelectionFinished(), c.taken);
        EXPECT_EQ(input.focus.get(), &ObjectAt(0, c.column)) << "focus moves anyway";
        EXPECT_TRUE(sm->selectedPieces.empty()) << "a pick starts no chain";
        // Cases that took no tile are still picking here. Flagging the abort and then ending the
        // pick brings each case back to None, with the enemy enabled again, before the next one
        // begins.
        sm->TargetSelectionAborted = true;
        sm->EndTargetSelection();
        EXPECT_EQ(sm->GetState(), GameState::None);
        EXPECT_FALSE(At(0, 0)->isDisabled());
    }
}

// The amount appears at every speed tried, while the sign is left out at the fastest. Both are
// tied to the damage state and must disappear one frame after it ends.
TEST_F(ChainInput, DamageSignShowsDuringTheEnemyPhaseAtNormalSpeeds) {
    auto& sign = world.CreateObject("Damage sign");
    auto& amount = world.CreateObject("Damage amount");
    sign.SetActive(false);
    sm->ReceivingDamageText = sign.ref();
    sm->ReceivingDamageAmountText = amount.ref();
    struct Case {
        float setting;
        bool signShown;
    } cases[] = {{0.0f, true}, {0.25f, true}, {1.0f, false}};  // factors 1, 1.25 and 2
    for (auto c : cases) {
        sm->timings = GameSpeedConfig::FromSetting(c.setting);
        sm->SetState(GameState::DamageAnimation);
        Idle();
        EXPECT_EQ(sign.activeSelf(), c.signShown) << c.setting;
        EXPECT_TRUE(amount.activeSelf());
        if (c.signShown) {
            EXPECT_LT(sign.transform().localScale().x, 1.0f) << "it pops in";
        }
        sm->SetState(GameState::None);
        Idle();
        EXPECT_FALSE(sign.activeSelf());
        EXPECT_FALSE(amount.activeSelf());
    }
}

TEST_F(ChainInput, FearKeepsSwordsAndEnemiesFromStartingAChain) {
    Layout({"SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "EBHSSS"});
    grusk_->AddStatusEffect(StatusEffectType::Fear);
    // The columns hold an enemy, a broken sword, a shield and a sword: fear bars the broken sword
    // too. The shield's one-tile chain has to be gone after the release and the idle frame, or the
    // last case would not find an empty chain.
    struct Case {
        int column;
        bool starts;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
    for (auto c : cases) {
        Press(0, c.column);
        EXPECT_EQ(sm->selectedPieces.empty(), !c.starts) << "column " << c.column;
        Release(0, c.column);
        Idle();
    }
}

}  // namespace
}  // namespace grusk::test

namespace grusk::test {
namespace {

// A sword and two enemies dragged through the tiles' centres, for every legal shape of three
// cells, on a board of enemies: each is taken whole, wherever on the board it is drawn.
TEST_F(ChainInput, EveryShapeOfThreeDraggedThroughTheCentresIsTaken) {
    using Step = std::pair<int, int>;
    // Steps are row and column offsets, each relative to the cell before it; row 0 is the bottom,
    // so -1 goes down. Started at (0,2), the last shape runs (0,2), (0,1), (1,0).
    const std::pair<const char*, std::pair<Step, Step>> shapes[] = {
        {"straight down", {{-1, 0}, {-1, 0}}},
        {"straight across", {{0, 1}, {0, 1}}},
        {"diagonal", {{-1, 1}, {-1, 1}}},
        {"other diagonal", {{1, 1}, {1, 1}}},
        {"bent down then across", {{-1, 0}, {0, 1}}},
        {"bent across then up", {{0, 1}, {1, 0}}},
        {"bent diagonal then down", {{-1, 1}, {-1, 0}}},
        {"bent across then diagonal", {{0, -1}, {1, -1}}},
    };
    // Refusals are logged at debug level, so debug logging has to be on for the captures below to
    // see them; it is switched off again at the end.
    eng::Log::SetDebug(true);
    for (const auto& [name, steps] : shapes)
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column) {
                const Cells path = {{row, column},
                                    {row + steps.first.first, column + steps.first.second},
                                    {row + steps.first.first + steps.second.first,
                                     column + steps.first.second + steps.second.second}};
                // Starts whose path would leave the 6 by 6 board are skipped. Straight down, for
                // example, fits only from rows 2 to 5.
                if (!std::ranges::all_of(path, [](auto c) {
                        return c.first >= 0 && c.first < 6 && c.second >= 0 && c.second < 6;
                    }))
                    continue;
                std::vector<std::string> rows(6, "EEEEEE");
                // The layout lists the top row first, so board row 0 is the string at index 5.
                // Only the starting cell becomes a sword.
                rows[5 - static_cast<size_t>(row)][static_cast<size_t>(column)] = 'S';
                Layout(rows);
                // Opened after the layout and anew for each path, so it holds the lines of this
                // drag alone. The first one is added to the failure message to show why a tile was
                // refused.
                testing_log::LogCapture refusals(eng::LogLevel::Debug);
                Press(path[0].first, path[0].second);
                for (size_t i = 1; i < path.size(); ++i)
                    for (int frame = 0; frame < 3; ++frame) Hold(path[i].first, path[i].second);
                EXPECT_EQ(sm->selectedPieces, Chain(path))
                    << name << " from (" << row << "," << column << ")"
                    << (refusals.lines().empty() ? "" : ": " + refusals.lines().front());
                EXPECT_TRUE(refusals.lines().empty()) << name;
                sm->AbortSelection(true);
            }
    // A refusal says why: a potion after a sword.
    Layout({"SSSSSS", "SSSSSS", "SSPSSS", "SSSSSS", "SPSSSS", "SSSSSS"});
    testing_log::LogCapture refusals(eng::LogLevel::Debug);
    Drag({{3, 1}, {3, 2}});
    ASSERT_FALSE(refusals.lines().empty());
    EXPECT_NE(refusals.lines().front().find("Potion (3,2)"), std::string::npos);
    EXPECT_NE(refusals.lines().front().find("do not chain"), std::string::npos);
    eng::Log::SetDebug(false);
}

}  // namespace
}  // namespace grusk::test
