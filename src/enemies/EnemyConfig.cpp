/*
 * Turns a constant table, one row per enemy kind, into a working enemy with stats, skills, timed
 * behaviours and immunities. CreateConfigFor finds the row and wraps it in a TableKind. Once the
 * boss flag is set on that object, its Configure computes the stats from the row's formulas, picks
 * the skills and behaviours meant for a boss or an ordinary enemy, and has MakeBehaviour build
 * each timed action. The stats must come first, because one behaviour takes the damage just
 * computed. Names, descriptions and quotes come from the translations, under keys built from the
 * kind's text key.
 */
#include "enemies/EnemyConfig.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/behaviours/AcidSpitting.h"
#include "enemies/behaviours/Fleeing.h"
#include "enemies/behaviours/Growing.h"
#include "enemies/behaviours/SelfDestruct.h"
#include "enemies/behaviours/Shuffling.h"
#include "enemies/behaviours/Spellcasting.h"
#include "enemies/behaviours/Summoning.h"
#include "enemies/behaviours/Transforming.h"
#include "engine/core/Random.h"

namespace grusk::EnemyConfigurations {

int StatFormula::Of(float df, float draw) const {
    // Both branches do the same arithmetic in different precision. Close to a whole number, float
    // and double can round to opposite sides, and the cut to int then yields stats that are one
    // apart. Switching this flag on a row can therefore change the kind's numbers at some factors.
    if (inDouble) {
        double x = a * static_cast<double>(df);
        if (timesDraw) x *= static_cast<double>(draw);
        // The cast comes after b is added, so the fractions of both parts count together: 2.6 +
        // 1.5 gives 4, while cutting each part first would give 3.
        return static_cast<int>(x + b);
    }
    // The casts keep this branch in float throughout. A single double operand would promote the
    // expression and make the result the same as in the branch above.
    float x = static_cast<float>(a) * df;
    if (timesDraw) x *= draw;
    return static_cast<int>(x + static_cast<float>(b));
}

namespace {

using S = SoundEffects;
using K = SpecialEnemySkills;
using I = Immunity;
using B = BehaviourKind;

// Rows and behaviours name only what differs from the defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

constexpr ByBoss Each(int v) {
    // Gives a boss and an ordinary enemy the same number. Where they differ, a row writes the pair
    // itself with the boss first: {2, 4} means 2 for a boss and 4 for the rest.
    return {v, v};
}

// The behaviours as the rows name them, with their arguments in the order they are made
// with (MakeBehaviour reads them back).
KindBehaviour Counting(B kind, ByBoss countdown, When when = When::Always) {
    // Serves the behaviours that need nothing but a count, such as Flee, Berserk or RandomSpell;
    // MakeBehaviour reads only the first slot for them. The pair can favour either side: {2, 4}
    // lets a boss mage cast sooner, while {8, 4} keeps a boss ninja on the board longer before it
    // flees.
    return {.kind = kind, .when = when, .first = countdown};
}
// The slots are positional, and MakeBehaviour hands first and second to the constructor unchanged,
// so the distance has to stay in first and the count in second. Shuffle(2, 1, When::Boss) is a
// distance of 2 with a count of 1, given to bosses only. Both numbers are the same for bosses and
// others; a row that needs them to differ would have to fill the fields itself.
KindBehaviour Shuffle(int maxDistance, int countdown, When when = When::Always) {
    return {.kind = B::ShufflePosition,
            .when = when,
            .first = Each(maxDistance),
            .second = Each(countdown)};
}
// The count goes in first and the amount in second, the reverse of Shuffle, where the count is
// second. Only the count can depend on the boss flag: Gain({1, 2}, 1) starts a boss at 1 and an
// ordinary enemy at 2, and both gain 1.
KindBehaviour Gain(ByBoss countdown, int amount) {
    return {.kind = B::DamageIncrease, .first = countdown, .second = Each(amount)};
}
// The number is an amount of gold, not a count of phases, although it sits in the same slot as the
// countdowns of other behaviours. The thief's {10, 5} is 10 for a boss and 5 otherwise.
KindBehaviour StealThenFlee(ByBoss gold) {
    return {.kind = B::StealGoldThenFlee, .first = gold};
}
// Names no kind to summon, unlike SummonKind, so the same call fits every row and needs no change
// when a row is copied for a new kind. City watch and wolves get it always, bandits, pirates and
// sailors only as bosses.
KindBehaviour SummonSame(int countdown, When when = When::Always) {
    return {.kind = B::SummonSameType, .when = when, .first = Each(countdown)};
}
// The summoned kind may be any other row's, or the row's own as with the sheep. It should have a
// row in kKinds, because a kind without one gets no config from CreateConfigFor. The pair is the
// count: {1, 4} on the naval captain starts a boss at 1 and an ordinary captain at 4.
KindBehaviour SummonKind(ByBoss countdown, EnemyType kind, S sound = S::None) {
    return {.kind = B::SummonOfType, .first = countdown, .summons = kind, .sound = sound};
}
// The summoned kind and the type of tile it takes the place of are fixed here, so a row chooses
// only the count and who gets it. There is no default for when, which makes each row say whether
// ordinary enemies have it too.
KindBehaviour HireFromGold(int countdown, When when) {
    return {.kind = B::ReplaceAdjacentTileWithEnemy,
            .when = when,
            .first = Each(countdown),
            .summons = EnemyType::Mercenary,
            .replaces = TileType::Gold};
}
// The jester: any distance, every phase, 16 swaps for a boss and 8 otherwise, laughing.
KindBehaviour JestAll() {
    // Uses all three slots: distance and count in the same order as Shuffle, then the number of
    // swaps, which is the only one that depends on the boss flag.
    return {.kind = B::ShuffleRandomTiles,
            .first = Each(6),
            .second = Each(1),
            .third = {16, 8},
            .sound = S::CrazyLaugh};
}
// The chances are fractions, so they have fields of their own instead of the whole-number slots:
// 0.25 for a boss and 0.1 otherwise is one in four against one in ten. No damage is given here,
// because it depends on the difficulty factor and is known only once Configure has computed the
// stats.
KindBehaviour SpitOwnDamage(float bossChance, float chance) {
    return {.kind = B::SpitAcid, .bossChance = bossChance, .chance = chance};
}
// The gnome's blast: its damage from the factor (see MakeBehaviour), 6 by 6 cells for a boss
// and 3 by 3 otherwise.
KindBehaviour Blast() {
    // The two slots are the width and the height, each with the boss value first. The damage
    // cannot be stored in the row, since it depends on the factor of the set-up.
    return {.kind = B::NukeHimself, .first = {6, 3}, .second = {6, 3}};
}

// A row names only what differs from an ordinary kind; the rest keeps its default.
// clang-format off
const std::vector<EnemyKindFacts> kKinds = {
    {.type = EnemyType::Peasant, .translationKey = "peasant", .gender = TextGender::MALE, .health = {1.5, 4.0}, .bossHealth = BossHealth::Unchanged, .armor = {0.1, 0.0, false, true}, .damage = {1.0, 1.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale},
    {.type = EnemyType::Hunter, .translationKey = "hunter", .gender = TextGender::MALE, .health = {2.0, 6.0}, .armor = {1.0, 1.0}, .damage = {1.5, 6.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackCrossbow, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::IgnoresArmor}}, .behaviours = {Gain(Each(2), 1), Shuffle(2, 1, When::Boss)}, .attackType = AttackType::Ranged, .rangedType = RangedType::Arrow},
    {.type = EnemyType::Soldier, .translationKey = "soldier", .gender = TextGender::MALE, .health = {2.0, 8.0}, .armor = {1.5, 1.0}, .damage = {1.5, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::ShieldWall}, {K::Tank, When::Boss}}},
    {.type = EnemyType::Thief, .translationKey = "thief", .gender = TextGender::MALE, .health = {2.0, 5.0}, .armor = {1.0, 0.0}, .damage = {0.5, 0.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackBash, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::StealGold}}, .behaviours = {StealThenFlee({10, 5}), Shuffle(1, 2)}, .immunities = {I::Traps}},
    {.type = EnemyType::Mage, .translationKey = "mage", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {0.5, 0.0}, .damage = {1.0, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .behaviours = {Counting(B::RandomSpell, {2, 4})}, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::Cleric, .translationKey = "cleric", .gender = TextGender::MALE, .health = {2.0, 12.0}, .armor = {1.0, 2.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackBash, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::HealOthers}, {K::KillUndead}, {K::InstillFear, When::Boss}}},
    {.type = EnemyType::Assassin, .translationKey = "assassin", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 1.0}, .damage = {1.0, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::PoisonPotions}, {K::Assassin}, {K::IgnoresArmor, When::Boss}}, .behaviours = {Shuffle(3, 1)}, .immunities = {I::Traps}},
    {.type = EnemyType::Berserker, .translationKey = "berserker", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {1.0, 1.0}, .damage = {1.0, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::DestroyPotions}, {K::Taunt}}, .behaviours = {Counting(B::Berserk, Each(4)), Shuffle(1, 1, When::Boss)}, .minimumAttackAge = 0},
    {.type = EnemyType::Dwarf, .translationKey = "dwarf", .gender = TextGender::MALE, .health = {2.0, 8.0}, .armor = {1.0, 3.0}, .damage = {1.0, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::CollectSwords}, {K::CollectArmor, When::Boss}}, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::Bandit, .translationKey = "bandit", .gender = TextGender::MALE, .health = {2.0, 5.0}, .armor = {1.0, 1.0}, .damage = {1.1, 2.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::CollectGold}}, .behaviours = {SummonSame(4, When::Boss)}},
    {.type = EnemyType::Knight, .translationKey = "knight", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {2.0, 3.0}, .damage = {1.0, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::CollectArmor}, {K::ShieldWall}, {K::Tank, When::Boss}}, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::Bard, .translationKey = "bard", .gender = TextGender::MALE, .health = {1.0, 8.0}, .armor = {1.0, 1.0}, .damage = {1.2, 2.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::BuffOthers, When::NotBoss}, {K::WakesEnemies, When::Boss}, {K::BuffAll, When::Boss}}},
    {.type = EnemyType::Shaman, .translationKey = "shaman", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {1.0, 2.0}, .damage = {1.0, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::HealOthers, When::Boss}}, .behaviours = {Counting(B::ShamanTransform, {2, 4})}},
    {.type = EnemyType::Priest, .translationKey = "priest", .gender = TextGender::MALE, .health = {2.0, 6.0}, .armor = {1.0, 0.0}, .damage = {1.0, 1.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::HealOthers}, {K::KillUndead}, {K::Drunkard}}},
    {.type = EnemyType::Paladin, .translationKey = "paladin", .gender = TextGender::MALE, .health = {2.0, 12.0}, .armor = {1.0, 3.0}, .damage = {1.0, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackBash, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::HealOthers}, {K::KillUndead}, {K::Leader}, {K::IncreasedDamageIfAdjacentEnemies}, {K::InstillFear, When::Boss}}, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::Ninja, .translationKey = "ninja", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 1.0}, .damage = {1.0, 6.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .otherAttackSound = S::EnemyAttackSword, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::PoisonPotions}, {K::Assassin}, {K::IgnoresArmor, When::Boss}}, .behaviours = {Shuffle(3, 1), Counting(B::Flee, {8, 4})}, .immunities = {I::Traps}, .attackType = AttackType::Ranged, .rangedType = RangedType::ThrowingStar},
    {.type = EnemyType::Samurai, .translationKey = "samurai", .gender = TextGender::MALE, .health = {1.0, 8.0}, .armor = {1.0, 3.0}, .damage = {1.0, 5.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .otherAttackSound = S::EnemyAttackSword, .deathSound = S::EnemyDeathHumanMale},
    {.type = EnemyType::Amazone, .translationKey = "amazone", .gender = TextGender::FEMALE, .health = {2.0, 8.0}, .armor = {1.0, 2.0}, .damage = {1.0, 4.0}, .damagedSound = S::EnemyDamagedHumanFemale, .attackSound = S::EnemyAttackHumanFemale, .deathSound = S::EnemyDeathHumanFemale, .skills = {{K::ShieldWall}, {K::ShatterSwords}}},
    {.type = EnemyType::CityWatch, .translationKey = "city_watch", .gender = TextGender::MALE, .health = {2.0, 4.0}, .armor = {1.0, 2.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .behaviours = {SummonSame(4)}},
    {.type = EnemyType::Pirate, .translationKey = "pirate", .gender = TextGender::MALE, .health = {1.0, 5.0}, .armor = {0.5, 0.0, true}, .damage = {1.4, 3.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::CollectGold}, {K::Drunkard}}, .behaviours = {SummonSame(2, When::Boss)}},
    {.type = EnemyType::Summoner, .translationKey = "summoner", .gender = TextGender::MALE, .health = {1.0, 3.0}, .armor = {1.0, 0.0}, .damage = {1.0, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .behaviours = {Counting(B::SummonElementals, {2, 4})}},
    {.type = EnemyType::FireElemental, .translationKey = "fire_elemental", .gender = TextGender::NEUTRAL, .health = {2.0, 4.0}, .armor = {0.0, 0.0}, .damage = {2.0, 4.0}, .damagedSound = S::EnemyDeathFireElemental, .attackSound = S::EnemyAttackFireElemental, .deathSound = S::EnemyDeathFireElemental, .skills = {{K::BurnsPlayerOnHit}, {K::Burn}}, .immunities = {I::SneakAttack, I::Bleed, I::Stun, I::Poison, I::Traps, I::MindControl, I::Ice}, .hasBlood = false, .canBeBanished = true, .canBePickpocketed = false, .canSpawnAsBoss = false, .canLifeBeLeeched = false, .damageType = DamageType::Fire},
    {.type = EnemyType::EarthElemental, .translationKey = "earth_elemental", .gender = TextGender::NEUTRAL, .health = {1.0, 4.0}, .armor = {1.0, 8.0}, .damage = {1.0, 4.0}, .damagedSound = S::EnemyDamagedEarthElemental, .attackSound = S::EnemyAttackEarthElemental, .deathSound = S::EnemyDeathEarthElemental, .skills = {{K::ShatterShields}, {K::ShatterSwords}, {K::ShatterArmor}}, .immunities = {I::SneakAttack, I::Bleed, I::Stun, I::Poison, I::MindControl}, .hasBlood = false, .canBeBanished = true, .canBePickpocketed = false, .canSpawnAsBoss = false, .canLifeBeLeeched = false, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::Druid, .translationKey = "druid", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 1.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::HealOthers, When::Boss}, {K::GrowThorns}}},
    {.type = EnemyType::HobbitRanger, .translationKey = "halfling_ranger", .gender = TextGender::MALE, .health = {2.0, 4.0}, .armor = {1.0, 1.0}, .damage = {1.5, 4.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackCrossbow, .deathSound = S::EnemyDeathHumanMale, .behaviours = {Shuffle(2, 1, When::Boss), Counting(B::Flee, {10, 5})}, .immunities = {I::Traps}, .attackType = AttackType::Ranged, .rangedType = RangedType::Sling},
    {.type = EnemyType::Viking, .translationKey = "viking", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {1.0, 1.0}, .damage = {1.0, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::CollectGold}, {K::ShieldWall}, {K::Drunkard}}},
    {.type = EnemyType::Necromancer, .translationKey = "necromancer", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {1.0, 1.0}, .damage = {1.0, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::Necromancer}, {K::InstillFear, When::Boss}}},
    {.type = EnemyType::Skeleton, .translationKey = "skeleton", .gender = TextGender::NEUTRAL, .health = {2.0, 4.0}, .bossHealth = BossHealth::Unchanged, .armor = {1.0, 0.0}, .damage = {1.05, 1.0}, .damagedSound = S::EnemyDamagedUndead, .attackSound = S::EnemyAttackUndead, .deathSound = S::EnemyDeathUndead, .skills = {{K::Undead}, {K::InstillFear}}, .immunities = {I::Bleed, I::SneakAttack, I::Poison, I::MindControl}, .hasBlood = false, .canBeBanished = true, .canSpawnAsBoss = false, .canLifeBeLeeched = false},
    {.type = EnemyType::Bear, .translationKey = "bear", .gender = TextGender::NEUTRAL, .health = {1.0, 8.0}, .armor = {1.0, 2.0}, .damage = {1.2, 3.0, true}, .damagedSound = S::EnemyDamagedBear, .attackSound = S::EnemyAttackBear, .deathSound = S::EnemyDeathBear, .skills = {{K::Bleed}, {K::ShatterShields}, {K::ShatterSwords, When::Boss}}, .canBePickpocketed = false, .canSpawnAsBoss = false, .isAnimal = true},
    {.type = EnemyType::Wolf, .translationKey = "wolf", .gender = TextGender::NEUTRAL, .health = {1.0, 6.0}, .bossHealth = BossHealth::FactorTimes8, .armor = {1.0, 0.0}, .damage = {1.1, 2.0, true}, .damagedSound = S::EnemyDamagedWolf, .attackSound = S::EnemyAttackWolf, .deathSound = S::EnemyDeathWolf, .skills = {{K::Bleed, When::Boss}, {K::EatsSheep}}, .behaviours = {SummonSame(4)}, .canBePickpocketed = false, .canSpawnAsBoss = false, .isAnimal = true},
    {.type = EnemyType::WarriorFemale, .translationKey = "warrior_female", .gender = TextGender::FEMALE, .health = {1.0, 8.0}, .armor = {1.0, 3.0}, .damage = {1.0, 5.0}, .damagedSound = S::EnemyDamagedHumanFemale, .attackSound = S::EnemyAttackHumanFemale, .otherAttackSound = S::EnemyAttackSword, .deathSound = S::EnemyDeathHumanFemale, .skills = {{K::Disarm}}},
    {.type = EnemyType::Veteran, .translationKey = "veteran", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 2.0}, .damage = {1.0, 6.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::ShatterShields}}},
    {.type = EnemyType::Monk, .translationKey = "monk", .gender = TextGender::MALE, .health = {2.0, 6.0}, .armor = {1.0, 0.0}, .damage = {1.5, 2.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::ShatterSwords}, {K::IgnoresArmor, When::Boss}}},
    {.type = EnemyType::DarkKnight, .translationKey = "dark_knight", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {2.0, 5.0}, .damage = {1.0, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::CollectArmor}, {K::ShatterShields}}, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::Witch, .translationKey = "witch", .gender = TextGender::FEMALE, .health = {1.0, 6.0}, .armor = {1.0, 1.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanFemale, .attackSound = S::EnemyAttackHumanFemale, .deathSound = S::EnemyDeathHumanFemale, .skills = {{K::PoisonPotions}}},
    {.type = EnemyType::NavalCaptain, .translationKey = "naval_captain", .gender = TextGender::MALE, .health = {1.0, 5.0}, .armor = {0.5, 0.0, true}, .damage = {1.5, 3.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .behaviours = {SummonKind({1, 4}, EnemyType::Sailor)}, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::Sailor, .translationKey = "sailor", .gender = TextGender::MALE, .health = {1.0, 3.0}, .armor = {0.5, 0.0, true}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::IncreasedDamageBy25PercentIfNextToNavalCaptain}}, .behaviours = {SummonSame(2, When::Boss)}},
    {.type = EnemyType::Dragonborn, .translationKey = "dragonborn", .gender = TextGender::FEMALE, .health = {1.0, 6.0}, .armor = {1.0, 5.0}, .damage = {1.12, 3.0}, .damagedSound = S::EnemyDamagedHumanFemale, .attackSound = S::EnemyAttackHumanFemale, .otherAttackSound = S::EnemyAttackSword, .deathSound = S::EnemyDeathHumanFemale, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::OldNoble, .translationKey = "old_noble", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {0.0, 0.0}, .damage = {0.0, 0.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackBash, .deathSound = S::EnemyDeathHumanMale, .behaviours = {Counting(B::Flee, Each(4))}, .diamondChance = 0.75f, .bossDiamondChance = 1.0f},
    {.type = EnemyType::Gladiator, .translationKey = "gladiator", .gender = TextGender::MALE, .health = {2.0, 8.0}, .armor = {1.0, 1.0}, .damage = {1.4, 4.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::ThrowsWeb, When::Boss}}},
    {.type = EnemyType::Barbarian, .translationKey = "barbarian", .gender = TextGender::MALE, .health = {1.0, 8.0}, .armor = {1.0, 0.0}, .damage = {1.0, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::IgnoreArmorDurability}}, .minimumAttackAge = 0},
    {.type = EnemyType::GnomeHunter, .translationKey = "gnome_hunter", .gender = TextGender::MALE, .health = {2.0, 4.0}, .armor = {1.0, 1.0}, .damage = {1.5, 5.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackCrossbow, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::IgnoresArmor}}, .behaviours = {Gain(Each(2), 1), Shuffle(2, 1, When::Boss)}, .attackType = AttackType::Ranged, .rangedType = RangedType::Arrow},
    {.type = EnemyType::HalfOrc, .translationKey = "half_orc", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {1.0, 5.0}, .damage = {1.12, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .otherAttackSound = S::EnemyAttackSword, .deathSound = S::EnemyDeathHumanMale},
    {.type = EnemyType::Butcher, .translationKey = "butcher", .gender = TextGender::MALE, .health = {2.0, 4.0}, .armor = {1.0, 0.0}, .damage = {1.2, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::Bleed}}},
    {.type = EnemyType::Woodcutter, .translationKey = "woodcutter", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 0.0}, .damage = {1.0, 6.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::ShatterShields, When::Boss}}},
    {.type = EnemyType::Executioner, .translationKey = "executioner", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 0.0}, .damage = {1.5, 6.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::Bleed}, {K::ShatterShields, When::Boss}}},
    {.type = EnemyType::Monkey, .translationKey = "monkey", .gender = TextGender::NEUTRAL, .health = {1.0, 5.0}, .armor = {1.0, 0.0}, .damage = {1.3, 2.0, true}, .damagedSound = S::EnemyDamagedMonkey, .attackSound = S::EnemyAttackMonkey, .deathSound = S::EnemyDeathMonkey, .skills = {{K::CollectGold}, {K::CollectGold, When::Boss}}, .behaviours = {Shuffle(2, 1)}, .canBePickpocketed = false, .canSpawnAsBoss = false, .isAnimal = true},
    {.type = EnemyType::Bailiff, .translationKey = "bailiff", .gender = TextGender::MALE, .health = {2.0, 4.0}, .armor = {1.0, 2.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .behaviours = {SummonKind({2, 4}, EnemyType::CityWatch)}},
    {.type = EnemyType::Blacksmith, .translationKey = "blacksmith", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 0.0}, .damage = {1.0, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::ShatterSwords}, {K::ShatterArmor}, {K::BuffArmorAll, When::Boss}, {K::BuffArmorAdjacent, When::NotBoss}}},
    {.type = EnemyType::Fisherman, .translationKey = "fisherman", .gender = TextGender::MALE, .health = {2.0, 6.0}, .armor = {1.0, 0.0}, .damage = {1.0, 6.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::IgnoresArmor}, {K::Bleed}}},
    {.type = EnemyType::Miner, .translationKey = "miner", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 0.0}, .damage = {1.0, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::CollectGold}, {K::IgnoresArmor, When::Boss}}, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::Mimic, .translationKey = "mimic", .gender = TextGender::NEUTRAL, .health = {1.0, 4.0}, .bossHealth = BossHealth::Unchanged, .armor = {1.0, 2.0}, .damage = {1.0, 6.0}, .damagedSound = S::EnemyDamagedMimic, .attackSound = S::EnemyAttackMimic, .deathSound = S::EnemyDeathMimic, .skills = {{K::Bleed}}, .immunities = {I::Bleed, I::Stun, I::SneakAttack, I::Poison, I::MindControl}, .canLifeBeLeeched = false, .diamondChance = 0.5f, .bossDiamondChance = 0.5f, .minimumAttackAge = -1},
    {.type = EnemyType::AsianGeneral, .translationKey = "asian_general", .gender = TextGender::MALE, .health = {2.0, 8.0}, .armor = {2.0, 3.0}, .damage = {1.5, 4.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::WakesEnemies}, {K::Strategist}}, .behaviours = {SummonKind({2, 4}, EnemyType::AsianSoldier, S::SummoningHorn)}},
    {.type = EnemyType::AsianSoldier, .translationKey = "asian_soldier", .gender = TextGender::MALE, .health = {2.0, 8.0}, .armor = {1.0, 1.0}, .damage = {1.5, 4.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale},
    {.type = EnemyType::ChineseArcher, .translationKey = "chinese_archer", .gender = TextGender::MALE, .health = {2.0, 6.0}, .armor = {1.0, 1.0}, .damage = {1.5, 6.0, true}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackCrossbow, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::IgnoresArmor}}, .behaviours = {Gain({1, 2}, 1)}, .attackType = AttackType::Ranged, .rangedType = RangedType::Arrow},
    {.type = EnemyType::Mercenary, .translationKey = "mercenary", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {1.5, 3.0, true}, .damage = {1.0, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::ShieldWall}}, .behaviours = {HireFromGold(4, When::Boss)}},
    {.type = EnemyType::DwarvenMage, .translationKey = "dwarven_mage", .gender = TextGender::MALE, .health = {1.0, 6.0}, .armor = {0.75, 0.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .behaviours = {Counting(B::RandomSpell, {2, 4})}, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::Shepherd, .translationKey = "shepherd", .gender = TextGender::MALE, .health = {2.0, 4.0}, .armor = {1.0, 0.0}, .damage = {1.2, 4.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .behaviours = {SummonKind({1, 2}, EnemyType::Sheep)}},
    {.type = EnemyType::Sheep, .translationKey = "sheep", .gender = TextGender::NEUTRAL, .health = {1.0, 1.0}, .bossHealth = BossHealth::Unchanged, .armor = {0.0, 0.0}, .damage = {0.0, 0.0}, .damagedSound = S::EnemyDamagedSheep, .attackSound = S::None, .deathSound = S::EnemyDeathSheep, .behaviours = {SummonKind({2, 4}, EnemyType::Sheep)}, .canBePickpocketed = false, .isAnimal = true},
    {.type = EnemyType::Tinkerer, .translationKey = "tinkerer", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 0.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::ReduceTrapDamage}}, .immunities = {I::Traps}},
    {.type = EnemyType::Jester, .translationKey = "jester", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {0.0, 0.0}, .damage = {0.0, 0.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackBash, .deathSound = S::EnemyDeathHumanMale, .behaviours = {JestAll(), Counting(B::Flee, Each(8))}, .diamondChance = 0.05f, .bossDiamondChance = 0.75f},
    {.type = EnemyType::PlagueDoctor, .translationKey = "plague_doctor", .gender = TextGender::MALE, .health = {2.0, 4.0}, .armor = {1.0, 1.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::HealOthers}, {K::CuresPoison}, {K::InstillFear, When::Boss}}},
    {.type = EnemyType::MonsterHunter, .translationKey = "monster_hunter", .gender = TextGender::MALE, .health = {1.0, 8.0}, .armor = {1.0, 2.0}, .damage = {1.0, 3.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::ChargedAttack}}},
    {.type = EnemyType::DwarfBlade, .translationKey = "dwarf_blade", .gender = TextGender::MALE, .health = {1.0, 4.0}, .armor = {1.0, 6.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::EnemyAttackHumanMale, .deathSound = S::EnemyDeathHumanMale, .skills = {{K::Spikes, When::NotBoss}, {K::CollectArmor, When::Boss}, {K::FullSpikes, When::Boss}}, .diamondChance = 0.01f, .bossDiamondChance = 0.01f},
    {.type = EnemyType::LizardGuard, .translationKey = "lizard_guard", .gender = TextGender::NEUTRAL, .health = {2.0, 4.0}, .armor = {1.0, 4.0}, .damage = {1.0, 2.0}, .damagedSound = S::EnemyDamagedLizard, .attackSound = S::None, .deathSound = S::EnemyDamagedLizard, .skills = {{K::Bleed, When::Boss}}, .behaviours = {SpitOwnDamage(0.25f, 0.1f)}, .isAnimal = true},
    {.type = EnemyType::SuicideGnome, .translationKey = "suicide_gnome", .gender = TextGender::MALE, .health = {2.0, 4.0}, .armor = {0.5, 1.0, true}, .damage = {0.0, 0.0}, .damagedSound = S::EnemyDamagedHumanMale, .attackSound = S::None, .deathSound = S::EnemyDeathHumanMale, .behaviours = {Blast()}, .attackType = AttackType::None, .extraEffect = KindEffect::Fuse},
    {.type = EnemyType::BigDemon, .translationKey = "big_demon", .gender = TextGender::MALE, .health = {20.0, 16.0}, .armor = {10.0, 2.0}, .damage = {15.0, 12.0}, .damagedSound = S::EnemyDamagedDemon, .attackSound = S::EnemyAttackDemon, .deathSound = S::EnemyKilledDemon, .skills = {{K::PreventFlight}, {K::EatsAdjacentEnemies}}, .immunities = {I::Bleed, I::Poison, I::Stun, I::Traps, I::SneakAttack, I::Ice, I::MindControl}, .canBePickpocketed = false, .canSpawnAsBoss = false},
};

