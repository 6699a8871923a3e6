// A Vigrun of many turns played twice from the same start: through the game scene (the
// controller, its views, listeners and HUD) and through the turn context alone (a plain run,
// the instant presenter, no scene). Each turn releases the first chain of three of its
// board; both must end with the same board, run values and Grusk, and report the same
// events in the same order.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "../../bench/FirstChain.h"
#include "BoardFixture.h"
#include "engine/core/Routine.h"
#include "turn/PlainRun.h"
#include "turn/RunSave.h"
#include "turn/TurnFlow.h"

namespace grusk::test {
namespace {

// Through a boss's death and the next wave's first turns.
constexpr int kTurns = 120;

// What an event says, without the tiles it points at (the two runs have tiles of their own).
std::string Said(const GameEvent& event) {
    std::string s = std::to_string(event.index());
    auto add = [&s](auto... parts) { ((s += ' ' + std::string(parts)), ...); };
    auto n = [](auto v) { return std::to_string(v); };
    if (const auto* e = std::get_if<ev::LogLine>(&event)) add(e->field, n(e->number), e->nameField);
    if (const auto* e = std::get_if<ev::LogText>(&event)) add(e->field, e->nameField);
    if (const auto* e = std::get_if<ev::BoardText>(&event))
        add(e->field, n(e->number), n(e->row), n(e->column));
    if (const auto* e = std::get_if<ev::FloatingText>(&event)) add(e->field, n(e->number));
    if (const auto* e = std::get_if<ev::Sound>(&event)) add(n(static_cast<int>(e->effect)));
    if (const auto* e = std::get_if<ev::TileCollected>(&event)) add(n(e->row), n(e->column));
    if (const auto* e = std::get_if<ev::TilesFell>(&event)) add(n(e->rows), n(e->cells.size()));
    if (const auto* e = std::get_if<ev::GruskHit>(&event)) add(n(e->health), n(e->armorLost));
    if (const auto* e = std::get_if<ev::AchievementEarned>(&event)) add(e->code);
    if (const auto* e = std::get_if<ev::TurnAdvanced>(&event)) add(n(e->turn));
    if (const auto* e = std::get_if<ev::EnemyLogLine>(&event)) add(e->field, n(e->number));
    if (const auto* e = std::get_if<ev::TileMade>(&event)) add(n(static_cast<int>(e->where)));
    return s;
}

std::vector<std::string> Said(const std::vector<GameEvent>& events) {
    std::vector<std::string> out;
    out.reserve(events.size());
    for (const GameEvent& e : events) out.push_back(Said(e));
    return out;
}

class RecordedVigrun : public BoardFixture {
  protected:
    // The plain run takes the scene's start: the same board, run, Grusk and streams.
    void CopyStart(PlainRun& plain) {
        plain.board = sm->board;
        DifficultyAI director;
        std::string error;
        const auto saved = RunSave::Parse(
            RunSave::Write(gm->values, sm->shapes, *grusk_, director, unlockables), error);
        ASSERT_TRUE(saved) << error;
        RunSave::ApplyRest(*saved, plain.values, plain.grusk, director, plain.unlockables);
        plain.values = gm->values;
        plain.random = world.random();
        plain.cosmetic = world.cosmeticRandom();
        plain.state = sm->turnState;
        plain.settings = sm->settings;
    }
};

TEST_F(RecordedVigrun, PlaysAlikeOnTheTurnContextAloneAndInTheScene) {
    // A Grusk that lives through the whole recording: the end screens are the scene's alone.
    grusk_->Health_MAX = grusk_->Health_ACT = 5000;
    PlainRun plain;
    CopyStart(plain);
    plain.grusk.Health_MAX = plain.grusk.Health_ACT = 5000;
    ASSERT_TRUE(plain.board == sm->board);
    CollectingSink seen;
    sm->events.Add(seen);

    InstantPresenter presenter;
    TurnScene noScene;
    int played = 0;
    for (; played < kTurns; ++played) {
        std::vector<Shape*> chain = bench::FirstChainOfThree(sm->shapes);
        std::vector<Shape*> same = bench::FirstChainOfThree(plain.board.shapes);
        ASSERT_EQ(chain.size(), same.size()) << "turn " << played;
        if (chain.empty()) break;
        sm->SetState(GameState::Animating);
        eng::RunInline(PlayTurn(*sm, std::move(chain), presenter));
        plain.state.Set(GameState::Animating);
        eng::RunInline(PlayTurn(plain.Context(), std::move(same), presenter, noScene));
        ASSERT_TRUE(plain.board == sm->board) << "turn " << played;
        ASSERT_EQ(sm->GetState(), GameState::None) << "turn " << played;
    }
    sm->events.Remove(seen);

    EXPECT_EQ(played, kTurns) << "a Vigrun of many turns";
    EXPECT_GT(gm->values.CurrentWave, 1) << "a boss died and its wave ended";
    EXPECT_TRUE(plain.board == sm->board);
    EXPECT_EQ(plain.values.ToSaveString(), gm->values.ToSaveString());
    EXPECT_EQ(plain.grusk.ToSaveString(), grusk_->ToSaveString());
    EXPECT_EQ(plain.state.state, sm->GetState());
    EXPECT_EQ(Said(plain.events.events()), Said(seen.events()));
}

}  // namespace
}  // namespace grusk::test
