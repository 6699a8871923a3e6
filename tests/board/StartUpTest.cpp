// The game scene's start-up: the automatic sign-in takes the account's secrets from the
// protected store and is skipped, with a log line, when they are missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "enemies/Enemy.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/MemoryCredentialStore.h"
#include "online/QuarnellGamesService.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/QuestManager.h"
#include "progression/Unlockables.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"

namespace grusk {
namespace {

// Four cases cover the decision: with the flag at 0 nothing is tried and nothing is logged even
// though both secrets exist, with the flag at 1 both secrets give one attempt, and either secret
// left empty gives no attempt but the log line.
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
        // A new world for each case keeps the attempt made in the second case out of the counts
        // read in the later ones.
        eng::World world(1);
        eng::Prefs prefs(prefsFile);
        prefs.SetInt("LOGIN", c.loginFlag);
        auto store = std::make_shared<eng::MemoryCredentialStore>();
        store->Write("USERNAME", c.email);
        store->Write("PASSWORD", c.password);
        world.Provide<eng::CredentialStore>(store);
        bool aborted = false;
        // The listener captures a local by reference, so it is removed before that local goes out
        // of scope. It compares the whole message, so rewording the log line means changing this
        // test too.
        int id = eng::Log::AddListener([&](eng::LogLevel, const std::string& m) {
            aborted |= m == "Aborting login as the credentials are empty";
        });
        auto& sm = world.CreateObject("Game").AddComponent<ShapesManager>();
        sm.prefs = &prefs;
        // Start-up runs in this first step, so the store and the preferences have to be in place
        // before it.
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

namespace grusk {
namespace {

// A quest that bans peasants makes every enemy of the first board a kind of the first wave;
// that needs the wave drawn before the board is built.
TEST(StartUp, TheFirstWaveIsDrawnBeforeTheFirstBoard) {
    auto prefsFile = std::filesystem::temp_directory_path() / "grusk-startup-wave-prefs.json";
    // A file left by an earlier run could bring other preferences into the first seed.
    std::filesystem::remove(prefsFile);
    // The draws depend on the seed, and eight of them make it less likely that the boards are free
    // of peasants by luck alone.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        eng::World world(seed);
        eng::Prefs prefs(prefsFile);
        // The number has to equal the id of the quest added below, which is what makes that quest
        // the current one.
        prefs.SetInt("CURRENT_QUEST_ID", 7);
        Quests::QuestManager quests;
        Quests::Quest noPeasants;
        noPeasants.id = 7;
        noPeasants.Effects.push_back(Quests::Effect::Of(Quests::Effect::EffectType::NO_PEASANTS));
        quests.Add(noPeasants);
        Unlockables unlockables;
        // Two kinds besides Peasant are unlocked, so the wave can be drawn from kinds the quest
        // still allows.
        unlockables.UnlockType(EnemyType::Hunter);
        unlockables.UnlockType(EnemyType::Soldier);
        Achievements achievements;
        Monster grusk;
        auto& root = world.CreateObject("Game");
        auto& sm = root.AddComponent<ShapesManager>();
        auto& gm = root.AddComponent<GameManager>();
        sm.prefs = &prefs;
        sm.questManager = &quests;
        sm.gameManager = &gm;
        sm.monster = &grusk;
        sm.unlockables = &unlockables;
        sm.achievements = &achievements;
        gm.myself = &grusk;
        gm.shapes = &sm;
        world.Step(0);
        ASSERT_FALSE(gm.values.currentWave.empty());
        for (Enemy* e : sm.GetAllEnemies())
            EXPECT_NE(e->TypeOfEnemy, EnemyType::Peasant) << "seed " << seed;
    }
    std::filesystem::remove(prefsFile);
}

}  // namespace
}  // namespace grusk
