// The base of the enemy kinds: what every kind answers about itself, and the set-up that
// writes a tile's stats, skills and immunities from the difficulty factor. `CreateConfigFor`
// makes a kind object for an `EnemyType`; every kind is today one class reading its row of
// the kind table, and a kind with rules of its own derives from it.
#pragma once

#include <memory>
#include <string>

#include "core/DamageType.h"
#include "core/EnemyType.h"
#include "enemies/EnemyKindTable.h"
#include "shell/audio/SoundEffects.h"
#include "shell/i18n/i18n.h"

namespace eng {
class Random;
}

namespace grusk {
class Enemy;
}

namespace grusk::EnemyConfigurations {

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
    /// spread by the tile) and appends the kind's skills and immunities, in their order, to
    /// the tile's emptied lists. `rng` gives the few random parts of a formula (0 without).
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
