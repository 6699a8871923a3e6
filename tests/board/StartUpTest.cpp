// The game scene's start-up: the automatic sign-in takes the account's secrets from the
// protected store and is skipped, with a log line, when they are missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/ShapesManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/MemoryCredentialStore.h"
#include "online/QuarnellGamesService.h"

namespace grusk {
namespace {

TEST(StartUp, AutomaticLoginNeedsTheFlagAndBothSecrets) {
    struct Case {
        int loginFlag;
        const char *email, *password;
        int attempts;
        bool abortedLine;
    } cases[] = {
        {0, "a@b.c", "pw", 0, false},
        {1, "a@b.c", "pw", 1, false},
        {1, "", "pw", 0, true},
        {1, "a@b.c", "", 0, true},
    };
    auto prefsFile = std::filesystem::temp_directory_path() / "grusk-startup-prefs.json";
    for (const auto& c : cases) {
        eng::World world(1);
        eng::Prefs prefs(prefsFile);
        prefs.SetInt("LOGIN", c.loginFlag);
        auto store = std::make_shared<eng::MemoryCredentialStore>();
        store->Write("USERNAME", c.email);
        store->Write("PASSWORD", c.password);
        world.Provide<eng::CredentialStore>(store);
        bool aborted = false;
        int id = eng::Log::AddListener([&](eng::LogLevel, const std::string& m) {
            aborted |= m == "Aborting login as the credentials are empty";
        });
        auto& sm = world.CreateObject("Game").AddComponent<ShapesManager>();
        sm.prefs = &prefs;
        world.Step(0);
        eng::Log::RemoveListener(id);
        EXPECT_EQ(QuarnellGamesService::GetInstance(world).loginAttempts(), c.attempts)
            << c.loginFlag;
        EXPECT_EQ(aborted, c.abortedLine);
        prefs.DeleteAll();
    }
    std::filesystem::remove(prefsFile);
}

}  // namespace
}  // namespace grusk
