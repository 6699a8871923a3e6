// The chat app's presence through a fake SDK: the three presences, the refresh on a level
// rise, the user id told to the service once, and the handler switching itself off.
#include <filesystem>
#include <random>

#include "OnlineFixture.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "online/DiscordHandler.h"

namespace online_test {
namespace {

using grusk::DiscordHandler;
namespace discord = grusk::discord;

// The record lives apart from the core: the fixture and each FakeCore hold it by shared pointer,
// so a test can read what was sent and how often callbacks ran without depending on how long the
// handler keeps its core.
struct FakeSdk {
    std::vector<discord::Activity> sent;
    // While this is empty GetCurrentUser throws, so a test that never sets it runs with a user who
    // cannot be read.
    std::optional<std::int64_t> userId;
    bool failCallbacks = false;
    int callbacksRun = 0;
};

// One object plays the core and both managers. The manager bases are inherited privately, which
// still lets the two getters return this from inside the class.
class FakeCore final : public discord::Core, discord::UserManager, discord::ActivityManager {
  public:
    explicit FakeCore(std::shared_ptr<FakeSdk> sdk) : sdk_(std::move(sdk)) {}
    // The count goes up before the throw, so a failing run is counted too. Completions queued by
    // UpdateActivity are answered here with Ok and then dropped, so each is called once.
    void RunCallbacks() override {
        ++sdk_->callbacksRun;
        if (sdk_->failCallbacks) throw discord::ResultException(discord::Result::NotRunning);
        for (auto& done : pending_) done(discord::Result::Ok);
        pending_.clear();
    }
    discord::UserManager* GetUserManager() override { return this; }
    discord::ActivityManager* GetActivityManager() override { return this; }
    void SetLogHook(discord::LogLevel,
                    std::function<void(discord::LogLevel, const std::string&)>) override {}
    discord::User GetCurrentUser() override {
        if (!sdk_->userId) throw discord::ResultException(discord::Result::InternalError);
        return {*sdk_->userId, "grusk"};
    }
    // The activity is recorded at once, but its completion waits for the next RunCallbacks, so the
    // handler sees an asynchronous answer.
    void UpdateActivity(const discord::Activity& a,
                        std::function<void(discord::Result)> done) override {
        sdk_->sent.push_back(a);
        pending_.push_back(std::move(done));
    }
    // Stands in for the SDK's news that the user is known or has changed. It does nothing while no
    // one has subscribed.
    void FireCurrentUser() {
        if (OnCurrentUserUpdate) OnCurrentUserUpdate();
    }

