// The wave break in the game scene: the choice with its retirement rule, an event card played
// through an option to its result, and a quit at the choice or at an open card that continues
// at the same dialog with the same draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "player/Monster.h"
#include "progression/QuestManager.h"
#include "scene/GameManager.h"
#include "scene/QuestsAndEvents.h"
#include "scene/SaveGameManager.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "screens/WaveBreakDialogs.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

class WaveBreak : public ::testing::Test {
  protected:
    WaveBreak() {
        data = fs::temp_directory_path() / ("grusk_wavebreak_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        Start();
    }
    ~WaveBreak() override {
        app.reset();
        fs::remove_all(data);
    }
    // A start of the program that goes straight into the game scene (a saved Vigrun continues).
    void Start() {
        app.reset();
        eng::AppOptions o;
        o.headless = true;
        o.seed = 11;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterGameScenes(app->world());
        app->world().scenes().LoadScene("mainGame");
        Frames(70);
        sm = app->world().FindObjectOfType<ShapesManager>();
        ASSERT_NE(sm, nullptr);
        gm = sm->gameManager;
        card = app->world().FindObjectOfType<EventCard>(true);
        ASSERT_NE(card, nullptr);
    }
    // A quit: the Vigrun is saved as the program ends.
    void QuitAndContinue() {
        app->world().NotifyQuit();
        Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    eng::GameObject* Choice() { return gm->difficultySelectionDialog.get(); }
    DifficultySelection* ChoiceDialog() { return Choice()->GetComponent<DifficultySelection>(); }
    std::vector<std::string> ShownKeys() {
        std::vector<std::string> keys;
        for (const auto& [option, result] : card->shownOptions)
            keys.push_back(option->description_key + ">" + result->description_key);
        return keys;
    }

    fs::path data;
    std::unique_ptr<eng::App> app;
    ShapesManager* sm = nullptr;
    GameManager* gm = nullptr;
    EventCard* card = nullptr;
};

TEST_F(WaveBreak, RetirementIsOfferedFromWaveFiveWithTentaclesAndTheChoiceSurvivesAQuit) {
    struct Case {
        int wave, tentacles;
        bool offered;
    } cases[] = {{4, 3, false}, {5, 0, false}, {5, 3, true}};
    for (auto c : cases) {
        gm->values.CurrentWave = c.wave;
        gm->values.EarnedTentacles = c.tentacles;
        Choice()->SetActive(true);
        Frames(1);
        EXPECT_EQ(ChoiceDialog()->RetirementPanel.get()->activeSelf(), c.offered) << c.wave;
        Choice()->SetActive(false);
    }
    Choice()->SetActive(true);
    Frames(1);
    QuitAndContinue();
    ASSERT_TRUE(Choice()->activeInHierarchy()) << "the continued Vigrun is at the same choice";
    EXPECT_EQ(gm->values.CurrentWave, 5);
    const int tentacles = gm->values.EarnedTentacles;
    ChoiceDialog()->WantsToRetire();
    Frames(2);
    EXPECT_EQ(sm->GetState(), GameState::Retired);
    EXPECT_EQ(gm->values.EarnedTentacles, 0);
    EXPECT_GE(gm->prefs->GetInt("TENTACLES"), tentacles);
}

TEST_F(WaveBreak, HighRiskHardensTheVigrunAndTheCardPlaysThroughAnOptionAfterAQuit) {
    Choice()->SetActive(true);
    Frames(1);
    ChoiceDialog()->SelectedHard();
    EXPECT_TRUE(sm->monster->HasStatusEffect(StatusEffectType::HighRisk));
    EXPECT_FLOAT_EQ(gm->values.AccumulatedExtraDifficulty,
                    GameManager::HighRiskAccumulatedDifficulty);

    card->gameObject().SetActive(true);
    Frames(90);
    ASSERT_TRUE(card->gameObject().activeInHierarchy());
    ASSERT_NE(card->displayedEvent, nullptr);
    const int event = card->displayedEvent->id;
    const auto keys = ShownKeys();
    ASSERT_FALSE(keys.empty()) << "a card is never shown without an option";

    QuitAndContinue();
    ASSERT_TRUE(card->gameObject().activeInHierarchy()) << "the card is open again";
    ASSERT_NE(card->displayedEvent, nullptr);
    EXPECT_EQ(card->displayedEvent->id, event);
    EXPECT_EQ(ShownKeys(), keys) << "with the same options and results";

    Frames(90);
    card->ChooseOption(0);
    Frames(60);
    card->FinishEvent();
    Frames(60);
    // Going back or on shows a card again; the last one closes.
    for (int i = 0; i < 4 && card->gameObject().activeInHierarchy(); ++i) {
        card->ChooseOption(0);
        Frames(60);
        card->FinishEvent();
        Frames(60);
    }
    EXPECT_FALSE(card->gameObject().activeInHierarchy());
    EXPECT_EQ(gm->values.waveBreakOpen, 0);
}

TEST_F(WaveBreak, AFinishedQuestPaysItsRewardAndThreeNewOnesAreOffered) {
    const Quests::Quest* chests = QuestsOf(app->world()).GetQuest(2);
    ASSERT_NE(chests, nullptr);
    sm->CurrentQuest = chests;
    const int tentacles = gm->prefs->GetInt("TENTACLES");
    gm->values.questValues.chestsCollected = 4;
    sm->StartRoutine(sm->CheckQuest());
    Frames(2);
    EXPECT_EQ(sm->CurrentQuest, chests) << "four chests of five";
    gm->values.questValues.chestsCollected = 5;
    sm->StartRoutine(sm->CheckQuest());
    Frames(2);
    ASSERT_TRUE(sm->QuestFinishedDialog.get()->activeInHierarchy());
    EXPECT_EQ(gm->prefs->GetInt("TENTACLES"), tentacles + chests->TentacleReward);
    EXPECT_EQ(gm->prefs->GetInt("CURRENT_QUEST_ID"), -1);
    sm->QuestFinishedDialog.get()->SetActive(false);
    Frames(2);
    eng::GameObject* offerObject = sm->QuestSelectionDialog.get();
    ASSERT_TRUE(offerObject->activeInHierarchy());
    auto* offer = offerObject->GetComponent<QuestOfferDialog>();
    ASSERT_EQ(offer->offered.size(), 3u);
    EXPECT_EQ(gm->values.questValues.chestsCollected, 0) << "the counters start afresh";
    offer->Choose(offer->offered[1]);
    Frames(2);
    ASSERT_NE(sm->CurrentQuest, nullptr);
    EXPECT_EQ(sm->CurrentQuest->id, offer->offered[1]);
    EXPECT_EQ(gm->prefs->GetInt("CURRENT_QUEST_ID"), offer->offered[1]);
    EXPECT_FALSE(offerObject->activeInHierarchy());
}

TEST_F(WaveBreak, AQuestIsAbortedForFezAfterAskingButNeverTheFirstOne) {
    auto* bar = app->world().FindObjectOfType<QuestBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(sm->CurrentQuest, nullptr);
    EXPECT_EQ(sm->CurrentQuest->id, 0);
    bar->ShowProgress();
    EXPECT_FALSE(bar->abortButton.get()->activeSelf()) << "quest 0 is never aborted";
    bar->details.get()->SetActive(false);

    sm->CurrentQuest = QuestsOf(app->world()).GetQuest(4);
    gm->AddFez(25 - gm->GetFez());
    bar->ShowProgress();
    ASSERT_TRUE(bar->abortButton.get()->activeSelf());
    EXPECT_EQ(bar->AbortCost(), 10);
    bar->Abort();
    EXPECT_EQ(gm->GetFez(), 25) << "the first press only asks";
    bar->Abort();
    EXPECT_EQ(gm->GetFez(), 15);
    EXPECT_EQ(sm->CurrentQuest, nullptr);
    EXPECT_EQ(gm->prefs->GetInt("CURRENT_QUEST_ID"), -1);
    Frames(2);
    EXPECT_TRUE(sm->QuestSelectionDialog.get()->activeInHierarchy()) << "new quests are offered";
}

}  // namespace
}  // namespace grusk
