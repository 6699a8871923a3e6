// The turn's model operations over a plain turn context: a board from a picture, a random
// stream and a collecting sink, without a world, a scene or a window. Each change is made
// to the model and reported once; the scene's looks follow from the events alone.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <variant>

#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "player/GameEvents.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"
#include "turn/Kills.h"
#include "turn/PlainRun.h"
#include "turn/TileChanges.h"
#include "turn/TurnContext.h"
#include "turn/enemyphase/Vines.h"

namespace grusk {
namespace {

// The context holds plain pointers to the other members, so it is valid only while this object
// lives, and a copy's context would still point into the original.
struct PlainTurn {
    explicit PlainTurn(std::vector<std::string> picture) : board(BoardModel::FromPicture(picture)) {
        turn.board = &board;
        turn.turn = &state;
        turn.settings = &settings;
        turn.events = &sink;
        turn.random = &random;
        turn.cosmetic = &cosmetic;
    }
    BoardModel board;
    TurnState state;
    TurnSettings settings;
    CollectingSink sink;
    // Fixed seeds make each run repeat the same draws. The cosmetic stream is separate, so draws
    // for looks do not shift those that decide the rules.
    eng::Random random{7}, cosmetic{8};
    TurnContext turn;
};

TEST(TurnContext, ATileChangeChangesTheModelAndIsReportedOnce) {
    PlainTurn t({"SSS", "HGP"});
    // Row 0 is the last line of the picture, so this is the H, the shield, at the bottom left.
    Shape& shield = *t.board.shapes(0, 0);
    // Set straight on the tile, so neither flag is reported and the sink is still empty when the
    // changes begin.
    shield.IsFrozen = shield.HasThorns = true;

    EXPECT_TRUE(TileChanges::Unfreeze(t.turn, shield));
    EXPECT_FALSE(TileChanges::Unfreeze(t.turn, shield)) << "no ice, no change";
    EXPECT_TRUE(TileChanges::RemoveThorns(t.turn, shield));
    EXPECT_FALSE(TileChanges::RemoveThorns(t.turn, shield));
    EXPECT_FALSE(shield.IsFrozen || shield.HasThorns);
    // Take also empties the sink, so each later count starts from zero. Four calls leave two
    // events here, because a change that finds nothing to do reports nothing.
    std::vector<GameEvent> events = t.sink.Take();
    ASSERT_EQ(events.size(), 2u);
    const auto* thawed = std::get_if<ev::TileThawed>(&events[0]);
    const auto* withered = std::get_if<ev::ThornsWithered>(&events[1]);
    ASSERT_TRUE(thawed && withered);
    EXPECT_EQ(std::pair(thawed->row, thawed->column), std::pair(0, 0));
    EXPECT_EQ(std::pair(withered->row, withered->column), std::pair(0, 0));

    EXPECT_TRUE(TileChanges::GrowThorns(t.turn, shield));
    EXPECT_FALSE(TileChanges::GrowThorns(t.turn, shield)) << "thorns grow once";
    events = t.sink.Take();
    ASSERT_EQ(events.size(), 2u) << "the thorns and the plant's sound";
    EXPECT_TRUE(std::holds_alternative<ev::ThornsGrew>(events[0]));
    EXPECT_EQ(std::get<ev::Sound>(events[1]).effect, SoundEffects::PlantGrow);

    // Leaving the board: the event still sees the tile, then the board has let it go.
    Shape* gold = t.board.shapes(0, 1);
    Shape* potion = t.board.shapes(0, 2);
    // Both tiles are put in the chain before they leave, to show that each leaves a null in its
    // place and the chain keeps its length.
    t.board.chain = {gold, potion};
    TileChanges::FlyOff(t.turn, *gold, ev::TextAnchor::GoldLabel);
    TileChanges::Remove(t.turn, *potion, true);
    events = t.sink.Take();
    ASSERT_EQ(events.size(), 2u);
    const auto& flew = std::get<ev::TileFlewOff>(events[0]);
    EXPECT_EQ(flew.tile, gold);
    EXPECT_EQ(flew.to, ev::TextAnchor::GoldLabel);
    const auto& removed = std::get<ev::TileRemoved>(events[1]);
    EXPECT_EQ(removed.tile, potion);
    EXPECT_TRUE(removed.explosion);
    EXPECT_EQ(t.board.Picture()[4], "SSS...");
    EXPECT_EQ(t.board.Picture()[5], "H.....");
    EXPECT_EQ(t.board.chain, (std::vector<Shape*>{nullptr, nullptr}));
    EXPECT_EQ(t.board.TileCount(), 4u);
}

TEST(TurnContext, VinesSpreadOnAPlainBoardAndEveryNewThornIsReported) {
    PlainTurn t({"SSSSSS", "SSSSSS", "SSESSS", "SSSSSS", "SSSSSS", "SSSSSS"});
    t.board.shapes(2, 2)->HasThorns = true;  // beside the enemy above it
    std::set<std::pair<int, int>> reported;
    // Growth is drawn at random, so many passes are made to give the vines time to spread.
    for (int pass = 0; pass < 40; ++pass) GrowVines(t.turn);
    int logged = 0;
    for (const GameEvent& e : t.sink.events()) {
        if (const auto* grew = std::get_if<ev::ThornsGrew>(&e)) {
            // The insert fails for a cell already in the set, which catches a thorn that is
            // reported a second time.
            EXPECT_TRUE(reported.insert({grew->row, grew->column}).second) << "reported twice";
        }
        // Adds up the numbers in the log lines, since one line can stand for several new thorns;
        // the sum must match the thorns on the board.
        if (const auto* line = std::get_if<ev::LogLine>(&e)) logged += line->number;
    }
    std::set<std::pair<int, int>> thorny;
    // Leaves out the thorn planted by hand, which never produced an event.
    for (const Shape* s : t.board.shapes.GetAll())
        if (s && s->HasThorns && !(s->Row == 2 && s->Column == 2))
            thorny.insert({s->Row, s->Column});
    // Without this, two empty sets would compare equal and the test would pass with no growth at
    // all.
    EXPECT_FALSE(thorny.empty());
    EXPECT_EQ(reported, thorny);
    EXPECT_EQ(logged, static_cast<int>(thorny.size()));
    EXPECT_FALSE(t.board.shapes(3, 2)->HasThorns) << "an enemy never catches thorns";
}

TEST(TurnContext, ABossReportedDeadTwiceOnAPlainRunPaysAndEndsItsWaveOnce) {
    PlainRun run;
    run.board = BoardModel::FromPicture({"SSS", "SES"});
    const std::vector<Enemy*> enemies = BoardRules::GetAllEnemies(run.board.shapes);
    ASSERT_EQ(enemies.size(), 1u);
    Enemy& boss = *enemies.front();
    boss.SetTypeTo(EnemyType::Peasant, 1, 1, true, false, false);
    // Read before the kill, because the kill itself unlocks the kind and the expected pay depends
    // on how things stood earlier.
    const bool locked = !run.unlockables.hasUnlocked(boss.TypeOfEnemyToUnlock);
    TurnContext turn = run.Context();
    int xp = 0;
    turn::KillEnemy(turn, boss, xp);
    // KillEnemy adds to the experience it is handed, so the sum after the first call is the worth
    // of one kill.
    const int once = xp;
    turn::KillEnemy(turn, boss, xp);

    int fez = 0, defeats = 0, waves = 0;
    for (const GameEvent& e : run.events.events()) {
        if (const auto* paid = std::get_if<ev::FezEarned>(&e)) fez += paid->amount;
        // A bool adds 0 or 1, so these lines count the matching events.
        defeats += std::holds_alternative<ev::BossDefeated>(e);
        waves += std::holds_alternative<ev::WaveAdvanced>(e);
    }
    // The boss pays 1 fez, and 1 more if its kind was still locked. A second payment would push
    // the sum past this.
    EXPECT_EQ(fez, locked ? 2 : 1) << "one boss pays once";
    EXPECT_TRUE(run.unlockables.hasUnlocked(boss.TypeOfEnemyToUnlock));
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(waves, 1);
    // The wave goes from 1 to 2; counting the second report as well would make it 3.
    EXPECT_EQ(run.values.CurrentWave, 2);
    EXPECT_GT(once, 0);
    EXPECT_EQ(xp, 2 * once) << "each report is a kill's experience";
}

}  // namespace
}  // namespace grusk
