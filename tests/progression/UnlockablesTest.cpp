// The lasting unlock state: it outlives the program, chests give unlocks, bosses come from
// the kinds not yet unlocked, and a damaged statistics record is kept aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../support/LogCapture.h"
#include "ProgressionFixture.h"
#include "engine/core/Random.h"
#include "progression/Quest.h"
#include "progression/Unlockables.h"

namespace grusk::test {
namespace {

// Drives the unlock state through its whole life: load from the preference store, unlock things,
// save, and load again through a new store on the same folder. The store is created before the
// Unlockables that points to it and so is destroyed after it. With a null store, or none, the same
// rules run purely in memory, which the tests of chances and boundaries use. Class unlocks are not
// automatic: CheckClassUnlocks has to be called once statistics and features are set.
TEST(Unlocks, WhatIsUnlockedStaysUnlockedWhenTheProgramStartsAgain) {
    WriteRoot root;
    {  // the first run of the program
        auto prefs = root.OpenPrefs();
        Unlockables u(prefs.get());
        u.loadAllUnlockables();
        EXPECT_TRUE(u.hasUnlockedClass("NEWBIE")) << "a new player owns the Newbie";
        EXPECT_FALSE(u.hasUnlocked("SWORDS"));
        // One thing out of 103 is unlocked at the start, the Newbie class.
        EXPECT_NEAR(u.GetPercentageUnlocked(), 1.0f / 103.0f, 1e-6f);
        u.UnlockType(EnemyType::Paladin);
        u.UnlockType(EnemyType::Ninja);
        // The result tells whether anything changed, so the second call for the same feature
        // returns false.
        EXPECT_TRUE(u.UnlockAFeature("SWORDS"));
        EXPECT_FALSE(u.UnlockAFeature("SWORDS"));
        u.GetUnlockableBlueprint("ANVIL")->Unlock();
        // The first number is ordinary kills, the second boss kills. The two calls add up to 1000
        // and 20, exactly what the Warrior needs.
        u.statsCounter.AddKills(1000, 0);
        u.statsCounter.AddKills(0, 20);
        u.CheckClassUnlocks();
        // The Newbie is missing here because it was owned from the start and not gained by this
        // check.
        EXPECT_EQ(u.newlyUnlockedClasses, std::vector<std::string>{"WARRIOR"});
        u.Save();
        EXPECT_EQ(u.unlockedThisRun.UnlockedTypes,
                  (std::vector<EnemyType>{EnemyType::Paladin, EnemyType::Ninja}));
        // Each kind is written as name, slash, flag and a closing #, in the order of unlocking;
        // the second run gets its list back in that order.
        EXPECT_EQ(prefs->GetString("Unlockables/Enemies"), "Paladin/True#Ninja/True#");
        // Nothing waits for a later flush: the file already holds it.
        EXPECT_FALSE(prefs->hasUnsavedChanges());
    }
    {  // the second run
        auto prefs = root.OpenPrefs();
        Unlockables u(prefs.get());
        u.loadAllUnlockables();
        EXPECT_TRUE(u.hasUnlocked(EnemyType::Paladin));
        EXPECT_TRUE(u.hasUnlocked(EnemyType::Ninja));
        EXPECT_FALSE(u.hasUnlocked(EnemyType::Samurai));
        EXPECT_EQ(u.GetUnlockedSpecialEnemies(),
                  (std::vector<EnemyType>{EnemyType::Paladin, EnemyType::Ninja}));
        EXPECT_TRUE(u.hasUnlocked("SWORDS"));
        EXPECT_TRUE(u.HasUnlockedEquipment());
        EXPECT_TRUE(u.hasUnlockedClass("WARRIOR"));
        EXPECT_TRUE(u.GetUnlockableBlueprint("ANVIL")->Unlocked);
        EXPECT_EQ(u.statsCounter.TotalKills, 1000);
        EXPECT_EQ(u.statsCounter.TotalBossKills, 20);
        EXPECT_TRUE(u.unlockedThisRun.UnlockedTypes.empty()) << "a new scene, a new Vigrun";

        // A cloud copy never locks what is unlocked here; it only adds.
        u.integrateUnlockedEnemies("Paladin/False#Witch/True#Orc/True#");
        // The copy said False for Paladin, which is ignored, and True for Witch, which is taken
        // over. Merged kinds are not announced as newly unlocked.
        EXPECT_TRUE(u.hasUnlocked(EnemyType::Paladin));
        EXPECT_TRUE(u.hasUnlocked(EnemyType::Witch));
        EXPECT_TRUE(u.newlyUnlocked.empty());
        u.integrateStatsCounter(R"({"TotalKills":900,"TotalBossKills":25,"MaximumWave":12})");
        // The merge keeps the higher value field by field: 1000 against 900 stays, 20 against 25
        // rises, and the wave is taken from the copy.
        EXPECT_EQ(u.statsCounter.TotalKills, 1000);
        EXPECT_EQ(u.statsCounter.TotalBossKills, 25);
        EXPECT_EQ(u.statsCounter.MaximumWave, 12);
    }
}

TEST(Unlocks, AChestUnlocksEachLockedThingAlikeUntilNothingIsLeft) {
    WriteRoot root;
    auto prefs = root.OpenPrefs();
    Unlockables u(prefs.get());
    u.loadAllUnlockables();
    // Leave one feature and two blueprints locked.
    for (auto& f : u.unlockables)
        if (f.identifier != "DAGGERS") u.UnlockAFeature(f.identifier);
    for (auto& b : u.unlockableBlueprints)
        if (b.Key != "CLAW" && b.Key != "MIRROR") b.Unlock();
    ASSERT_TRUE(u.HasStillChestsToUnlock());

    std::map<std::string, int> got;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        // A draw unlocks what it finds, so each round needs its own untouched state.
        Unlockables fresh(nullptr);  // the same locked three in memory, drawn again and again
        fresh.unlockables = u.unlockables;
        // The blueprints are built anew without a store instead of being copied from u, and their
        // flags are then set directly.
        fresh.unlockableBlueprints = CaveUpgrades::InitUpgradesShallow(nullptr);
        for (auto& b : fresh.unlockableBlueprints)
            b.Unlocked = b.Key != "CLAW" && b.Key != "MIRROR";
        // The state was filled by hand, so it is marked as loaded in place of a loadAllUnlockables
        // call.
        fresh.doneLoading = true;
        eng::Random rng(static_cast<uint64_t>(i + 1));
        auto r = fresh.UnlockAChest(rng);
        // Comparing the two booleans with != demands exactly one result: a feature or a blueprint,
        // never both and never neither.
        ASSERT_TRUE((r.unlockable != nullptr) != (r.blueprint != nullptr));
        // The result points into fresh, which ends with this round, so the name is copied into the
        // map now.
        ++got[r.unlockable ? r.unlockable->identifier : r.blueprint->Key];
    }
    ASSERT_EQ(got.size(), 3u);
    // Each of the three should come up about 1000 times, give or take 150. Choosing between
    // feature and blueprint first would give DAGGERS about 1500 and fail.
    for (const auto& [what, n] : got) EXPECT_NEAR(n, kDraws / 3, kDraws / 20) << what;

