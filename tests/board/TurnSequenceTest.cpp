// The turn after its chain: the dialogs of one turn open one after another and the next turn
// starts once, after the last; a chain released meanwhile never starts a second resolution;
// the end of a Vigrun stores what it stores once; the slow motion and the music's rules.
#include <fstream>
#include <variant>

#include "../progression/ProgressionFixture.h"
#include "BoardFixture.h"
#include "items/ItemBonus.h"
#include "items/LootBonus.h"
#include "progression/Highscore.h"
#include "scene/RunProgress.h"
#include "scene/SaveGameManager.h"
#include "turn/QuestValues.h"
#include "turn/RunSave.h"
#include "turn/TurnFlow.h"
#include "turn/TurnSequence.h"

namespace grusk::test {
namespace {

TEST(GameOverSlowMotion, SlowsToAFifthAtHalfTimeAndIsBackToNormalAfter) {
    struct Case {
        float since, scale;
    } cases[] = {{0, 1.2f}, {1, 0.7f}, {2, 0.2f}, {3, 0.7f}, {4, 1.2f}, {4.01f, 1.0f}, {30, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(GameOverTimeScale(c.since, 4), c.scale, 1e-4f) << c.since << " s";
}

TEST(MusicSwitch, TenseWhenTheNextAttackIsDeadlyCalmAgainAtMostOnceAMinute) {
    // The limit of a minute is strict: 60 s after the last switch the calm scene is chosen but not
    // played at once and the stored time stays 1000, while at 61 s it plays and the time moves to
    // 1061. Calm needs at least half health, so 0.49 yields no choice even after 4000 s. A deadly
    // attack plays the tense scene after 10 s and leaves the stored time alone.
    struct Case {
        bool deadly;
        float health;
        std::int64_t last, now;
        bool switches;
        MusicScene scene;
        bool playNow;
        std::int64_t lastAfter;
    } cases[] = {
        {true, 0.9f, 1000, 1010, true, MusicScene::GameTense, true, 1000},
        {false, 0.49f, 1000, 5000, false, MusicScene::Game, false, 1000},
        {false, 0.5f, -1, 1000, true, MusicScene::Game, true, 1000},
        {false, 0.8f, 1000, 1060, true, MusicScene::Game, false, 1000},
        {false, 0.8f, 1000, 1061, true, MusicScene::Game, true, 1061},
    };
    for (const Case& c : cases) {
        // ChooseMusic may move the time it is handed, so each case gives it a copy and compares
        // that copy afterwards, also when no scene was chosen.
        std::int64_t last = c.last;
        const auto choice = ChooseMusic(c.deadly, c.health, c.now, last);
        SCOPED_TRACE(::testing::Message() << "deadly " << c.deadly << ", health " << c.health
                                          << ", " << c.now - c.last << " s after the last");
        ASSERT_EQ(choice.has_value(), c.switches);
        if (choice) {
            EXPECT_EQ(choice->scene, c.scene);
            EXPECT_EQ(choice->playNow, c.playNow);
        }
        EXPECT_EQ(last, c.lastAfter);
    }
}

// Tests of the turn's order on a real board: helpers make dialogs due and release a chain,
// IdleUntil drives the frames, and the recorder and maxResolutions keep what happened on the way
// for the checks at the end.
class TurnSequence : public BoardFixture {
  protected:
    TurnSequence() {
        // The rows hold no enemy, so no blow from one disturbs the values checked here. Row 0 is
        // the bottom string: column 0 has potions in rows 0, 2 and 4, which is the chain Release
        // uses, and row 5 has swords in columns 0, 2 and 4.
        Layout({"SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"});
        for (eng::ObjectRef* panel : {&sm->levelUpPanel, &sm->shopPanel, &sm->lootPanel}) {
            eng::GameObject& o = world.CreateObject("Dialog");
            // The panels start hidden, so a panel found active later was opened by the manager.
            o.SetActive(false);
            *panel = o.ref();
        }
    }
    bool Shown(const eng::ObjectRef& ref) { return ref.get()->activeSelf(); }
    // Returns void because ASSERT_TRUE leaves the function with a bare return. A failure ends this
    // helper alone, not the test that called it.
    void ReachLevelUp() {
        grusk_->XP = static_cast<int>(gm->XPRequiredForLevelUp()) + 1;
        ASSERT_TRUE(gm->HasLevelUp());
    }
    void ReachShopAndLoot() {
        // Gold is set to exactly the price, so paying it in the shop must leave 0.
        grusk_->Gold = gm->GoldRequiredForUpdate();
        grusk_->LootValue = gm->LootRequiredForUpdate();
        ASSERT_TRUE(gm->HasEnoughToShop() && gm->HasEnoughToLoot());
    }
    // Resolves three potions the way a release does, with the scene's presenter.
    void Release() {
        // The state has to leave None before the routine starts: IdleUntil(None) looks at the
        // state before its first frame and would otherwise succeed at once, with nothing resolved.
        sm->SetState(GameState::Animating);
        sm->StartRoutine(sm->FindMatchesAndCollapse(Chain({{4, 0}, {2, 0}, {0, 0}})));
    }
    // Frames until the state is `state`; false when it never came.
    bool IdleUntil(GameState state, int frames = 600) {
        // The state is tested before each frame, so a state that already holds costs no frame, and
        // 600 frames bound the wait when it never comes.
        for (int i = 0; i < frames && sm->GetState() != state; ++i) {
            Idle();
            // Sampled after each frame of this loop and kept across calls, so a short overlap of
            // two resolutions still shows at the end of the test. Frames run by a direct Idle are
            // not sampled.
            maxResolutions = std::max(maxResolutions, sm->ResolutionsRunning());
        }
        return sm->GetState() == state;
    }
    int TurnLines(int turn) const {
        int n = 0;
        for (const GameEvent& e : recorder.events())
            if (const auto* t = std::get_if<ev::TurnLine>(&e)) n += t->turn == turn;
        return n;
    }
    // Members are initialised before the constructor's body runs, so the recorder listens from
    // before the board is laid out.
    EventRecorder recorder{sm->events};
    int maxResolutions = 0;
};

TEST_F(TurnSequence, LevelUpShopAndLootOpenInOrderAndTheTurnStartsOnceAfterTheLast) {
    ReachLevelUp();
    ReachShopAndLoot();
    Release();
    ASSERT_TRUE(IdleUntil(GameState::LevelUp));
    EXPECT_TRUE(Shown(sm->levelUpPanel));
    EXPECT_FALSE(Shown(sm->shopPanel) || Shown(sm->lootPanel)) << "one dialog at a time";

    // The done handler opens the next due dialog within the call: the shop is checked without a
    // frame in between.
    sm->LevelUpDone(nullptr);
    EXPECT_EQ(grusk_->Level, 2);
    EXPECT_EQ(sm->GetState(), GameState::Shopping);
    EXPECT_TRUE(Shown(sm->shopPanel));
    EXPECT_FALSE(Shown(sm->levelUpPanel) || Shown(sm->lootPanel));
    Idle(30);
    EXPECT_EQ(sm->GetState(), GameState::Shopping) << "the turn waits for the open dialog";

    sm->ShoppingDone(nullptr, ItemBonus{});
    EXPECT_EQ(grusk_->Gold, 0) << "the shop's price is taken";
    EXPECT_EQ(sm->GetState(), GameState::Loot);
    EXPECT_TRUE(Shown(sm->lootPanel));

    sm->LootingDone(nullptr, LootBonus{});
    EXPECT_FALSE(Shown(sm->lootPanel));
    // The last handler only closes its dialog and lets the waiting resolution go on. The turn
    // counter moves later, when that resolution reaches its end.
    EXPECT_EQ(gm->values.Turn, 0) << "the enemies' half of this turn comes first";
    ASSERT_TRUE(IdleUntil(GameState::None));
    EXPECT_EQ(gm->values.Turn, 1);
    EXPECT_EQ(TurnLines(1), 1) << "the next turn started once";
    EXPECT_EQ(maxResolutions, 1);
    // Thirty more frames give a belated second start the time to show up in the counter or the
    // log.
    Idle(30);
    EXPECT_EQ(gm->values.Turn, 1);
    EXPECT_EQ(TurnLines(1), 1);
}

// The hole in the plain sequence: a done handler that starts the turn while the resolution
// still has its enemy phase to run lets a chain released then start a second resolution.
TEST_F(TurnSequence, AChainReleasedAfterADoneHandlerWaitsForTheTurnToStart) {
    ReachLevelUp();
    Release();
    ASSERT_TRUE(IdleUntil(GameState::LevelUp));
    sm->LevelUpDone(nullptr);
    EXPECT_NE(sm->GetState(), GameState::None) << "the resolution still runs";

    sm->selectedPieces = Chain({{5, 0}, {5, 2}, {5, 4}});  // three swords of the top row
    // The selection is finished while the first resolution is still under way, so the count must
    // stay at 1 rather than rise to 2.
    sm->FinishedSelection();
    EXPECT_EQ(sm->ResolutionsRunning(), 1) << "no second resolution over the same board";

    ASSERT_TRUE(IdleUntil(GameState::None));
    EXPECT_EQ(gm->values.Turn, 1);
    EXPECT_EQ(TurnLines(1), 1);
    EXPECT_EQ(maxResolutions, 1);
}

TEST_F(TurnSequence, ADialogOpenedBetweenTurnsGivesTheBoardBackWithoutANewTurn) {
    ReachLevelUp();
    // Called directly, without Release, so no resolution waits behind the dialog. LevelUpDone must
    // therefore set None itself, and it does so without a frame passing.
    ASSERT_TRUE(sm->CheckAndSetPowerUpStates());
    EXPECT_EQ(sm->GetState(), GameState::LevelUp);
    sm->LevelUpDone(nullptr);
    EXPECT_EQ(sm->GetState(), GameState::None);
    EXPECT_EQ(TurnLines(0), 0) << "the turn had begun already: nothing of it runs again";
}

TEST_F(TurnSequence, NoDialogOpensWhileTheWaveBreaksChoiceIsShownOrOnceTheVigrunIsOver) {
    ReachLevelUp();
    eng::GameObject& choice = world.CreateObject("Difficulty choice");
    sm->difficultyOfWaveDialog = choice.ref();
    EXPECT_FALSE(sm->CheckAndSetPowerUpStates());
    // The choice is hidden first, so that the second refusal can come only from the Retired state.
    choice.SetActive(false);
    sm->SetState(GameState::Retired);
    EXPECT_FALSE(sm->CheckAndSetPowerUpStates());
    EXPECT_FALSE(Shown(sm->levelUpPanel));
}

TEST_F(TurnSequence, AChainDrawnAfterTheEndOfTheVigrunIsNotResolved) {
    sm->SetState(GameState::GameOver);
    sm->selectedPieces = Chain({{5, 0}, {5, 2}, {5, 4}});
    sm->FinishedSelection();
    EXPECT_EQ(sm->ResolutionsRunning(), 0);
    // The chain is refused but still cleared, so no selection stays behind on a finished board.
    EXPECT_TRUE(sm->selectedPieces.empty());
    EXPECT_EQ(sm->GetState(), GameState::GameOver);
}

// A run about to end, with preferences and files all under a root of its own. The tests read the
// results back from there instead of trusting the objects in memory.
class VigrunEnd : public BoardFixture {
  protected:
    VigrunEnd() {
        unlockables.prefs = prefs.get();
        gm->prefs = prefs.get();
        gm->files = &root.files();
        sm->prefs = prefs.get();
        saves = &sm->gameObject().AddComponent<SaveGameManager>();
        saves->files = &root.files();
        sm->saveGameManager = saves;
        // Ten tentacles are stored from before, and the run has 4 saved and 3 earned. The store
        // must end at 10 + 3 = 13; the record shows 4 after a death and 4 + 3 = 7 after a
        // retirement.
        prefs->SetInt("TENTACLES", 10);
        gm->values.SavedTentacles = 4;
        gm->values.EarnedTentacles = 3;
        gm->values.questValues.chestsCollected = 10;
        gm->values.questValues.wavesSurvived = 2;
        // An output stream creates no folders, so the folder must exist before the file is
        // written. The stream is a temporary and closes the file at the end of its statement.
        std::filesystem::create_directories(root.path() / RunSave::kFolder);
        std::ofstream(root.path() / RunSave::kRelativePath) << "a run\n";
    }
    void GiveTheClaw() {
        CaveUpgrades::Upgrade claw("cave_upgrade_claw", 1, "CLAW",
                                   CaveUpgrades::BonusType::TENTACLE_CLAW, "claw", nullptr);
        claw.Unlocked = claw.Bought = true;
        unlockables.unlockableBlueprints.push_back(claw);
    }
    std::vector<Score> Table() {
        // A new table is loaded from the files each time, so it shows what was written and not
        // what a manager still holds.
        Highscore table(&root.files());
        table.loadScores();
        return table.scores;
    }
    // Must stay above prefs, whose initialiser opens the preferences under this root.
    WriteRoot root;
    std::unique_ptr<eng::Prefs> prefs = root.OpenPrefs();
    SaveGameManager* saves = nullptr;
};

struct EndCase {
    bool dead;
    int recordTentacles, chests, timesFailed;
};
class RunEnds : public VigrunEnd, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunEnds, ScoreTentaclesAndQuestCountersAreStoredOnce) {
    const EndCase& c = GetParam();
    if (c.dead) grusk_->Health_ACT = 0;
    EXPECT_TRUE(EndVigrun(*sm, *gm));
    // The first call does the work and says so, the second finds the run ended and returns false.
    EXPECT_FALSE(EndVigrun(*sm, *gm));
    // Both endings are asked for again, including the one that does not apply. The state must stay
    // that of the first EndVigrun, and nothing may be stored a second time.
    sm->SetGameOver();
    sm->Retire();
    Idle(3);

    EXPECT_EQ(sm->GetState(), c.dead ? GameState::GameOver : GameState::Retired);
    const std::vector<Score> table = Table();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].tentacles, c.recordTentacles);
    EXPECT_EQ(table[0].retired, !c.dead);
    EXPECT_EQ(sm->lastAchievedRank, 1);
    // Storing the earned tentacles twice would give 16.
    EXPECT_EQ(root.OpenPrefs()->GetInt("TENTACLES"), 13) << "the earned ones, once";
    QuestValues stored;
    stored.Restore(root.files());
    EXPECT_EQ(stored.chestsCollected, c.chests);
    EXPECT_EQ(stored.timesFailed, c.timesFailed);
    EXPECT_EQ(stored.wavesSurvived, 0);
    EXPECT_FALSE(saves->HasSavegame()) << "the run save is deleted";
}

// The record of a death holds the tentacles saved before it; a death keeps 40 % of the quest
// progress and counts a failure, a retirement keeps all of it.
INSTANTIATE_TEST_SUITE_P(DeathAndRetirement, RunEnds,
                         ::testing::Values(EndCase{true, 4, 4, 1}, EndCase{false, 7, 10, 0}));

struct ClawCase {
    bool claw;
    int earned;
};
class Claw : public VigrunEnd, public ::testing::WithParamInterface<ClawCase> {};

TEST_P(Claw, TakesEveryTentacleOfTheBoardBeforeTheTentaclesAreStored) {
    const ClawCase& c = GetParam();
    // Two tentacle tiles lie on the board, one in the top row and one in the fourth. With the claw
    // the run earns 3 + 2 = 5, so the store holds 15 and the record 9; without it they hold 13 and
    // 7.
    Layout({"SHSHST", "PGPGPG", "SHSHSH", "PGPTPG", "SHSHSH", "PGPGPG"});
    if (c.claw) GiveTheClaw();
    EXPECT_TRUE(EndVigrun(*sm, *gm));
    EXPECT_EQ(root.OpenPrefs()->GetInt("TENTACLES"), 10 + c.earned);
    EXPECT_EQ(sm->shapes.HasTileOfType(TileType::Tentacle), !c.claw);
    ASSERT_EQ(Table().size(), 1u);
    EXPECT_EQ(Table()[0].tentacles, 4 + c.earned) << "the record holds them too";
}

INSTANTIATE_TEST_SUITE_P(Retirement, Claw,
                         ::testing::Values(ClawCase{true, 3 + 2}, ClawCase{false, 3}));

TEST_F(VigrunEnd, TheGameOverSlowsTimeDownAndTheNextSceneRunsAtNormalSpeed) {
    grusk_->Health_ACT = 0;
    sm->SetGameOver();
    Idle();
    // The curve moves by 0.5 a second, so the tolerance of 0.05 allows for a tenth of a second
    // around the start and around half time.
    EXPECT_NEAR(world.clock().timeScale(), 1.2f, 0.05f);
    Idle(120);
    EXPECT_NEAR(world.clock().timeScale(), 0.2f, 0.05f);
    // Destroying the manager's object in the middle of the slow motion must give the clock its
    // normal speed back, since the clock belongs to the world and outlives it.
    world.Destroy(&sm->gameObject());
    Idle();
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 1.0f);
}

}  // namespace
}  // namespace grusk::test