  private:
    std::shared_ptr<FakeSdk> sdk_;
    std::vector<std::function<void(discord::Result)>> pending_;
};

class Presence : public OnlineFixture {
  protected:
    // The menu is loaded before any handler exists, so a handler made by Make starts in mainMenu
    // and its first presence is the menu's.
    void SetUp() override {
        OnlineFixture::SetUp();
        std::random_device rd;
        prefsFile = std::filesystem::temp_directory_path() /
                    ("grusk-presence-" + std::to_string(rd()) + ".json");
        prefs = &world.Emplace<eng::Prefs>(prefsFile);
        world.scenes().Register("mainMenu", [](eng::World&) {});
        world.scenes().Register("mainGame", [](eng::World&) {});
        world.scenes().LoadScene("mainMenu");
        world.Step(0);
        // The scene change took the fixture's host with it; this one stays.
        host = &world.CreateObject("Host").AddComponent<Host>();
        world.DontDestroyOnLoad(host->gameObject());
    }
    // The error_code overload reports a failure instead of throwing, so a preferences file that
    // was never written does not fail the test.
    void TearDown() override {
        OnlineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove(prefsFile, ec);
    }
    // The handler is made on an object that survives scene changes. Its factory and facts source
    // are set after AddComponent, so the tests rely on neither being used before the next Step.
    DiscordHandler& Make(bool withSdk = true) {
        auto& go = world.CreateObject("Presence");
        world.DontDestroyOnLoad(go);
        auto& h = go.AddComponent<DiscordHandler>();
        if (withSdk)
            h.factory = [this](std::int64_t, discord::CreateFlags flags) {
                EXPECT_EQ(flags, discord::CreateFlags::NoRequireDiscord);
                auto c = std::make_unique<FakeCore>(sdk);
                // The raw pointer is taken before ownership moves to the handler, so it is valid
                // only while the handler keeps that core.
                core = c.get();
                return std::unique_ptr<discord::Core>(std::move(c));
            };
        // The lambda reads the member on each call, so a test changes what the handler sees by
        // assigning facts; empty means no player yet.
        h.grusk = [this] { return facts; };
        return h;
    }
    std::shared_ptr<FakeSdk> sdk = std::make_shared<FakeSdk>();
    FakeCore* core = nullptr;
    std::optional<DiscordHandler::GruskFacts> facts;
    eng::Prefs* prefs = nullptr;
    std::filesystem::path prefsFile;
};

TEST_F(Presence, WithoutTheLibraryTheHandlerIsOff) {
    auto& h = Make(false);  // the default factory: no SDK on this machine
    world.Step(0);
    EXPECT_FALSE(h.enabled());
    EXPECT_FALSE(h.switchedOn());
}

TEST_F(Presence, ScenesAndLevelRisesSendTheirPresence) {
    Make();
    world.Step(0);
    ASSERT_EQ(sdk->sent.size(), 1u);
    EXPECT_EQ(sdk->sent[0].Details, "In the main menu.");
    EXPECT_EQ(sdk->sent[0].Assets.LargeImage, "icon");

    world.scenes().LoadScene("mainGame");
    world.Step(0);  // the controller is not there yet: nothing
    EXPECT_EQ(sdk->sent.size(), 1u);
    facts = DiscordHandler::GruskFacts{"Blorg", 7, grusk::MonsterClass::Mage};
    world.Step(0);
    ASSERT_EQ(sdk->sent.size(), 2u);
    EXPECT_EQ(sdk->sent[1].State, "On Vigrun");
    EXPECT_EQ(sdk->sent[1].Details, "Blorg, a level 7 " + sdk->sent[1].Assets.LargeText);
    EXPECT_FALSE(sdk->sent[1].Assets.LargeText.empty());
    EXPECT_EQ(sdk->sent[1].Assets.LargeImage, "mage");
    EXPECT_EQ(DiscordHandler::GetLargeImageName(grusk::MonsterClass::Berserker), "warrior");
    world.Step(0);
    EXPECT_EQ(sdk->sent.size(), 2u);  // the same level: nothing new
    facts->level = 8;
    world.Step(0);
    ASSERT_EQ(sdk->sent.size(), 3u);
    // The first 16 characters are exactly "Blorg, a level 8"; the class name that follows is left
    // out.
    EXPECT_EQ(sdk->sent[2].Details.substr(0, 16), "Blorg, a level 8");
}

TEST_F(Presence, AFailingCallbackSwitchesItOffForGood) {
    auto& h = Make();
    world.Step(0);
    ASSERT_TRUE(h.switchedOn());
    sdk->failCallbacks = true;
    world.Step(0);
    EXPECT_FALSE(h.enabled());
    // Taken after the failing frame, so that run is already in the number.
    const int runs = sdk->callbacksRun;
    sdk->failCallbacks = false;
    // The SDK works again and the scene changes, yet the callback count must stand still and the
    // menu presence remain the only one sent.
    world.scenes().LoadScene("mainGame");
    Frames(3);
    EXPECT_EQ(sdk->callbacksRun, runs);
    EXPECT_EQ(sdk->sent.size(), 1u);
}

TEST_F(Presence, TheUserIdIsSentOnceAndOnlyWhenItChanged) {
    // The stored text equals the id the SDK will report, 1111, so the start has nothing new to
    // tell the service.
    prefs->SetString("DISCORD_USER", "1111");
    sdk->userId = 1111;
    ASSERT_TRUE(SignIn());
    Make();
    world.Step(0);
    Frames(3);
    EXPECT_EQ(server.Count("set_discord_id"), 0);  // the stored one

    sdk->userId = 2222;
    core->FireCurrentUser();
    core->FireCurrentUser();  // while the first is under way
    ASSERT_TRUE(RunUntil([&] { return prefs->GetString("DISCORD_USER") == "2222"; }));
    // The preference now holds 2222, so this third event finds no change. Three events make one
    // request in all.
    core->FireCurrentUser();
    Frames(3);
    EXPECT_EQ(server.Count("set_discord_id"), 1);
    const auto fields = server.LastFields("set_discord_id");
    bool sent = false;
    for (const auto& [name, value] : fields) sent |= name == "discord" && value == "2222";
    EXPECT_TRUE(sent);
}

}  // namespace
}  // namespace online_test