    eng::Random rng(7);
    for (int i = 0; i < 3; ++i) u.UnlockAChest(rng);
    EXPECT_FALSE(u.HasStillChestsToUnlock());
    EXPECT_TRUE(u.hasUnlocked("DAGGERS"));
    // The blueprints unlocked directly during the setup are not in this list; it holds the two
    // that came from chests.
    EXPECT_EQ(u.unlockedThisRun.UnlockedBlueprints.size(), 2u);
    auto reread = root.OpenPrefs();
    // Neither Save nor loadAllUnlockables is called here: the chest stores its own result, and the
    // question makes the new object read the store.
    Unlockables later(reread.get());
    EXPECT_FALSE(later.HasStillChestsToUnlock()) << "the chest's unlocks were stored";
}

TEST(Unlocks, BossesComeFromTheKindsNotYetUnlocked) {
    // The arguments are the number of unlocked kinds and the wave. With five kinds the chance is a
    // half in wave 10, a quarter in wave 11 and an eighth in wave 26. With four kinds a new one is
    // certain even in wave 40, while with 35 the chance is 0.22 already in wave 1.
    EXPECT_FLOAT_EQ(Unlockables::GetChanceForNewBossType(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(Unlockables::GetChanceForNewBossType(5, 11), 0.25f);
    EXPECT_FLOAT_EQ(Unlockables::GetChanceForNewBossType(5, 26), 0.125f);
    EXPECT_FLOAT_EQ(Unlockables::GetChanceForNewBossType(4, 40), 1.0f);
    EXPECT_FLOAT_EQ(Unlockables::GetChanceForNewBossType(35, 1), 0.22f);

    Unlockables u(nullptr);
    u.loadAllUnlockables();
    const std::vector<EnemyType> wave = {EnemyType::Soldier, EnemyType::Cleric, EnemyType::Dwarf,
                                         EnemyType::Bandit, EnemyType::Hunter};
    // Unlocking all five kinds of the wave separates the two sources: a boss from the wave is
    // known, and a boss from outside it must be new.
    for (EnemyType k : wave) u.UnlockType(k);
    eng::Random rng(3);
    int fromWave = 0, fresh = 0;
    for (int i = 0; i < 4000; ++i) {
        // Choosing a boss does not unlock it, so the count stays at five and the chance at 0.5 for
        // all 4000 draws. The empty function sets no limit on the kinds.
        const EnemyType boss = u.GetBossEnemyType(wave, 10, nullptr, {}, rng);
        if (std::find(wave.begin(), wave.end(), boss) != wave.end()) {
            ++fromWave;
            continue;
        }
        ++fresh;
        EXPECT_FALSE(u.hasUnlocked(boss));
        // Seven kinds wait for a wider collection, the silk road's for its feature.
        EXPECT_NE(boss, EnemyType::Paladin);
        EXPECT_NE(boss, EnemyType::Ninja);
    }
    EXPECT_NEAR(fresh, 2000, 150) << "half of the bosses in wave 10";

    // A kind that cannot be a boss is never chosen; with every kind unlocked the boss is
    // always of the wave.
    const auto notMiner = [](EnemyType k) { return k != EnemyType::Miner; };
    for (int i = 0; i < 500; ++i)
        EXPECT_NE(u.GetBossEnemyType({EnemyType::Peasant}, 1, nullptr, notMiner, rng),
                  EnemyType::Miner);
    // This cannot be undone on u, so it has to follow the checks that need locked kinds.
    for (EnemyType k : Unlockables::possibleTypes()) u.UnlockType(k);
    for (int i = 0; i < 200; ++i) {
        const EnemyType boss = u.GetBossEnemyType(wave, 1, nullptr, {}, rng);
        EXPECT_NE(std::find(wave.begin(), wave.end(), boss), wave.end());
    }
    // With no kind left to unlock and an empty wave there is nothing to choose from, and Peasant
    // is the fallback.
    EXPECT_EQ(u.GetBossEnemyType({}, 1, nullptr, {}, rng), EnemyType::Peasant);

    // A quest that lets only some kinds spawn makes every boss one of them.
    Quests::Quest quest;
    // Effect::Of gives effects that can be asked at once, without ResolveEffects. Neither kind is
    // in the wave and both are already unlocked, so the quest overrides both usual sources.
    quest.Effects = {Quests::Effect::Of(Quests::Effect::EffectType::ONLY_SPAWN, "nInJa"),
                     Quests::Effect::Of(Quests::Effect::EffectType::ONLY_SPAWN, "Samurai")};
    for (int i = 0; i < 100; ++i) {
        const EnemyType boss = u.GetBossEnemyType(wave, 1, &quest, {}, rng);
        EXPECT_TRUE(boss == EnemyType::Ninja || boss == EnemyType::Samurai);
    }
}

TEST(Unlocks, ADamagedStatisticsRecordIsKeptAsideNotZeroedSilently) {
    WriteRoot root;
    {
        auto prefs = root.OpenPrefs();
        // The text breaks off inside a key, so it cannot be parsed, although the 812 kills are
        // still readable in it.
        prefs->SetString("STATS_COUNTER", R"({"TotalKills":812,"TotalBoss)");
        prefs->Save();
    }
    // The capture has to exist before the load, which writes the message checked below.
    testing_log::LogCapture log;
    auto prefs = root.OpenPrefs();
    Unlockables u(prefs.get());
    u.loadAllUnlockables();
    EXPECT_EQ(u.statsCounter.TotalKills, 0);
    EXPECT_EQ(prefs->GetString("STATS_COUNTER.damaged-1"), R"({"TotalKills":812,"TotalBoss)");
    EXPECT_TRUE(log.Contains("kept as STATS_COUNTER.damaged-1"));
    // Play goes on from zero, and the next save replaces the main record while the copy keeps its
    // text.
    u.statsCounter.AddKills(3, 0);
    u.Save();
    auto reread = root.OpenPrefs();
    EXPECT_EQ(reread->GetString("STATS_COUNTER.damaged-1"), R"({"TotalKills":812,"TotalBoss)");
    EXPECT_EQ(ParseStatsCounter(reread->GetString("STATS_COUNTER"))->TotalKills, 3);

    // The reader itself: empty is a new player, a non-object is damaged.
    EXPECT_EQ(ParseStatsCounter("")->TotalKills, 0);
    EXPECT_FALSE(ParseStatsCounter("[1,2]").has_value());
    EXPECT_EQ(ParseStatsCounter(R"({"MaximumWave":9})")->MaximumWave, 9);
}

TEST(Unlocks, TheKindMapReadsItsOwnTextAndSkipsTheRest) {
    std::vector<std::string> unknown;
    const auto map =
        ParseKindMap("Paladin/True#Ninja/false#Orc/True#Soldier#Witch/maybe#/#", &unknown);
    // Orc and the empty name before the last slash match no kind and are reported. Soldier without
    // a flag and Witch with "maybe" are dropped too, but not reported, because their names are
    // known.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0], std::make_pair(EnemyType::Paladin, true));
    EXPECT_EQ(map[1], std::make_pair(EnemyType::Ninja, false));
    // Writing the map settles the spelling: the flag read as "false" comes out as "False".
    EXPECT_EQ(KindMapText(map), "Paladin/True#Ninja/False#");
    EXPECT_EQ(unknown, (std::vector<std::string>{"Orc", ""}));
}

// Every class unlocks exactly at its rule's boundary, and only that class.
TEST(Unlocks, EachClassUnlocksAtItsBoundaryAndNotOneStepBefore) {
    // A row on each side of a limit pins it down: wave 4 against 5, armour 19 against 20. The
    // Warrior needs both numbers, so 999 kills with 20 bosses and 1000 kills with 19 both fail.
    // Mage and Thief each need two features.
    struct Case {
        const char* name;
        int kills, bossKills, wave, armor;
        std::vector<std::string> features;
        std::vector<std::string> unlocked;
    } cases[] = {
        {"nothing yet", 0, 0, 0, 0, {}, {}},
        {"wave 4", 0, 0, 4, 0, {}, {}},
        {"wave 5", 0, 0, 5, 0, {}, {"ADVENTURER"}},
        {"999 kills", 999, 20, 0, 0, {}, {}},
        {"19 bosses", 1000, 19, 0, 0, {}, {}},
        {"1000 kills, 20 bosses", 1000, 20, 0, 0, {}, {"WARRIOR"}},
        {"wands alone", 0, 0, 0, 0, {"WANDS"}, {}},
        {"wands and robes", 0, 0, 0, 0, {"WANDS", "MAGICAL_CLOTHES"}, {"MAGE"}},
        {"daggers alone", 0, 0, 0, 0, {"DAGGERS"}, {}},
        {"daggers and two hands", 0, 0, 0, 0, {"DAGGERS", "AMBIDEXTERITY"}, {"THIEF"}},
        {"armour 19", 0, 0, 0, 19, {}, {}},
        {"armour 20", 0, 0, 0, 20, {}, {"GUARDIAN"}},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps one row's unlocks out of the next.
        Unlockables u;  // in memory
        u.loadAllUnlockables();
        u.statsCounter.AddKills(c.kills, c.bossKills);
        u.statsCounter.MaximumWave = c.wave;
        u.statsCounter.HighestArmorValue = c.armor;
        // A misspelt or repeated feature would return false and stop the test here, instead of
        // showing up later as a missing class.
        for (const std::string& f : c.features) ASSERT_TRUE(u.UnlockAFeature(f)) << f;
        u.CheckClassUnlocks();
        EXPECT_EQ(u.newlyUnlockedClasses, c.unlocked) << c.name;
    }
}

}  // namespace
}  // namespace grusk::test
