// The wave break in the game scene: the choice with its retirement rule, an event card played
// through an option to its result, and a quit at the choice or at an open card that continues
// at the same dialog with the same draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GameSceneWindow.h"
#include "WindowShapes.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/Monster.h"
#include "progression/Quest.h"
#include "progression/QuestManager.h"
#include "scene/GameManager.h"
#include "scene/QuestsAndEvents.h"
#include "scene/SaveGameManager.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "screens/WaveBreakDialogs.h"
#include "shell/i18n/i18n.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

// Drives the real game scene headless, frame by frame, and checks what the wave-break dialogs do
// to the run's values, the saved preferences and the current quest. The fixture starts the program
// on a data folder of its own; a quit notifies the world and starts a second program on that same
// folder, so what the tests find afterwards came through the save. Dialogs are opened by
// activating their objects, and frames must pass before their routines and animations show a
// result. The window-fit test at the end opens its own window instead of using the fixture.
class WaveBreak : public ::testing::Test {
  protected:
    WaveBreak() {
        // The process id keeps tests that run side by side in separate processes out of each
        // other's saves. The folder is emptied once here and not in Start, because a continued run
        // has to find its save.
        data = fs::temp_directory_path() / ("grusk_wavebreak_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        // The ASSERT checks return from the function they are in, so they sit in the void Start; a
        // constructor can't hold them.
        Start();
    }
    ~WaveBreak() override {
        // The program goes first, so that nothing is still using the folder when it is deleted.
        app.reset();
        fs::remove_all(data);
    }
    // A start of the program that goes straight into the game scene (a saved Vigrun continues).
    void Start() {
        // Ends the old program before the next one is built. The assignment below would otherwise
        // construct the new App while the old one was still alive on the same folder.
        app.reset();
        eng::AppOptions o;
        o.headless = true;
        // A fixed seed makes the draws repeatable from one test run to the next.
        o.seed = 11;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterGameScenes(app->world());
        app->world().scenes().LoadScene("mainGame");
        // The scene needs frames to load and settle before its objects can be looked up.
        Frames(70);
        // These pointers lead into the current App and are fetched anew at each start. A test that
        // keeps its own pointer to a scene object across QuitAndContinue holds a dangling one.
        sm = app->world().FindObjectOfType<ShapesManager>();
        ASSERT_NE(sm, nullptr);
        gm = sm->gameManager;
        // The card is normally closed at this point, so the lookup has to find an inactive object
        // too.
        card = app->world().FindObjectOfType<EventCard>(true);
        ASSERT_NE(card, nullptr);
    }
    // A quit: the Vigrun is saved as the program ends.
    void QuitAndContinue() {
        // Must come before Start, which destroys the App that does the saving.
        app->world().NotifyQuit();
        Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    eng::GameObject* Choice() { return gm->difficultySelectionDialog.get(); }
    DifficultySelection* ChoiceDialog() { return Choice()->GetComponent<DifficultySelection>(); }
    // Turns each shown option and its result into one string, such as "a>b". The strings are
    // copies, so they can be compared after a restart has destroyed the options themselves.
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
    // Wave 4 with 3 tentacles is too early, wave 5 with none has nothing to retire with, and wave
    // 5 with 3 meets both conditions.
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
        // Closing it makes the next case a fresh opening, which decides again whether the panel is
        // shown.
        Choice()->SetActive(false);
    }
    // The last case left wave 5 and 3 tentacles in the values, so this choice is one that offers
    // retirement. The wave is checked again after the quit.
    Choice()->SetActive(true);
    Frames(1);
    QuitAndContinue();
    ASSERT_TRUE(Choice()->activeInHierarchy()) << "the continued Vigrun is at the same choice";
    EXPECT_EQ(gm->values.CurrentWave, 5);
    // Read before retiring, which sets the earned count to 0.
    const int tentacles = gm->values.EarnedTentacles;
    ChoiceDialog()->WantsToRetire();
    Frames(2);
    EXPECT_EQ(sm->GetState(), GameState::Retired);
    EXPECT_EQ(gm->values.EarnedTentacles, 0);
    // At least, not equal: the stored total may have held tentacles before this run's were added.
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
    // Copied as a number, because the displayed event does not outlive the restart below.
    const int event = card->displayedEvent->id;
    const auto keys = ShownKeys();
    ASSERT_FALSE(keys.empty()) << "a card is never shown without an option";

    QuitAndContinue();
    ASSERT_TRUE(card->gameObject().activeInHierarchy()) << "the card is open again";
    ASSERT_NE(card->displayedEvent, nullptr);
    EXPECT_EQ(card->displayedEvent->id, event);
    EXPECT_EQ(ShownKeys(), keys) << "with the same options and results";

    // The reopened card gets time to finish its opening before an option is chosen.
    Frames(90);
    card->ChooseOption(0);
    Frames(60);
    card->FinishEvent();
    Frames(60);
    // Going back or on shows a card again; the last one closes.
    for (int i = 0; i < 4 && card->gameObject().activeInHierarchy(); ++i) {
        // Together with the round above, this allows five rounds at most. A card that never closed
        // would fail the check below instead of hanging the test.
        card->ChooseOption(0);
        Frames(60);
        card->FinishEvent();
        Frames(60);
    }
    EXPECT_FALSE(card->gameObject().activeInHierarchy());
    // Checked after the card has closed: no break dialog is left marked as open.
    EXPECT_EQ(gm->values.waveBreakOpen, 0);
}

TEST_F(WaveBreak, AFinishedQuestPaysItsRewardAndThreeNewOnesAreOffered) {
    const Quests::Quest* chests = QuestsOf(app->world()).GetQuest(2);
    ASSERT_NE(chests, nullptr);
    // Sets the quest directly instead of choosing it from an offer, so the counter is all that
    // stands between it and completion.
    sm->CurrentQuest = chests;
    // The baseline for the payment: the first check must add the reward exactly once, and the
    // repeated check nothing.
    const int tentacles = gm->prefs->GetInt("TENTACLES");
    gm->values.questValues.chestsCollected = 4;
    // CheckQuest is a routine, so its effects are read after a couple of frames and not right
    // after the call.
    sm->StartRoutine(sm->CheckQuest());
    Frames(2);
    EXPECT_EQ(sm->CurrentQuest, chests) << "four chests of five";
    gm->values.questValues.chestsCollected = 5;
    sm->StartRoutine(sm->CheckQuest());
    Frames(2);
    ASSERT_TRUE(sm->QuestFinishedDialog.get()->activeInHierarchy());
    EXPECT_EQ(gm->prefs->GetInt("TENTACLES"), tentacles + chests->TentacleReward);
    // -1 stands for no current quest, so the finished one is no longer stored as running.
    EXPECT_EQ(gm->prefs->GetInt("CURRENT_QUEST_ID"), -1);
    // The pop-up names the quest and shows its reward once, apart from the flavour text.
    const std::string reward =
        i18n::GetPlurals("quests_reward_tentacles").Get(chests->TentacleReward, "G");
    ASSERT_NE(sm->QuestFinishedQuestReward.get(), nullptr);
    EXPECT_EQ(sm->QuestFinishedQuestName.get()->text, chests->GetName());
    EXPECT_EQ(sm->QuestFinishedQuestReward.get()->text, reward);
    // npos means the reward text was not found, so the flavour text doesn't repeat it.
    EXPECT_EQ(sm->QuestFinishedFlavorText.get()->text.find(reward), std::string::npos);
    EXPECT_EQ(sm->QuestFinishedButtonText.get()->text,
              i18n::GetByProperty("goal_completed_select_new"));
    sm->StartRoutine(sm->CheckQuest());  // a check while it is open pays nothing more
    Frames(1);
    EXPECT_EQ(gm->prefs->GetInt("TENTACLES"), tentacles + chests->TentacleReward);
    // Its button closes it, by pad as by mouse.
    eng::Button* next = sm->QuestFinishedDialog.get()->GetComponentInChildren<eng::Button>(true);
    ASSERT_NE(next, nullptr);
    next->Press();
    Frames(2);
    eng::GameObject* offerObject = sm->QuestSelectionDialog.get();
    ASSERT_TRUE(offerObject->activeInHierarchy());
    auto* offer = offerObject->GetComponent<QuestOfferDialog>();
    // An ASSERT, because the second offer is indexed below.
    ASSERT_EQ(offer->offered.size(), 3u);
    EXPECT_EQ(gm->values.questValues.chestsCollected, 0) << "the counters start afresh";
    // Takes the second offer, so a dialog that ignored its argument and used the first would be
    // caught.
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
    // A run on an empty data folder begins with quest 0, which the first half of the test relies
    // on.
    EXPECT_EQ(sm->CurrentQuest->id, 0);
    bar->ShowProgress();
    EXPECT_FALSE(bar->abortButton.get()->activeSelf()) << "quest 0 is never aborted";
    // Closes the details so that the next ShowProgress opens them for the new quest.
    bar->details.get()->SetActive(false);

    sm->CurrentQuest = QuestsOf(app->world()).GetQuest(4);
    // Brings the balance to exactly 25 whatever it was: from 40 this adds -15. With a cost of 10,
    // the abort must leave 15.
    gm->AddFez(25 - gm->GetFez());
    bar->ShowProgress();
    ASSERT_TRUE(bar->abortButton.get()->activeSelf());
    EXPECT_EQ(bar->AbortCost(), 10);
    // The first press arms the question and the second one pays. No frames run between them, so
    // the confirmation can't lapse here.
    bar->Abort();
    EXPECT_EQ(gm->GetFez(), 25) << "the first press only asks";
    bar->Abort();
    EXPECT_EQ(gm->GetFez(), 15);
    EXPECT_EQ(sm->CurrentQuest, nullptr);
    EXPECT_EQ(gm->prefs->GetInt("CURRENT_QUEST_ID"), -1);
    Frames(2);
    EXPECT_TRUE(sm->QuestSelectionDialog.get()->activeInHierarchy()) << "new quests are offered";
}

TEST_F(WaveBreak, AFaceDownCardIsPickedByPadAndFlipsToItsEvent) {
    constexpr int kPad = 5;
    eng::Input& input = app->world().Get<eng::Input>();
    input.InjectJoystickAdded(kPad, "Test pad");
    // A press needs a frame of its own while the button is down; releasing it in the same frame
    // could hide it. The two frames after the release let the interface react.
    auto pad = [&](SDL_GameControllerButton b) {
        input.InjectControllerButton(kPad, b, true);
        app->Frame();
        input.InjectControllerButton(kPad, b, false);
        Frames(2);
    };
    eng::GameObject* selection = sm->eventCardSelection.get();
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(selection, &card->gameObject());
    selection->SetActive(true);
    Frames(1);
    EXPECT_TRUE(sm->IsAnyMenuOpen()) << "no dialog opens while the cards are dealt";
    auto* dealt = selection->GetComponent<FaceDownCards>();
    ASSERT_NE(dealt, nullptr);
    ASSERT_EQ(dealt->cards.size(), 3u);
    // After a single frame the cards are still on their way, and a pick must not be possible yet.
    EXPECT_FALSE(dealt->Pickable(0)) << "not before it has landed";
    // Long enough for all three cards to land.
    Frames(120);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(dealt->Pickable(i)) << i;
    auto* es = app->world().TryGet<eng::EventSystem>();
    ASSERT_NE(es, nullptr);
    EXPECT_EQ(es->currentSelected(), dealt->cards[0].get()) << "the first card has the focus";
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(es->currentSelected(), dealt->cards[1].get());
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(card->gameObject().activeInHierarchy()) << "the picked card opens the event";
    // The picked card is included, so a second press can't open another event.
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(dealt->Pickable(i)) << "one pick only";
    Frames(90);
    EXPECT_FALSE(selection->activeInHierarchy()) << "the others flew away";
    EXPECT_TRUE(card->FrontSide.get()->activeInHierarchy()) << "and the card turned over";
    ASSERT_NE(card->displayedEvent, nullptr);
}

TEST_F(WaveBreak, AQuitWhileTheCardsAreDealtDealsThemAgainWithTheSameEvent) {
    sm->eventCardSelection.get()->SetActive(true);
    Frames(120);
    // The event is already fixed before a card is picked, and it lives in the run's values, which
    // the save carries over.
    const int event = gm->values.cardEvent;
    ASSERT_NE(EventsOf(app->world()).GetEvent(event), nullptr) << "drawn as the cards are dealt";
    // A copy, since the restart replaces the values it is compared with.
    const std::vector<int> deck = gm->values.possibleEvents;

    QuitAndContinue();
    // Fetched again, as the earlier selection object went away with the old program.
    eng::GameObject* selection = sm->eventCardSelection.get();
    ASSERT_TRUE(selection->activeInHierarchy()) << "the cards are dealt again";
    EXPECT_FALSE(card->gameObject().activeInHierarchy());
    EXPECT_EQ(gm->values.cardEvent, event);
    EXPECT_EQ(gm->values.possibleEvents, deck) << "and nothing more is drawn from the deck";
    Frames(120);
    auto* dealt = selection->GetComponent<FaceDownCards>();
    ASSERT_TRUE(dealt->Pickable(2));
    // Picks the third card here, where the pad test took the second: the choice of card doesn't
    // change the event already drawn.
    dealt->cards[2].get()->GetComponent<eng::Button>()->Press();
    Frames(2);
    ASSERT_TRUE(card->gameObject().activeInHierarchy());
    ASSERT_NE(card->displayedEvent, nullptr);
    EXPECT_EQ(card->displayedEvent->id, event) << "the picked card holds the same event";
    // Options exist to compare only now that the card is open; before the pick there was just the
    // event's number.
    const auto keys = ShownKeys();

    // Once picked, a quit opens the card itself again.
    Frames(90);
    QuitAndContinue();
    EXPECT_FALSE(sm->eventCardSelection.get()->activeInHierarchy());
    ASSERT_TRUE(card->gameObject().activeInHierarchy());
    ASSERT_NE(card->displayedEvent, nullptr);
    EXPECT_EQ(card->displayedEvent->id, event);
    EXPECT_EQ(ShownKeys(), keys);
}

// The dealt cards and the finished quest's pop-up lie inside a tall and a wide window, one
// instance each, so the two run side by side.
class WaveBreakWindows : public ::testing::TestWithParam<test::WindowShape> {};

TEST_P(WaveBreakWindows, TheCardsAndTheFinishedQuestFit) {
    const auto [w, h] = GetParam();
    test::GameSceneWindow game;
    game.Open(w, h, 5, "grusk_wavebreak_fit_");
    std::unique_ptr<eng::App>& app = game.app;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    };
    ShapesManager* sm = game.sm;
    ASSERT_NE(sm, nullptr);
    const eng::Rect window{0, 0, static_cast<float>(w), static_cast<float>(h)};
    // Compares the object's world rectangle with the window, allowing half a pixel on each side
    // for rounding. In a window 800 wide, a right edge at 800.5 passes and one at 801 fails.
    auto inside = [&](eng::GameObject& go) {
        const eng::Rect r = eng::RectTransform::Of(go)->worldRect();
        return r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= window.xMax() + 0.5f &&
               r.yMax() <= window.yMax() + 0.5f;
    };
    // Saves a picture to look at; nothing compares it. The width in the name, as in
    // "grusk_event_cards_800.png", keeps the two instances from overwriting each other's files.
    auto shot = [&](const std::string& name) {
        eng::Image image = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
        image.MakeOpaque();
        image.WritePng(
            (fs::temp_directory_path() / ("grusk_" + name + "_" + std::to_string(w) + ".png"))
                .string());
    };
    sm->eventCardSelection.get()->SetActive(true);
    // The cards are measured where they come to rest, not in flight.
    frames(120);
    auto* dealt = sm->eventCardSelection.get()->GetComponent<FaceDownCards>();
    ASSERT_NE(dealt, nullptr);
    for (const eng::ObjectRef& c : dealt->cards) EXPECT_TRUE(inside(*c.get()));
    shot("event_cards");
    // Puts the cards away so they are not in the next picture.
    sm->eventCardSelection.get()->SetActive(false);

    const Quests::Quest* quest = QuestsOf(app->world()).GetQuest(2);
    ASSERT_NE(quest, nullptr);
    // Opens the pop-up directly, without a counter to fill or a CheckQuest routine to run.
    sm->ShowQuestFinishedDialog(*quest);
    frames(2);
    eng::GameObject* finished = sm->QuestFinishedDialog.get();
    ASSERT_TRUE(finished->activeInHierarchy());
    // Measures the dialog's first child, not the dialog object itself.
    EXPECT_TRUE(inside(finished->transform().children().front()->gameObject()));
    shot("quest_finished");
}

// The name function turns the pairs into the suffixes "800x1000" and "2560x1080". A shape added
// here needs a width of its own, as the pictures are told apart by width alone.
INSTANTIATE_TEST_SUITE_P(TallAndWide, WaveBreakWindows,
                         ::testing::Values(std::pair{800, 1000}, std::pair{2560, 1080}),
                         test::WindowShapeName);

}  // namespace
}  // namespace grusk
