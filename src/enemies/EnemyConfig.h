// The enemy kinds: one row per kind in one table (EnemyConfig.cpp) and one kind class that
// reads a row. A row holds the key of the kind's translation fields, its grammatical
// gender, the formulas that turn the difficulty factor into health, armour and damage, its
// sounds, the passive skills, behaviours and immunities it gives a tile (in the order they
// act), its drops and the answers in which it differs from an ordinary kind. A kind gets code
// of its own only for a rule no column holds (the peasant's random armour, the wolf's boss
// health and the gnome's blast are columns too).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DamageType.h"
#include "core/EnemyType.h"
#include "core/Immunity.h"
#include "core/SoundEffects.h"
#include "core/TileType.h"
#include "enemies/SpecialEnemySkills.h"
#include "shell/i18n/i18n.h"

namespace eng {
class Random;
}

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

/// The behaviours a kind gives its enemies (enemies/behaviours/).
enum class BehaviourKind {
    Berserk,
    DamageIncrease,
    Flee,
    NukeHimself,
    RandomSpell,
    ReplaceAdjacentTileWithEnemy,
    ShamanTransform,
    ShufflePosition,
    ShuffleRandomTiles,
    SpitAcid,
    StealGoldThenFlee,
    SummonElementals,
    SummonOfType,
    SummonSameType,
};

/// A number of a behaviour that may be other for a boss.
struct ByBoss {
    int boss = 0;
    int normal = 0;
    int For(bool isBoss) const { return isBoss ? boss : normal; }
};

/// One behaviour of a kind with the arguments it is made with. What `first`, `second` and
/// `third` mean depends on the behaviour: a countdown, a distance, an amount, a size (see
/// `MakeBehaviour`). The self-destruct's blast and the acid's damage come from the stats.
struct KindBehaviour {
    BehaviourKind kind = BehaviourKind::Flee;
    When when = When::Always;
    ByBoss first, second, third;
    EnemyType summons = EnemyType::Peasant;
    TileType replaces = TileType::Gold;
    SoundEffects sound = SoundEffects::None;
    float bossChance = 0, chance = 0;
};

/// The kind's extra look, a child of its tile in the game scene.
enum class KindEffect { None, Fuse };

struct EnemyKindFacts {
    EnemyType type = EnemyType::Peasant;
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
    std::vector<KindBehaviour> behaviours;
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
    KindEffect extraEffect = KindEffect::None;
};

}  // namespace grusk::EnemyConfigurations

namespace grusk {
class Enemy;
class EnemyBehaviour;
}  // namespace grusk

namespace grusk::EnemyConfigurations {

/// The kind's row; null for Warrior (4) and values out of range.
const EnemyKindFacts* FindEnemyKind(EnemyType et);

/// A new behaviour of a row for an enemy just given its stats (`df` the spread factor).
std::unique_ptr<EnemyBehaviour> MakeBehaviour(const KindBehaviour& b, const Enemy& enemy,
                                              bool isBoss, float df);

class EnemyConfig {
  public:
    using Gender = TextGender;

    virtual ~EnemyConfig() = default;

    /// The enemy is the boss of a wave; the only state a kind carries.
    bool IsBoss = false;
    void SetBoss(bool v) { IsBoss = v; }