#pragma GCC diagnostic pop

}  // namespace

// Returns the row of a kind, or null when the table has none, as for Warrior; callers have to test
// for that. The pointer leads into kKinds, which is constant and lives as long as the program, so
// it may be kept. The table is filled during static initialisation, so a static object in another
// source file must not rely on this lookup in its own initialiser.
const EnemyKindFacts* FindEnemyKind(EnemyType et) {
    // Rows are matched by their type and not by position, so they may stand in any order and new
    // ones can go anywhere. The first match wins: a second row for the same kind would never be
    // reached.
    for (const auto& k : kKinds)
        if (k.type == et) return &k;
    return nullptr;
}

// Builds the behaviour a row describes, with the numbers for a boss or an ordinary enemy already
// chosen. The result is not yet bound to the enemy; AddBehaviour does that, so the object should
// go through it before it runs. The enemy is only read here, for its damage, which must already be
// written. A new behaviour needs a case here and, if rows are to stay short, a helper above that
// fills the slots in the order this case reads them.
std::unique_ptr<EnemyBehaviour> MakeBehaviour(const KindBehaviour& b, const Enemy& enemy,
                                              bool isBoss, float df) {
    // The slots are resolved for the boss flag once, before the kind is known. What each one means
    // is settled only by the case that uses it, and a case that ignores a slot simply leaves its
    // default unused.
    const int first = b.first.For(isBoss), second = b.second.For(isBoss),
              third = b.third.For(isBoss);
    // There is deliberately no default case needed for the listed kinds: each returns from its own
    // case, and without a default the compiler can warn when a new enumerator is not handled.
    switch (b.kind) {
        case B::Berserk:
            return std::make_unique<Berserk>(first);
        // Order is count, then amount, matching Gain.
        case B::DamageIncrease:
            return std::make_unique<DamageIncrease>(first, second);
        case B::Flee:
            return std::make_unique<FleeBehaviour>(first);
        // The fraction is cut before the multiplication, so the blast grows in steps of 5, or 15
        // for a boss. A factor of 2.7 gives int(7.7) = 7 and a blast of 35, or 105 for a boss; it
        // stays there until the factor reaches 3. The enemy's own damage would be no use as a
        // base, because the gnome's row sets it to 0.
        case B::NukeHimself: {
            // 5 x int(df + 5), three times that for a boss.
            const int blast = 5 * static_cast<int>(df + 5.0f) * (isBoss ? 3 : 1);
            return std::make_unique<NukeHimself>(blast, first, second);
        }
        case B::RandomSpell:
            return std::make_unique<RandomSpell>(first);
        // The replaced tile type comes before the summoned kind in this call, while the row helper
        // names them the other way round. They are different enum types, so they are told apart by
        // name in the row and by position here.
        case B::ReplaceAdjacentTileWithEnemy:
            return std::make_unique<ReplaceAdjacentTileWithEnemy>(first, b.replaces, b.summons,
                                                                  b.sound);
        case B::ShamanTransform:
            return std::make_unique<ShamanTransform>(first);
        // For this kind first is the distance and second the count, as Shuffle fills them.
        case B::ShufflePosition:
            return std::make_unique<ShufflePositionBehaviour>(first, second);
        // The only case that reads the third slot, which holds the number of swaps: 16 for a boss
        // jester and 8 for an ordinary one.
        case B::ShuffleRandomTiles:
            return std::make_unique<ShuffleRandomTiles>(first, second, third, b.sound, true);
        // The chance is picked directly by the boss flag, because the resolved slots are ints and
        // would cut 0.25 to 0. A lizard guard set up with a factor of 4 has damage 4 + 2 = 6, and
        // that 6 is what the behaviour is made with.
        case B::SpitAcid:
            // The damage the kind has just written.
            return std::make_unique<SpitAcid>(isBoss ? b.bossChance : b.chance, enemy.Damage);
        // Here first is the gold and not a count.
        case B::StealGoldThenFlee:
            return std::make_unique<StealGoldThenFleeBehaviour>(first);
        case B::SummonElementals:
            return std::make_unique<SummonElementals>(first);
        // Passes the kind from the row, whereas the next case passes none and leaves it to the
        // behaviour.
        case B::SummonOfType:
            return std::make_unique<SummonOfType>(first, b.summons, b.sound);
        case B::SummonSameType:
            return std::make_unique<SummonSameType>(first, b.sound);
    }
    // Reached only when the value matches none of the cases above; it also gives the function a
    // result on every path.
    return nullptr;
}

