// The real game, headless, against the loopback service: a player who asked to stay signed
// in starts the game with stored credentials, is signed in automatically, and at game over
// the score reaches the global and class boards and the lasting progress makes a round trip
// through the cloud copy.
#include <filesystem>
#include <fstream>
#include <random>

#include "OnlineFixture.h"
#include "engine/app/App.h"
#include "engine/core/Base64.h"
#include "engine/core/Prefs.h"
#include "engine/net/CredentialStore.h"
#include "engine/net/Gzip.h"
#include "online/CloudSave.h"
#include "progression/Achievements.h"
#include "progression/Unlockables.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"

namespace online_test {
namespace {

TEST(GameScenario, AutomaticSignInScoreUploadAtGameOverAndCloudRoundTrip) {
    loopback::GameService server;
    ASSERT_GT(server.Start(), 0);
    server.AddAccount(kEmail, kPassword, "Returning Grusk");
    server.SetCloud(kEmail, eng::Base64::Encode(*eng::Gzip::Compress("AXES@Hunter/True#@@@@")));

    std::random_device rd;
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("grusk-online-scenario-" + std::to_string(rd()));
    {
        eng::AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = dataDir.string();
        eng::App app(options);
        ASSERT_TRUE(app.Init());
        eng::World& world = app.world();

        // What a player who asked to stay signed in has: the flag and the service address in
        // the preferences, the secrets in the credential store (in memory when headless).
        auto& prefs = world.Get<eng::Prefs>();
        prefs.SetInt("LOGIN", 1);
        prefs.SetString("SERVICE_ADDRESS", server.BaseAddress());
        ASSERT_TRUE(world.Get<eng::CredentialStore>().Write("USERNAME", kEmail));
        ASSERT_TRUE(world.Get<eng::CredentialStore>().Write("PASSWORD", kPassword));
        // The client key is given when the build is configured; the tests use a dummy one.
        auto settings = grusk::online::ServiceSettings::FromPrefs(&prefs);
        settings.clientKey = "test-client-key";
        auto& service = world.Emplace<grusk::QuarnellGamesService>(world, settings);

        grusk::RegisterGameScenes(world);
        world.scenes().LoadScene("mainGame");
        auto frames = [&](auto done) {
            for (int i = 0; i < 3000 && !done(); ++i) {
                app.Frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return done();
        };
        // An achievement earned before the sign-in has answered waits for it.
        grusk::ShapesManager* sm = nullptr;
        ASSERT_TRUE(frames([&] { return (sm = world.FindObjectOfType<grusk::ShapesManager>()); }));
        ASSERT_FALSE(service.Authenticated());
        sm->achievements->UnlockAchievement(grusk::Achievements::CLEANER);

        ASSERT_TRUE(frames([&] { return service.Authenticated(); }));
        EXPECT_EQ(service.myself()->name, "Returning Grusk");
        EXPECT_EQ(server.Count("sign_in"), 1);
        sm->achievements->UnlockAchievement(grusk::Achievements::NEMESIS);
        ASSERT_TRUE(frames([&] {
            auto account = server.AccountOf(kEmail);
            return account->progress["CLEANER"] == 1 && account->progress["NEMESIS"] == 1;
        }));
        sm->unlockables->UnlockAFeature("SWORDS");
        sm->SetGameOver();
        auto& cloud = grusk::iCloudSave::Instance(world);
        ASSERT_TRUE(frames([&] {
            return server.scores().size() == 1 &&
                   cloud.State == grusk::iCloudSave::CloudState::UPLOADED;
        }));
        const auto score = server.scores()[0];
        EXPECT_EQ(score.boards, (std::vector<int>{1, 2}));  // global and Newbie
        EXPECT_EQ(std::count(score.extras.begin(), score.extras.end(), '|'), 5);
        // Downloaded and merged before the upload: the cloud's unlocks are here, and the
        // upload carries both sides.
        EXPECT_TRUE(sm->unlockables->hasUnlocked("AXES"));
        EXPECT_TRUE(sm->unlockables->hasUnlocked(grusk::EnemyType::Hunter));
        const std::string uploaded =
            *eng::Gzip::Decompress(*eng::Base64::Decode(server.Cloud(kEmail)));
        EXPECT_EQ(uploaded.substr(0, uploaded.find('@')), "SWORDS|AXES");  // in list order
        // The password never reached the preferences.
        EXPECT_EQ(prefs.GetString("PASSWORD", "absent"), "absent");
    }
    server.Stop();
    // Nothing the game wrote holds the password: not the log, not the preferences.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(kPassword), std::string::npos) << entry.path();
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace
}  // namespace online_test
