// The enemy kinds. Value 4 (`Warrior`) is kept in the numbering but has no kind, so there
// are 67 kinds. Kill counters and save files index by these numbers.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace grusk {

enum class EnemyType {
    Peasant = 0,
    Hunter = 1,
    Soldier = 2,
    Thief = 3,
    Warrior = 4,
    Mage = 5,
    Cleric = 6,
    Assassin = 7,
    Berserker = 8,
    Dwarf = 9,
    Bandit = 10,
    Knight = 11,
    Bard = 12,
    Shaman = 13,
    Priest = 14,
    Paladin = 15,
    Ninja = 16,
    Samurai = 17,
    Amazone = 18,
    CityWatch = 19,
    Pirate = 20,
    Summoner = 21,
    FireElemental = 22,
    EarthElemental = 23,
    Druid = 24,
    HobbitRanger = 25,
    Viking = 26,
    Necromancer = 27,
    Skeleton = 28,
    Bear = 29,
    Wolf = 30,
    WarriorFemale = 31,
    Veteran = 32,
    Monk = 33,
    DarkKnight = 34,
    Witch = 35,
    NavalCaptain = 36,
    Sailor = 37,
    Dragonborn = 38,
    OldNoble = 39,
    Gladiator = 40,
    Barbarian = 41,
    GnomeHunter = 42,
    HalfOrc = 43,
    Butcher = 44,
    Woodcutter = 45,
    Executioner = 46,
    Monkey = 47,
    Bailiff = 48,
    Blacksmith = 49,
    Fisherman = 50,
    Miner = 51,
    Mimic = 52,
    AsianGeneral = 53,
    AsianSoldier = 54,
    ChineseArcher = 55,
    Mercenary = 56,
    DwarvenMage = 57,
    Shepherd = 58,
    Sheep = 59,
    Tinkerer = 60,
    Jester = 61,
    PlagueDoctor = 62,
    MonsterHunter = 63,
    DwarfBlade = 64,
    LizardGuard = 65,
    SuicideGnome = 66,
    BigDemon = 67,
};

inline constexpr int kEnemyTypeCount = 68;

extern const std::array<std::string_view, kEnemyTypeCount> kEnemyTypeNames;

/// The member name ("Peasant", "BigDemon").
std::string_view EnemyTypeName(EnemyType type);
/// The member numbered `value`; nullopt outside 0..67.
std::optional<EnemyType> EnemyTypeFromInt(long long value);
/// The member whose name matches `name` ignoring case (quest data writes them loosely).
std::optional<EnemyType> ParseEnemyTypeIgnoreCase(std::string_view name);
/// True for the one number that names no kind.
constexpr bool HasKind(EnemyType type) {
    return type != EnemyType::Warrior;
}

}  // namespace grusk
