// One piece of equipment: its slot kind, family, bonuses and looks. The Grusk sums the
// per-item values below over its six slots; until the item tables exist every value is
// that of a plain item of level 1 (no bonus), and the loot bonuses count where the Grusk
// reads them (thorn protection, extra health).
#pragma once

#include <string>
#include <vector>

#include "core/ItemEnums.h"
#include "core/Resistance.h"
#include "items/ItemBonus.h"
#include "items/LootBonus.h"

namespace grusk {

class Item final {
  public:
    explicit Item(ItemType type = ItemType::Armor) : itemType(type) {}

    ItemType itemType;
    ItemIdentifier identifier = ItemIdentifier::Armor;
    ItemCategory category = ItemCategory::Armor;
    ItemSubCategory subcategory = ItemSubCategory::None;
    std::vector<ItemBonus> bonus;
    std::vector<LootBonus> lootBonus;
    std::vector<std::string> spriteNames;
    ItemSets set = ItemSets::None;

    /// The set of the item's current look.
    ItemSets GetSet() const { return set; }
    /// Level 1 again: only the first (start) bonus stays, loot bonuses go.
    void Reset();
    /// True when it carries a loot bonus of that kind.
    bool HasLootBonus(LootBonusType t) const;
    /// Sum of the loot bonuses of that kind.
    int SumLootBonus(LootBonusType t) const;

    // Values the Grusk sums over its equipped items.
    int GetNumberOfConsumablesThatItCanHold() const { return 0; }
    float GetDeflectChance() const { return 0; }
    int GetCooldownReduction() const { return 0; }
    int GetStunChance() const { return 0; }
    int GetGoldBonus() const { return 0; }
    int GetLifeLeech() const { return 0; }
    int GetCrippleAmount() const { return 0; }
    int GetSpikeDamage() const { return 0; }
    int GetPoisonDamage() const { return 0; }
    int GetSplashDamage() const { return 0; }
    int GetExtraSpellDamage() const { return 0; }
    int GetAdditionalBottomRowDamage() const { return 0; }
    int GetHealthBonus() const { return SumLootBonus(LootBonusType::HealthIncrease); }
    int GetAdditionalArmorGain() const { return 0; }
    float GetAdditionalCriticalHitChance() const { return 0; }
    int GetBleedingWoundAmount() const { return 0; }
    float GetAdditionalCriticalHitDamage() const { return 0; }
    int GetWeaponBonus() const { return 0; }
    int GetDamageArmorValue() const { return 0; }
    int GetSneakAttackBonus() const { return 0; }
    float GetArmorDurabilityBonus() const { return 0; }
    float GetConsumableExtraPotency() const { return 0; }
    int GetImpalingBonus() const { return 0; }
    float GetResistanceBonus(Resistance) const { return 0; }
    int GetArmorBonus() const { return 0; }
    int GetAdditionalBaseDamage() const { return 0; }
    int GetSpeedBonus() const { return 0; }
    int GetHackingBonus() const { return 0; }
    int GetSlashingBonus() const { return 0; }
    int GetBlockProjectilesChance() const { return 0; }
    int GetArmorPiercing() const { return 0; }
    int GetDistruptChance() const { return 0; }
};

}  // namespace grusk
