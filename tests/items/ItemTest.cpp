// Items: the per-kind sums the Grusk's formulas read, the shop's caps, the looks of the
// levels, the shop's and the loot bag's additions, and the item's JSON in the run save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "items/Item.h"

namespace grusk {
namespace {

// Builds a loot bonus from the three fields the item code is tested on here and leaves the rest at
// their defaults. The transId matters only where bonuses are merged, since it separates entries of
// equal type.
LootBonus Loot(LootBonusType type, int value, std::string transId = "") {
    LootBonus b;
    b.type = type;
    b.value = value;
    b.transId = std::move(transId);
    return b;
}

// Each row sets bonuses and loot on an item and reads one stat. The units differ by source: a
// bleed bonus of 2 counts in tenths and a loot value of 10 in hundredths, so 0.2 + 0.1 = 0.3. Caps
// play no part in the sums (2 + 3 = 5), a negative health entry is left out (4 and -1 give 4), and
// base damage adds nothing to the spikes.
TEST(ItemStats, EachStatSumsItsKindsInItsUnit) {
    using B = ItemBonusType;
    using L = LootBonusType;
    struct Case {
        ItemStat stat;
        std::vector<ItemBonus> bonuses;
        std::vector<LootBonus> loot;
        float expected;
    } cases[] = {
        {ItemStat::WeaponBonus,
         {{2, -1, B::IncreaseWeaponTileDamage}, {3, 5, B::IncreaseWeaponTileDamage}},
         {},
         5},
        {ItemStat::GoldBonus, {{4, -1, B::IncreaseCoinGain}}, {Loot(L::Luck, 6)}, 10},
        // Thorn protection counts 1 armour whatever its value.
        {ItemStat::ArmorBonus, {{2, -1, B::IncreaseMaxArmor}}, {Loot(L::IgnoreThorns, 40)}, 3},
        {ItemStat::ArmorDurabilityBonus, {{5, -1, B::IncreaseArmorDurability}}, {}, 0.05f},
        {ItemStat::BleedResistanceBonus,
         {{2, -1, B::IncreaseBleedResistance}},
         {Loot(L::BleedResistance, 10)},
         0.3f},
        {ItemStat::FearResistanceBonus, {{1, -1, B::IncreaseFearResistance}}, {}, 0.1f},
        {ItemStat::PoisonResistanceBonus, {}, {Loot(L::PoisonResistance, 25)}, 0.25f},
        {ItemStat::AdditionalCriticalHitChance, {{3, -1, B::IncreaseCriticalHitChance}}, {}, 0.03f},
        {ItemStat::ConsumableExtraPotency, {{20, -1, B::IncreaseConsumablePotency}}, {}, 20},
        {ItemStat::ExtraSpellDamage,
         {{5, -1, B::IncreaseSpellDamage}},
         {Loot(L::IncreaseSpellDamage, 7)},
         12},
        {ItemStat::DeflectChance, {}, {Loot(L::DeflectChance, 15)}, 0.15f},
        {ItemStat::HealthBonus, {}, {Loot(L::HealthIncrease, 4), Loot(L::HealthIncrease, -1)}, 4},
        {ItemStat::SpikeDamage, {{9, -1, B::IncreaseBaseDamage}}, {Loot(L::Spikes, 2)}, 2},
        {ItemStat::DistruptChance, {}, {Loot(L::DisruptSpells, 3)}, 3},
    };
    for (const Case& c : cases) {
        // The item is a weapon even in the rows for armour or resistance: the sums go by the kind
        // of the bonus and not by the slot.
        Item item(ItemType::Weapon);
        item.bonus = c.bonuses;
        item.lootBonus = c.loot;
        // Compared with a tolerance, because values such as 0.3 are sums of scaled floats.
        EXPECT_NEAR(item.Stat(c.stat), c.expected, 1e-6f) << ItemStatInfoOf(c.stat).name;
    }
}

// A bonus can be refused by its own MaxValue, compared with the level passed in, or by a total the
// Grusk has already reached. Reaching a limit exactly is still allowed for the percentages:
// durability 0.45 + 0.05 gives 0.5 and is offered, 0.45 + 0.06 is not.
TEST(ItemStats, TheShopOffersABonusOnlyBelowItsCap) {
    using B = ItemBonusType;
    // The totals stay the same for all rows and are chosen close to the limits, so that a step of
    // one in the bonus value changes the answer.
    ShopRuleContext grusk;
    grusk.goldTileEfficiency = 20;
    grusk.armorTileEfficiency = 1;
    grusk.bleedResistance = 0.7f;
    grusk.armorDurability = 0.45f;
    grusk.maximumArmorDurability = 0.5f;
    grusk.criticalHitChance = 0.05f;
    grusk.maximumCritChance = 0.5f;
    struct Case {
        ItemBonus bonus;
        int wave, level;
        bool offered;
    } cases[] = {
        {{1, -1, B::IncreaseMaxArmor}, 1, 99, true},  // no cap
        {{1, 3, B::IncreaseMaxArmor}, 1, 2, true},
        {{1, 3, B::IncreaseMaxArmor}, 1, 3, false},
        {{1, 1, B::IncreaseConsumableChance}, 1, 0, true},
        {{1, 1, B::IncreaseConsumableChance}, 1, 1, false},
        {{5, -1, B::IncreaseCoinGain}, 1, 0, false},        // the gold cap is 0 in wave 1
        {{5, -1, B::IncreaseCoinGain}, 2, 0, true},         // and 40 in waves 2 and 3
        {{1, -1, B::IncreaseArmorGain}, 3, 0, true},        // 1 < 40 div 10
        {{2, -1, B::IncreaseBleedResistance}, 1, 0, true},  // 0.7 + 0.2 stays at 0.9
        {{3, -1, B::IncreaseBleedResistance}, 1, 0, false},
        {{5, -1, B::IncreaseArmorDurability}, 1, 0, true},
        {{6, -1, B::IncreaseArmorDurability}, 1, 0, false},
        {{2, -1, B::IncreaseCriticalHitChance}, 1, 0, true},
    };
    for (const Case& c : cases) {
        // The wave is the only part of the context that changes from row to row; it decides the
        // gold cap.
        grusk.wave = c.wave;
        EXPECT_EQ(c.bonus.CanBeIncreased(c.level, grusk), c.offered)
            << c.bonus.GetIdentifier() << " wave " << c.wave;
    }
    // The cap grows by 40 every second wave: 5 div 2 = 2, and 2 x 40 = 80.
    EXPECT_EQ(ItemBonus::GetMaxGainValueForWave(5), 80);
    // The identifier is made of kind and value, without the cap. The extra parentheses keep the
    // macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((ItemBonus{1, -1, B::IncreaseMaxArmor}.GetIdentifier()), "IncreaseMaxArmor-1");
    EXPECT_EQ(Loot(LootBonusType::Spikes, 1).GetIdentifier(), "Spikes-1");
}

// Follows one item through its life: looks by level, bought bonuses, loot, and the reset back to
// level 1.
TEST(ItemLooks, LevelsWalkThroughTheLooksAndCountRounds) {
    Item item(ItemType::Weapon, ItemIdentifier::Sword, ItemCategory::Weapon);
    for (int i = 0; i < 13; ++i)
        item.AddLevel(i, "Look " + std::to_string(i), "d" + std::to_string(i),
                      "Items/Weapons/look_" + std::to_string(i));
    EXPECT_EQ(item.itemName, "Look 0");
    // Levels start at 1, so the look is (level - 1) mod 13 and the round (level - 1) div 13. Level
    // 13 gives look 12 in round 0, level 14 look 0 in round 1, and level 27 look 0 in round 2. The
    // round shows only in the name; the sprite repeats unchanged.
    item.level = 13;
    EXPECT_EQ(item.GetCurrentName(), "Look 12");
    EXPECT_EQ(item.GetLevelUpName(), "Look 0 +1");
    item.level = 14;
    EXPECT_EQ(item.GetCurrentName(), "Look 0 +1");
    EXPECT_EQ(item.GetSpriteName(), "Items/Weapons/look_0");
    item.level = 27;
    EXPECT_EQ(item.GetCurrentName(), "Look 0 +2");
    // Level 0 lies before the first look: the item must answer with an empty sprite and index 0
    // and not read outside its lists.
    item.level = 0;
    EXPECT_EQ(item.GetSpriteName(), "");
    EXPECT_EQ(item.GetTextIndex(), 0);

    // A bought level raises the bonus of its kind or appends a copy; the pool stays.
    item.level = 1;
    item.SetStartBonus({2, -1, ItemBonusType::IncreaseWeaponTileDamage});
    item.AddShopBonus({1, -1, ItemBonusType::IncreaseWeaponTileDamage});
    item.AddShopBonus({1, 4, ItemBonusType::ArmorPiercing});
    // The item already holds this kind from its start bonus, so the value rises from 2 to 3 and no
    // second entry appears.
    item.LevelUp(item.possibleShopBonus[0]);
    item.LevelUp(item.possibleShopBonus[1]);
    item.LevelUp(item.possibleShopBonus[1]);
    ASSERT_EQ(item.bonus.size(), 2u);
    EXPECT_EQ(item.bonus[0].Value, 3);
    EXPECT_EQ(item.bonus[1].Value, 2);
    // The second purchase raised the item's own copy to 2. Were the pool entry raised with it, the
    // next offer would already be stronger.
    EXPECT_EQ(item.possibleShopBonus[1].Value, 1);
    // Three purchases from level 1 make level 4, and itemName has to follow the level to the
    // fourth look.
    EXPECT_EQ(item.level, 4);
    EXPECT_EQ(item.itemName, "Look 3");

    // The same loot bonus picked twice is held once; another title is its own entry.
    item.AddLootBonus(Loot(LootBonusType::Spikes, 1, "loot_spikes"));
    item.AddLootBonus(Loot(LootBonusType::Spikes, 2, "loot_spikes"));
    item.AddLootBonus(Loot(LootBonusType::Spikes, 1, "loot_spikes_big"));
    ASSERT_EQ(item.lootBonus.size(), 2u);
    EXPECT_EQ(item.lootBonus[0].value, 3);
    // The stat adds up both titles: 3 from the merged entry and 1 from the other.
    EXPECT_EQ(item.Stat(ItemStat::SpikeDamage), 4);

    item.Reset();
    EXPECT_EQ(item.level, 1);
    EXPECT_EQ(item.bonus.size(), 1u);
    EXPECT_TRUE(item.lootBonus.empty());
    EXPECT_EQ(item.itemName, "Look 0");
}

// Saves an item, reads it into another one and restores the texts by a callback. The order is
// fixed: after reading, the item is not valid until RestoreLooks has run.
TEST(ItemSave, TheJsonHoldsKeysOnlyAndTheTextsComeBackAfterReading) {
    Item item(ItemType::Pet, ItemIdentifier::Ring, ItemCategory::Jewelry, ItemSubCategory::Ring);
    // The text indices 7 and 6 differ from the positions 0 and 1, so a mix-up of the two would
    // show in the restored name.
    item.AddLevel(7, "Rat ring", "Squeaks.", "Items/Pets/item_ring_rat");
    item.AddLevel(6, "Wooden ring: *plain*", "Wood | bark", "Items/Pets/item_ring_wooden");
    item.level = 2;
    item.SetStartBonus({1, -1, ItemBonusType::IncreaseCoinGain});
    item.AddShopBonus({2, 10, ItemBonusType::IncreaseCoinGain});
    auto loot = Loot(LootBonusType::Luck, 3, "loot_luck");
    loot.name = "Lucky #1 ~ you";  // a translated title never goes into the save
    item.AddLootBonus(loot);

    const std::string saved = item.ToSaveString();
    // The texts set above contain all four characters between them, so finding one here means that
    // a text has slipped into the save.
    for (char separator : {'#', '*', '~', '|'})
        EXPECT_EQ(saved.find(separator), std::string::npos) << separator << " in " << saved;
    EXPECT_EQ(saved.find("Wooden ring"), std::string::npos);
    EXPECT_EQ(saved.find("Lucky"), std::string::npos);
    // Pins the order of the first keys and the number that stands for the Pet slot; renumbering
    // ItemType would break this check.
    EXPECT_EQ(saved.rfind("{\"itemType\":5,\"level\":2,\"spriteNames\":[", 0), 0u) << saved;

    // Starts in another slot, so that the right type can only come from the JSON.
    Item back(ItemType::Armor);
    ASSERT_TRUE(back.FromSaveString(saved));
    // Without texts the name is a placeholder. The item must still save to the same string, as the
    // next lines check, so nothing is lost if it is saved before its looks are restored.
    EXPECT_EQ(back.itemName, "Default");
    EXPECT_FALSE(back.IsValid());
    EXPECT_EQ(back.ToSaveString(), saved);
    EXPECT_EQ(back.GetSet(), ItemSets::None);  // level 2 shows the wooden look
    // The callback gets the family and the stored text index of a look and may return nothing for
    // a family it doesn't know. Level 2 shows the second look, whose index is 6, hence "ring 6".
    back.RestoreLooks([](ItemIdentifier family, int index) -> std::optional<Item::LookTexts> {
        if (family != ItemIdentifier::Ring) return std::nullopt;
        return Item::LookTexts{"ring " + std::to_string(index), ""};
    });
    EXPECT_TRUE(back.IsValid());
    EXPECT_EQ(back.itemName, "ring 6");
    // 1 from the start bonus and 3 from Luck; the 2 in the pool has not been bought and doesn't
    // count.
    EXPECT_EQ(back.Stat(ItemStat::GoldBonus), 4);

    // Broken JSON and JSON that is no object must both return false and leave the slot as it was.
    Item untouched(ItemType::Helmet);
    EXPECT_FALSE(untouched.FromSaveString("{\"itemType\":"));
    EXPECT_FALSE(untouched.FromSaveString("[1,2]"));
    EXPECT_EQ(untouched.itemType, ItemType::Helmet);
}

}  // namespace
}  // namespace grusk
