// What a Vigrun leaves for the next ones: a collected chest's unlock is on disk at once, and
// the end of a Vigrun puts the run into the local high-score table.
#include <gtest/gtest.h>

#include "../progression/ProgressionFixture.h"
#include "BoardFixture.h"
#include "progression/Highscore.h"
#include "scene/RunProgress.h"

namespace grusk::test {
namespace {

class RunProgress : public BoardFixture {
  protected:
    RunProgress() {
        unlockables.prefs = prefs.get();
        gm->prefs = prefs.get();
        gm->files = &root.files();
    }
    WriteRoot root;
    std::unique_ptr<eng::Prefs> prefs = root.OpenPrefs();
};

TEST_F(RunProgress, ACollectedChestUnlocksSomethingForGood) {
    // A chest holds gold or a mimic now and then (by its draws), so chests are opened until
    // one has given an unlock.
    const auto& got = unlockables.unlockedThisRun;
    for (int tries = 0;
         tries < 20 && got.UnlockedFeatures.empty() && got.UnlockedBlueprints.empty(); ++tries) {
        Layout({"HHPPSS", "SSPPHH", "HHPPSS", "SSPPHH", "HHPPSS", "CCGHPS"});
        Drag({{0, 0}, {0, 1}, {0, 2}});
        Release(0, 2);
        Idle(120);
    }
    ASSERT_GE(got.UnlockedFeatures.size() + got.UnlockedBlueprints.size(), 1u);

    auto reread = root.OpenPrefs();
    Unlockables nextRun(reread.get());
    nextRun.loadAllUnlockables();
    for (const auto& id : got.UnlockedFeatures) EXPECT_TRUE(nextRun.hasUnlocked(id)) << id;
    for (const auto& key : got.UnlockedBlueprints)
        EXPECT_TRUE(nextRun.GetUnlockableBlueprint(key)->Unlocked) << key;
}

TEST_F(RunProgress, TheEndOfAVigrunEntersTheScoreTableOnce) {
    grusk_->XP = 120;
    grusk_->TotalGold = 300;
    gm->values.Turn = 42;
    gm->values.EarnedTentacles = 3;
    gm->CalculateScore();
    EXPECT_TRUE(EndVigrun(*sm, *gm));
    EXPECT_EQ(sm->GetState(), GameState::Retired);
    EXPECT_FALSE(EndVigrun(*sm, *gm)) << "a Vigrun ends once";

    Highscore table(&root.files());
    table.loadScores();
    ASSERT_EQ(table.GetNumberOfEntries(), 1);
    const Score& s = table.scores.front();
    EXPECT_EQ(s.score, gm->GetScore());
    EXPECT_EQ(s.turns, 42);
    EXPECT_EQ(s.tentacles, 3);
    EXPECT_TRUE(s.retired);
    EXPECT_FALSE(s.extra.empty()) << "the run summary for the leaderboards";
    EXPECT_EQ(s.usedWeapon, "CLUBS");
    EXPECT_EQ(root.OpenPrefs()->GetInt("TENTACLES"), 3) << "the earned tentacles are kept";
}

}  // namespace
}  // namespace grusk::test
