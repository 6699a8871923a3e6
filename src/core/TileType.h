// The kinds of board tiles and the families the chain rules group them into.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace grusk {

enum class TileType {
    Sword = 0,
    Shield = 1,
    Potion = 2,
    Gold = 3,
    Enemy = 4,
    PotionEmpty = 5,
    PotionPoison = 6,
    ShieldBroken = 7,
    SwordBroken = 8,
    Diamond = 9,
    Chain = 10,
    Chest = 11,
    PotionMana = 12,
    SwordMagic = 13,
    Tentacle = 14,
    Stone = 15,
};

inline constexpr int kTileTypeCount = 16;

inline constexpr std::array<std::string_view, kTileTypeCount> kTileTypeNames = {
    "Sword",        "Shield",       "Potion",      "Gold",    "Enemy", "PotionEmpty",
    "PotionPoison", "ShieldBroken", "SwordBroken", "Diamond", "Chain", "Chest",
    "PotionMana",   "SwordMagic",   "Tentacle",    "Stone"};

/// The member name as the save file writes it ("Sword", "PotionMana").
std::string_view TileTypeName(TileType type);
/// The member named exactly `name`; nullopt for any other text.
std::optional<TileType> ParseTileType(std::string_view name);
/// The member numbered `value`; nullopt outside the enumeration.
std::optional<TileType> TileTypeFromInt(long long value);

/// Sword, SwordBroken, SwordMagic.
bool IsSwordFamily(TileType t);
/// Shield, ShieldBroken.
bool IsShieldFamily(TileType t);
/// Potion, PotionEmpty, PotionPoison, PotionMana.
bool IsPotionFamily(TileType t);
/// Gold, Diamond, Chest, Tentacle.
bool IsValuable(TileType t);

}  // namespace grusk
