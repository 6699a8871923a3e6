// The screens around the game as a player meets them in the window: the menu's records (the
// high scores with a Vigrun's details, the achievements as this computer knows them, paged by
// the pad), the list of changes after an update, the community links, the volume panel, the
// credits and the about page; each fits a wide and a tall window (pictures of each are
// written for a person to look at, not compared), and F12 keeps a picture of the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WindowShapes.h"
#include "engine/app/App.h"
#include "engine/core/Calendar.h"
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
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "progression/AchievementService.h"
#include "progression/Achievements.h"
#include "progression/Highscore.h"
#include "scene/GameAchievements.h"
#include "screens/Scenes.h"
#include "screens/TileSelectionDialog.h"
#include "screens/frontdoor/InfoScreens.h"
#include "screens/frontdoor/MainMenu.h"
#include "screens/records/AchievementsList.h"
#include "screens/records/HighScoreDisplay.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/DollMaker.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/PanelSelector.h"
#include "shell/menus/SettingsDialog.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

class AroundScreens : public ::testing::Test {
  protected:
    ~AroundScreens() override {
        app.reset();
        fs::remove_all(data);
    }
    /// The menu in a `w` x `h` window, with the data folder as a previous start left it.
    void OpenMenu(int w, int h, const std::string& changelogSeen = "") {
        app.reset();
        data = fs::temp_directory_path() / ("grusk_around_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data / "Scores");
        {
            std::ofstream table(data / "Scores" / "highscores.json");
            for (int i = 0; i < 3; ++i) {
                Score s;
                s.score = 3000 - 1000 * i;
                s.wave = 4 - i;
                s.name = "Grusk " + std::to_string(i + 1);
                s.causeOfDeath = i == 0 ? "" : "cause_of_death_spikes";
                s.retired = i == 0;
                // The second wore a scarf, the third nothing.
                s.headItemName = i == 0 ? "Items/none" : i == 1 ? "Items/Head/item_head_scarf" : "";
                table << s.ToLine() << "\n";
            }
        }
        if (!changelogSeen.empty())
            std::ofstream(data / "prefs.json") << "{\"CHANGELOG\":\"" << changelogSeen << "\"}";
        eng::AppOptions o;
        o.headless = true;
        o.seed = 3;
        o.width = w;
        o.height = h;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterGameScenes(world());
        world().scenes().LoadScene("mainMenu");
        Frames(4);
        width = w;
        height = h;
    }
    eng::World& world() { return app->world(); }
    eng::Input& input() { return world().Get<eng::Input>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    void Pad(SDL_GameControllerButton b) {
        input().InjectControllerButton(kPad, b, true);
        app->Frame();
        input().InjectControllerButton(kPad, b, false);
        Frames(2);
    }
    void Key(const char* name) {
        input().InjectKey(name, true);
        app->Frame();
        input().InjectKey(name, false);
        Frames(2);
    }
    std::string Selected() {
        auto* es = world().TryGet<eng::EventSystem>();
        eng::GameObject* go = es ? es->currentSelected() : nullptr;
        return go ? go->name() : std::string();
    }
    MainMenu& Menu() { return *world().FindObjectOfType<MainMenu>(); }
    bool Shown(const char* name) {
        eng::GameObject* go = world().Find(name);
        return go && go->activeInHierarchy();
    }
    /// The open window named `name` lies inside the window; a picture of it is written.
    void ExpectFitsAndShoot(const char* windowOf, const std::string& shot) {
        SCOPED_TRACE(shot);
        eng::GameObject* layer = world().Find(windowOf);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->activeInHierarchy());
        eng::GameObject* window = nullptr;
        for (eng::Transform* c : layer->transform().children())
            if (c->gameObject().name() == "Window") window = &c->gameObject();
        if (!window) window = layer;
        const eng::Rect r = eng::RectTransform::Of(*window)->worldRect();
        EXPECT_GE(r.xMin(), -1);
        EXPECT_GE(r.yMin(), -1);
        EXPECT_LE(r.xMax(), static_cast<float>(width) + 1);
        EXPECT_LE(r.yMax(), static_cast<float>(height) + 1);
        // Not shrunk to a stamp: the window takes a fair share of the screen's width.
        EXPECT_GT(r.w, 0.3f * static_cast<float>(width));
        eng::Image picture = world().TryGet<eng::RenderSystem>()->CaptureScreen();
        picture.MakeOpaque();
        picture.WritePng((fs::temp_directory_path() / ("grusk_" + shot + ".png")).string());
    }

    static constexpr int kPad = 5;
    fs::path data;
    int width = 0, height = 0;
    std::unique_ptr<eng::App> app;
};

TEST_F(AroundScreens, TheRecordsByPadAloneScoresDetailsAndAchievements) {
    OpenMenu(1280, 720);
    input().InjectJoystickAdded(kPad, "Test pad");
    Pad(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(Selected(), "Play") << "a pad takes the menu's focus";
    // From Play, left leads into the second column, to the records.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_EQ(Selected(), "High scores");
    Pad(SDL_CONTROLLER_BUTTON_A);
    Frames(3);
    ASSERT_TRUE(Shown("Records"));
    auto* selector = world().FindObjectOfType<PanelSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->titleObject.get()->text, i18n::Get(I18nKey::HIGHSCORES_TITLE_LOCAL));
    EXPECT_EQ(Selected(), "Score Entry for Rank 1") << "the best Vigrun has the focus";
    auto* scores = world().FindObjectOfType<HighScoreDisplay>();
    ASSERT_EQ(scores->shownRows.size(), 3u);
    EXPECT_EQ(scores->shownRows[1].cause, i18n::GetByProperty("cause_of_death_spikes"));
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Selected(), "Score Entry for Rank 2");

