// The front door as a player walks it with keys and a pad alone: the game starts on the
// loading scene, reaches the menu, starts a Vigrun past the tutorial hint, pauses, quits to
// the menu and continues the same Vigrun; a second press on a scene-changing button does
// nothing, and a scene that cannot be loaded leaves the menu usable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "engine/app/App.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/GameManager.h"
#include "scene/GameScreen.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "screens/frontdoor/GamePanels.h"
#include "screens/frontdoor/MainMenu.h"
#include "screens/frontdoor/SceneChange.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/SettingsDialog.h"
#include "shell/visual/VisualBehaviours.h"
#include "turn/RunSave.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

class FrontDoor : public ::testing::Test {
  protected:
    FrontDoor() {
        data = fs::temp_directory_path() / ("grusk_frontdoor_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        eng::AppOptions o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        EXPECT_TRUE(app->Init());
        RegisterGameScenes(app->world());
        app->world().scenes().LoadScene("loading");
    }
    ~FrontDoor() override {
        app.reset();
        fs::remove_all(data);
    }
    eng::World& world() { return app->world(); }
    eng::Input& input() { return world().Get<eng::Input>(); }
    const std::string& scene() { return world().scenes().activeScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    bool FramesUntil(const char* name, int limit = 240) {
        for (int i = 0; i < limit && scene() != name; ++i) app->Frame();
        return scene() == name;
    }
    void Key(const char* name) {
        input().InjectKey(name, true);
        app->Frame();
        input().InjectKey(name, false);
        Frames(2);
    }
    void Pad(SDL_GameControllerButton b) {
        input().InjectControllerButton(kPad, b, true);
        app->Frame();
        input().InjectControllerButton(kPad, b, false);
        Frames(2);
    }
    /// A look at the window, for a person checking the panels' art (not compared).
    void Shot(const char* name) {
        eng::Image shot = world().TryGet<eng::RenderSystem>()->CaptureScreen();
        shot.MakeOpaque();
        shot.WritePng(
            (fs::temp_directory_path() / (std::string("grusk_") + name + ".png")).string());
    }
    std::string Selected() {
        auto* es = world().TryGet<eng::EventSystem>();
        eng::GameObject* go = es ? es->currentSelected() : nullptr;
        return go ? go->name() : std::string();
    }
    /// Walks the focus down until it is on `name`.
    bool DownTo(const char* name, bool pad = false) {
        for (int i = 0; i < 12 && Selected() != name; ++i)
            pad ? Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN) : Key("down");
        return Selected() == name;
    }

    static constexpr int kPad = 5;
    fs::path data;
    std::unique_ptr<eng::App> app;
};

TEST_F(FrontDoor, LoadingMenuVigrunPauseMenuContinueByKeysAndPad) {
    app->Frame();
    EXPECT_EQ(scene(), "loading");
    eng::GameObject* blurb = world().Find("Blurb");
    ASSERT_NE(blurb, nullptr);
    ASSERT_TRUE(FramesUntil("mainMenu"));
    Frames(3);

    // Keys alone: the first arrow puts the focus on Play, Enter presses it. A fresh player
    // is pointed to the tutorial; "let me play" starts the Vigrun.
    Key("down");
    ASSERT_EQ(Selected(), "Play");
    Key("return");
    MainMenu* menu = world().FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->ShowTutorialHint.get()->activeSelf());
    Frames(2);
    ASSERT_TRUE(DownTo("No"));
    Key("return");
    ASSERT_TRUE(FramesUntil("mainGame"));
    Frames(70);
    ShapesManager* sm = world().FindObjectOfType<ShapesManager>();
    ASSERT_NE(sm, nullptr);
    sm->gameManager->values.Turn = 7;  // a Vigrun under way

    // The pad alone: B pauses, the focus is on the first button, down to the way out.
    input().InjectJoystickAdded(kPad, "Test pad");
    Frames(2);
    Pad(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(sm->pausePanel.get()->activeSelf());
    EXPECT_EQ(Selected(), "Resume");
    Shot("pause");
    ASSERT_TRUE(DownTo("Quit to menu", true));
    Pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil("mainMenu"));
    Frames(3);

