// The unlockables' pages and the reset of progress: a new player's pages hold every thing,
// locked and sorted among the others by name; a locked class tells how to get it; the reset
// takes the unlocks, blueprints, statistics, choices and quest choice and keeps the
// currencies, the scores, the achievements and the settings, across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "../progression/ProgressionFixture.h"
#include "progression/Unlockables.h"
#include "screens/equipment/UnlockablesScreen.h"

namespace grusk::test {
namespace {

// Compares neighbours with the same TextLess that the tests below check directly. Equal names next
// to each other pass, and so does an empty list, which is why the cases check the count as well.
bool Sorted(const std::vector<UnlockableTile>& tiles) {
    return std::is_sorted(
        tiles.begin(), tiles.end(),
        [](const UnlockableTile& a, const UnlockableTile& b) { return TextLess(a.name, b.name); });
}

TEST(UnlockablesPages, ANewPlayerSeesEveryThingLockedAndSortedByName) {
    WriteRoot root;
    auto prefs = root.OpenPrefs();
    Unlockables u(prefs.get());
    u.loadAllUnlockables();
    // The one unlocked tile expected on the items page; the one on the classes page is the Newbie.
    u.UnlockAFeature("SWORDS");
    struct Case {
        UnlockablesPage page;
        size_t count, unlocked;
        // False for the classes, which keep their fixed order: Newbie at 0, Warrior at 2.
        bool sorted;
    } cases[] = {
        {UnlockablesPage::Enemies, 57, 0, true},
        {UnlockablesPage::Items, 11 + 29, 1, true},
        {UnlockablesPage::Classes, 6, 1, false},
    };
    for (const Case& c : cases) {
        const auto tiles = TilesOf(c.page, u);
        EXPECT_EQ(tiles.size(), c.count);
        EXPECT_EQ(static_cast<size_t>(std::count_if(tiles.begin(), tiles.end(),
                                                    [](const auto& t) { return t.unlocked; })),
                  c.unlocked);
        if (c.sorted) {
            EXPECT_TRUE(Sorted(tiles));
        }
    }
    const auto enemies = TilesOf(UnlockablesPage::Enemies, u);
    // The mark is separate from unlocked: none of the 57 enemies is unlocked yet, but only 11
    // carry it.
    EXPECT_EQ(
        std::count_if(enemies.begin(), enemies.end(), [](const auto& t) { return t.lockMark; }), 11)
        << "the kinds that need the silk road or a larger map";
    const auto classes = TilesOf(UnlockablesPage::Classes, u);
    EXPECT_EQ(classes[0].name, ClassName("NEWBIE"));
    EXPECT_TRUE(classes[0].unlocked);
    EXPECT_NE(classes[2].text.find(ClassLockedText("WARRIOR", u, false)), std::string::npos);
    EXPECT_TRUE(Sorted(TilesOf(UnlockablesPage::Skills, u)));
    // By character codes "B" would come before "a", so this holds only if case is ignored. The
    // next line shows the tie-break: where only case differs, the capital goes first, which keeps
    // the order definite.
    EXPECT_TRUE(TextLess("apple", "Banana"));
    EXPECT_TRUE(TextLess("Apple", "apple"));
}

// Each block stands for one run of the program with its own prefs and Unlockables: the first earns
// progress, the second resets it, and the rest reads what is left on disk.
TEST(UnlockablesPages, AResetKeepsCurrenciesScoresAchievementsAndSettingsAcrossARestart) {
    WriteRoot root;
    {
        auto prefs = root.OpenPrefs();
        Unlockables u(prefs.get());
        u.loadAllUnlockables();
        u.UnlockAFeature("AXES");
        u.GetUnlockableBlueprint("ANVIL")->Unlock();
        // Enough kills for CheckClassUnlocks to open the Warrior.
        u.statsCounter.AddKills(1000, 20);
        u.CheckClassUnlocks();
        u.Save();
        prefs->SetString("WEAPON", "AXES");
        prefs->SetString("CLASS", "WARRIOR");
        prefs->SetInt("CURRENT_QUEST_ID", 7);
        // The values to be kept all differ from zero, so a kept value can't be mistaken for a
        // missing key.
        prefs->SetInt("FEZ", 12);
        prefs->SetInt("TENTACLES", 3);
        prefs->SetInt("Achievement/BULWARK", 1);
        prefs->SetFloat("MusicVolume", 0.25f);
        prefs->Save();
        std::filesystem::create_directories(root.path() / "Scores");
        std::ofstream(root.path() / "Scores/highscores.json") << "{\"score\":5}\n";
        // Without this the later check that the Warrior is locked would pass even if he had never
        // been unlocked.
        ASSERT_TRUE(u.hasUnlockedClass("WARRIOR"));
    }
    {
        auto prefs = root.OpenPrefs();
        Unlockables u(prefs.get());
        u.loadAllUnlockables();
        ResetAllProgress(u, prefs.get());
    }
    auto prefs = root.OpenPrefs();
    Unlockables u(prefs.get());
    u.loadAllUnlockables();
    EXPECT_FALSE(u.hasUnlocked("AXES"));
    EXPECT_FALSE(u.hasUnlockedClass("WARRIOR"));
    EXPECT_TRUE(u.hasUnlockedClass("NEWBIE"));
    EXPECT_FALSE(u.GetUnlockableBlueprint("ANVIL")->Unlocked);
    EXPECT_EQ(u.statsCounter.TotalKills, 0);
    EXPECT_EQ(prefs->GetString("WEAPON"), "CLUBS");
    EXPECT_EQ(prefs->GetString("CLASS"), "NEWBIE");
    // The fallback is -1, so 0 shows that the reset stores a value and does not just remove the
    // key.
    EXPECT_EQ(prefs->GetInt("CURRENT_QUEST_ID", -1), 0);
    EXPECT_EQ(prefs->GetInt("FEZ"), 12);
    EXPECT_EQ(prefs->GetInt("TENTACLES"), 3);
    EXPECT_EQ(prefs->GetInt("Achievement/BULWARK"), 1);
    EXPECT_FLOAT_EQ(prefs->GetFloat("MusicVolume"), 0.25f);
    // The scores are a file of their own beside the store, so the reset must leave that folder
    // alone too.
    EXPECT_TRUE(std::filesystem::exists(root.path() / "Scores/highscores.json"));
}

}  // namespace
}  // namespace grusk::test
