// The Grusk's derived values and stat changes, by their worked numbers.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/WaveBonus.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "items/Item.h"
#include "items/ItemBonus.h"
#include "player/Monster.h"
#include "player/StatusEffect.h"

namespace grusk {
namespace {

LootBonus Loot(LootBonusType type, int value) {
    LootBonus b;
    b.type = type;
    b.value = value;
    return b;
}

class MonsterStats : public ::testing::Test {
  protected:
    void Give(StatusEffectType t) { m.AddStatusEffect(t); }
    Monster m;
};

TEST_F(MonsterStats, WeaponTileDamageUnderDisarmAndBerserk) {
    m.CaveWeaponDamageBonus = 4;  // 3 + 4 = 7
    // Disarmed takes away the cave bonus of 4 and leaves 3; berserk then doubles what is left: 2 *
    // 3 = 6 or 2 * 7 = 14.
    struct Case {
        bool disarmed, berserk;
        int damage;
    } cases[] = {{false, false, 7}, {true, false, 3}, {true, true, 6}, {false, true, 14}};
    for (auto c : cases) {
        // The rows share one monster, so the effect of an earlier row has to go first.
        m.RemoveStatusEffects(StatusEffectType::Disarmed);
        if (c.disarmed) Give(StatusEffectType::Disarmed);
        Skill::SkillEffect e;
        e.BerserkActive = c.berserk;
        m.SetSkillEffect(e);
        EXPECT_EQ(m.GetWeaponTileDamage(), c.damage) << c.disarmed << c.berserk;
    }
    // 3 + 4 + 1 = 8. The last row left berserk active, which would double the hit without the
    // reset below.
    m.SetClass(MonsterClass::Warrior);
    m.SetSkillEffect({});
    m.RemoveStatusEffects(StatusEffectType::Disarmed);
    EXPECT_EQ(m.GetWeaponTileDamage(), 8) << "a warrior's sword tiles hit one harder";
}

TEST_F(MonsterStats, HealingAndTheDecayOfSuperchargedHealth) {
    m.Health_MAX = 50;
    m.Health_ACT = 90;
    Skill::SkillEffect super;
    super.HasSuperchargedHealth = true;
    m.SetSkillEffect(super);
    // 90 + 20 = 110 is cut to 100, twice the maximum, while supercharged health is on.
    m.HealBy(20);
    EXPECT_EQ(m.Health_ACT, 100);
    m.SetSkillEffect({});
    m.Health_ACT = 90;
    // Without the skill the cap is the plain maximum, so healing even lowers health that stood
    // above it, from 90 to 50.
    m.HealBy(20);
    EXPECT_EQ(m.Health_ACT, 50);

    // The rows fit a fifth of the excess, rounded to the nearest and at least 1: 13 / 5 = 2.6
    // drops 3, 12 / 5 = 2.4 drops 2, and 1 / 5 still drops 1.
    struct Decay {
        int excess, drop;
    } cases[] = {{13, 3}, {1, 1}, {7, 1}, {8, 2}, {12, 2}};
    for (auto c : cases) {
        m.Health_ACT = 50 + c.excess;
        m.ReduceSuperchargedHealth();
        EXPECT_EQ(m.Health_ACT, 50 + c.excess - c.drop) << c.excess;
    }
}

TEST_F(MonsterStats, GainsAndRegeneration) {
    m.LootValue = 20;
    // The result is the change really made: only 20 were there to lose, and loot stops at 0.
    EXPECT_EQ(m.AddLootValue(-30), -20);
    EXPECT_EQ(m.LootValue, 0);
    EXPECT_EQ(m.AddLootValue(10), 10);
    // TotalLoot counts gains alone: neither the loss nor the 20 written straight into LootValue
    // shows in it.
    EXPECT_EQ(m.TotalLoot, 10);

    m.ExtraGoldPercentage = 0.25f;
    // 10 * 1.25 = 12.5 is cut to 12. The percentage leaves spending alone, so 12 - 20 gives -8.
    EXPECT_EQ(m.AddGold(10), 12);
    m.AddGold(-20);
    EXPECT_EQ(m.Gold, -8) << "spending may go below zero";

    Skill::SkillEffect regen;
    regen.Regeneration = 5;
    m.SetSkillEffect(regen);
    m.Health_MAX = 50;
    m.Health_ACT = 48;
    // The full rate of 5 is returned though only 2 points fit below the maximum; at full health
    // the result is 0.
    EXPECT_EQ(m.Regenerate(), 5);
    EXPECT_EQ(m.Health_ACT, 50);
    EXPECT_EQ(m.Regenerate(), 0);
}

TEST_F(MonsterStats, ChanceOfAnEmergencyPotion) {
    WaveBonus wave;
    m.waveBonus = &wave;
    m.Health_ACT = m.Health_MAX;
    // At 7 the chance is still 0; from 8 on the values fit the square of the argument over 36: (8
    // / 36)^2 = 0.0494, reaching 1 at 36.
    EXPECT_EQ(m.GetChanceForConsumableHealthPotion(7), 0.0f);
    EXPECT_NEAR(m.GetChanceForConsumableHealthPotion(8), 0.0494f, 1e-4f);
    EXPECT_FLOAT_EQ(m.GetChanceForConsumableHealthPotion(36), 1.0f);
    // Cursed and blessed together scale the chance by 0.6: 0.0494 * 0.6 = 0.0296.
    wave.cursed = wave.blessed = true;
    EXPECT_NEAR(m.GetChanceForConsumableHealthPotion(8), 0.0296f, 1e-4f);
    auto ring = std::make_unique<Item>(ItemType::Pet);
    ring->bonus.push_back({1, -1, ItemBonusType::IncreaseConsumableChance});
    m.AddItem(std::move(ring));
    EXPECT_NEAR(m.GetChanceForConsumableHealthPotion(8), 2 * 0.0296f, 1e-4f) << "item bonus";
    m.Health_ACT -= 1;
    EXPECT_EQ(m.GetChanceForConsumableHealthPotion(36), 0.0f) << "only at full health";
}

TEST_F(MonsterStats, MaximaAndTheStartingStatsSurviveTheFirstWaves) {
    m.CalculateMaxmiumArmorAndDamage();
    EXPECT_EQ(m.Health_MAX, GruskStartingStats::Health);
    EXPECT_EQ(m.Armor_MAX, GruskStartingStats::Armor);
    EXPECT_EQ(m.Damage_ACT, GruskStartingStats::Damage);
    // The first waves bring peasants that hit for 1 or 2: a new Grusk takes a long run of
    // such hits, and its armour soaks up a first boss's blow.
    EXPECT_GE(GruskStartingStats::Health, 20 * 2);
    EXPECT_GE(GruskStartingStats::Armor, 6);

    WaveBonus wave;
    wave.max_hp = 5;
    m.waveBonus = &wave;
    m.SetClass(MonsterClass::Guardian);
    // The second call starts from the base values again: the wave's 5 health and the Guardian's 2
    // armour are added once, not on top of the first result.
    m.CalculateMaxmiumArmorAndDamage();
    EXPECT_EQ(m.Health_MAX, GruskStartingStats::Health + 5);
    EXPECT_EQ(m.Armor_MAX, GruskStartingStats::Armor + 2);
}

TEST_F(MonsterStats, ItemStatsAreSummedOverTheWornItemsOnly) {
    auto helmet = std::make_unique<Item>(ItemType::Helmet);
    helmet->identifier = ItemIdentifier::Helmet;
    helmet->lootBonus = {Loot(LootBonusType::HealthIncrease, 3), Loot(LootBonusType::Spikes, 2)};
    auto armour = std::make_unique<Item>(ItemType::Armor);
    armour->lootBonus = {Loot(LootBonusType::HealthIncrease, 4),
                         Loot(LootBonusType::HealthIncrease, -1)};
    m.AddItem(std::move(helmet));
    m.AddItem(std::move(armour));
    // Taken off, the armour becomes a possible item. If it still counted, its 4 - 1 = 3 would
    // raise the health sum from 3 + 4 = 7 to 10.
    EXPECT_NE(m.RemoveItemWithIdentifier("Armor"), nullptr);  // a possible item counts nothing
    auto shoes = std::make_unique<Item>(ItemType::Shoes);
    shoes->lootBonus = {Loot(LootBonusType::HealthIncrease, 4)};
    m.AddItem(std::move(shoes));

    // Items without item bonuses add only the extra health of their loot bonuses (the
    // spikes count towards their own stat).
    for (const ItemStatInfo& s : kItemStats)
        EXPECT_EQ(m.SumOfItems(s.stat), s.stat == ItemStat::HealthBonus   ? 7.0f
                                        : s.stat == ItemStat::SpikeDamage ? 2.0f
                                                                          : 0.0f)
            << s.name;
    m.CalculateMaxmiumArmorAndDamage();
    EXPECT_EQ(m.Health_MAX, GruskStartingStats::Health + 7);
    // Nothing worn adds to these four stats, so they show their values without items.
    EXPECT_EQ(m.GetGoldTileEfficiency(), 20);
    EXPECT_EQ(m.GetMaximumNumberOfConsumables(), 1);
    EXPECT_FLOAT_EQ(m.GetCriticalHitChance(), 0.05f);
    EXPECT_FLOAT_EQ(m.GetCriticalHitDamageFactor(), 0.5f);
}

TEST_F(MonsterStats, EquipmentSlotsAndSets) {
    auto helmet = std::make_unique<Item>(ItemType::Helmet);
    helmet->spriteNames = {"Items/Head/item_head_rat"};
    m.AddItem(std::move(helmet));
    EXPECT_NE(m.GetItem(ItemType::Helmet), nullptr);
    EXPECT_EQ(m.items[Monster::kSlotHelmet].get(), m.GetItem(ItemType::Helmet));
    // The set is read from the sprite names: the same rat head sprite on every piece is enough,
    // whatever the slot.
    for (ItemType t : {ItemType::Armor, ItemType::Weapon, ItemType::Shield, ItemType::Shoes}) {
        auto it = std::make_unique<Item>(t);
        it->spriteNames = {"Items/Head/item_head_rat"};
        m.AddItem(std::move(it));
    }
    EXPECT_EQ(m.HasFullyEquippedSet(), ItemSets::None) << "five of six";
    auto ring = std::make_unique<Item>(ItemType::Pet);
    ring->spriteNames = {"Items/Head/item_head_rat"};
    ring->identifier = ItemIdentifier::Ring;
    m.AddItem(std::move(ring));
    EXPECT_EQ(m.HasFullyEquippedSet(), ItemSets::Rat);
    // Removal empties the slot but keeps the item among the possible ones; the second call finds
    // nothing worn by that name and returns null.
    EXPECT_NE(m.RemoveItemWithIdentifier("Ring"), nullptr);
    EXPECT_EQ(m.GetItem(ItemType::Pet), nullptr);
    EXPECT_EQ(m.RemoveItemWithIdentifier("Ring"), nullptr);
    EXPECT_EQ(m.possibleItems().size(), 1u);
    // This overload takes a plain pointer to an item the Grusk already holds and moves it from the
    // possible items back to its slot.
    m.AddItem(m.possibleItems().front().get());  // worn again
    EXPECT_NE(m.GetItem(ItemType::Pet), nullptr);
    EXPECT_TRUE(m.possibleItems().empty());

    // An item's slot and its category are separate: this one sits in the shield slot but counts as
    // a pointy weapon for the critical-hit cap.
    auto offhand = std::make_unique<Item>(ItemType::Shield);
    offhand->category = ItemCategory::Weapon;
    offhand->subcategory = ItemSubCategory::Pointy;
    m.AddItem(std::move(offhand));
    EXPECT_FLOAT_EQ(m.GetMaximumCritChance(), 0.6f);
}

TEST_F(MonsterStats, ArmourDurabilityCapFollowsTheChosenArmourFamily) {
    EXPECT_FLOAT_EQ(m.GetMaximumArmorDurability(), 0.5f) << "no preferences at all";
    const auto file = std::filesystem::path(::testing::TempDir()) / "armour_family_prefs.json";
    // A file left by an earlier run could already hold a family and spoil the row that expects
    // none.
    std::filesystem::remove(file);
    eng::Prefs prefs(file);
    m.prefs = &prefs;
    struct Case {
        const char* family;  // null: never chosen
        float cap;
    } cases[] = {{nullptr, 0.5f}, {"METAL", 0.5f}, {"MAGICIAN", 0.25f}};
    for (const Case& c : cases) {
        if (c.family)
            prefs.SetString("ARMOR", c.family);
        else
            prefs.DeleteKey("ARMOR");
        EXPECT_FLOAT_EQ(m.GetMaximumArmorDurability(), c.cap) << (c.family ? c.family : "unset");
    }
}

}  // namespace
}  // namespace grusk
