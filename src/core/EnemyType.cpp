/*
 * Converts enemy kinds to and from names and numbers through one name table in which a name's
 * position is the enumerator's number. The kindless value 4 still has its name there, so later
 * kinds keep their index. Number and name lookups report bad input as nullopt, while naming an
 * out-of-range value gives a marker text.
 */
#include "core/EnemyType.h"

#include "core/EnumRange.h"

namespace grusk {

const std::array<std::string_view, kEnemyTypeCount> kEnemyTypeNames = {
    "Peasant",       "Hunter",        "Soldier",       "Thief",          "Warrior",
    "Mage",          "Cleric",        "Assassin",      "Berserker",      "Dwarf",
    "Bandit",        "Knight",        "Bard",          "Shaman",         "Priest",
    "Paladin",       "Ninja",         "Samurai",       "Amazone",        "CityWatch",
    "Pirate",        "Summoner",      "FireElemental", "EarthElemental", "Druid",
    "HobbitRanger",  "Viking",        "Necromancer",   "Skeleton",       "Bear",
    "Wolf",          "WarriorFemale", "Veteran",       "Monk",           "DarkKnight",
    "Witch",         "NavalCaptain",  "Sailor",        "Dragonborn",     "OldNoble",
    "Gladiator",     "Barbarian",     "GnomeHunter",   "HalfOrc",        "Butcher",
    "Woodcutter",    "Executioner",   "Monkey",        "Bailiff",        "Blacksmith",
    "Fisherman",     "Miner",         "Mimic",         "AsianGeneral",   "AsianSoldier",
    "ChineseArcher", "Mercenary",     "DwarvenMage",   "Shepherd",       "Sheep",
    "Tinkerer",      "Jester",        "PlagueDoctor",  "MonsterHunter",  "DwarfBlade",
    "LizardGuard",   "SuicideGnome",  "BigDemon",
};

std::string_view EnemyTypeName(EnemyType type) {
    // A negative number wraps to a huge size_t, so the single upper-bound test rejects it as well.
    auto i = static_cast<size_t>(type);
    return i < kEnemyTypeNames.size() ? kEnemyTypeNames[i] : std::string_view("#ERROR#");
}

// The check covers the range only: 4 comes back as `Warrior`, so a caller that needs a real kind
// must also ask `HasKind`.
std::optional<EnemyType> EnemyTypeFromInt(long long value) {
    return EnumFromInt(value, EnemyType::Peasant, EnemyType::BigDemon);
}

std::optional<EnemyType> ParseEnemyTypeIgnoreCase(std::string_view name) {
    auto i = IndexOfNameIgnoreCase(kEnemyTypeNames, name);
    if (!i) return std::nullopt;
    return static_cast<EnemyType>(*i);
}

}  // namespace grusk
