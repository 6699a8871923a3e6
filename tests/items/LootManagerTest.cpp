// The loot bag's rows: the six lists, which rows an item's subcategory may get, the caps on
// each kind against the Grusk's totals, the draw among the eligible rows and the lookup of a
// stored row by its identifier.
#include <gtest/gtest.h>

#include <set>

#include "I18nTestBed.h"
#include "engine/core/Random.h"
#include "items/Item.h"
#include "items/LootManager.h"

namespace grusk {
namespace {

using K = LootBonusType;
using S = ItemSubCategory;

// Fills the lists once the texts are loaded and prepares rule totals under which Luck is allowed.
// Each test gets its own fixture object, so a test may change the wave or the class filter without
// affecting the others.
class Loot : public testing::I18nTestBed {
  protected:
    void SetUp() override {
        Make();
        loot.InitLists();
        grusk.wave = 6;  // Luck is open: gold per coin 20 < (6 div 2) x 40
        grusk.goldTileEfficiency = 20;
    }
    // A row with only a kind and a value, which is all the cap rules need; it has no texts, icon
    // or subcategory.
    LootBonus Row(K kind, int value) const {
        LootBonus b;
        b.type = kind;
        b.value = value;
        return b;
    }
    LootManager loot;
    LootRuleContext grusk;
};

// Checks the size of each list (5 + 7 + 3 + 15 + 5 + 3 = 38) and then that every row can be shown,
// with a name, a description and an icon.
TEST_F(Loot, TheListsHoldTheirRowsWithTexts) {
    loot.InitLists();  // a second call adds nothing
    EXPECT_EQ(loot.RowCount(), 38u);
    EXPECT_EQ(loot.ShieldUpgrades.powerUps.size(), 5u);
    EXPECT_EQ(loot.ArmorUpgrades.powerUps.size(), 7u);
    EXPECT_EQ(loot.HeadUpgrades.powerUps.size(), 3u);
    EXPECT_EQ(loot.WeaponUpgrades.powerUps.size(), 15u);
    EXPECT_EQ(loot.SpecialUpgrades.powerUps.size(), 5u);
    EXPECT_EQ(loot.ShoeUpgrades.powerUps.size(), 3u);
    const auto root = testing::ResourceRoot();
    std::set<std::string> ids;
    // Goes through ListOf and not the members, so the mapping from category to list is covered
    // too.
    for (ItemCategory c : {ItemCategory::Weapon, ItemCategory::Armor, ItemCategory::Shield,
                           ItemCategory::Helmet, ItemCategory::Jewelry, ItemCategory::Shoes})
        for (const LootBonus& b : loot.ListOf(c)->powerUps) {
            ids.insert(b.transId);
            EXPECT_FALSE(b.name.empty()) << b.transId;
            // "%v" is the place of the value in the text; left in the description, it would mean
            // that the number was never filled in.
            EXPECT_EQ(b.GetDescription().find("%v"), std::string::npos) << b.transId;
            EXPECT_FALSE(b.GetDescription().empty()) << b.transId;
            EXPECT_TRUE(std::filesystem::exists(root / (LootManager::IconPath(b.icon) + ".svg")))
                << b.icon;
        }
    // The 38 rows share 22 titles, because a title can appear in more than one row.
    EXPECT_EQ(ids.size(), 22u);
    EXPECT_NE(ItemCategoryToString(ItemCategory::Shoes), "???");
    // A number outside the enum must give the fallback text.
    EXPECT_EQ(ItemCategoryToString(static_cast<ItemCategory>(9)), "???");
}

TEST_F(Loot, AnItemGetsOnlyTheRowsOfItsSubcategory) {
    // Every row of a list is drawn sometimes, and only those that fit the item.
    struct Case {
        ItemCategory category;
        ItemSubCategory sub;
        std::vector<int> rows;  // indices in the category's list
    } cases[] = {
        // A dagger: leech, cripple 1 (pointy), serrated edge (pointy), poison 2, pommel blade.
        {ItemCategory::Weapon, S::Pointy, {0, 5, 8, 11, 13}},
        {ItemCategory::Weapon, S::Long, {0, 7, 9, 13, 14}},
        // Plate armour: no robe rows.
        {ItemCategory::Armor, S::Plate, {0, 1, 2, 3, 6}},
        // A shield has no subcategory and may get every row of its list.
        {ItemCategory::Shield, S::None, {0, 1, 2, 3, 4}},
    };
    eng::Random random;
    // A fixed seed keeps the test repeatable. All cases draw from the same stream, so adding or
    // moving a case changes the draws of those after it.
    random.Seed(7);
    for (const Case& c : cases) {
        const auto& list = loot.ListOf(c.category)->powerUps;
        std::set<int> seen;
        // Many draws are needed, as the check below fails both when a wrong row turns up and when
        // an allowed one never does.
        for (int i = 0; i < 400; ++i) {
            const LootBonus* b = loot.GetRandomBonusFor(c.category, c.sub, grusk, random);
            ASSERT_NE(b, nullptr);
            // The result points into the list itself and is no copy, so the distance from the
            // first element is the row's index.
            seen.insert(static_cast<int>(b - list.data()));
        }
        // The set is sorted, therefore the expected indices above have to be written in ascending
        // order.
        EXPECT_EQ(std::vector<int>(seen.begin(), seen.end()), c.rows);
    }
}

// Two sorts of limit appear. Some look at the total after the row is added: stun 45 + 5 = 50
// passes, 46 + 5 = 51 doesn't. Others look only at the total before: at level 2 the block limit is
// 4 x 2 = 8, so 7 passes although the row would bring it to 12. Block has both: at level 20 the
// level limit is 80, but 46 + 5 exceeds 50.
TEST_F(Loot, EachKindHasItsCap) {
    struct Case {
        const char* what;
        std::function<void(LootRuleContext&)> set;
        K kind;
        int value;
        bool eligible;
    } cases[] = {
        {"luck below the wave's gold cap", [](auto&) {}, K::Luck, 10, true},
        {"luck at wave 1 (cap 0)", [](auto& g) { g.wave = 1; }, K::Luck, 10, false},
        {"stun up to 50", [](auto& g) { g.stunChance = 45; }, K::StunChance, 5, true},
        {"stun past 50", [](auto& g) { g.stunChance = 46; }, K::StunChance, 5, false},
        {"deflect 0.07 before", [](auto& g) { g.deflectChance = 0.07f; }, K::DeflectChance, 1,
         true},
        {"deflect 0.12 before", [](auto& g) { g.deflectChance = 0.12f; }, K::DeflectChance, 1,
         false},
        {"poison resistance to 0.9", [](auto& g) { g.poisonResistance = 0.8f; },
         K::PoisonResistance, 5, true},
        {"poison resistance past 0.9", [](auto& g) { g.poisonResistance = 0.86f; },
         K::PoisonResistance, 5, false},
        {"bleed resistance past 0.9", [](auto& g) { g.bleedResistance = 0.9f; }, K::BleedResistance,
         5, false},
        {"cooldown once", [](auto& g) { g.cooldownReduction = 1; }, K::ReduceCooldowns, 1, false},
        {"padded gloves once", [](auto& g) { g.protectedFromThorns = true; }, K::IgnoreThorns, 1,
         false},
        {"fanny pack below 3", [](auto& g) { g.maximumNumberOfConsumables = 2; },
         K::IncreaseConsumableCapacity, 1, true},
        {"fanny pack at 3", [](auto& g) { g.maximumNumberOfConsumables = 3; },
         K::IncreaseConsumableCapacity, 1, false},
        {"block below 4 x level", [](auto& g) { g.level = 2, g.blockProjectilesChance = 7; },
         K::BlockProjectiles, 5, true},
        {"block at 4 x level", [](auto& g) { g.level = 2, g.blockProjectilesChance = 8; },
         K::BlockProjectiles, 5, false},
        {"block past 50", [](auto& g) { g.level = 20, g.blockProjectilesChance = 46; },
         K::BlockProjectiles, 5, false},
        {"disrupt to 50", [](auto& g) { g.disruptChance = 40; }, K::DisruptSpells, 10, true},
        {"disrupt past 50", [](auto& g) { g.disruptChance = 41; }, K::DisruptSpells, 10, false},
        {"other kinds always", [](auto& g) { g.stunChance = 99; }, K::Spikes, 1, true},
        {"a kind the class refuses",
         [](auto& g) { g.classAccepts = [](K k) { return k != K::Spikes; }; }, K::Spikes, 1, false},
    };
    for (const Case& c : cases) {
        // Each case changes a copy, so totals set by one don't reach the next.
        LootRuleContext g = grusk;
        c.set(g);
        EXPECT_EQ(LootUpgradeList::CanBeSelected(Row(c.kind, c.value), g), c.eligible) << c.what;
    }
}

// Two rules together leave no row: the class takes nothing but Luck, and the gold cap of wave 1 is
// 0, below the 20 gold per coin. With nothing to draw from, the result must be null. The generator
// needs no seed, as the outcome doesn't depend on a draw.
TEST_F(Loot, ARingThatMayOnlyTakeLuckGetsNothingAtWaveOne) {
    grusk.wave = 1;
    grusk.classAccepts = [](K k) { return k == K::Luck; };
    eng::Random random;
    EXPECT_EQ(loot.GetRandomBonusFor(ItemCategory::Jewelry, S::Ring, grusk, random), nullptr);
}

// Looks rows up by kind and value, as a saved offer names them, without applying the rules of the
// draw.
TEST_F(Loot, AStoredRowIsFoundByItsIdentifier) {
    Item dagger(ItemType::Weapon, ItemIdentifier::Dagger, ItemCategory::Weapon, S::Pointy);
    const LootBonus* cripple = loot.GetBonusFor(dagger, "Cripple-1");
    ASSERT_NE(cripple, nullptr);
    // The first of the rows that share the identifier, whatever its subcategory.
    EXPECT_EQ(cripple, &loot.WeaponUpgrades.powerUps[4]);
    EXPECT_EQ(loot.GetBonusFor(dagger, "Cripple-2"), &loot.WeaponUpgrades.powerUps[6]);
    // The kind exists but not with this value: the lookup wants an exact match and gives null, not
    // the nearest row.
    EXPECT_EQ(loot.GetBonusFor(dagger, "Cripple-7"), nullptr);
    // A category without a list must also end in null and not in a crash.
    Item odd(ItemType::Weapon, ItemIdentifier::Dagger, static_cast<ItemCategory>(9));
    EXPECT_EQ(loot.GetBonusFor(odd, "Cripple-1"), nullptr);
}

}  // namespace
}  // namespace grusk