    // The saved Vigrun is offered, with its preview, and continued by pad.
    menu = world().FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->HasSavegame());
    Pad(SDL_CONTROLLER_BUTTON_START);  // a pad takes the menu's focus
    ASSERT_EQ(Selected(), "Play");
    Pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(menu->ContinueDialog.get()->activeSelf());
    ASSERT_TRUE(menu->vigrunPreview.get()->gameObject().activeSelf());
    Frames(2);
    EXPECT_EQ(Selected(), "Continue");
    Shot("continue");
    Pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil("mainGame"));
    Frames(10);
    sm = world().FindObjectOfType<ShapesManager>();
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->gameManager->values.Turn, 7);

    // The end of the Vigrun shows its panel, focused for the pad; nothing was unlocked.
    sm->gameManager->values.causeOfDeath = "cause_of_death_poison";
    ASSERT_TRUE(ShowGameOverPanel(world()));
    Frames(2);
    EXPECT_EQ(Selected(), "New Vigrun");
    Shot("game_over");
    GameOverPanel* over = world().FindObjectOfType<GameOverPanel>();
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(over->noNewUnlocksHint.get()->activeSelf());
    EXPECT_FALSE(over->unlockedPanelToActivate.get()->activeSelf());
    EXPECT_TRUE(over->killedByContainer.get()->activeSelf());
    EXPECT_EQ(over->killedByText.get()->text, i18n::GetByProperty("cause_of_death_poison"));

    // Three scene loads later the lasting managers are still one each.
    for (const char* tag : {"i18n", "AudioManager", "SpriteManager"})
        EXPECT_EQ(world().FindGameObjectsWithTag(tag).size(), 1u) << tag;
}

TEST_F(FrontDoor, TheTutorialByKeysAloneEndsCompletedInTheMenu) {
    ASSERT_TRUE(FramesUntil("mainMenu"));
    Frames(2);
    Key("down");
    ASSERT_TRUE(DownTo("Tutorial"));
    Key("return");
    ASSERT_TRUE(FramesUntil("tutorial"));
    Frames(70);  // the cover fades
    // Page down (E) turns the pages; the last one finishes the tutorial.
    for (int page = 0; page < 20 && scene() == "tutorial"; ++page) {
        Key("e");
        Frames(70);
        if (page == 1) {
            Frames(200);             // mid-loop, with a line drawn
            Shot("tutorial_chain");  // the page that draws a chain
        }
        if (page == 3) Shot("tutorial_health");  // the page with the health ball
    }
    EXPECT_EQ(scene(), "mainMenu");
    EXPECT_EQ(world().Get<eng::Prefs>().GetInt("TUTORIAL_COMPLETED", 0), 1);
    EXPECT_EQ(world().Get<eng::Prefs>().GetInt("StartedTutorial", 0), 1);
}

