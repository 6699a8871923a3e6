/*
 * Converts tile kinds to and from names and numbers, and sorts them into families. The four
 * families share no member, and `Enemy`, `Chain` and `Stone` belong to none of them.
 */
#include "core/TileType.h"

#include "core/EnumRange.h"

namespace grusk {

std::string_view TileTypeName(TileType type) {
    auto i = static_cast<size_t>(type);
    return i < kTileTypeNames.size() ? kTileTypeNames[i] : std::string_view("#ERROR#");
}

// The match is case-sensitive: "Sword" gives 0, "sword" gives nullopt.
std::optional<TileType> ParseTileType(std::string_view name) {
    auto i = IndexOfName(kTileTypeNames, name);
    if (!i) return std::nullopt;
    return static_cast<TileType>(*i);
}

// The bounds are the first and last enumerators, so a kind added after `Stone` must replace the
// upper one.
std::optional<TileType> TileTypeFromInt(long long value) {
    return EnumFromInt(value, TileType::Sword, TileType::Stone);
}

bool IsSwordFamily(TileType t) {
    return t == TileType::Sword || t == TileType::SwordBroken || t == TileType::SwordMagic;
}
bool IsShieldFamily(TileType t) {
    return t == TileType::Shield || t == TileType::ShieldBroken;
}
bool IsPotionFamily(TileType t) {
    return t == TileType::Potion || t == TileType::PotionEmpty || t == TileType::PotionPoison ||
           t == TileType::PotionMana;
}
bool IsValuable(TileType t) {
    return t == TileType::Gold || t == TileType::Diamond || t == TileType::Chest ||
           t == TileType::Tentacle;
}

}  // namespace grusk