    /// The middle of the kind's translation fields: enemy_<key>_name and so on.
    virtual std::string GetTextKey() const = 0;
    virtual bool HasBlood() const { return true; }
    virtual bool CanBeBanished() const { return false; }
    virtual Gender GetGender() const = 0;
    /// One entry of enemy_<key>_description, drawn with `rng` (the first without one); empty
    /// when the list is.
    virtual std::string GetDescription(eng::Random* rng = nullptr) const;
    /// The kind's translated display name (the field enemy_<key>_name).
    virtual std::string GetName() const;
    virtual bool CanBePickpocketed() const { return true; }
    virtual bool CanSpawnAsBoss() const { return true; }
    /// Writes the tile's `Health`, `Armor` and `Damage` from `difficultyFactor` (already
    /// spread by the tile) and appends the kind's skills, behaviours and immunities, in their
    /// order, to the tile's emptied lists. `rng` gives the few random parts of a formula (0
    /// without).
    virtual void Configure(Enemy& enemy, float difficultyFactor, eng::Random* rng) = 0;
    virtual bool IsAnimal() const { return false; }
    /// One entry of enemy_<key>_quotes, drawn like the description.
    virtual std::string GetQuote(eng::Random* rng = nullptr) const;
    virtual float GetChanceOfChestDrop() const { return IsBoss ? 0.25f : 0.0f; }
    virtual float GetChanceOfTentacle() const { return IsBoss ? 0.4f : 0.0001f; }
    virtual float GetChanceOfDiamond() const { return 0.0f; }
    /// An enemy neither hurt nor woken attacks only once its age is above this.
    virtual int GetMinimumAttackAge() const { return 1; }
    virtual SoundEffects GetDamagedSound() const { return SoundEffects::None; }
    virtual SoundEffects GetAttackSound(eng::Random* = nullptr) const { return SoundEffects::None; }
    virtual SoundEffects GetDeathSound() const { return SoundEffects::None; }
    virtual bool CanLifeBeLeeched() const { return true; }
    virtual DamageType GetDamageType() const { return DamageType::Physical; }
    virtual RangedType GetRangedType() const { return RangedType::None; }
    virtual AttackType GetAttackType() const { return AttackType::Melee; }
    /// The kind's extra look on its tile (the scene shows it when extra particles are on).
    virtual KindEffect GetEffectPrefab() const { return KindEffect::None; }
};

/// A kind read from its row of the kind table.
class TableKind : public EnemyConfig {
  public:
    explicit TableKind(const EnemyKindFacts& facts) : facts_(&facts) {}

    std::string GetTextKey() const override { return std::string(facts_->translationKey); }
    bool HasBlood() const override { return facts_->hasBlood; }
    bool CanBeBanished() const override { return facts_->canBeBanished; }
    Gender GetGender() const override { return facts_->gender; }
    bool CanBePickpocketed() const override { return facts_->canBePickpocketed; }
    bool CanSpawnAsBoss() const override { return facts_->canSpawnAsBoss; }
    void Configure(Enemy& enemy, float difficultyFactor, eng::Random* rng) override;
    bool IsAnimal() const override { return facts_->isAnimal; }
    float GetChanceOfDiamond() const override {
        return IsBoss ? facts_->bossDiamondChance : facts_->diamondChance;
    }
    int GetMinimumAttackAge() const override { return facts_->minimumAttackAge; }
    SoundEffects GetDamagedSound() const override { return facts_->damagedSound; }
    SoundEffects GetAttackSound(eng::Random* rng = nullptr) const override;
    SoundEffects GetDeathSound() const override { return facts_->deathSound; }
    bool CanLifeBeLeeched() const override { return facts_->canLifeBeLeeched; }
    DamageType GetDamageType() const override { return facts_->damageType; }
    RangedType GetRangedType() const override { return facts_->rangedType; }
    AttackType GetAttackType() const override { return facts_->attackType; }
    KindEffect GetEffectPrefab() const override { return facts_->extraEffect; }

    const EnemyKindFacts& facts() const { return *facts_; }

  private:
    const EnemyKindFacts* facts_;
};

/// A new kind object for `et`; null for Warrior (4) and values out of range.
std::unique_ptr<EnemyConfig> CreateConfigFor(EnemyType et);

}  // namespace grusk::EnemyConfigurations

namespace grusk {

/// The translated display name of an enemy kind (its configuration's `GetName()`);
/// "#ERROR#" for a value without a kind.
std::string GetEnemyName(EnemyType et);

}  // namespace grusk