namespace {

// Picks one text at random, or the first one when there is no generator, which makes the result
// repeatable. The upper bound of Range is exclusive, so a list of 3 gives an index from 0 to 2.
std::string PickFrom(const std::vector<std::string>& list, eng::Random* rng) {
    // An empty list has no valid index, not even 0, so it yields an empty text before anything is
    // drawn or read.
    if (list.empty()) return {};
    const int i = rng ? rng->Range(0, static_cast<int>(list.size())) : 0;
    return list[static_cast<size_t>(i)];
}

}  // namespace

// The key is built around the kind's text key: "peasant" leads to "enemy_peasant_name". Renaming a
// translationKey in the table therefore means renaming the name, description and quotes entries in
// the translations too. The key need not match the enumerator; HobbitRanger, for one, uses
// "halfling_ranger".
std::string EnemyConfig::GetName() const {
    return i18n::GetByProperty("enemy_" + GetTextKey() + "_name");
}

// A kind may have several descriptions, so each call with a generator can return a different one.
// A caller that needs a steady text should pass null, which gives the first, or keep the result.
std::string EnemyConfig::GetDescription(eng::Random* rng) const {
    return PickFrom(i18n::GetList("enemy_" + GetTextKey() + "_description"), rng);
}

// Works like the description but reads the key ending in "_quotes", which is plural while the
// other two are singular. A kind with an empty list has an empty quote.
std::string EnemyConfig::GetQuote(eng::Random* rng) const {
    return PickFrom(i18n::GetList("enemy_" + GetTextKey() + "_quotes"), rng);
}