TEST_F(FrontDoor, AScenePressIsTakenOnceAndAFailedLoadLeavesTheMenuUsable) {
    ASSERT_TRUE(FramesUntil("mainMenu"));
    Frames(2);
    MainMenu* menu = world().FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    // A scene the game does not have: refused, and the menu still acts.
    eng::Log::SetEcho(false);
    EXPECT_FALSE(menu->LoadScene("no_such_scene"));
    EXPECT_FALSE(menu->LoadingAScene);
    Frames(2);
    EXPECT_EQ(scene(), "mainMenu");
    menu->PlayClicked();
    EXPECT_TRUE(menu->ShowTutorialHint.get()->activeSelf());
    menu->ShowTutorialHint.get()->SetActive(false);
    menu->TutorialAdvancedClicked();
    EXPECT_TRUE(menu->LoadingAScene);
    menu->ShowCredits();  // a second press, elsewhere: nothing
    Frames(2);
    EXPECT_EQ(scene(), "tutorial_advanced");
    eng::Log::SetEcho(true);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// A damaged save is not offered to continue: the press says it was refused and where it was
// kept, and the next press starts a new Vigrun. A save whose preview reads but whose board
// does not, and one far larger than any save, are refused the same way.
TEST_F(FrontDoor, ADamagedSaveIsRefusedAtContinueWithWhereItWasKept) {
    const std::string oversized = "{\"Turn\":56}\n" + std::string(RunSave::kMaxBytes, 'x');
    for (const std::string& damaged :
         {std::string("{\"Turn\":3}\nthe rest is gone"),
          std::string("{\"Turn\":56}\n0:0:1:1|Sword|{}\n"), oversized}) {
        SCOPED_TRACE(damaged.substr(0, 40));
        fs::remove_all(data / "Saves");
        fs::create_directories(data / "Saves");
        {
            std::ofstream save(data / "Saves" / "save.txt");
            save << damaged;
        }
        ASSERT_TRUE(FramesUntil("mainMenu"));
        Frames(2);
        MainMenu* menu = world().FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
        testing_log::LogCapture log(eng::LogLevel::Warning);
        menu->PlayClicked();
        EXPECT_FALSE(menu->ContinueDialog.get()->activeSelf());
        const fs::path kept = data / "Saves" / "save.txt.unreadable-1";
        EXPECT_EQ(eng::FileSystem::ReadText(kept), damaged);
        EXPECT_FALSE(menu->HasSavegame());
        MessageBox* box = MessageBox::instance();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(MessageBox::Cancelled());
        EXPECT_EQ(box->title.get()->text, i18n::GetByProperty("error_load_title"));
        EXPECT_NE(box->text.get()->text.find(kept.string()), std::string::npos)
            << box->text.get()->text;
        EXPECT_EQ(log.Count("unreadable"), 1u);
        MessageBox::HideText();
    }
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// A data folder that keeps nothing is told once a run, with where it is, and the menu plays.
TEST_F(FrontDoor, ADataFolderThatKeepsNothingIsToldOnceInTheMenu) {
    { std::ofstream(data / "plain") << "x"; }
    auto& files = world().Get<eng::FileSystem>();
    {
        testing_log::LogCapture quiet;
        files.SetWriteRoot(data / "plain" / "data");
        ASSERT_FALSE(files.CheckWriteRoot());
    }
    ASSERT_TRUE(FramesUntil("mainMenu"));
    Frames(3);
    MessageBox* box = MessageBox::instance();
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(MessageBox::Cancelled());
    EXPECT_EQ(box->title.get()->text, i18n::GetByProperty("error_keep_title"));
    EXPECT_NE(box->text.get()->text.find((data / "plain" / "data").string()), std::string::npos);
    MessageBox::HideText();
    // Back in the menu later in the same run: not told again.
    world().scenes().LoadScene("mainMenu");
    Frames(5);
    EXPECT_TRUE(MessageBox::Cancelled());
}

TEST_F(FrontDoor, TheCrashReportOffersAMailWithTheSave) {
    ASSERT_TRUE(FramesUntil("mainMenu"));
    Frames(2);
    ExceptionSending* report = world().FindObjectOfType<ExceptionSending>(true);
    ASSERT_NE(report, nullptr);
    std::string opened;
    report->openLink = [&opened](const std::string& link) { opened = link; };
    report->saveText = [] { return std::optional<std::string>(std::string(61, 'a')); };
    {
        testing_log::LogCapture quiet;
        eng::Log::Exception("boom&cc=x@example.org", "at Step");
    }
    ASSERT_TRUE(report->panel.get()->activeSelf());
    report->Yes();
    EXPECT_FALSE(report->panel.get()->activeSelf());
    EXPECT_NE(opened.find("boom%26cc%3Dx%40example.org"), std::string::npos);
    EXPECT_NE(opened.find("Current%20Savegame"), std::string::npos);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

TEST_F(FrontDoor, RestartFromThePauseScoresTheVigrunAndStartsANewOneAtOnce) {
    world().scenes().LoadScene("mainGame");
    Frames(70);
    ShapesManager* sm = world().FindObjectOfType<ShapesManager>();
    ASSERT_NE(sm, nullptr);
    sm->gameManager->values.Turn = 9;
    // A handle, not the address: the new controller may well live where the old one did.
    const eng::ObjectRef before = sm->gameObject().ref();
    PausePanel* pause = world().FindObjectOfType<PausePanel>(true);
    ASSERT_NE(pause, nullptr);
    sm->pausePanel.get()->SetActive(true);
    pause->RestartSelected();
    Frames(3);
    ShapesManager* fresh = world().FindObjectOfType<ShapesManager>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(before.get(), nullptr) << "the old game scene is gone";
    Frames(70);
    EXPECT_EQ(fresh->gameManager->values.Turn, 0);
    // The abandoned Vigrun went to the local table.
    EXPECT_TRUE(fs::exists(data / "Scores" / "highscores.json"));
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

TEST_F(FrontDoor, BackFromAVigrunTheMenuShowsAtOnceInTheStoredQuality) {
    world().scenes().LoadScene("mainGame");
    Frames(70);
    ShapesManager* sm = world().FindObjectOfType<ShapesManager>();
    ASSERT_TRUE(sm && sm->screen);
    // Chosen now, so that only the menu can be the one that applies it.
    world().Get<eng::Prefs>().SetInt("QualitySettings", 0);
    ASSERT_NE(eng::GraphicsQuality::Of(world()).level, 0);
    sm->screen->ExitGame();
    ASSERT_NE(world().FindObjectOfType<ScreenTransform>(), nullptr) << "the board's picture";
    ASSERT_TRUE(FramesUntil("mainMenu", 5));
    Frames(3);  // far less than the picture's own fade
    EXPECT_TRUE(world().FindObjectsOfType<ScreenTransform>(true).empty());
    EXPECT_EQ(eng::GraphicsQuality::Of(world()).level, 0);
}

TEST_F(FrontDoor, TheCreditsArriveWithTheSceneChangeSound) {
    ASSERT_TRUE(FramesUntil("mainMenu"));
    Frames(2);
    MainMenu* menu = world().FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    menu->ShowCredits();
    ASSERT_TRUE(FramesUntil("credits", 5));
    Frames(2);
    // The page plays the sound itself as it opens; a headless run has no clips to check.
    SceneChange* arrival = world().FindObjectOfType<SceneChange>();
    ASSERT_NE(arrival, nullptr);
    EXPECT_TRUE(arrival->playUISound);
    EXPECT_TRUE(arrival->playing);
    Frames(70);
    EXPECT_FALSE(arrival->playing) << "done a second later";
}

TEST(SceneChangeSound, PlaysTheSceneChangeAtItsOwnPitchOnceAsItStarts) {
    eng::World world(1);
    world.clock().SetFixedStep(0.25);
    std::vector<std::pair<SoundEffects, float>> played;
    world.CreateObject("Scene change").AddComponent<SceneChange>().playUISound =
        [&played](SoundEffects effect, float pitch) { played.emplace_back(effect, pitch); };
    for (int i = 0; i < 8; ++i) world.Step(0);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, SoundEffects::SceneChange);
    EXPECT_FLOAT_EQ(played[0].second, 1.0f);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

TEST_F(FrontDoor, TheFairyFollowsHerSettingAndIsBlownApartByASceneChange) {
    ASSERT_TRUE(FramesUntil("mainMenu"));
    Frames(2);
    MainMenu* menu = world().FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->fairies.size(), 1u);
    const eng::Ref<MenuFairy> first = menu->fairies[0];
    auto* dialog = world().FindObjectOfType<QualitySettingsDialog>(true);
    ASSERT_TRUE(dialog && dialog->fairyToggle.get());
    dialog->gameObject().SetActive(true);  // the player opens the settings
    Frames(1);
    ASSERT_TRUE(dialog->fairyToggle.get()->isOn());
    dialog->fairyToggle.get()->SetIsOn(false);
    EXPECT_TRUE(menu->fairies.empty());
    ASSERT_NE(first.get(), nullptr);
    EXPECT_TRUE(first.get()->exploded);
    dialog->fairyToggle.get()->SetIsOn(true);
    ASSERT_EQ(menu->fairies.size(), 1u);
    const eng::Ref<MenuFairy> second = menu->fairies[0];
    EXPECT_FALSE(second.get()->exploded);
    menu->TutorialAdvancedClicked();
    EXPECT_TRUE(second.get()->exploded);
}

}  // namespace
}  // namespace grusk