    // A opens the Vigrun's details; B closes them and the focus is back on its row.
    Pad(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    ASSERT_TRUE(Shown("Score details"));
    auto* details = world().FindObjectOfType<ScoreDetails>();
    ASSERT_TRUE(details->shown);
    EXPECT_EQ(details->shown->name, "Grusk 2");
    EXPECT_NE(details->lines.get()->text.find(i18n::GetByProperty("cause_of_death_spikes")),
              std::string::npos);
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown("Score details"));
    EXPECT_TRUE(Shown("Records"));
    EXPECT_TRUE(MessageBox::Cancelled()) << "the press closed the details alone, no quit question";

    // Right turns to the achievements; the title flips to theirs.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Frames(40);
    EXPECT_EQ(selector->currentPanel, 1);
    EXPECT_EQ(selector->titleObject.get()->text, i18n::Get(I18nKey::ACHIEVEMENTS_TITLE));
    EXPECT_FALSE(Shown("Scores page")) << "the old page shrank away";
    // Nobody is signed in: every achievement, as this computer knows it, and no spinner.
    auto* list = world().FindObjectOfType<AchievementsList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows.size(), Achievements::AllCodes().size());
    EXPECT_TRUE(list->OfflineNote.get()->activeInHierarchy());
    EXPECT_FALSE(list->LoadingIndicator.get()->activeInHierarchy());
    EXPECT_EQ(Selected(), "Achievement");
    // Right again wraps round to the scores; B closes the records.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Frames(40);
    EXPECT_EQ(selector->currentPanel, 0);
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown("Records"));
    EXPECT_EQ(world().scenes().activeScene(), "mainMenu") << "B closed the records, not the game";
}

/// A game service whose list of achievements comes when the test says.
class HeldAchievementService final : public AchievementService {
  public:
    bool Authenticated() const override { return true; }
    void ReportProgress(const std::string& code, int, ReportDone done) override {
        done(code, true);
    }
    void QueryAchievements(ListDone done) override {
        ++queries;
        waiting = std::move(done);
    }
    void Answer(std::vector<Record> list) {
        if (auto done = std::exchange(waiting, {})) done(std::move(list));
    }
    int queries = 0;
    ListDone waiting;
};

