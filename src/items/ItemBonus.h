// One bonus on an item: a kind, an amount and a cap for the shop (-1: no cap). An item
// starts with one and gains one with every level bought in the shop; the Grusk's formulas
// read their sums per kind (`Item::Stat`).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/EnumRange.h"
#include "core/Resistance.h"
#include "core/SavedFields.h"

namespace grusk {

enum class ItemBonusType {
    IncreaseWeaponTileDamage = 0,
    IncreaseMaxArmor = 1,
    IncreaseCoinGain = 2,
    IncreaseArmorDurability = 3,
    ArmorPiercing = 4,
    IncreaseBleedResistance = 5,
    IncreaseFearResistance = 6,
    IncreaseArmorGain = 7,
    IncreaseCriticalHitChance = 8,
    IncreaseCriticalHitDamage = 9,
    IncreaseBaseDamage = 10,
    IncreaseSneakAttackBonus = 11,
    DamageArmor = 12,
    IncreaseSpellDamage = 13,
    IncreaseConsumablePotency = 14,
    IncreaseConsumableChance = 15,
    ImprovedSlashing = 16,
    ImprovedHacking = 17,
};

inline constexpr std::array<std::string_view, 18> kItemBonusTypeNames = {
    "IncreaseWeaponTileDamage",
    "IncreaseMaxArmor",
    "IncreaseCoinGain",
    "IncreaseArmorDurability",
    "ArmorPiercing",
    "IncreaseBleedResistance",
    "IncreaseFearResistance",
    "IncreaseArmorGain",
    "IncreaseCriticalHitChance",
    "IncreaseCriticalHitDamage",
    "IncreaseBaseDamage",
    "IncreaseSneakAttackBonus",
    "DamageArmor",
    "IncreaseSpellDamage",
    "IncreaseConsumablePotency",
    "IncreaseConsumableChance",
    "ImprovedSlashing",
    "ImprovedHacking"};

/// The member name; the number for a value outside the enumeration.
std::string ItemBonusTypeName(ItemBonusType type);

inline std::optional<ItemBonusType> ItemBonusTypeFromInt(long long v) {
    return EnumFromInt(v, ItemBonusType::IncreaseWeaponTileDamage, ItemBonusType::ImprovedHacking);
}

/// The Grusk's numbers that decide whether the shop may offer a bonus with a cap of its
/// own (gold, durability, resistances, armour gain, critical chance), and the wave.
struct ShopRuleContext {
    int wave = 0;
    int goldTileEfficiency = 0;
    int armorTileEfficiency = 0;
    float armorDurability = 0, maximumArmorDurability = 0;
    float fearResistance = 0, bleedResistance = 0;
    float criticalHitChance = 0, maximumCritChance = 0;
};

struct ItemBonus final {
    int Value = 0;
    int MaxValue = -1;
    ItemBonusType BonusType = ItemBonusType::IncreaseWeaponTileDamage;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("Value", self.Value);
        field("MaxValue", self.MaxValue);
        field("BonusType", self.BonusType, [](ItemBonusType t) {
            return ItemBonusTypeFromInt(static_cast<int>(t)).has_value();
        });
    }
    template <class J>
    void ReadJson(const J& j) {
        saved::ReadFields(j, *this);
    }

    ItemBonus CopyOf() const { return *this; }
    /// The bonus line: the kind's text with its number.
    std::string GetDescription() const;
    /// The kind's member name, "-" and the value ("IncreaseMaxArmor-1"): how stored shop
    /// offers name a bonus.
    std::string GetIdentifier() const;
    /// Whether the shop may offer this bonus to a Grusk whose items hold `currentLevel` of
    /// its kind already.
    bool CanBeIncreased(int currentLevel, const ShopRuleContext& grusk) const;
    /// The gold and armour-gain cap of a wave: (wave div 2) x 40.
    static int GetMaxGainValueForWave(int wave) { return (wave / 2) * 40; }
};

}  // namespace grusk