// Writes the enemy's health, armour and damage and then adds what the row grants. The stats are
// overwritten, but skills, behaviours and immunities are appended to whatever is there, so the
// lists have to be emptied before an enemy is set up again or it would hold everything twice.
// IsBoss must be set before the call, since health, skills and behaviours all depend on it. The
// maximum health is not touched here; it is left to the caller.
void TableKind::Configure(Enemy& enemy, float df, eng::Random* rng) {
    const EnemyKindFacts& k = *facts_;
    // Only a kind whose formula has a random part draws, once per set-up.
    const bool draws = k.health.timesDraw || k.armor.timesDraw || k.damage.timesDraw;
    // One draw is shared by all three stats, so a kind with several random parts rolls high or low
    // in all of them together. Kinds without a random part leave the generator untouched, and
    // giving one a random part shifts every later draw from the same stream. Without a generator
    // the draw is 0, and a stat that uses it comes out as just its b.
    const float draw = draws && rng ? rng->Value() : 0.0f;
    // A copy, because the row is constant and shared by all enemies of the kind, while a boss may
    // need a different factor.
    StatFormula health = k.health;
    // Multiplies only the part that grows with the factor and leaves b as it is. A boss wolf, with
    // a = 1 and b = 6, has 8 x 2.5 + 6 = 26 health at a factor of 2.5, where multiplying the whole
    // result would give 64. This has to happen before the formula is evaluated.
    if (IsBoss && k.bossHealth == BossHealth::FactorTimes8) health.a *= 8;
    enemy.Health = health.Of(df, draw);
    // Multiplies the finished whole number, so b counts eight times as well and the result is a
    // multiple of 8: 1 x 2.5 + 6 = 8.5 is cut to 8 and becomes 64. The two boss rules exclude each
    // other, and a kind marked Unchanged, such as the peasant or the sheep, meets neither and has
    // the same health as a boss.
    if (IsBoss && k.bossHealth == BossHealth::Times8) enemy.Health *= 8;
    // Armour and damage follow their formulas alone; being a boss does not raise them here.
    enemy.Armor = k.armor.Of(df, draw);
    // Must be written before the behaviours are made, because MakeBehaviour reads it for SpitAcid.
    // With the order reversed, the spit would get the damage left from before this set-up.
    enemy.Damage = k.damage.Of(df, draw);
    // Decides whether a skill or behaviour applies to this enemy. The test for Always has to be
    // separate: in the comparison alone it would count as not Boss and be withheld from bosses.
    // For the other two values the comparison is enough: Boss passes when IsBoss is true, and
    // NotBoss when it is false.
    const auto given = [this](When when) {
        return when == When::Always || (when == When::Boss) == IsBoss;
    };
    // The order of the row is kept and duplicates are not removed. The monkey's row names
    // CollectGold twice, the second time for a boss, so a boss monkey has the skill two times.
    for (const KindSkill& s : k.skills)
        if (given(s.when)) enemy.skills.push_back(s.skill);
    // The order matters beyond the sequence in which they run: saved behaviours are matched to the
    // new ones by position. Inserting, removing or reordering entries in a row therefore changes
    // which saved piece each behaviour of an existing run reads. The boss flag shifts positions
    // too, since entries that do not apply leave no gap.
    for (const KindBehaviour& b : k.behaviours)
        if (given(b.when)) enemy.AddBehaviour(MakeBehaviour(b, enemy, IsBoss, df));
    // Immunities have no boss condition, so a boss and an ordinary enemy of a kind share the same
    // ones.
    for (Immunity i : k.immunities) enemy.immunities.push_back(i);
}