TEST_F(AroundScreens, ScoreDetailsShowTheGruskAsTheRecordWoreIt) {
    OpenMenu(1280, 720);
    Menu().ShowHighScores();
    Frames(3);
    auto* scores = world().FindObjectOfType<HighScoreDisplay>();
    eng::GameObject* area = scores->details.get()->portraitArea.get();
    auto* doll = area->GetComponentInChildren<DollMaker>(true);
    ASSERT_NE(doll, nullptr);
    auto pieces = [doll] {
        std::vector<std::string> out;
        for (const auto& ref : doll->createdItems())
            if (eng::GameObject* go = ref.get()) out.push_back(go->name());
        return out;
    };
    eng::GameObject& classImage = scores->details.get()->classImage.get()->gameObject();
    // A day of no season, so the scarf is not swapped for a seasonal look.
    world().Get<eng::Calendar>().SetNowSource([] { return std::int64_t{1782907200}; });
    scores->ShowDetails(2);
    Frames(2);
    EXPECT_TRUE(doll->gameObject().activeInHierarchy());
    EXPECT_EQ(pieces(), std::vector<std::string>{"doll_head_scarf"});
    EXPECT_FALSE(classImage.activeSelf());
    // Nothing worn: no doll, not even the last one, and the class shows instead.
    scores->ShowDetails(3);
    Frames(2);
    EXPECT_FALSE(doll->gameObject().activeSelf());
    EXPECT_TRUE(pieces().empty());
    EXPECT_TRUE(classImage.activeSelf());
}

TEST_F(AroundScreens, TheAchievementsAskTheServiceShowItsFailureAndAskAgain) {
    OpenMenu(1280, 720);
    HeldAchievementService service;
    Achievements& achievements = AchievementsOf(world());
    achievements.service = &service;
    Menu().ShowAchievements();
    Frames(3);
    auto* list = world().FindObjectOfType<AchievementsList>();
    ASSERT_NE(list, nullptr);
    EXPECT_GE(service.queries, 1) << "the screen asks at once";
    EXPECT_TRUE(list->LoadingIndicator.get()->activeInHierarchy());
    EXPECT_FALSE(list->OfflineNote.get()->activeInHierarchy());
    // An empty answer is a failure: the failure shows, with what this computer knows.
    service.Answer({});
    Frames(2);
    EXPECT_TRUE(list->FailIndicator.get()->activeInHierarchy());
    EXPECT_FALSE(list->LoadingIndicator.get()->activeInHierarchy());
    EXPECT_EQ(list->rows.size(), Achievements::AllCodes().size());
    // Asking again shows the spinner and queries once more; the service's list then shows,
    // a locked one greyed.
    const int before = service.queries;
    list->Reload();
    Frames(2);
    EXPECT_EQ(service.queries, before + 1);
    EXPECT_TRUE(list->LoadingIndicator.get()->activeInHierarchy());
    service.Answer({{"CLEANER", "Cleaner", 1, true}, {"NEMESIS", "Nemesis", 2, false}});
    Frames(2);
    EXPECT_FALSE(list->LoadingIndicator.get()->activeInHierarchy());
    ASSERT_EQ(list->rows.size(), 2u);
    const AchievementEntry* locked = list->rows[1].get();
    EXPECT_EQ(locked->TitleObject.get()->text, i18n::GetByProperty("Achievement_NEMESIS_title"));
    EXPECT_TRUE(locked->LockedIcon.get()->activeSelf());
    EXPECT_FALSE(list->rows[0].get()->LockedIcon.get()->activeSelf());
    EXPECT_LT(locked->ImageObject.get()->color.r, 0.5f) << "a locked picture is greyed";
    achievements.service = nullptr;
}

TEST_F(AroundScreens, TheChangelogShowsOnceAfterAnUpdateAndNeverOnAFirstStart) {
    OpenMenu(1280, 720);
    EXPECT_FALSE(Shown("Changelog")) << "a fresh installation";
    EXPECT_EQ(world().TryGet<eng::Prefs>()->GetString("CHANGELOG"), GRUSK_VERSION);
    OpenMenu(1280, 720, "0.0.1");
    ASSERT_TRUE(Shown("Changelog")) << "the first start after an update";
    auto* log = world().FindObjectOfType<Changelog>();
    ASSERT_NE(log, nullptr);
    const auto* entry = world().FindObjectOfType<ChangeLogEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->title.get()->text,
              i18n::Replace(i18n::GetByProperty("changelog_entry_version"), GRUSK_VERSION));
    EXPECT_EQ(world().TryGet<eng::Prefs>()->GetString("CHANGELOG"), GRUSK_VERSION);
    OpenMenu(1280, 720, GRUSK_VERSION);
    EXPECT_FALSE(Shown("Changelog")) << "once";
}

