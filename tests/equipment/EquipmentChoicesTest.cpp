// The choices before a Vigrun: each group's buttons, what locks them or rules them out for
// the class, the repair of a stored choice that is no longer allowed, Randomize staying
// within what is allowed, the stored name, and the share of each bonus in an item's pool.
#include <gtest/gtest.h>

#include <map>

#include "../progression/ProgressionFixture.h"
#include "engine/core/Random.h"
#include "items/ItemBonus.h"
#include "player/EquipmentChoices.h"
#include "progression/Unlockables.h"

namespace grusk::test {
namespace {

using Equipment::Group;

// Sets the flag straight in the loaded list, with no unlock condition checked and nothing saved,
// so call it after loadAllUnlockables(). A key that matches no entry changes nothing and raises no
// error.
void UnlockClass(Unlockables& u, std::string_view key) {
    for (auto& c : u.unlockableClasses)
        if (c.identifier == key) c.unlocked = true;
}

// Each case stores raw texts, unlocks a few things, repairs, and compares all four groups. In the
// Mage case the stored CLUBS are ruled out and AXES are not for a Mage either, so the search in
// button order stops at SPEARS, although DAGGERS and STAFFS are unlocked too. The Thief stored no
// off-hand, yet the default SHIELD becomes WEAPON: defaults are repaired like stored choices.
TEST(EquipmentChoices, AStoredChoiceThatIsNoLongerAllowedFallsToTheFirstUsableOne) {
    struct Case {
        const char* name;
        std::vector<std::string> classes, features;
        // Raw store keys and texts. A group left out here is read as its default.
        std::map<std::string, std::string> stored;
        // In the order class, weapon, armour, off-hand.
        Equipment::Choices expected;
    } cases[] = {
        {"a new player keeps the defaults", {}, {}, {}, {"NEWBIE", "CLUBS", "METAL", "SHIELD"}},
        {"a locked class goes back to the Newbie",
         {},
         {},
         {{"CLASS", "WARRIOR"}},
         {"NEWBIE", "CLUBS", "METAL", "SHIELD"}},
        {"an unknown class key goes back to the Newbie",
         {"WARRIOR"},
         {},
         {{"CLASS", "BARD"}},
         {"NEWBIE", "CLUBS", "METAL", "SHIELD"}},
        {"a locked weapon family falls to clubs",
         {},
         {"AXES"},
         {{"WEAPON", "SWORDS"}},
         {"NEWBIE", "CLUBS", "METAL", "SHIELD"}},
        {"an unlocked family stays",
         {},
         {"SWORDS"},
         {{"WEAPON", "SWORDS"}},
         {"NEWBIE", "SWORDS", "METAL", "SHIELD"}},
        {"the Mage cannot hold clubs: the first usable family in button order",
         {"MAGE"},
         {"SPEARS", "DAGGERS", "STAFFS", "MAGICAL_CLOTHES"},
         {{"CLASS", "MAGE"}, {"WEAPON", "CLUBS"}, {"OFFHAND", "WEAPON"}},
         {"MAGE", "SPEARS", "MAGICIAN", "SHIELD"}},
        {"the Thief takes daggers and a second weapon",
         {"THIEF"},
         {"DAGGERS", "AMBIDEXTERITY", "STAFFS"},
         {{"CLASS", "THIEF"}, {"WEAPON", "STAFFS"}, {"ARMOR", "MAGICIAN"}},
         {"THIEF", "DAGGERS", "METAL", "WEAPON"}},
        {"an unknown weapon text is replaced",
         {},
         {},
         {{"WEAPON", "BANANAS"}},
         {"NEWBIE", "CLUBS", "METAL", "SHIELD"}},
    };
    for (const Case& c : cases) {
        // A new root for each case, so that a choice repaired and stored by one case can't be read
        // by the next.
        WriteRoot root;
        auto prefs = root.OpenPrefs();
        for (const auto& [k, v] : c.stored) prefs->SetString(k, v);
        Unlockables u(prefs.get());
        u.loadAllUnlockables();
        // The unlocks must stand before Repair runs: with SWORDS still locked, the case "an
        // unlocked family stays" would fall to CLUBS.
        for (const auto& k : c.classes) UnlockClass(u, k);
        for (const auto& f : c.features) u.UnlockAFeature(f);
        auto choices = Equipment::Choices::Read(prefs.get());
        // Changes the choices in place and writes to the store as well; the loop below checks
        // both.
        Equipment::Repair(choices, u, prefs.get());
        for (Group g : Equipment::kGroups) {
            EXPECT_EQ(choices.Of(g), c.expected.Of(g)) << c.name;
            // Every repair is written through at once: a new start reads the same.
            EXPECT_EQ(root.OpenPrefs()->GetString(Equipment::KeyOf(g), Equipment::DefaultOf(g)),
                      c.expected.Of(g))
                << c.name;
        }
    }
}

// Axes and spears are opposites here: axes are unlocked but ruled out by the class, spears suit
// the class but are locked. Each flag has to be right by itself, since the player is told a
// different reason for each.
TEST(EquipmentChoices, ButtonsTellLockedFromRuledOutByTheClass) {
    // Made without a store: these unlocks live only in this object, so the test needs no
    // WriteRoot.
    Unlockables u;
    u.loadAllUnlockables();
    UnlockClass(u, "MAGE");
    u.UnlockAFeature("AXES");
    // Clubs are not allowed to a Mage, and Repair is not called here. Buttons still marks them as
    // selected, so selected alone doesn't mean that a choice may be used.
    const Equipment::Choices mage{"MAGE", "CLUBS", "METAL", "SHIELD"};
    const auto weapons = Equipment::Buttons(Group::Weapon, mage, u);
    ASSERT_EQ(weapons.size(), 6u);
    // The order is more than layout: Repair takes the first usable family in it, and ValueAt turns
    // a button's index into a value by it, so 4 is SWORDS. Moving an entry changes both.
    const char* order[] = {"CLUBS", "AXES", "SPEARS", "DAGGERS", "SWORDS", "STAFFS"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(weapons[i].value, order[i]);
    EXPECT_TRUE(weapons[0].selected);
    EXPECT_TRUE(weapons[1].unlocked);          // axes: unlocked...
    EXPECT_FALSE(weapons[1].classCompatible);  // ...but not for a Mage
    EXPECT_FALSE(weapons[2].unlocked);         // spears: locked
    EXPECT_TRUE(weapons[2].classCompatible);
    const auto classes = Equipment::Buttons(Group::Class, mage, u);
    EXPECT_TRUE(classes[0].enabled());
    EXPECT_FALSE(classes[2].enabled()) << "the Warrior is still locked";
    EXPECT_TRUE(classes[3].enabled() && classes[3].selected);
    EXPECT_EQ(Equipment::ValueAt(Group::Weapon, 4), "SWORDS");
    EXPECT_FALSE(Equipment::ValueAt(Group::Weapon, 7)) << "another index keeps the choice";
}

TEST(EquipmentChoices, RandomizeOnlyDrawsWhatTheClassMayUse) {
    WriteRoot root;
    auto prefs = root.OpenPrefs();
    Unlockables u(prefs.get());
    u.loadAllUnlockables();
    // With everything unlocked, only the class can rule a choice out, so a failure below points at
    // the class rules and not at a lock.
    for (auto& c : u.unlockableClasses) c.unlocked = true;
    for (auto& f : u.unlockables) f.unlocked = true;
    // The fixed seed gives the same 200 draws on each run.
    eng::Random random(7);
    std::map<std::string, int> classesSeen;
    for (int i = 0; i < 200; ++i) {
        auto choices = Equipment::Choices::Read(prefs.get());
        Equipment::Randomize(choices, u, prefs.get(), random);
        ++classesSeen[choices.selectedClass];
        for (Group g : Equipment::kGroups) {
            bool allowed = false;
            // Buttons gets the new choices, so weapon, armour and off-hand are judged against the
            // class just drawn and not the one before it. If no button is selected, allowed stays
            // false.
            for (const auto& b : Equipment::Buttons(g, choices, u))
                allowed = allowed || (b.selected && b.enabled());
            EXPECT_TRUE(allowed) << choices.selectedClass << " " << choices.Of(g);
            // No fallback is passed: Randomize has to store each group, even when it draws the
            // default.
            EXPECT_EQ(prefs->GetString(Equipment::KeyOf(g)), choices.Of(g));
        }
    }
    // At even odds a given class would be missed 200 times in a row with a chance of (5/6)^200,
    // about 1.5 in 10^16.
    EXPECT_EQ(classesSeen.size(), 6u);
}

TEST(EquipmentChoices, TheNameIsStoredAsItsTwoPartsAndTheJoinedName) {
    WriteRoot root;
    auto prefs = root.OpenPrefs();
    eng::Random random(3);
    const auto name = Equipment::NewName(prefs.get(), random);
    const std::string stored = root.OpenPrefs()->GetString("NAME");
    // rfind with position 0 can match only at the start, so this is a test of the prefix.
    EXPECT_EQ(stored.rfind("{\"part1\":", 0), 0u) << stored;
    EXPECT_NE(stored.find("\"part2\":"), std::string::npos);
    EXPECT_NE(stored.find("\"name\":"), std::string::npos);
    const auto back = Equipment::NameParts::FromJson(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->part1, name.part1);
    EXPECT_EQ(back->part2, name.part2);
    // An object without its second part gives no value at all, not half a name.
    EXPECT_FALSE(Equipment::NameParts::FromJson("{\"part1\":\"x\"}"));
    EXPECT_FALSE(Equipment::NameParts::FromJson("not json"));
}

// Entries form one row only when both type and value are equal. In the first pool A/1 stands twice
// among three: 2/3 is 66.7, shown as 67 at index 0, and B/1 gets 33 at index 1. Each row is
// rounded by itself, so the sum may miss 100: eight rows of 12.5 show 13 each, 104 together. An
// empty pool gives no rows.
TEST(EquipmentChoices, EachBonusOfAPoolShowsItsShareRoundedHalfAwayFromZero) {
    auto bonus = [](ItemBonusType t, int v) {
        ItemBonus b;
        b.BonusType = t;
        b.Value = v;
        return b;
    };
    const auto A = ItemBonusType::IncreaseWeaponTileDamage;
    const auto B = ItemBonusType::IncreaseMaxArmor;
    struct Case {
        std::vector<ItemBonus> pool;
        std::vector<std::pair<size_t, long long>> shares;  // first index, percent
    } cases[] = {
        {{bonus(A, 1), bonus(B, 1), bonus(A, 1)}, {{0, 67}, {1, 33}}},
        {{bonus(A, 1), bonus(A, 2)}, {{0, 50}, {1, 50}}},  // another value is another row
        {{bonus(A, 1), bonus(B, 1), bonus(B, 2), bonus(B, 3), bonus(B, 4), bonus(B, 5), bonus(B, 6),
          bonus(B, 7)},
         {{0, 13}, {1, 13}, {2, 13}, {3, 13}, {4, 13}, {5, 13}, {6, 13}, {7, 13}}},  // 12.5
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<size_t, long long>> got;
        for (const auto& s : Equipment::PoolShares(c.pool))
            got.emplace_back(s.firstIndex, s.percent);
        EXPECT_EQ(got, c.shares);
    }
    // Rounding half to even would give 2 here and 0 for 1 of 200; 7.5 gives 8 either way.
    EXPECT_EQ(Equipment::RoundedPercent(1, 40), 3);   // 2.5
    EXPECT_EQ(Equipment::RoundedPercent(3, 40), 8);   // 7.5
    EXPECT_EQ(Equipment::RoundedPercent(1, 200), 1);  // 0.5
}

}  // namespace
}  // namespace grusk::test