// Returns the row's attack sound, or its second one about half the time when the row has one.
SoundEffects TableKind::GetAttackSound(eng::Random* rng) const {
    // Range(0, 2) gives 0 or 1, and only 1 selects the second sound. The tests run from left to
    // right, so nothing is drawn for a kind with a single attack sound, and a missing generator is
    // never used but leads to the ordinary sound.
    if (facts_->otherAttackSound != SoundEffects::None && rng && rng->Range(0, 2) == 1)
        return facts_->otherAttackSound;
    return facts_->attackSound;
}

// Makes a new kind object for each call, owned by the caller, or null for a kind without a row.
// The boss flag is not an argument, so the caller sets IsBoss on the result before calling
// Configure. The object depends on the table row, which outlives it.
std::unique_ptr<EnemyConfig> CreateConfigFor(EnemyType et) {
    const EnemyKindFacts* facts = FindEnemyKind(et);
    if (!facts) return nullptr;
    return std::make_unique<TableKind>(*facts);
}

}  // namespace grusk::EnemyConfigurations

namespace grusk {

// Looks up a kind's name without an enemy at hand, through a config object that is dropped again
// on return. The name does not depend on the boss flag, so leaving it unset makes no difference.
std::string GetEnemyName(EnemyType et) {
    auto config = EnemyConfigurations::CreateConfigFor(et);
    // A kind without a row, such as Warrior, gives a visible marker in place of a name, so the
    // caller always gets some text and has no null to handle.
    return config ? config->GetName() : "#ERROR#";
}

}  // namespace grusk