// A wide and a tall window, one instance each, so the two run side by side; the screens
// are visited from the menu in two halves, each in a window of its own.
class AroundScreensInWindow : public AroundScreens,
                              public ::testing::WithParamInterface<test::WindowShape> {
  protected:
    AroundScreensInWindow()
        : size(std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second)) {}
    /// Escape closes the window on top.
    void CloseTop() {
        Key("escape");
        Frames(2);
    }
    const std::string size;
};

TEST_P(AroundScreensInWindow, TheMenuAndTheRecordsFit) {
    const auto [w, h] = GetParam();
    OpenMenu(w, h);
    for (const char* button : {"Play", "High scores", "Tiles", "Community", "Quit"}) {
        eng::GameObject* b = world().Find(button);
        ASSERT_NE(b, nullptr) << button;
        const eng::Rect r = eng::RectTransform::Of(*b)->worldRect();
        EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= w && r.yMax() <= h)
            << button << " at " << size;
    }
    ExpectFitsAndShoot("Menu Canvas", "menu_" + size);
    Menu().ShowHighScores();
    Frames(4);
    ExpectFitsAndShoot("Records", "records_scores_" + size);
    world().FindObjectOfType<HighScoreDisplay>()->ShowDetails(2);
    Frames(3);
    ExpectFitsAndShoot("Score details", "score_details_" + size);
    CloseTop();
    CloseTop();
    Menu().ShowAchievements();
    Frames(40);
    ExpectFitsAndShoot("Records", "records_achievements_" + size);
    CloseTop();
    Menu().ShowChangelog();
    Frames(3);
    ExpectFitsAndShoot("Changelog", "changelog_" + size);
}

TEST_P(AroundScreensInWindow, TheDialogsAndThePagesFit) {
    OpenMenu(GetParam().first, GetParam().second);
    Menu().OpenTileSelectionDialog();
    Frames(3);
    ExpectFitsAndShoot("Tile selection", "tiles_" + size);
    EXPECT_GE(world().FindObjectsOfType<SelectableTileset>().size(), 1u);
    CloseTop();
    Menu().OpenLanguageDialog();
    Frames(2);
    ASSERT_NE(Menu().languagePanel.get(), nullptr);
    EXPECT_TRUE(Menu().languagePanel.get()->activeInHierarchy());
    Menu().languagePanel.get()->SetActive(false);
    Menu().ShowCommunity();
    Frames(3);
    ExpectFitsAndShoot("Community links", "community_" + size);
    CloseTop();
    auto* settings = world().FindObjectOfType<QualitySettingsDialog>(true);
    ASSERT_NE(settings, nullptr);
    settings->gameObject().SetActive(true);
    Frames(2);
    settings->volumeButton.get()->onClick.Invoke();
    Frames(3);
    ExpectFitsAndShoot("Volume panel", "volume_" + size);
    CloseTop();
    CloseTop();
    EXPECT_FALSE(settings->gameObject().activeSelf());
    Menu().ShowCredits();
    Frames(6);
    ASSERT_EQ(world().scenes().activeScene(), "credits");
    ExpectFitsAndShoot("Page Canvas", "credits_" + size);
    EXPECT_EQ(world().FindObjectOfType<Credits>()->CreditsText.get()->text.rfind(
                  i18n::GetByProperty("credits_created_by"), 0),
              0u);
    world().scenes().LoadScene("about");
    Frames(6);
    ExpectFitsAndShoot("Page Canvas", "about_" + size);
    EXPECT_EQ(world().FindObjectOfType<About>()->text.get()->text,
              BuildAboutText(HexOfColor(world().FindObjectOfType<About>()->headerColor)));
}

INSTANTIATE_TEST_SUITE_P(WideAndTall, AroundScreensInWindow,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}),
                         test::WindowShapeName);

TEST_F(AroundScreens, F12KeepsAPictureOfTheWindowInTheDataFolder) {
    OpenMenu(640, 360);
    Key("f12");
    Frames(2);
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(data)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("SS_", 0) == 0 && e.path().extension() == ".png") ++pictures;
    }
    EXPECT_EQ(pictures, 1);
}

}  // namespace
}  // namespace grusk
