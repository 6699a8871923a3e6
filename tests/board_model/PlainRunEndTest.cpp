// A plain run, with no scene, ends its Vigrun and keeps its enemies' word as the game does:
// the end's records go to a real write root, and the enemies tell the run, not a scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "../progression/ProgressionFixture.h"
#include "enemies/Enemy.h"
#include "player/GameEvents.h"
#include "progression/Achievements.h"
#include "progression/CaveUpgrades.h"
#include "progression/Highscore.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"
#include "turn/PlainRun.h"
#include "turn/Population.h"
#include "turn/QuestValues.h"
#include "turn/RunEnd.h"
#include "turn/RunSave.h"
#include "turn/TurnFlow.h"

namespace grusk {
namespace {

// What the end asked of the scene.
struct EndScene final : TurnScene {
    // Both endings add to the same counter, so a single screen in the test means that one of them
    // was shown once and the other not at all.
    void GameOver() override { ++screens; }
    void Retired() override { ++screens; }
    void ScoreStored(const StoredRunScore& score) override { ranks.push_back(score.rank); }
    void UploadProgress() override { ++uploads; }
    int screens = 0, uploads = 0;
    std::vector<int> ranks;
};

struct EndCase {
    bool dead;
    // The expected values. With 10 lasting, 4 saved and 3 earned tentacles, a death records 4 and
    // leaves 10 + 3 = 13. A retirement adds the claw's 2, recording 4 + 3 + 2 = 9 and leaving 10 +
    // 3 + 2 = 15. Of 10 chests a death keeps 4.
    int recordTentacles, lastingTentacles, chests, timesFailed, tentaclesLeft;
};
class PlainRunEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(PlainRunEnd, StoresItsRecordCountersAndTentaclesOnceAndDeletesTheRunSave) {
    const EndCase& c = GetParam();
    test::WriteRoot root;
    const auto prefs = root.OpenPrefs();
    prefs->SetInt("TENTACLES", 10);
    std::filesystem::create_directories(root.path() / RunSave::kFolder);
    // Only the file's presence matters, as the end has to delete it. The temporary stream closes
    // at the end of this statement, so the file is on disk before the run ends.
    std::ofstream(root.path() / RunSave::kRelativePath) << "a run\n";

    PlainRun run;
    run.board = BoardModel::FromPicture({"SHT", "TGP"});
    // Lets a retirement take the two tentacle tiles off the board. The death case owns it too and
    // must still leave both where they are.
    CaveUpgrades::Upgrade claw("cave_upgrade_claw", 1, "CLAW",
                               CaveUpgrades::BonusType::TENTACLE_CLAW, "claw", nullptr);
    claw.Unlocked = claw.Bought = true;
    run.unlockables.unlockableBlueprints.push_back(claw);
    run.values.SavedTentacles = 4;
    run.values.EarnedTentacles = 3;
    run.values.questValues.chestsCollected = 10;
    if (c.dead) run.grusk.Health_ACT = 0;
    TurnContext turn = run.Context();
    // The end writes through these, so its records land in the test's own root, where they can be
    // read back.
    turn.files = &root.files();
    turn.prefs = prefs.get();
    EndScene scene;

    // The first call ends the run and says so. The two after it, one of each kind, must return
    // false and change nothing, which is why every count below is exactly one.
    EXPECT_TRUE(c.dead ? turn::GameOver(turn, scene) : turn::Retire(turn, scene, true));
    EXPECT_FALSE(turn::GameOver(turn, scene));
    EXPECT_FALSE(turn::Retire(turn, scene, true));

