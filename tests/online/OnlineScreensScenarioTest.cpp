// The online screens as a player walks them in the menu, against the loopback service: an
// account is made, signed in, its profile edited with a new avatar, its password changed,
// the boards and a score's details opened; and the sign-in by hand without a secret
// service or without a service address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "LoopbackGameService.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/CredentialStore.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/AccountRules.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "screens/Scenes.h"
#include "screens/frontdoor/MainMenu.h"
#include "screens/online/AccountScreens.h"
#include "screens/online/AvatarPicker.h"
#include "screens/online/LeaderboardScreen.h"
#include "shell/menus/MessageBox.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

/// A desktop without a secret service: nothing can be written, nothing is read.
struct NoSecretService final : eng::CredentialStore {
    int writes = 0;
    std::string Read(std::string_view) override { return {}; }
    bool Write(std::string_view, std::string_view) override {
        ++writes;
        return false;
    }
    bool Erase(std::string_view) override { return false; }
};

// Runs the whole app headless with its data in a directory of its own. A test must call Start
// first, since world() reads through app, which is empty until then.
class OnlineScreens : public ::testing::Test {
  protected:
    // The order matters: the service address has to be in prefs.json before the app starts, and
    // the replacement credential store has to be in the world before the menu scene loads, so that
    // the screens find it.
    void Start(bool withAddress, bool secretService = true) {
        data = fs::temp_directory_path() / ("grusk_online_screens_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        if (withAddress) {
            ASSERT_GT(server.Start(), 0);
            std::ofstream(data / "prefs.json")
                << R"({"SERVICE_ADDRESS": ")" << server.BaseAddress() << R"("})";
        }
        eng::AppOptions o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        ASSERT_TRUE(app->Init());
        if (!secretService)
            store = &world().Provide<eng::CredentialStore>(std::make_shared<NoSecretService>());
        RegisterGameScenes(world());
        world().scenes().LoadScene("mainMenu");
        // A few frames let the requested scene load and its screens start before a test looks for
        // them.
        for (int i = 0; i < 5; ++i) app->Frame();
    }
    // The app goes first, so it no longer uses the service or its files when the server stops and
    // the directory is removed. The reset does no harm if a test has already ended the app itself.
    void TearDown() override {
        app.reset();
        server.Stop();
        fs::remove_all(data);
    }
    eng::World& world() { return app->world(); }
    // Runs frames until the condition holds. The limit is a number of rounds, each with a two
    // millisecond pause that gives the server thread time to answer; the last check returns
    // whether the condition was met.
    template <class Done>
    bool Until(Done done, int rounds = 2000) {
        for (int i = 0; i < rounds && !done(); ++i) {
            app->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    template <class T>
    T& Screen() {
        T* t = world().FindObjectOfType<T>(true);
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // Searches depth first and returns the first match: a child's own name is compared before
    // anything below it, and the root itself is not considered. Two objects with the same name are
    // therefore told apart only by their place in the tree.
    static eng::GameObject* Child(eng::GameObject& root, std::string_view name) {
        for (eng::Transform* t : root.transform().children()) {
            if (t->gameObject().name() == name) return &t->gameObject();
            if (eng::GameObject* found = Child(t->gameObject(), name)) return found;
        }
        return nullptr;
    }
    // Calls the button directly instead of sending a pointer event, then runs one frame so that
    // the effect is in place on return.
    void Press(eng::GameObject& root, const char* name) {
        eng::GameObject* go = Child(root, name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->GetComponent<eng::Button>()) << name;
        go->GetComponent<eng::Button>()->Press();
        app->Frame();
    }
    // The key is held for one frame and released for another, so a following Key call counts as a
    // new press.
    void Key(const char* name) {
        world().Get<eng::Input>().InjectKey(name, true);
        app->Frame();
        world().Get<eng::Input>().InjectKey(name, false);
        app->Frame();
    }
    // Gives the name of the focused object, or an empty string when there is no event system or
    // nothing is selected.
    std::string Selected() {
        auto* es = world().TryGet<eng::EventSystem>();
        eng::GameObject* go = es ? es->currentSelected() : nullptr;
        return go ? go->name() : std::string();
    }
    // Sets the text as it is, with its outer spaces, so any trimming has to come from the form.
    static void Type(const eng::Ref<eng::InputField>& f, const std::string& text) {
        ASSERT_TRUE(f.get());
        f.get()->SetText(text);
    }
    // An empty result means that no message is showing: there is no box, or it has been cancelled.
    // Otherwise the title and the text come back in one string.
    std::string Box() {
        MessageBox* box = MessageBox::instance();
        if (!box || box->cancelled) return {};
        return box->title.get()->text + " / " + box->text.get()->text;
    }
    // The pictures are for looking at and are not compared with anything. They go beside the data
    // directory and not into it, so TearDown does not remove them.
    void Shot(const char* name) {
        eng::Image shot = world().TryGet<eng::RenderSystem>()->CaptureScreen();
        shot.MakeOpaque();
        shot.WritePng(
            (fs::temp_directory_path() / (std::string("grusk_") + name + ".png")).string());
    }

    loopback::GameService server{""};
    fs::path data;
    std::unique_ptr<eng::App> app;
    eng::CredentialStore* store = nullptr;
};

// One long walk in which each part builds on the account left by the part before it, so the steps
// cannot be reordered or run alone.
TEST_F(OnlineScreens, RegisterSignInEditPickChangePasswordAndReadTheBoards) {
    Start(true);
    const auto& service = QuarnellGamesService::GetInstance(world());
    world().Find("Online")->GetComponent<eng::Button>()->Press();
    app->Frame();
    eng::GameObject* hub = world().Find("Online hub");
    ASSERT_TRUE(hub && hub->activeSelf());
    // The profile and password need a signed-in player.
    app->Frame();
    EXPECT_FALSE(Child(*hub, "Profile")->GetComponent<eng::Button>()->interactable());
    // Escape closes the hub and nothing else (no question whether to quit).
    Key("escape");
    EXPECT_FALSE(hub->activeSelf());
    EXPECT_EQ(Box(), "");
    world().Find("Online")->GetComponent<eng::Button>()->Press();
    app->Frame();
    ASSERT_TRUE(hub->activeSelf());

    // By keys alone: the hub's focus starts on the boards, one step down is the registration.
    app->Frame();
    EXPECT_EQ(Selected(), "Leaderboards");
    Key("down");
    EXPECT_EQ(Selected(), "Register");
    Key("return");
    RegisterProfile& form = Screen<RegisterProfile>();
    ASSERT_TRUE(form.gameObject().activeSelf());
    // The spaces around the name and after the address are there to be trimmed. The checks after
    // the upload expect "Cave Dweller" and find the account by the address without its space.
    Type(form.Name, "  Cave Dweller ");
    Type(form.Email, "dweller@example.org ");
    Type(form.EmailConfirm, "dweller@example.org");
    Type(form.Password, "abc");
    Type(form.PasswordConfirm, "abc");
    Press(form.gameObject(), "Register");
    // The password has three characters, and the message has to name the figure 4.
    EXPECT_NE(Box().find("4"), std::string::npos) << Box();  // too short: nothing sent
    EXPECT_EQ(server.Count("register_player"), 0);
    MessageBox::HideText();
    Type(form.Password, "fez and tentacles");
    // Only the two password fields are filled again; the rest of the form must have kept its text
    // after the refusal.
    Type(form.PasswordConfirm, "fez and tentacles");
    Shot("online_register");
    // The picker offers the game's avatars, and the second one is taken.
    form.StartAvatarSelection();
    ProfilePictureSelection& picker = *form.AvatarSelection.get();
    app->Frame();
    eng::GameObject* grid = picker.Container.get();
    ASSERT_GE(grid->transform().childCount(), 4u);
    Shot("online_avatar_picker");
    grid->transform().children()[1]->gameObject().GetComponent<eng::Button>()->Press();
    EXPECT_EQ(picker.selectedFilename, "grusk_ember");
    Press(form.gameObject(), "Register");
    // The form closes itself once the registration has gone through, so its disappearance is the
    // signal to wait for.
    ASSERT_TRUE(Until([&] { return !form.gameObject().activeSelf(); }));
    EXPECT_EQ(form.Name.get()->text(), "Cave Dweller");
    auto made = server.AccountOf("dweller@example.org");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->avatar, "grusk_ember");
    auto* credentials = world().TryGet<eng::CredentialStore>();
    // Registration also stores the account on this machine, which the sign-in below depends on.
    EXPECT_EQ(credentials->Read("USERNAME"), "dweller@example.org");
    MessageBox::HideText();

    // Signing in with what the form remembered.
    MainMenu& menu = Screen<MainMenu>();
    menu.LogInClicked();
    // No field is typed into here, so the address and password have to come from what the
    // registration stored.
    menu.LogInUsingEnteredCredentials();
    ASSERT_TRUE(Until([&] { return service.Authenticated(); }));

    // The profile: the account and its code, a new name and avatar.
    app->Frame();
    ASSERT_TRUE(hub->activeSelf());
    ASSERT_TRUE(Child(*hub, "Profile")->GetComponent<eng::Button>()->IsInteractable());
    Press(*hub, "Profile");
    EditProfile& profile = Screen<EditProfile>();
    ASSERT_TRUE(profile.gameObject().activeSelf());
    // The label is built from the address and the account's id, so the expected text uses the id
    // the service gave to the signed-in player.
    EXPECT_EQ(profile.Email.get()->text,
              account::AccountLabel("dweller@example.org", service.myself()->id));
    EXPECT_EQ(profile.Name.get()->text(), "Cave Dweller");
    ProfilePictureSelection& profilePicker = *profile.SelectionPanel.get();
    // The picker already has a selection when the profile opens, before the player has chosen
    // anything.
    ASSERT_TRUE(profilePicker.currentlySelected.get());
    Shot("online_profile");
    Press(profile.gameObject(), "Choose avatar");
    ASSERT_TRUE(profilePicker.gameObject().activeSelf());
    // The third entry of the grid, index 2, which the check after saving expects to be
    // grusk_frost; the registration took index 1.
    profilePicker.Container.get()
        ->transform()
        .children()[2]
        ->gameObject()
        .GetComponent<eng::Button>()
        ->Press();
    Type(profile.Name, "Deep Dweller");
    Press(profile.gameObject(), "Save");
    ASSERT_TRUE(Until([&] { return !profile.gameObject().activeSelf(); }));
    // The signed-in player's own record must change as well as the service's copy, without a new
    // sign-in.
    EXPECT_EQ(service.myself()->name, "Deep Dweller");
    EXPECT_EQ(service.myself()->avatar.filename, "grusk_frost");
    EXPECT_EQ(server.AccountOf("dweller@example.org")->name, "Deep Dweller");

    // The password: refused while the old one is wrong, then changed.
    Press(*hub, "Password");
    PasswordChange& password = Screen<PasswordChange>();
    Shot("online_password");
    Type(password.OldPassword, "not it");
    Type(password.NewPassword, "a newer secret");
    Type(password.NewPasswordConfirm, "a newer secret");
    password.ChangePasswordClicked();
    // The message is read right after the click with no frame in between, so this refusal cannot
    // have waited for an answer from the service.
    EXPECT_NE(Box(), "");
    MessageBox::HideText();
    // The two fields for the new password still hold their text, so correcting the old one is
    // enough.
    Type(password.OldPassword, "fez and tentacles");
    password.ChangePasswordClicked();
    ASSERT_TRUE(Until([&] { return !password.gameObject().activeSelf(); }));
    EXPECT_EQ(server.AccountOf("dweller@example.org")->password, "a newer secret");
    // The stored password has to follow the change, or a later sign-in from the store would use
    // the old one.
    EXPECT_EQ(credentials->Read("PASSWORD"), "a newer secret");

    // The boards with the player's score, and its details.
    server.SetAvatar("unused", "");
    auto* boards = SocialControls::GetLeaderboardsObject(world());
    // A run made up by hand. Its wave, 3, travels in the score's extras and has to come out again
    // on the details screen.
    RunSummary run;
    run.monsterClass = 2;
    run.items[0] = std::array<int, 3>{8, 1, 0};  // a sword
    run.items[2] = std::array<int, 3>{4, 1, 0};  // armour
    run.wave = 3;
    boards->StoreScore(4321, 2, Leaderboards::GenerateExtras(run));
    ASSERT_TRUE(Until([&] { return server.scores().size() == 1; }));
    // Drops the boards held so far, so the row checked below has to come from a fetch made after
    // the score arrived.
    boards->leaderboards.reset();
    Press(*hub, "Leaderboards");
    HighScoreDisplayOnline& screen = Screen<HighScoreDisplayOnline>();
    // Waits for the pending rebuild as well as for the row, since a rebuild could replace the row
    // whose pointer is taken next.
    ASSERT_TRUE(
        Until([&] { return screen.UserToCreatedEntry.size() == 1 && !screen.willRebuild; }));
    ScoreEntryOnline* row =
        screen.UserToCreatedEntry.begin()->second.get()->GetComponent<ScoreEntryOnline>();
    // The score shows the name from the profile edit, not the one the account was registered with.
    EXPECT_EQ(row->nameText.get()->text, "Deep Dweller");
    EXPECT_EQ(row->rankText.get()->text, "#1");
    Shot("online_leaderboards");
    row->button.get()->Press();
    app->Frame();
    OnlineScoreDetails& details = Screen<OnlineScoreDetails>();
    EXPECT_TRUE(details.gameObject().activeSelf());
    EXPECT_EQ(details.Name.get()->text, "Deep Dweller");
    EXPECT_EQ(details.Wave.get()->text, "3");
    app->Frame();
    EXPECT_TRUE(details.EquippedGrusk);  // the portrait was dressed once after the Show
    Shot("online_details");
    // A failed fetch keeps the rows and says so; closing the screen ends the fetch.
    details.gameObject().SetActive(false);
    server.Script("leaderboards_around_me", {500, "busy"});
    screen.RetryLoadingLeaderboard();
    ASSERT_TRUE(
        Until([&] { return boards->loadingOfLeaderboardsFailed && !boards->QueryRunning(); }));
    app->Frame();
    EXPECT_TRUE(screen.noConnectionIndicator.get()->activeSelf());
    // The row from the earlier fetch is still there although the latest one failed, next to the
    // sign that there is no connection.
    EXPECT_EQ(screen.UserToCreatedEntry.size(), 1u);
    // This answer is held back until Release, so the query is sure to be running when the screen
    // closes.
    server.Script("leaderboards_around_me", {200, "", true});
    screen.RetryLoadingLeaderboard();
    ASSERT_TRUE(boards->QueryRunning());
    screen.gameObject().SetActive(false);
    app->Frame();
    // The server has not answered yet, so only closing the screen can have ended the query.
    EXPECT_FALSE(boards->QueryRunning());
    // Lets the held answer go before TearDown stops the server.
    server.Release();
}

TEST_F(OnlineScreens, WithoutASecretServiceTheTypedAccountServesThisSignInOnly) {
    Start(true, false);
    // The account is put on the service directly, since no registration takes place in this test.
    server.AddAccount("grusk@example.org", "tentacles and fez", "Vigrun Veteran");
    MainMenu& menu = Screen<MainMenu>();
    menu.LogInClicked();
    // The account has to be typed, because this credential store returns nothing for any name.
    Type(menu.LogIn_Email, "grusk@example.org");
    Type(menu.LogIn_Password, "tentacles and fez");
    menu.LogInUsingEnteredCredentials();
    ASSERT_TRUE(Until([&] { return QuarnellGamesService::GetInstance(world()).Authenticated(); }));
    app.reset();  // the program ends: everything it keeps is written
    // Goes through all that the program left in its data directory, whatever the file is called,
    // and reads it as raw bytes. On failure the message names the file that held the password.
    for (const auto& file : fs::recursive_directory_iterator(data)) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find("tentacles and fez"), std::string::npos) << file.path();
    }
}

TEST_F(OnlineScreens, ASignInByHandThatFailsSaysWhy) {
    // No server is started and no address is written, so the sign-in has no service to turn to.
    Start(false);
    MainMenu& menu = Screen<MainMenu>();
    menu.LogInClicked();
    Type(menu.LogIn_Email, "grusk@example.org");
    Type(menu.LogIn_Password, "tentacles and fez");
    menu.LogInUsingEnteredCredentials();
    // Waits for any message at all, so the next check can print the text it found if it is the
    // wrong one.
    ASSERT_TRUE(Until([&] { return !Box().empty(); }));
    EXPECT_NE(Box().find("no service address: the game plays offline"), std::string::npos) << Box();
}

}  // namespace
}  // namespace grusk
