// Fez: the store owns the total, so the game scene and a menu counter writing in one frame
// lose nothing; the menu counter catches up with a change made while it was hidden; the
// respec's price, visibility and lock; the wave reroll's price; the tentacles label.
#include <gtest/gtest.h>

#include <filesystem>

#include "../hud/GameSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/Monster.h"
#include "progression/Fez.h"
#include "scene/FezCounter.h"
#include "screens/FezSpending.h"
#include "screens/LevelUpDialog.h"
#include "screens/ShopDialogs.h"

namespace grusk::test {
namespace {

namespace fs = std::filesystem;

// A test starts from a saved total of 10, in a directory named after the process id so that test
// programs running side by side do not share a file. The world is declared after the prefs and so
// destroyed before them, since its components hold plain pointers to them.
class FezStore : public ::testing::Test {
  protected:
    FezStore() : file(fs::temp_directory_path() / ("grusk_fez_" + std::to_string(::getpid()))) {
        prefs = std::make_unique<eng::Prefs>(file / "prefs.json");
        prefs->SetInt(Fez::kKey, 10);
        prefs->Save();
        world.clock().SetFixedStep(1.0 / 60.0);
    }
    ~FezStore() override { fs::remove_all(file); }
    fs::path file;
    std::unique_ptr<eng::Prefs> prefs;
    eng::World world{1};
};

// Traced: 10 - 2 = 8, 8 + 20 = 28, 28 - 4 = 24. A holder that added to the number it last saw
// would undo the other's write: the last step would give 8 - 4 = 4.
TEST_F(FezStore, TwoHoldersWritingInOneFrameLoseNothing) {
    auto& run = world.CreateObject("Game").AddComponent<GameManager>();
    run.prefs = prefs.get();
    auto& menu = world.CreateObject("Fez").AddComponent<FezCounterStandalone>();
    menu.prefs = prefs.get();
    world.Step(0);  // both read 10
    ASSERT_EQ(run.GetFez(), 10);
    ASSERT_EQ(menu.FezAmount(), 10);

    run.AddFez(-2);   // a reroll
    menu.AddFez(20);  // three Fez on the slot machine, in the same frame
    EXPECT_EQ(Fez::Read(*prefs), 28);
    EXPECT_EQ(menu.FezAmount(), 28);
    run.AddFez(-4);
    EXPECT_EQ(run.GetFez(), 24) << "the run's next write starts from the stored total";
    // A second Prefs opened on the same path sees what is on disk, not what the first one holds in
    // memory.
    EXPECT_EQ(eng::Prefs(file / "prefs.json").GetInt(Fez::kKey), 24) << "flushed at once";
}

TEST_F(FezStore, TheMenuCounterCountsAChangeMadeWhileItWasHidden) {
    auto& menu = world.CreateObject("Fez").AddComponent<FezCounterStandalone>();
    menu.prefs = prefs.get();
    world.Step(0);
    for (int i = 0; i < 70; ++i) world.Step(0);
    EXPECT_FLOAT_EQ(menu.GetAnimatedValue(), 10);
    menu.gameObject().SetActive(false);
    // The counter cannot count while its object is inactive, so it leaves updateOnce set; the
    // first frame after it is shown again clears the flag and sets the target to 9.
    menu.AddFez(-1);
    EXPECT_TRUE(menu.updateOnce);
    menu.gameObject().SetActive(true);
    world.Step(0);
    EXPECT_FALSE(menu.updateOnce);
    EXPECT_FLOAT_EQ(menu.TargetValue, 9);
    for (int i = 0; i < 70; ++i) world.Step(0);
    EXPECT_FLOAT_EQ(menu.GetAnimatedValue(), 9);
    // Counting to the target again does not start the count over.
    menu.Value = 5;
    // The 5 differs from the target of 9, so a count that did start would move the value away from
    // it within the next frame.
    menu.CountTo(9);
    world.Step(0);
    EXPECT_FLOAT_EQ(menu.GetAnimatedValue(), 5);
}

class FezInTheGame : public GameScene {
  protected:
    GameManager& Run() { return *sm->gameManager; }
    // AddFez takes a change, not a total, so the helper adds the difference: from 1000 to 10 it
    // adds -990.
    void SetFez(int n) { Run().AddFez(n - Run().GetFez()); }
};

TEST_F(FezInTheGame, RespecIsOfferedAboveLevelOneForItsPriceAndLocksAfterAPress) {
    auto* respec = world.FindObjectOfType<Respec>(true);
    ASSERT_NE(respec, nullptr);
    LevelUpDialog* dialog = respec->dialog.get();
    ASSERT_NE(dialog, nullptr);
    Monster& m = *sm->monster;
    SetFez(1000);
    m.Level = 1;
    Frames(2);
    EXPECT_FALSE(dialog->respec) << "hidden at level 1 whatever the Fez";
    m.Level = 4;
    EXPECT_EQ(respec->GetFezCost(), 11);
    SetFez(10);
    Frames(2);
    EXPECT_FALSE(dialog->respec) << "10 Fez do not pay 11";
    SetFez(40);
    Frames(2);
    ASSERT_TRUE(dialog->respec);
    // The dialog's respec is a callable that stays empty while nothing is offered; calling it
    // takes 11 of the 40 Fez and puts the level back to 1.
    dialog->respec();
    EXPECT_EQ(Run().GetFez(), 29);
    EXPECT_EQ(m.Level, 1);
    EXPECT_EQ(m.Respeccing, 3);
    m.Level = 4;  // levels gained again
    Frames(60);
    // Level 4 and 29 Fez would allow another respec, so the refusal comes from the lock. It still
    // holds after 60 frames and is gone after 130.
    EXPECT_FALSE(respec->RespecNow()) << "locked for two seconds";
    Frames(70);
    EXPECT_TRUE(respec->RespecNow());
}

TEST_F(FezInTheGame, TheLevelUpDialogsRerollSharesThePriceOfTheShops) {
    auto* respec = world.FindObjectOfType<Respec>(true);
    LevelUpDialog* dialog = respec->dialog.get();
    SetFez(1);
    Frames(2);
    EXPECT_FALSE(dialog->payForReroll) << "1 Fez does not pay 2";
    SetFez(10);
    sm->ShowLevelUp();
    Frames(2);
    ASSERT_TRUE(dialog->payForReroll);
    dialog->StartReroll();
    EXPECT_EQ(Run().GetFez(), 8);
    EXPECT_EQ(Run().values.rerollsUsed, 1);
    Frames(70);
    dialog->gameObject().SetActive(false);
    sm->ShowShopping();
    Frames(2);
    // The price follows rerollsUsed, which is kept on the run and not in a dialog, so the one
    // reroll paid above at 2 makes the shop start at 4.
    EXPECT_EQ(world.FindObjectOfType<ShopPanel>(true)->rerollButton.get()->cost, 4);
}

TEST_F(FezInTheGame, AWaveRerollCostsTwoAndTheLabelsShowWhenTheyHaveSomethingToSay) {
    auto* wave = world.FindObjectOfType<RerollWave>(true);
    ASSERT_NE(wave, nullptr);
    SetFez(2);
    EXPECT_TRUE(wave->RerollWaveNow());
    EXPECT_EQ(Run().GetFez(), 0);
    EXPECT_FALSE(wave->RerollWaveNow());

    // The run's Fez show around a change and then step aside.
    auto* counter = world.FindObjectOfType<FezCounter>(true);
    ASSERT_NE(counter, nullptr);
    eng::GameObject* number = &counter->textObject.get()->gameObject();
    // The reroll above changed the Fez too, so the number needs time to hide again before the next
    // change can prove that it shows.
    Frames(300);
    EXPECT_FALSE(number->activeSelf());
    Run().AddFez(5);
    Frames(2);
    EXPECT_TRUE(number->activeSelf());
    Frames(90);
    EXPECT_EQ(counter->textObject.get()->text, "5");

    // Companions of the Fez panels show only while one is open.
    auto& companion = world.CreateObject("Fez hint");
    auto& only = world.CreateObject("Only").AddComponent<OnlyShowIfFezSpendable>();
    only.shapesManager = sm;
    only.objsToShow = {companion.ref()};
    Frames(1);
    EXPECT_FALSE(companion.activeSelf());
    sm->ShowShopping();
    Frames(1);
    EXPECT_TRUE(companion.activeSelf());

    auto* tentacles = world.FindObjectOfType<EarnedTentacles>(true);
    ASSERT_NE(tentacles, nullptr);
    Run().values.EarnedTentacles = 0;
    Frames(1);
    // At 0 the whole object is hidden, not just its text.
    EXPECT_FALSE(tentacles->TentacleObject.get()->activeSelf());
    Run().values.EarnedTentacles = 3;
    Frames(1);
    EXPECT_TRUE(tentacles->TentacleObject.get()->activeSelf());
    EXPECT_EQ(tentacles->TentacleText.get()->text, "x3");
}

}  // namespace
}  // namespace grusk::test
