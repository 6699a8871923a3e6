// Every enemy kind as one row: its class name, the key of its translation fields, its
// grammatical gender, the formulas that turn the difficulty factor into health, armour and
// damage, its sounds, the passive skills and immunities it gives a tile (in the order they
// act), and the answers in which it differs from an ordinary kind. One kind class reads a
// row (EnemyConfig.cpp); behaviours and the few kinds with rules of their own come later.
#pragma once

#include <string_view>
#include <vector>

#include "core/DamageType.h"
#include "core/EnemyType.h"
#include "core/Immunity.h"
#include "enemies/SpecialEnemySkills.h"
#include "shell/audio/SoundEffects.h"
#include "shell/i18n/i18n.h"

namespace grusk {

/// How an enemy attacks: in melee, with a projectile, or not at all.
enum class AttackType { Melee = 0, Ranged = 1, None = 2 };
/// The projectile of a ranged attacker.
enum class RangedType { None = 0, Arrow = 1, ThrowingStar = 2, Sling = 3 };

}  // namespace grusk

namespace grusk::EnemyConfigurations {

/// A stat as int(a x df + b), truncated toward zero; `inDouble` computes it in double
/// precision, `timesDraw` multiplies a x df by a random float in [0, 1] first.
struct StatFormula {
    double a = 0;
    double b = 0;
    bool inDouble = false;
    bool timesDraw = false;

    /// The stat for the factor; `draw` is used only by a formula with `timesDraw`.
    int Of(float df, float draw) const;
};

/// What a boss does to a kind's health: times 8 after truncation, nothing, or the factor's
/// multiplier times 8 before it.
enum class BossHealth { Times8, Unchanged, FactorTimes8 };

/// A skill given always, only to a boss or only to an ordinary enemy.
enum class When { Always, Boss, NotBoss };
struct KindSkill {
    SpecialEnemySkills skill;
    When when = When::Always;
};

struct EnemyKindFacts {
    EnemyType type = EnemyType::Peasant;
    std::string_view kindName;
    std::string_view translationKey;
    TextGender gender = TextGender::NEUTRAL;
    StatFormula health;
    BossHealth bossHealth = BossHealth::Times8;
    StatFormula armor;
    StatFormula damage;
    SoundEffects damagedSound = SoundEffects::None;
    SoundEffects attackSound = SoundEffects::None;
    /// When set, each attack sound is one of the two, even chance.
    SoundEffects otherAttackSound = SoundEffects::None;
    SoundEffects deathSound = SoundEffects::None;
    std::vector<KindSkill> skills;
    std::vector<Immunity> immunities;
    bool hasBlood = true;
    bool canBeBanished = false;
    bool canBePickpocketed = true;
    bool canSpawnAsBoss = true;
    bool isAnimal = false;
    bool canLifeBeLeeched = true;
    float diamondChance = 0;
    float bossDiamondChance = 0;
    int minimumAttackAge = 1;
    DamageType damageType = DamageType::Physical;
    AttackType attackType = AttackType::Melee;
    RangedType rangedType = RangedType::None;
};

/// The kind's row; null for Warrior (4) and values out of range.
const EnemyKindFacts* FindEnemyKind(EnemyType et);

}  // namespace grusk::EnemyConfigurations