    EXPECT_EQ(run.state.state, c.dead ? GameState::GameOver : GameState::Retired);
    // The table starts empty, so the run's score takes the first place, and ranks count from 1.
    EXPECT_EQ(scene.ranks, std::vector<int>{1});
    EXPECT_EQ(scene.screens, 1);
    EXPECT_EQ(scene.uploads, 1);
    // A second table loaded from the files, so the check covers what was written and not what the
    // run holds in memory. The preferences and quest values are read back afresh for the same
    // reason.
    Highscore table(&root.files());
    table.loadScores();
    ASSERT_EQ(table.scores.size(), 1u);
    EXPECT_EQ(table.scores[0].retired, !c.dead);
    EXPECT_EQ(table.scores[0].tentacles, c.recordTentacles);
    EXPECT_EQ(table.scores[0].score, turn::RunScore(run.grusk, run.values));
    EXPECT_EQ(root.OpenPrefs()->GetInt("TENTACLES"), c.lastingTentacles);
    QuestValues stored;
    stored.Restore(root.files());
    EXPECT_EQ(stored.chestsCollected, c.chests);
    EXPECT_EQ(stored.timesFailed, c.timesFailed);
    EXPECT_FALSE(std::filesystem::exists(root.path() / RunSave::kRelativePath));
    EXPECT_EQ(static_cast<int>(run.board.shapes.GetAllOfType(TileType::Tentacle).size()),
              c.tentaclesLeft);

    // The events are searched for the two signs of an ending, and each case must show its own and
    // not the other's.
    bool died = false, retirement = false;
    for (const GameEvent& e : run.events.events()) {
        if (const auto* line = std::get_if<ev::LogText>(&e))
            died = died || line->field == "combat_log_died";
        if (const auto* got = std::get_if<ev::AchievementEarned>(&e))
            retirement = retirement || got->code == Achievements::RETIREMENT;
    }
    EXPECT_EQ(died, c.dead);
    EXPECT_EQ(retirement, !c.dead);
}

// A death keeps the record's tentacles as saved before it, 40 % of the quest progress and
// counts a failure; a retirement takes the claw's two tentacles first and keeps everything.
INSTANTIATE_TEST_SUITE_P(DeathAndRetirement, PlainRunEnd,
                         ::testing::Values(EndCase{true, 4, 13, 4, 1, 2},
                                           EndCase{false, 9, 15, 10, 0, 0}));

TEST(PlainRunEnemies, ReadTheirNeighboursOnTheRunsBoardAndCryThroughItsEvents) {
    PlainRun run;
    run.board = BoardModel::FromPicture({"EE"});
    // Ties the enemies to the run's board and events; the neighbour bonus and the cry below both
    // depend on it.
    run.AdoptEnemies();
    const std::vector<Enemy*> enemies = BoardRules::GetAllEnemies(run.board.shapes);
    ASSERT_EQ(enemies.size(), 2u);
    Enemy& sailor = *enemies[0];
    sailor.SetTypeTo(EnemyType::Sailor, 1, 1, false, false, false);
    // Set after SetTypeTo, which sets up the enemy's kind, so that the base is a known 8: beside a
    // peasant it stays 8, beside the captain it is 8 × 1.25 = 10.
    sailor.Damage = 8;
    enemies[1]->SetTypeTo(EnemyType::Peasant, 1, 1, false, false, false);
    EXPECT_EQ(sailor.GetEffectiveDamage(), 8);
    enemies[1]->SetTypeTo(EnemyType::NavalCaptain, 1, 1, false, false, false);
    EXPECT_EQ(sailor.GetEffectiveDamage(), 10) << "a quarter more beside its captain";

    // Throws away whatever the setup reported, so that the single event expected below can only
    // come from the hit.
    run.events.Take();
    // Enough health to survive a hit of 1, so the sound must be the damaged one and not that of a
    // death.
    sailor.Health = 5;
    sailor.Armor = 0;
    sailor.DealDamage(1, 0);
    const std::vector<GameEvent> heard = run.events.Take();
    ASSERT_EQ(heard.size(), 1u);
    const auto* cry = std::get_if<ev::Sound>(&heard[0]);
    ASSERT_NE(cry, nullptr);
    EXPECT_TRUE(cry->deathOrDamage);
    EXPECT_EQ(cry->effect, sailor.Config->GetDamagedSound());

    TurnContext turn = run.Context();
    // Nobody calls AdoptEnemies for this one: a new enemy must come out already tied to the run.
    const Enemy* made = Population::NewEnemy(turn, EnemyType::Peasant);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->board.expired()) << "a new enemy tells the run too";
}

}  // namespace
}  // namespace grusk
