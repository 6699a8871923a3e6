// Enumerations of equipment and loot that the board, the Grusk and the shop share.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/EnumRange.h"
#include "core/Resistance.h"

namespace grusk {

/// The slot kind of an item (not the slot index of `Monster::items`).
enum class ItemType { Weapon = 0, Helmet = 1, Armor = 2, Shield = 3, Shoes = 4, Pet = 5 };

// Accepts 0 (`Weapon`) to 5 (`Pet`). The bounds name the first and last enumerators, so a kind
// added after `Pet` stays rejected until the upper bound moves.
inline std::optional<ItemType> ItemTypeFromInt(long long v) {
    return EnumFromInt(v, ItemType::Weapon, ItemType::Pet);
}

// These numbers index `kItemIdentifierNames`, so the values must stay dense from 0. They are
// unrelated to `ItemType`: a shield is 1 here and 3 there, so a cast between the two gives the
// wrong item.
enum class ItemIdentifier {
    Ring = 0,
    Shield = 1,
    Helmet = 2,
    MageHelmet = 3,
    Armor = 4,
    MageArmor = 5,
    Shoes = 6,
    Club = 7,
    Sword = 8,
    Axe = 9,
    Polearm = 10,
    Dagger = 11,
    Staffs = 12,
};

// A name's position is its enumerator's number: `Sword` is 8 and "Sword" stands at index 8. No
// compile-time check guards this order, so a new identifier needs its name at the matching
// position and a larger array size.
inline constexpr std::array<std::string_view, 13> kItemIdentifierNames = {
    "Ring", "Shield", "Helmet", "MageHelmet", "Armor",  "MageArmor", "Shoes",
    "Club", "Sword",  "Axe",    "Polearm",    "Dagger", "Staffs"};

/// The member name ("Sword", "MageArmor").
inline std::string_view ItemIdentifierName(ItemIdentifier id) {
    // The cast turns a negative id into a huge index, so one comparison covers both ends. An id
    // outside the table yields an empty view, not a marker text as `EnemyTypeName` does.
    auto i = static_cast<size_t>(id);
    return i < kItemIdentifierNames.size() ? kItemIdentifierNames[i] : std::string_view();
}

// Numbered differently from `ItemType`: `Armor` is 1 here but 2 there, and `Helmet` is 3 here but
// 1 there. Convert by name, never by casting the number.
enum class ItemCategory { Weapon = 0, Armor = 1, Shield = 2, Helmet = 3, Jewelry = 4, Shoes = 5 };

// One numbering runs across the subdivisions of all categories, so a value is unambiguous without
// its `ItemCategory`. `None` is 0, which makes it the value of a zero-initialised field.
enum class ItemSubCategory {
    None = 0,
    Sharp = 1,
    Pointy = 2,
    Blunt = 3,
    Ranged = 4,
    Long = 5,
    Plate = 6,
    Robes = 7,
    Helmets = 8,
    Hats = 9,
    Ring = 10,
};

// Separate from `ItemStat` even where the names agree: `LifeLeech` is 1 here and 18 there. Going
// from a bonus to the stat it feeds takes an explicit mapping, not a cast.
enum class LootBonusType {
    Luck = 0,
    LifeLeech = 1,
    Spikes = 2,
    SplashDamage = 3,
    StunChance = 4,
    Cripple = 5,
    HealthIncrease = 6,
    DeflectChance = 7,
    SpeedBonus = 8,
    PoisonResistance = 9,
    IncreasedBaseDamage = 10,
    BleedResistance = 11,
    BleedingWound = 12,
    IncreaseSpellDamage = 13,
    ReduceCooldowns = 14,
    PoisonDamage = 15,
    IgnoreThorns = 16,
    PommelBlade = 17,
    IncreaseConsumableCapacity = 18,
    Impale = 19,
    BlockProjectiles = 20,
    DisruptSpells = 21,
};

enum class ItemSets { None = 0, Rat = 1 };

/// Every value an item adds to the Grusk's formulas, one per kind of sum. The Grusk sums a
/// stat over its equipped items (`Monster::SumOfItems`). Most stats are whole numbers; the
/// chances, the armour durability, the resistances and the consumable potency are floats.
enum class ItemStat {
    // The enumerators carry no explicit numbers, so each one's position is its value and also its
    // row in `kItemStats`. Inserting one in the middle shifts all that follow, and the table must
    // gain a row at the same place.
    WeaponBonus,
    ArmorBonus,
    GoldBonus,
    ArmorDurabilityBonus,
    ArmorPiercing,
    FearResistanceBonus,
    BleedResistanceBonus,
    PoisonResistanceBonus,
    AdditionalArmorGain,
    AdditionalCriticalHitChance,
    AdditionalCriticalHitDamage,
    AdditionalBaseDamage,
    SneakAttackBonus,
    DamageArmorValue,
    ExtraSpellDamage,
    ConsumableExtraPotency,
    SlashingBonus,
    HackingBonus,
    LifeLeech,
    SpikeDamage,
    SplashDamage,
    StunChance,
    CrippleAmount,
    HealthBonus,
    DeflectChance,
    SpeedBonus,
    BleedingWoundAmount,
    CooldownReduction,
    PoisonDamage,
    AdditionalBottomRowDamage,
    NumberOfConsumablesThatItCanHold,
    ImpalingBonus,
    BlockProjectilesChance,
    DistruptChance,
};

// Describes one stat. The row repeats its own enumerator so that `ItemStatTableInOrder` can
// compare it with the row's index.
struct ItemStatInfo {
    ItemStat stat;
    // Spelled exactly like the enumerator.
    std::string_view name;
    /// A float stat (a chance, a fraction or a per-cent value); false for a whole number.
    bool isFloat;
};

/// One row per stat, in enumeration order.
inline constexpr std::array<ItemStatInfo, 34> kItemStats = {{
    {ItemStat::WeaponBonus, "WeaponBonus", false},
    {ItemStat::ArmorBonus, "ArmorBonus", false},
    {ItemStat::GoldBonus, "GoldBonus", false},
    {ItemStat::ArmorDurabilityBonus, "ArmorDurabilityBonus", true},
    {ItemStat::ArmorPiercing, "ArmorPiercing", false},
    {ItemStat::FearResistanceBonus, "FearResistanceBonus", true},
    {ItemStat::BleedResistanceBonus, "BleedResistanceBonus", true},
    {ItemStat::PoisonResistanceBonus, "PoisonResistanceBonus", true},
    {ItemStat::AdditionalArmorGain, "AdditionalArmorGain", false},
    {ItemStat::AdditionalCriticalHitChance, "AdditionalCriticalHitChance", true},
    {ItemStat::AdditionalCriticalHitDamage, "AdditionalCriticalHitDamage", true},
    {ItemStat::AdditionalBaseDamage, "AdditionalBaseDamage", false},
    {ItemStat::SneakAttackBonus, "SneakAttackBonus", false},
    {ItemStat::DamageArmorValue, "DamageArmorValue", false},
    {ItemStat::ExtraSpellDamage, "ExtraSpellDamage", false},
    {ItemStat::ConsumableExtraPotency, "ConsumableExtraPotency", true},
    {ItemStat::SlashingBonus, "SlashingBonus", false},
    {ItemStat::HackingBonus, "HackingBonus", false},
    {ItemStat::LifeLeech, "LifeLeech", false},
    {ItemStat::SpikeDamage, "SpikeDamage", false},
    {ItemStat::SplashDamage, "SplashDamage", false},
    {ItemStat::StunChance, "StunChance", false},
    {ItemStat::CrippleAmount, "CrippleAmount", false},
    {ItemStat::HealthBonus, "HealthBonus", false},
    {ItemStat::DeflectChance, "DeflectChance", true},
    {ItemStat::SpeedBonus, "SpeedBonus", false},
    {ItemStat::BleedingWoundAmount, "BleedingWoundAmount", false},
    {ItemStat::CooldownReduction, "CooldownReduction", false},
    {ItemStat::PoisonDamage, "PoisonDamage", false},
    {ItemStat::AdditionalBottomRowDamage, "AdditionalBottomRowDamage", false},
    {ItemStat::NumberOfConsumablesThatItCanHold, "NumberOfConsumablesThatItCanHold", false},
    {ItemStat::ImpalingBonus, "ImpalingBonus", false},
    {ItemStat::BlockProjectilesChance, "BlockProjectilesChance", false},
    {ItemStat::DistruptChance, "DistruptChance", false},
}};

// Taken from the table's size, so it follows the table when rows are added; it is 34 now.
inline constexpr int kItemStatCount = static_cast<int>(kItemStats.size());

// Proves at compile time that a stat's number can be used directly as its row index, which
// `ItemStatInfoOf` relies on.
constexpr bool ItemStatTableInOrder() {
    // Row i must hold the stat numbered i. If an initialiser is left out, the last row is
    // zero-filled and holds stat 0 (`WeaponBonus`), which fails here at index 33.
    for (size_t i = 0; i < kItemStats.size(); ++i)
        if (static_cast<size_t>(kItemStats[i].stat) != i) return false;
    // Ties the table's length to the last enumerator: `DistruptChance` is 33, and 33 + 1 equals
    // the 34 rows. A stat appended after it would go unnoticed until this line names the new last
    // one.
    return static_cast<size_t>(ItemStat::DistruptChance) + 1 == kItemStats.size();
}
// Stops the build on a misplaced row, which would otherwise give a stat another stat's name and
// number kind.
static_assert(ItemStatTableInOrder(), "kItemStats: one row per stat, in enumeration order");

// Indexes without a range check, so the argument must be a declared enumerator. A number from a
// file has to be validated before it is cast to `ItemStat`. The reference points into the constant
// table and stays valid for the whole run.
inline constexpr const ItemStatInfo& ItemStatInfoOf(ItemStat stat) {
    return kItemStats[static_cast<size_t>(stat)];
}
// Reads the table's flag, so `GoldBonus` gives false and `DeflectChance` gives true. The same
// precondition as `ItemStatInfoOf` applies.
inline constexpr bool IsFloatStat(ItemStat stat) {
    return ItemStatInfoOf(stat).isFloat;
}

/// The stat that an item adds to that resistance.
inline constexpr ItemStat ResistanceBonusStat(Resistance type) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a `Resistance` is added.
    switch (type) {
        case Resistance::Fear:
            return ItemStat::FearResistanceBonus;
        case Resistance::Bleed:
            return ItemStat::BleedResistanceBonus;
        case Resistance::Poison:
            return ItemStat::PoisonResistanceBonus;
    }
    // Reached only by a value outside the three enumerators; it keeps every path returning a stat,
    // and such a value counts as fear.
    return ItemStat::FearResistanceBonus;
}

}  // namespace grusk
