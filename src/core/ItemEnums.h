// Enumerations of equipment and loot that the board, the Grusk and the shop share.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/EnumRange.h"

namespace grusk {

/// The slot kind of an item (not the slot index of `Monster::items`).
enum class ItemType { Weapon = 0, Helmet = 1, Armor = 2, Shield = 3, Shoes = 4, Pet = 5 };

inline std::optional<ItemType> ItemTypeFromInt(long long v) {
    return EnumFromInt(v, ItemType::Weapon, ItemType::Pet);
}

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

inline constexpr std::array<std::string_view, 13> kItemIdentifierNames = {
    "Ring", "Shield", "Helmet", "MageHelmet", "Armor",  "MageArmor", "Shoes",
    "Club", "Sword",  "Axe",    "Polearm",    "Dagger", "Staffs"};

/// The member name ("Sword", "MageArmor").
inline std::string_view ItemIdentifierName(ItemIdentifier id) {
    auto i = static_cast<size_t>(id);
    return i < kItemIdentifierNames.size() ? kItemIdentifierNames[i] : std::string_view();
}

enum class ItemCategory { Weapon = 0, Armor = 1, Shield = 2, Helmet = 3, Jewelry = 4, Shoes = 5 };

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

}  // namespace grusk
