// Every enemy kind against its published numbers: health, armour and damage at the factors
// 0, 1 and 3 for an ordinary enemy and a boss, the skills and behaviours each is given in
// their order, its immunities and its drops. Then the few numbers a behaviour takes from its
// kind (boss or not), and each kind's cell read back as it was written.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/behaviours/AcidSpitting.h"
#include "enemies/behaviours/Fleeing.h"
#include "enemies/behaviours/Growing.h"
#include "enemies/behaviours/SelfDestruct.h"
#include "enemies/behaviours/Shuffling.h"
#include "enemies/behaviours/Spellcasting.h"
#include "enemies/behaviours/Summoning.h"
#include "enemies/behaviours/Transforming.h"

namespace grusk {
namespace {

using E = EnemyType;
using K = SpecialEnemySkills;
using I = Immunity;

// Health, armour and damage in that order, which the rows below rely on because they give bare
// numbers. They are the finished whole numbers after the factor is applied, so the comparison is
// exact and a change in rounding shows up.
struct Stats {
    int health, armor, damage;
};

// All that is expected of one kind, read by both table tests. Boss figures are written out because
// no single rule gives them: at factor 1 a hunter's health goes from 8 to 64, a wolf's from 7 to
// 14, and a peasant stays at 5. Each row stands for itself, so the order of the rows has no effect
// on the results.
struct KindRow {
    EnemyType kind;
    // At factor 0, 1 and 3: ordinary, then boss.
    Stats stats[6];
    // Compared as whole lists, so order and repeats count: a boss monkey really has CollectGold
    // twice. The boss list is complete in itself and does not add to the ordinary one; a bard
    // loses BuffOthers as a boss and gets WakesEnemies and BuffAll.
    std::vector<SpecialEnemySkills> skills, bossSkills;
    // The names are those ClassOf returns, spelled exactly so. Order is part of the expectation,
    // because behaviours run one after another and a transformation ends the pass for those behind
    // it.
    std::vector<std::string> behaviours, bossBehaviours;
    // One list serves the ordinary enemy and the boss, so a kind whose boss had other immunities
    // would need a second field. Their order is compared as well.
    std::vector<Immunity> immunities;
    // Chances from 0 to 1, so an old noble's 0.75 becomes certain for a boss. Chests and tentacles
    // have no field here because their chances depend only on being a boss, which the test checks
    // with fixed numbers.
    float diamond, bossDiamond;
};

// clang-format off
const KindRow kKinds[] = {
    {E::Peasant, {{4, 0, 1}, {4, 0, 1}, {5, 0, 2}, {5, 0, 2}, {8, 0, 4}, {8, 0, 4}}, {}, {}, {}, {}, {}, 0.0f, 0.0f},
    {E::Hunter, {{6, 1, 6}, {48, 1, 6}, {8, 2, 7}, {64, 2, 7}, {12, 4, 10}, {96, 4, 10}}, {K::IgnoresArmor}, {K::IgnoresArmor}, {"DamageIncrease"}, {"DamageIncrease", "ShufflePositionBehaviour"}, {}, 0.0f, 0.0f},
    {E::Soldier, {{8, 1, 4}, {64, 1, 4}, {10, 2, 5}, {80, 2, 5}, {14, 5, 8}, {112, 5, 8}}, {K::ShieldWall}, {K::ShieldWall, K::Tank}, {}, {}, {}, 0.0f, 0.0f},
    {E::Thief, {{5, 0, 0}, {40, 0, 0}, {7, 1, 0}, {56, 1, 0}, {11, 3, 1}, {88, 3, 1}}, {K::StealGold}, {K::StealGold}, {"StealGoldThenFleeBehaviour", "ShufflePositionBehaviour"}, {"StealGoldThenFleeBehaviour", "ShufflePositionBehaviour"}, {I::Traps}, 0.0f, 0.0f},
    {E::Mage, {{6, 0, 3}, {48, 0, 3}, {7, 0, 4}, {56, 0, 4}, {9, 1, 6}, {72, 1, 6}}, {}, {}, {"RandomSpell"}, {"RandomSpell"}, {}, 0.01f, 0.01f},
    {E::Cleric, {{12, 2, 2}, {96, 2, 2}, {14, 3, 3}, {112, 3, 3}, {18, 5, 5}, {144, 5, 5}}, {K::HealOthers, K::KillUndead}, {K::HealOthers, K::KillUndead, K::InstillFear}, {}, {}, {}, 0.0f, 0.0f},
    {E::Assassin, {{4, 1, 4}, {32, 1, 4}, {5, 2, 5}, {40, 2, 5}, {7, 4, 7}, {56, 4, 7}}, {K::PoisonPotions, K::Assassin}, {K::PoisonPotions, K::Assassin, K::IgnoresArmor}, {"ShufflePositionBehaviour"}, {"ShufflePositionBehaviour"}, {I::Traps}, 0.0f, 0.0f},
    {E::Berserker, {{6, 1, 4}, {48, 1, 4}, {7, 2, 5}, {56, 2, 5}, {9, 4, 7}, {72, 4, 7}}, {K::DestroyPotions, K::Taunt}, {K::DestroyPotions, K::Taunt}, {"Berserk"}, {"Berserk", "ShufflePositionBehaviour"}, {}, 0.0f, 0.0f},
    {E::Dwarf, {{8, 3, 3}, {64, 3, 3}, {10, 4, 4}, {80, 4, 4}, {14, 6, 6}, {112, 6, 6}}, {K::CollectSwords}, {K::CollectSwords, K::CollectArmor}, {}, {}, {}, 0.01f, 0.01f},
    {E::Bandit, {{5, 1, 2}, {40, 1, 2}, {7, 2, 3}, {56, 2, 3}, {11, 4, 5}, {88, 4, 5}}, {K::CollectGold}, {K::CollectGold}, {}, {"SummonSameType"}, {}, 0.0f, 0.0f},
    {E::Knight, {{6, 3, 3}, {48, 3, 3}, {7, 5, 4}, {56, 5, 4}, {9, 9, 6}, {72, 9, 6}}, {K::CollectArmor, K::ShieldWall}, {K::CollectArmor, K::ShieldWall, K::Tank}, {}, {}, {}, 0.01f, 0.01f},
    {E::Bard, {{8, 1, 2}, {64, 1, 2}, {9, 2, 3}, {72, 2, 3}, {11, 4, 5}, {88, 4, 5}}, {K::BuffOthers}, {K::WakesEnemies, K::BuffAll}, {}, {}, {}, 0.0f, 0.0f},
    {E::Shaman, {{6, 2, 3}, {48, 2, 3}, {7, 3, 4}, {56, 3, 4}, {9, 5, 6}, {72, 5, 6}}, {}, {K::HealOthers}, {"ShamanTransform"}, {"ShamanTransform"}, {}, 0.0f, 0.0f},
    {E::Priest, {{6, 0, 1}, {48, 0, 1}, {8, 1, 2}, {64, 1, 2}, {12, 3, 4}, {96, 3, 4}}, {K::HealOthers, K::KillUndead, K::Drunkard}, {K::HealOthers, K::KillUndead, K::Drunkard}, {}, {}, {}, 0.0f, 0.0f},
    {E::Paladin, {{12, 3, 4}, {96, 3, 4}, {14, 4, 5}, {112, 4, 5}, {18, 6, 7}, {144, 6, 7}}, {K::HealOthers, K::KillUndead, K::Leader, K::IncreasedDamageIfAdjacentEnemies}, {K::HealOthers, K::KillUndead, K::Leader, K::IncreasedDamageIfAdjacentEnemies, K::InstillFear}, {}, {}, {}, 0.01f, 0.01f},
    {E::Ninja, {{4, 1, 6}, {32, 1, 6}, {5, 2, 7}, {40, 2, 7}, {7, 4, 9}, {56, 4, 9}}, {K::PoisonPotions, K::Assassin}, {K::PoisonPotions, K::Assassin, K::IgnoresArmor}, {"ShufflePositionBehaviour", "FleeBehaviour"}, {"ShufflePositionBehaviour", "FleeBehaviour"}, {I::Traps}, 0.0f, 0.0f},
    {E::Samurai, {{8, 3, 5}, {64, 3, 5}, {9, 4, 6}, {72, 4, 6}, {11, 6, 8}, {88, 6, 8}}, {}, {}, {}, {}, {}, 0.0f, 0.0f},
    {E::Amazone, {{8, 2, 4}, {64, 2, 4}, {10, 3, 5}, {80, 3, 5}, {14, 5, 7}, {112, 5, 7}}, {K::ShieldWall, K::ShatterSwords}, {K::ShieldWall, K::ShatterSwords}, {}, {}, {}, 0.0f, 0.0f},
    {E::CityWatch, {{4, 2, 2}, {32, 2, 2}, {6, 3, 3}, {48, 3, 3}, {10, 5, 5}, {80, 5, 5}}, {}, {}, {"SummonSameType"}, {"SummonSameType"}, {}, 0.0f, 0.0f},
    {E::Pirate, {{5, 0, 3}, {40, 0, 3}, {6, 0, 4}, {48, 0, 4}, {8, 1, 7}, {64, 1, 7}}, {K::CollectGold, K::Drunkard}, {K::CollectGold, K::Drunkard}, {}, {"SummonSameType"}, {}, 0.0f, 0.0f},
    {E::Summoner, {{3, 0, 4}, {24, 0, 4}, {4, 1, 5}, {32, 1, 5}, {6, 3, 7}, {48, 3, 7}}, {}, {}, {"SummonElementals"}, {"SummonElementals"}, {}, 0.0f, 0.0f},
    {E::FireElemental, {{4, 0, 4}, {32, 0, 4}, {6, 0, 6}, {48, 0, 6}, {10, 0, 10}, {80, 0, 10}}, {K::BurnsPlayerOnHit, K::Burn}, {K::BurnsPlayerOnHit, K::Burn}, {}, {}, {I::SneakAttack, I::Bleed, I::Stun, I::Poison, I::Traps, I::MindControl, I::Ice}, 0.0f, 0.0f},
    {E::EarthElemental, {{4, 8, 4}, {32, 8, 4}, {5, 9, 5}, {40, 9, 5}, {7, 11, 7}, {56, 11, 7}}, {K::ShatterShields, K::ShatterSwords, K::ShatterArmor}, {K::ShatterShields, K::ShatterSwords, K::ShatterArmor}, {}, {}, {I::SneakAttack, I::Bleed, I::Stun, I::Poison, I::MindControl}, 0.01f, 0.01f},
    {E::Druid, {{4, 1, 2}, {32, 1, 2}, {5, 2, 3}, {40, 2, 3}, {7, 4, 5}, {56, 4, 5}}, {K::GrowThorns}, {K::HealOthers, K::GrowThorns}, {}, {}, {}, 0.0f, 0.0f},
    {E::HobbitRanger, {{4, 1, 4}, {32, 1, 4}, {6, 2, 5}, {48, 2, 5}, {10, 4, 8}, {80, 4, 8}}, {}, {}, {"FleeBehaviour"}, {"ShufflePositionBehaviour", "FleeBehaviour"}, {I::Traps}, 0.0f, 0.0f},
    {E::Viking, {{6, 1, 4}, {48, 1, 4}, {7, 2, 5}, {56, 2, 5}, {9, 4, 7}, {72, 4, 7}}, {K::CollectGold, K::ShieldWall, K::Drunkard}, {K::CollectGold, K::ShieldWall, K::Drunkard}, {}, {}, {}, 0.0f, 0.0f},
    {E::Necromancer, {{6, 1, 3}, {48, 1, 3}, {7, 2, 4}, {56, 2, 4}, {9, 4, 6}, {72, 4, 6}}, {K::Necromancer}, {K::Necromancer, K::InstillFear}, {}, {}, {}, 0.0f, 0.0f},
    {E::Skeleton, {{4, 0, 1}, {4, 0, 1}, {6, 1, 2}, {6, 1, 2}, {10, 3, 4}, {10, 3, 4}}, {K::Undead, K::InstillFear}, {K::Undead, K::InstillFear}, {}, {}, {I::Bleed, I::SneakAttack, I::Poison, I::MindControl}, 0.0f, 0.0f},
    {E::Bear, {{8, 2, 3}, {64, 2, 3}, {9, 3, 4}, {72, 3, 4}, {11, 5, 6}, {88, 5, 6}}, {K::Bleed, K::ShatterShields}, {K::Bleed, K::ShatterShields, K::ShatterSwords}, {}, {}, {}, 0.0f, 0.0f},
    {E::Wolf, {{6, 0, 2}, {6, 0, 2}, {7, 1, 3}, {14, 1, 3}, {9, 3, 5}, {30, 3, 5}}, {K::EatsSheep}, {K::Bleed, K::EatsSheep}, {"SummonSameType"}, {"SummonSameType"}, {}, 0.0f, 0.0f},
    {E::WarriorFemale, {{8, 3, 5}, {64, 3, 5}, {9, 4, 6}, {72, 4, 6}, {11, 6, 8}, {88, 6, 8}}, {K::Disarm}, {K::Disarm}, {}, {}, {}, 0.0f, 0.0f},
    {E::Veteran, {{4, 2, 6}, {32, 2, 6}, {5, 3, 7}, {40, 3, 7}, {7, 5, 9}, {56, 5, 9}}, {K::ShatterShields}, {K::ShatterShields}, {}, {}, {}, 0.0f, 0.0f},
    {E::Monk, {{6, 0, 2}, {48, 0, 2}, {8, 1, 3}, {64, 1, 3}, {12, 3, 6}, {96, 3, 6}}, {K::ShatterSwords}, {K::ShatterSwords, K::IgnoresArmor}, {}, {}, {}, 0.0f, 0.0f},
    {E::DarkKnight, {{6, 5, 3}, {48, 5, 3}, {7, 7, 4}, {56, 7, 4}, {9, 11, 6}, {72, 11, 6}}, {K::CollectArmor, K::ShatterShields}, {K::CollectArmor, K::ShatterShields}, {}, {}, {}, 0.01f, 0.01f},
    {E::Witch, {{6, 1, 2}, {48, 1, 2}, {7, 2, 3}, {56, 2, 3}, {9, 4, 5}, {72, 4, 5}}, {K::PoisonPotions}, {K::PoisonPotions}, {}, {}, {}, 0.0f, 0.0f},
    {E::NavalCaptain, {{5, 0, 3}, {40, 0, 3}, {6, 0, 4}, {48, 0, 4}, {8, 1, 7}, {64, 1, 7}}, {}, {}, {"SummonOfType"}, {"SummonOfType"}, {}, 0.01f, 0.01f},
    {E::Sailor, {{3, 0, 2}, {24, 0, 2}, {4, 0, 3}, {32, 0, 3}, {6, 1, 5}, {48, 1, 5}}, {K::IncreasedDamageBy25PercentIfNextToNavalCaptain}, {K::IncreasedDamageBy25PercentIfNextToNavalCaptain}, {}, {"SummonSameType"}, {}, 0.0f, 0.0f},
    {E::Dragonborn, {{6, 5, 3}, {48, 5, 3}, {7, 6, 4}, {56, 6, 4}, {9, 8, 6}, {72, 8, 6}}, {}, {}, {}, {}, {}, 0.01f, 0.01f},
    {E::OldNoble, {{4, 0, 0}, {32, 0, 0}, {5, 0, 0}, {40, 0, 0}, {7, 0, 0}, {56, 0, 0}}, {}, {}, {"FleeBehaviour"}, {"FleeBehaviour"}, {}, 0.75f, 1.0f},
    {E::Gladiator, {{8, 1, 4}, {64, 1, 4}, {10, 2, 5}, {80, 2, 5}, {14, 4, 8}, {112, 4, 8}}, {}, {K::ThrowsWeb}, {}, {}, {}, 0.0f, 0.0f},
    {E::Barbarian, {{8, 0, 4}, {64, 0, 4}, {9, 1, 5}, {72, 1, 5}, {11, 3, 7}, {88, 3, 7}}, {K::IgnoreArmorDurability}, {K::IgnoreArmorDurability}, {}, {}, {}, 0.0f, 0.0f},
    {E::GnomeHunter, {{4, 1, 5}, {32, 1, 5}, {6, 2, 6}, {48, 2, 6}, {10, 4, 9}, {80, 4, 9}}, {K::IgnoresArmor}, {K::IgnoresArmor}, {"DamageIncrease"}, {"DamageIncrease", "ShufflePositionBehaviour"}, {}, 0.0f, 0.0f},
    {E::HalfOrc, {{6, 5, 3}, {48, 5, 3}, {7, 6, 4}, {56, 6, 4}, {9, 8, 6}, {72, 8, 6}}, {}, {}, {}, {}, {}, 0.0f, 0.0f},
    {E::Butcher, {{4, 0, 4}, {32, 0, 4}, {6, 1, 5}, {48, 1, 5}, {10, 3, 7}, {80, 3, 7}}, {K::Bleed}, {K::Bleed}, {}, {}, {}, 0.0f, 0.0f},
    {E::Woodcutter, {{4, 0, 6}, {32, 0, 6}, {5, 1, 7}, {40, 1, 7}, {7, 3, 9}, {56, 3, 9}}, {}, {K::ShatterShields}, {}, {}, {}, 0.0f, 0.0f},
    {E::Executioner, {{4, 0, 6}, {32, 0, 6}, {5, 1, 7}, {40, 1, 7}, {7, 3, 10}, {56, 3, 10}}, {K::Bleed}, {K::Bleed, K::ShatterShields}, {}, {}, {}, 0.0f, 0.0f},
    {E::Monkey, {{5, 0, 2}, {40, 0, 2}, {6, 1, 3}, {48, 1, 3}, {8, 3, 5}, {64, 3, 5}}, {K::CollectGold}, {K::CollectGold, K::CollectGold}, {"ShufflePositionBehaviour"}, {"ShufflePositionBehaviour"}, {}, 0.0f, 0.0f},
    {E::Bailiff, {{4, 2, 2}, {32, 2, 2}, {6, 3, 3}, {48, 3, 3}, {10, 5, 5}, {80, 5, 5}}, {}, {}, {"SummonOfType"}, {"SummonOfType"}, {}, 0.0f, 0.0f},
    {E::Blacksmith, {{4, 0, 4}, {32, 0, 4}, {5, 1, 5}, {40, 1, 5}, {7, 3, 7}, {56, 3, 7}}, {K::ShatterSwords, K::ShatterArmor, K::BuffArmorAdjacent}, {K::ShatterSwords, K::ShatterArmor, K::BuffArmorAll}, {}, {}, {}, 0.0f, 0.0f},
    {E::Fisherman, {{6, 0, 6}, {48, 0, 6}, {8, 1, 7}, {64, 1, 7}, {12, 3, 9}, {96, 3, 9}}, {K::IgnoresArmor, K::Bleed}, {K::IgnoresArmor, K::Bleed}, {}, {}, {}, 0.0f, 0.0f},
    {E::Miner, {{4, 0, 3}, {32, 0, 3}, {5, 1, 4}, {40, 1, 4}, {7, 3, 6}, {56, 3, 6}}, {K::CollectGold}, {K::CollectGold, K::IgnoresArmor}, {}, {}, {}, 0.01f, 0.01f},
    {E::Mimic, {{4, 2, 6}, {4, 2, 6}, {5, 3, 7}, {5, 3, 7}, {7, 5, 9}, {7, 5, 9}}, {K::Bleed}, {K::Bleed}, {}, {}, {I::Bleed, I::Stun, I::SneakAttack, I::Poison, I::MindControl}, 0.5f, 0.5f},
    {E::AsianGeneral, {{8, 3, 4}, {64, 3, 4}, {10, 5, 5}, {80, 5, 5}, {14, 9, 8}, {112, 9, 8}}, {K::WakesEnemies, K::Strategist}, {K::WakesEnemies, K::Strategist}, {"SummonOfType"}, {"SummonOfType"}, {}, 0.0f, 0.0f},
    {E::AsianSoldier, {{8, 1, 4}, {64, 1, 4}, {10, 2, 5}, {80, 2, 5}, {14, 4, 8}, {112, 4, 8}}, {}, {}, {}, {}, {}, 0.0f, 0.0f},
    {E::ChineseArcher, {{6, 1, 6}, {48, 1, 6}, {8, 2, 7}, {64, 2, 7}, {12, 4, 10}, {96, 4, 10}}, {K::IgnoresArmor}, {K::IgnoresArmor}, {"DamageIncrease"}, {"DamageIncrease"}, {}, 0.0f, 0.0f},
    {E::Mercenary, {{6, 3, 3}, {48, 3, 3}, {7, 4, 4}, {56, 4, 4}, {9, 7, 6}, {72, 7, 6}}, {K::ShieldWall}, {K::ShieldWall}, {}, {"ReplaceAdjacentTileWithEnemy"}, {}, 0.0f, 0.0f},
    {E::DwarvenMage, {{6, 0, 2}, {48, 0, 2}, {7, 0, 3}, {56, 0, 3}, {9, 2, 5}, {72, 2, 5}}, {}, {}, {"RandomSpell"}, {"RandomSpell"}, {}, 0.01f, 0.01f},
    {E::Shepherd, {{4, 0, 4}, {32, 0, 4}, {6, 1, 5}, {48, 1, 5}, {10, 3, 7}, {80, 3, 7}}, {}, {}, {"SummonOfType"}, {"SummonOfType"}, {}, 0.0f, 0.0f},
    {E::Sheep, {{1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 0}}, {}, {}, {"SummonOfType"}, {"SummonOfType"}, {}, 0.0f, 0.0f},
    {E::Tinkerer, {{4, 0, 2}, {32, 0, 2}, {5, 1, 3}, {40, 1, 3}, {7, 3, 5}, {56, 3, 5}}, {K::ReduceTrapDamage}, {K::ReduceTrapDamage}, {}, {}, {I::Traps}, 0.0f, 0.0f},
    {E::Jester, {{4, 0, 0}, {32, 0, 0}, {5, 0, 0}, {40, 0, 0}, {7, 0, 0}, {56, 0, 0}}, {}, {}, {"ShuffleRandomTiles", "FleeBehaviour"}, {"ShuffleRandomTiles", "FleeBehaviour"}, {}, 0.05f, 0.75f},
    {E::PlagueDoctor, {{4, 1, 2}, {32, 1, 2}, {6, 2, 3}, {48, 2, 3}, {10, 4, 5}, {80, 4, 5}}, {K::HealOthers, K::CuresPoison}, {K::HealOthers, K::CuresPoison, K::InstillFear}, {}, {}, {}, 0.0f, 0.0f},
    {E::MonsterHunter, {{8, 2, 3}, {64, 2, 3}, {9, 3, 4}, {72, 3, 4}, {11, 5, 6}, {88, 5, 6}}, {K::ChargedAttack}, {K::ChargedAttack}, {}, {}, {}, 0.0f, 0.0f},
    {E::DwarfBlade, {{4, 6, 2}, {32, 6, 2}, {5, 7, 3}, {40, 7, 3}, {7, 9, 5}, {56, 9, 5}}, {K::Spikes}, {K::CollectArmor, K::FullSpikes}, {}, {}, {}, 0.01f, 0.01f},
    {E::LizardGuard, {{4, 4, 2}, {32, 4, 2}, {6, 5, 3}, {48, 5, 3}, {10, 7, 5}, {80, 7, 5}}, {}, {K::Bleed}, {"SpitAcid"}, {"SpitAcid"}, {}, 0.0f, 0.0f},
    {E::SuicideGnome, {{4, 1, 0}, {32, 1, 0}, {6, 1, 0}, {48, 1, 0}, {10, 2, 0}, {80, 2, 0}}, {}, {}, {"NukeHimself"}, {"NukeHimself"}, {}, 0.0f, 0.0f},
    {E::BigDemon, {{16, 2, 12}, {128, 2, 12}, {36, 12, 27}, {288, 12, 27}, {76, 32, 57}, {608, 32, 57}}, {K::PreventFlight, K::EatsAdjacentEnemies}, {K::PreventFlight, K::EatsAdjacentEnemies}, {}, {}, {I::Bleed, I::Poison, I::Stun, I::Traps, I::SneakAttack, I::Ice, I::MindControl}, 0.0f, 0.0f},
};
// clang-format on

std::string ClassOf(const EnemyBehaviour& b) {
    // Turns a behaviour into the name used in the table. The names are written out because what
    // typeid gives differs between compilers. A dynamic_cast also accepts derived classes and the
    // first match wins, so a class derived from one in this list must be tested before its base.
    if (dynamic_cast<const Berserk*>(&b)) return "Berserk";
    if (dynamic_cast<const DamageIncrease*>(&b)) return "DamageIncrease";
    if (dynamic_cast<const FleeBehaviour*>(&b)) return "FleeBehaviour";
    if (dynamic_cast<const NukeHimself*>(&b)) return "NukeHimself";
    if (dynamic_cast<const RandomSpell*>(&b)) return "RandomSpell";
    if (dynamic_cast<const ReplaceAdjacentTileWithEnemy*>(&b))
        return "ReplaceAdjacentTileWithEnemy";
    if (dynamic_cast<const ShamanTransform*>(&b)) return "ShamanTransform";
    if (dynamic_cast<const ShufflePositionBehaviour*>(&b)) return "ShufflePositionBehaviour";
    if (dynamic_cast<const ShuffleRandomTiles*>(&b)) return "ShuffleRandomTiles";
    if (dynamic_cast<const SpitAcid*>(&b)) return "SpitAcid";
    if (dynamic_cast<const StealGoldThenFleeBehaviour*>(&b)) return "StealGoldThenFleeBehaviour";
    if (dynamic_cast<const SummonElementals*>(&b)) return "SummonElementals";
    if (dynamic_cast<const SummonOfType*>(&b)) return "SummonOfType";
    if (dynamic_cast<const SummonSameType*>(&b)) return "SummonSameType";
    // No row contains this name, so a behaviour class that is not listed above fails the
    // comparison with its row instead of passing unnoticed.
    return "?";
}

// Makes a plain enemy of the kind: df is the difficulty factor, and the last two switches, high
// risk and strong, stay off so that they cannot shift the table's numbers. The enemy is returned
// by value although its behaviours point back at it, so those pointers have to name the object the
// caller ends up with; the table test checks this.
Enemy Make(EnemyType kind, float df, bool boss) {
    Enemy e;
    e.SetTypeTo(kind, df, 1.0f, boss, false, false);
    return e;
}

TEST(EnemyKindTable, EveryKindHasItsNumbersSkillsBehavioursImmunitiesAndDrops) {
    // Pins the size of the table, so a row lost in an edit is noticed even though the remaining
    // rows would pass. A new kind needs its row and a new number here.
    ASSERT_EQ(std::size(kKinds), 67u);
    // Must keep the order of the pairs in stats, because the position in this array chooses the
    // pair.
    const float factors[] = {0.0f, 1.0f, 3.0f};
    for (const KindRow& row : kKinds) {
        // Puts the kind's name into each failure message of this round; the checks themselves
        // would print only numbers.
        SCOPED_TRACE(std::string(EnemyTypeName(row.kind)));
        for (int f = 0; f < 3; ++f)
            for (int boss = 0; boss < 2; ++boss) {
                const Enemy e = Make(row.kind, factors[f], boss == 1);
                // Two entries for each factor, the ordinary one first. Factor 3 as a boss is 2 * 2
                // + 1 = 5, the last entry: for a knight 72 health, 9 armour and 6 damage.
                const Stats& want = row.stats[static_cast<size_t>(f * 2 + boss)];
                EXPECT_EQ(e.Health, want.health) << "factor " << factors[f] << " boss " << boss;
                EXPECT_EQ(e.Armor, want.armor) << "factor " << factors[f] << " boss " << boss;
                EXPECT_EQ(e.Damage, want.damage) << "factor " << factors[f] << " boss " << boss;
            }
        for (bool boss : {false, true}) {
            // Factor 1 is enough for what follows: the row has one expectation for all factors
            // here, and only being a boss chooses between its lists.
            const Enemy e = Make(row.kind, 1.0f, boss);
            EXPECT_EQ(e.skills, boss ? row.bossSkills : row.skills) << "boss " << boss;
            // The behaviours sit behind pointers, which would compare by address, so their class
            // names are collected in order and compared instead.
            std::vector<std::string> classes;
            for (const auto& b : e.behaviours) {
                classes.push_back(ClassOf(*b));
                // Each behaviour must point at this very object. A pointer left on the local enemy
                // inside Make would dangle and be used in the first pass.
                EXPECT_EQ(b->enemy, &e);
            }
            EXPECT_EQ(classes, boss ? row.bossBehaviours : row.behaviours) << "boss " << boss;
            EXPECT_EQ(e.immunities, row.immunities);
            EXPECT_FLOAT_EQ(e.GetChanceOfDiamond(), boss ? row.bossDiamond : row.diamond);
            // The same for each kind in the table: only a boss can drop a chest, at one in four.
            // The tentacle chance below is 0.4 for a boss and 1 in 10000 otherwise. A kind with a
            // chance of its own would need a field in KindRow.
            EXPECT_FLOAT_EQ(e.GetChanceOfChest(), boss ? 0.25f : 0.0f);
            EXPECT_FLOAT_EQ(e.GetChanceOfTentacle(), boss ? 0.4f : 0.0001f);
        }
    }
}

TEST(EnemyKindTable, EveryKindIsMadeSavedAndReadBackWithItsCounts) {
    for (const KindRow& row : kKinds)
        for (bool boss : {false, true}) {
            SCOPED_TRACE(std::string(EnemyTypeName(row.kind)) + (boss ? " boss" : ""));
            // Factor 2 is not in the table, and no number is looked up for it: this test asks only
            // that what is read equals what was written.
            Enemy e = Make(row.kind, 2.0f, boss);
            // A count part-way down, as a reload in the middle of a wave finds it.
            for (auto& b : e.behaviours)
                if (auto* c = dynamic_cast<CountdownBehaviour*>(b.get())) c->Countdown = 3;
            const std::string text = e.ToSaveString();
            Enemy back;
            // Ends the test at a refused text, since comparing a partly read enemy would only add
            // misleading failures.
            ASSERT_TRUE(back.FromSaveString(text));
            // Saving again and comparing the texts covers whatever is saved, the counts of 3
            // included, without naming each field.
            EXPECT_EQ(back.ToSaveString(), text);
            // Kind, boss and the number of behaviours are checked on the object too: something
            // left out of both texts would not show when the texts are compared.
            EXPECT_EQ(back.TypeOfEnemy, row.kind);
            EXPECT_EQ(back.IsBoss(), boss);
            ASSERT_EQ(back.behaviours.size(), e.behaviours.size());
        }
}

// The first behaviour of that class on the enemy; a failure without one.
template <class B>
const B& Only(const Enemy& e) {
    // Gives a reference into the enemy's own list, valid only as long as that enemy lives. Calls
    // on a temporary from Make are fine where the number is read in the same expression; the
    // gnomes below are named because their blast is read over several lines. Of two behaviours of
    // one class, the first is returned.
    for (const auto& b : e.behaviours)
        if (auto* found = dynamic_cast<const B*>(b.get())) return *found;
    // A reference cannot be null, so a missing behaviour is thrown, and the test framework reports
    // that as a failure of the test.
    throw std::runtime_error("no such behaviour");
}

TEST(EnemyKindTable, BehavioursTakeTheirBossOrOrdinaryNumbersFromTheKind) {
    struct Case {
        EnemyType kind;
        bool boss;
        int countdown;
    };
    // The first countdown behaviour of each kind and what it starts at.
    const Case counts[] = {
        {E::Mage, true, 2},           {E::Mage, false, 4},          {E::Shaman, true, 2},
        {E::Shaman, false, 4},        {E::Ninja, false, 1},         {E::NavalCaptain, true, 1},
        {E::NavalCaptain, false, 4},  {E::Shepherd, true, 1},       {E::Shepherd, false, 2},
        {E::ChineseArcher, true, 1},  {E::ChineseArcher, false, 2}, {E::Berserker, false, 4},
        {E::SuicideGnome, false, 10}, {E::Jester, true, 1},         {E::Summoner, false, 4},
    };
    for (const Case& c : counts) {
        const Enemy e = Make(c.kind, 1.0f, c.boss);
        // Looks only at the front of the list, so a kind belongs in this table only if its first
        // behaviour counts down. For the ninja that is the shuffle, not the flight behind it.
        auto* first = dynamic_cast<const CountdownBehaviour*>(e.behaviours.at(0).get());
        // Must stop here, because the next line reads through the pointer.
        ASSERT_NE(first, nullptr) << EnemyTypeName(c.kind);
        EXPECT_EQ(first->Countdown, c.countdown) << EnemyTypeName(c.kind) << " boss " << c.boss;
    }
    // A boss thief takes twice the gold of an ordinary one, just as a boss jester below moves
    // twice as many tiles.
    EXPECT_EQ(Only<StealGoldThenFleeBehaviour>(Make(E::Thief, 1, true)).amountToSteal, 10);
    EXPECT_EQ(Only<StealGoldThenFleeBehaviour>(Make(E::Thief, 1, false)).amountToSteal, 5);
    EXPECT_EQ(Only<ShuffleRandomTiles>(Make(E::Jester, 1, true)).amount, 16);
    EXPECT_EQ(Only<ShuffleRandomTiles>(Make(E::Jester, 1, false)).amount, 8);
    // In a boss ranger's list the flight comes second, behind the shuffle, so it is found by its
    // class and could not be checked in the table above.
    EXPECT_EQ(Only<FleeBehaviour>(Make(E::HobbitRanger, 1, true)).Countdown, 10);
    // Several kinds share SummonOfType, the shepherd and the bailiff among them, so whom it calls
    // and with which sound has to be set by each kind. A mix-up between two kinds would not show
    // in the class names alone.
    EXPECT_EQ(Only<SummonOfType>(Make(E::AsianGeneral, 1, false)).typeToSummon, E::AsianSoldier);
    EXPECT_EQ(Only<SummonOfType>(Make(E::AsianGeneral, 1, false)).soundEffect,
              SoundEffects::SummoningHorn);

    // The lizard spits its own damage; its chance is a boss's or an ordinary one's.
    const Enemy lizard = Make(E::LizardGuard, 3.0f, false);
    // At factor 3 an ordinary lizard has 5 damage, against 2 at factor 0. Finding 5 here shows
    // that the behaviour was given the damage after scaling, so it has to be set up after the
    // enemy's own numbers.
    EXPECT_EQ(Only<SpitAcid>(lizard).Damage, 5);
    EXPECT_FLOAT_EQ(Only<SpitAcid>(lizard).Chance, 0.1f);
    // Same kind and factor as above, so the rise from 0.1 to 0.25 comes from being a boss alone.
    EXPECT_FLOAT_EQ(Only<SpitAcid>(Make(E::LizardGuard, 3.0f, true)).Chance, 0.25f);

    // The gnome's blast: 5 x int(2.6 + 5), three times that and twice the size for a boss.
    const Enemy gnome = Make(E::SuicideGnome, 2.6f, false);
    const auto& blast = Only<NukeHimself>(gnome);
    EXPECT_EQ(blast.damage, 35);
    EXPECT_EQ(blast.width, 3);
    EXPECT_EQ(blast.height, 3);
    const Enemy bossGnome = Make(E::SuicideGnome, 2.6f, true);
    const auto& bossBlast = Only<NukeHimself>(bossGnome);
    // The boss's factor of three applies to the finished 35, giving 105. Tripling before the cut
    // would give 5 x int(22.8), which is 110, or 114 without any cut in between.
    EXPECT_EQ(bossBlast.damage, 105);
    // Doubled on each side, so the boss's blast covers 36 cells where the ordinary one covers 9.
    EXPECT_EQ(bossBlast.width, 6);
    EXPECT_EQ(bossBlast.height, 6);
}

}  // namespace
}  // namespace grusk
