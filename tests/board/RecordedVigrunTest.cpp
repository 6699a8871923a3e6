// A Vigrun of many turns played twice from the same start: through the game scene (the
// controller, its views, listeners and HUD) and through the turn context alone (a plain run,
// the instant presenter, no scene). Each turn releases the first chain of three of its
// board; both must end with the same board, run values and Grusk, and report the same
// events in the same order; then both end the Vigrun alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "../../bench/FirstChain.h"
#include "../progression/ProgressionFixture.h"
#include "BoardFixture.h"
#include "engine/core/Routine.h"
#include "progression/Highscore.h"
#include "turn/PlainRun.h"
#include "turn/QuestValues.h"
#include "turn/RunEnd.h"
#include "turn/RunSave.h"
#include "turn/TurnFlow.h"

namespace grusk::test {
namespace {

// Through several waves and their bosses' deaths.
constexpr int kTurns = 300;
// Enough for the Grusk to live through them all; the game over is played after them, taken
// alike by both.
constexpr int kHealth = 50000;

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
    if (const auto* e = std::get_if<ev::TileText>(&event)) add(e->field, n(e->number));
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
        plain.AdoptEnemies();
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
    // A Grusk that lives through the whole recording; its end follows it.
    grusk_->Health_MAX = grusk_->Health_ACT = kHealth;
    PlainRun plain;
    CopyStart(plain);
    plain.grusk.Health_MAX = plain.grusk.Health_ACT = kHealth;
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

    // Both end the Vigrun with the Grusk's death, each into a write root of its own: the same
    // record, the same counters, the run save gone, the same lines.
    WriteRoot sceneRoot, plainRoot;
    const auto scenePrefs = sceneRoot.OpenPrefs(), plainPrefs = plainRoot.OpenPrefs();
    for (const WriteRoot* root : {&sceneRoot, &plainRoot}) {
        std::filesystem::create_directories(root->path() / RunSave::kFolder);
        std::ofstream(root->path() / RunSave::kRelativePath) << "a run\n";
    }
    gm->files = &sceneRoot.files();
    gm->prefs = scenePrefs.get();
    grusk_->Health_ACT = plain.grusk.Health_ACT = 0;
    CollectingSink sceneEnd;
    sm->events.Add(sceneEnd);
    sm->SetGameOver();
    sm->events.Remove(sceneEnd);
    plain.events.Take();
    TurnContext end = plain.Context();
    end.files = &plainRoot.files();
    end.prefs = plainPrefs.get();
    EXPECT_TRUE(turn::GameOver(end, noScene));
    EXPECT_FALSE(turn::GameOver(end, noScene)) << "a Vigrun ends once";
    EXPECT_EQ(Said(plain.events.events()), Said(sceneEnd.events()));
    EXPECT_EQ(plain.state.state, GameState::GameOver);
    EXPECT_EQ(sm->GetState(), GameState::GameOver);

    std::vector<Score> records;
    for (const WriteRoot* root : {&sceneRoot, &plainRoot}) {
        Highscore table(&root->files());
        table.loadScores();
        ASSERT_EQ(table.scores.size(), 1u);
        records.push_back(table.scores.front());
        EXPECT_FALSE(std::filesystem::exists(root->path() / RunSave::kRelativePath));
    }
    EXPECT_EQ(records[0].score, records[1].score);
    EXPECT_EQ(records[0].extra, records[1].extra);
    EXPECT_EQ(records[0].turns, records[1].turns);
    EXPECT_EQ(records[0].tentacles, records[1].tentacles);
    EXPECT_EQ(records[0].causeOfDeath, records[1].causeOfDeath);
    QuestValues sceneQuest, plainQuest;
    sceneQuest.Restore(sceneRoot.files());
    plainQuest.Restore(plainRoot.files());
    EXPECT_EQ(plainQuest.ToJson(), sceneQuest.ToJson());
    EXPECT_EQ(plainQuest.timesFailed, 1);
    EXPECT_EQ(plainPrefs->GetInt("TENTACLES"), scenePrefs->GetInt("TENTACLES"));
}

}  // namespace
}  // namespace grusk::test
