/*
 * Holds the fixed facts of each enemy kind and looks them up by EnemyType. The rows are
 * compile-time constants private to this file, so FindEnemyKind is the one way to reach them. It
 * walks the rows from the top and hands back a copy of the match, or an empty optional when no row
 * has that type. Nothing here changes at run time, so calls need no set-up and may come in any
 * order.
 */
#include "enemies/EnemyKindTable.h"

#include <array>

namespace grusk::EnemyConfigurations {

namespace {

// Each row pairs a type with two strings and a grammatical gender. The strings are written out
// because they cannot be derived from the enumerator: HobbitRanger has "HalflingRanger" and
// "halfling_ranger", and Blacksmith has "BlackSmith" but "blacksmith" without an underscore. Keep
// such spellings when editing. The size must follow the rows: with 68 rows and a size of 67 the
// code does not compile, while with 66 rows it does, and the last element is silently left with
// default values that the search would still visit.
constexpr std::array<EnemyKindFacts, 67> kKinds = {{
    {EnemyType::Peasant, "Peasant", "peasant", TextGender::MALE},
    {EnemyType::Hunter, "Hunter", "hunter", TextGender::MALE},
    {EnemyType::Soldier, "Soldier", "soldier", TextGender::MALE},
    {EnemyType::Thief, "Thief", "thief", TextGender::MALE},
    {EnemyType::Mage, "Mage", "mage", TextGender::MALE},
    {EnemyType::Cleric, "Cleric", "cleric", TextGender::MALE},
    {EnemyType::Assassin, "Assassin", "assassin", TextGender::MALE},
    {EnemyType::Berserker, "Berserker", "berserker", TextGender::MALE},
    {EnemyType::Dwarf, "Dwarf", "dwarf", TextGender::MALE},
    {EnemyType::Bandit, "Bandit", "bandit", TextGender::MALE},
    {EnemyType::Knight, "Knight", "knight", TextGender::MALE},
    {EnemyType::Bard, "Bard", "bard", TextGender::MALE},
    {EnemyType::Shaman, "Shaman", "shaman", TextGender::MALE},
    {EnemyType::Priest, "Priest", "priest", TextGender::MALE},
    {EnemyType::Paladin, "Paladin", "paladin", TextGender::MALE},
    {EnemyType::Ninja, "Ninja", "ninja", TextGender::MALE},
    {EnemyType::Samurai, "Samurai", "samurai", TextGender::MALE},
    {EnemyType::Amazone, "Amazone", "amazone", TextGender::FEMALE},
    {EnemyType::CityWatch, "CityWatch", "city_watch", TextGender::MALE},
    {EnemyType::Pirate, "Pirate", "pirate", TextGender::MALE},
    {EnemyType::Summoner, "Summoner", "summoner", TextGender::MALE},
    {EnemyType::FireElemental, "FireElemental", "fire_elemental", TextGender::NEUTRAL},
    {EnemyType::EarthElemental, "EarthElemental", "earth_elemental", TextGender::NEUTRAL},
    {EnemyType::Druid, "Druid", "druid", TextGender::MALE},
    {EnemyType::HobbitRanger, "HalflingRanger", "halfling_ranger", TextGender::MALE},
    {EnemyType::Viking, "Viking", "viking", TextGender::MALE},
    {EnemyType::Necromancer, "Necromancer", "necromancer", TextGender::MALE},
    {EnemyType::Skeleton, "Skeleton", "skeleton", TextGender::NEUTRAL},
    {EnemyType::Bear, "Bear", "bear", TextGender::NEUTRAL},
    {EnemyType::Wolf, "Wolf", "wolf", TextGender::NEUTRAL},
    {EnemyType::WarriorFemale, "WarriorFemale", "warrior_female", TextGender::FEMALE},
    {EnemyType::Veteran, "Veteran", "veteran", TextGender::MALE},
    {EnemyType::Monk, "Monk", "monk", TextGender::MALE},
    {EnemyType::DarkKnight, "DarkKnight", "dark_knight", TextGender::MALE},
    {EnemyType::Witch, "Witch", "witch", TextGender::FEMALE},
    {EnemyType::NavalCaptain, "NavalCaptain", "naval_captain", TextGender::MALE},
    {EnemyType::Sailor, "Sailor", "sailor", TextGender::MALE},
    {EnemyType::Dragonborn, "Dragonborn", "dragonborn", TextGender::FEMALE},
    {EnemyType::OldNoble, "OldNoble", "old_noble", TextGender::MALE},
    {EnemyType::Gladiator, "Gladiator", "gladiator", TextGender::MALE},
    {EnemyType::Barbarian, "Barbarian", "barbarian", TextGender::MALE},
    {EnemyType::GnomeHunter, "GnomeHunter", "gnome_hunter", TextGender::MALE},
    {EnemyType::HalfOrc, "HalfOrc", "half_orc", TextGender::MALE},
    {EnemyType::Butcher, "Butcher", "butcher", TextGender::MALE},
    {EnemyType::Woodcutter, "Woodcutter", "woodcutter", TextGender::MALE},
    {EnemyType::Executioner, "Executioner", "executioner", TextGender::MALE},
    {EnemyType::Monkey, "Monkey", "monkey", TextGender::NEUTRAL},
    {EnemyType::Bailiff, "Bailiff", "bailiff", TextGender::MALE},
    {EnemyType::Blacksmith, "BlackSmith", "blacksmith", TextGender::MALE},
    {EnemyType::Fisherman, "Fisherman", "fisherman", TextGender::MALE},
    {EnemyType::Miner, "Miner", "miner", TextGender::MALE},
    {EnemyType::Mimic, "Mimic", "mimic", TextGender::NEUTRAL},
    {EnemyType::AsianGeneral, "AsianGeneral", "asian_general", TextGender::MALE},
    {EnemyType::AsianSoldier, "AsianSoldier", "asian_soldier", TextGender::MALE},
    {EnemyType::ChineseArcher, "ChineseArcher", "chinese_archer", TextGender::MALE},
    {EnemyType::Mercenary, "Mercenary", "mercenary", TextGender::MALE},
    {EnemyType::DwarvenMage, "DwarvenMage", "dwarven_mage", TextGender::MALE},
    {EnemyType::Shepherd, "Shepherd", "shepherd", TextGender::MALE},
    {EnemyType::Sheep, "Sheep", "sheep", TextGender::NEUTRAL},
    {EnemyType::Tinkerer, "Tinkerer", "tinkerer", TextGender::MALE},
    {EnemyType::Jester, "Jester", "jester", TextGender::MALE},
    {EnemyType::PlagueDoctor, "PlagueDoctor", "plague_doctor", TextGender::MALE},
    {EnemyType::MonsterHunter, "MonsterHunter", "monster_hunter", TextGender::MALE},
    {EnemyType::DwarfBlade, "DwarfBlade", "dwarf_blade", TextGender::MALE},
    {EnemyType::LizardGuard, "LizardGuard", "lizard_guard", TextGender::NEUTRAL},
    {EnemyType::SuicideGnome, "SuicideGnome", "suicide_gnome", TextGender::MALE},
    {EnemyType::BigDemon, "BigDemon", "big_demon", TextGender::MALE},
}};

}  // namespace

// The result is a copy, so a caller may keep or change it without touching the table. Callers must
// test it before use, since a type without a row is an ordinary outcome here and not an error.
std::optional<EnemyKindFacts> FindEnemyKind(EnemyType et) {
    // The search compares types and does not index by enumerator value, so rows may stand in any
    // order. The first match wins: a second row for the same type would never be returned.
    for (const auto& k : kKinds)
        if (k.type == et) return k;
    return std::nullopt;
}

}  // namespace grusk::EnemyConfigurations
