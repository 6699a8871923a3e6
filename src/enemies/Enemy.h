// An enemy tile: a tile with health, armour, damage, a kind object, passive skills,
// immunities, status effects, forced drops and its part of the run save. It is plain model
// data with the rules over it; the tile's view draws it (its numbers, its effects' visuals)
// and the board hears what happens to it through its `EnemyBoard`.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "core/Immunity.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyConfig.h"
#include "enemies/EnemyEffect.h"
#include "enemies/SpecialEnemySkills.h"
#include "tile/Shape.h"

namespace eng {
class Random;
}

namespace grusk {

class Enemy;

/// What an enemy asks of the board it stands on and tells it. The board holds it; an enemy
/// keeps only a weak reference, so a board that is gone is simply not told.
class EnemyBoard {
  public:
    virtual ~EnemyBoard() = default;
    /// One of the tiles left, right, below and above the enemy's anchor is an enemy of
    /// that kind.
    virtual bool HasOrthogonalNeighbourOfKind(const Enemy& enemy, EnemyType kind) const = 0;
    /// A hit cost the enemy `lost` health (the sound and the floating text).
    virtual void Hurt(const Enemy& enemy, int lost, bool killed) = 0;
    /// A boss went from unhurt to dead in one hit.
    virtual void BossKilledWithOneHit() {}
    virtual void AchievementEarned(std::string_view code) = 0;
    /// A poison on the enemy was cured (its floating text).
    virtual void PoisonCured(const Enemy&) {}
};

class Enemy final : public Shape {
  public:
    Enemy() { Type = TileType::Enemy; }
    Enemy(const Enemy& other);
    Enemy& operator=(const Enemy& other);
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<Enemy>(*this); }

    int Health = 0;
    int Armor = 0;
    int Damage = 0;
    /// The kind object made for `TypeOfEnemy`; its `IsBoss` is the enemy's boss flag. None
    /// until the first set-up.
    std::unique_ptr<EnemyConfigurations::EnemyConfig> Config;
    int MaxHealth = 0;
    /// While `Health` is not below this, the enemy counts as unhurt.
    int HealthMaxForWakeup = 0;
    /// Woken by an outside effect.
    bool HasBeenAwaken = false;
    EnemyType TypeOfEnemy = EnemyType::Peasant;
    /// Active status effects, in order of arrival.
    std::vector<std::unique_ptr<EnemyEffect::EnemyEffect>> statusEffects;
    /// Passive skills, in the order the kind gave them (a skill may stand twice).
    std::vector<SpecialEnemySkills> skills;
    /// Timed actions, in the order the kind gave them; each is bound to this enemy.
    std::vector<std::unique_ptr<EnemyBehaviour>> behaviours;
    /// Rebuilt by the kind at every set-up; not saved.
    std::vector<Immunity> immunities;
    bool spawnDiamond = false, spawnChest = false, spawnTentacle = false;
    /// The factor given to the kind at the last set-up, after the random spread.
    float difficultyFactorUsed = 1.0f;
    /// Set up while the Grusk ran a high risk.
    bool highRisk = false;
    /// Set up as a strong enemy (its factor taken 50 turns ahead).
    bool strong = false;
    /// The effective damage is multiplied by `ChargeLevel` + 1.
    int ChargeLevel = 0;
    /// Whether the blink overlay is used (a template setting).
    bool BlinkingEnabled = true;
    /// Gold this enemy stole; paid back when a chain kills it.
    int AdditionalGoldGain = 0;
    /// Unlocked when this enemy is killed (the kind, unless it was transformed).
    EnemyType TypeOfEnemyToUnlock = EnemyType::Peasant;
    /// This boss's death has ended its wave; a second report of it ends nothing. Not saved:
    /// a dead enemy leaves the board within the step that killed it.
    bool BossDefeatCounted = false;

    /// The board this enemy stands on (set by the board that places it).
    std::weak_ptr<EnemyBoard> board;
    /// End visuals of effects that ended and left the list, for the view to show once.
    std::vector<EnemyEffect::Visual> endedEffectVisuals;

    // --- set-up -----------------------------------------------------------------------------
    /// Makes the tile an enemy of kind `et`: a positive `difficultyFactor` is spread by
    /// `factorDraw` (a draw in [0.9, 1.1]); a new kind object with the boss flag configures
    /// stats, skills and immunities; health becomes the maximum and the wake-up threshold.
    /// A new enemy (age 0) made while the board ages new enemies starts at age 1. `rng`
    /// gives a kind's random parts. For Warrior (4) or a value out of range nothing changes
    /// but the kind fields.
    void SetTypeTo(EnemyType et, float difficultyFactor, float factorDraw, bool isBoss,
                   bool isHighRisk, bool isStrong, bool ageNewEnemies = false,
                   eng::Random* rng = nullptr);
    /// Rebuilds skills, behaviours and immunities and re-rolls the stats with the kind (no
    /// spread). During the enemy's own behaviour pass the old behaviours stay alive until the
    /// pass has ended.
    void Configure(float difficultyFactor, bool ageNewEnemies = false, eng::Random* rng = nullptr);
    /// A boss becomes an ordinary enemy: each stat the smaller of the old and a re-roll.
    void MakeNormal();

    // --- combat -----------------------------------------------------------------------------
    /// The only way health is lost in a fight: the hit less the armour that `armorpiercing`
    /// leaves; true when the enemy is dead afterwards (also when it was dead before).
    bool DealDamage(int amount, int armorpiercing);
    bool WouldBeKilledByDamage(int amount, int armorpiercing) const;
    bool Killed() const { return Health <= 0; }
    /// How far a dead enemy was overkilled, in shares of its maximum health; 0 alive.
    float GetOverkillFactor() const;
    void DamageArmor(int value);
    /// Lowers the damage by `value`, not below 1; false (no change) when it is below 2.
    bool Cripple(int value);
    /// Heals up to the maximum; true when it was below the maximum.
    bool HealBy(int amount);
    /// The damage an attack deals now (assassin in the bottom row, next to a naval captain,
    /// charged).
    int GetEffectiveDamage() const;
    void ChargeAttack() { ++ChargeLevel; }
    void ResetCharge() { ChargeLevel = 0; }
    /// Awake and not hindered: hurt, woken or older than the kind's minimum attack age, and
    /// no living effect hinders it.
    bool WillAttack() const;
    /// An effect in the list hinders attack, alive or not.
    bool IsImmobile() const;
    bool CanBeDamagedBySneakAttack() const;
    /// Appends an effect (the view shows its visual).
    void AddStatusEffect(std::unique_ptr<EnemyEffect::EnemyEffect> effect);
    /// Every effect is asked to cure a poison; true when one was cured.
    bool CurePoison();
    bool IsImmune(Immunity immunity) const {
        return std::find(immunities.begin(), immunities.end(), immunity) != immunities.end();
    }
    bool CanBeStunned() const { return !IsImmune(Immunity::Stun); }
    bool CanBePoisoned() const { return !IsImmune(Immunity::Poison); }
    bool HasSkill(SpecialEnemySkills skill) const {
        return std::find(skills.begin(), skills.end(), skill) != skills.end();
    }
    /// Appends a behaviour bound to this enemy (the kind's set-up does).
    void AddBehaviour(std::unique_ptr<EnemyBehaviour> behaviour);
    /// Runs the behaviours once in list order; the longest wait they ask for. Stops after a
    /// behaviour that sets `abortUpdates`, when the list was made anew (a transformation) or
    /// when the enemy has left the board.
    float UpdateBehaviours(BehaviourBoard& board);
    /// What the behaviours may add to the next enemy phase's damage.
    int GetAdditionalBehaviourDamage() const;

    // --- kind, rewards and drops ------------------------------------------------------------
    bool IsBoss() const { return Config && Config->IsBoss; }
    bool IsUndead() const { return TypeOfEnemy == EnemyType::Skeleton; }
    bool IsHumanoid() const;
    bool IsAnimal() const { return Config && Config->IsAnimal(); }
    bool CanBeEaten() const { return IsAnimal(); }
    TextGender GetGender() const { return Config ? Config->GetGender() : TextGender::NEUTRAL; }
    float GetChanceOfDiamond() const;
    float GetChanceOfTentacle() const;
    float GetChanceOfChest() const;
    void SetSpawnDiamond() { spawnDiamond = true; }
    void SetSpawnTentacle() { spawnTentacle = true; }
    void SetSpawnChest() { spawnChest = true; }
    /// 10 for a peasant, 20 for any other kind; a high-risk enemy gives 35 % more
    /// (truncated).
    int GetXPGain() const;

    // --- texts ------------------------------------------------------------------------------
    std::string GetName() const override;
    std::string GetQuote() const override;
    /// The kind's description in italics, then skills, behaviours and effects, then the
    /// immunities.
    std::string GetDescription(const TileNumbers& grusk) const override;
    static std::string GetDescription(SpecialEnemySkills skill);
    std::string GetDescriptionsOfSkillsAndBehaviours() const;
    std::string GetDescriptionOfSkills() const;
    std::string GetDescriptionOfBehaviours() const;
    std::string GetDescriptionOfEffects() const;
    std::string GetDescriptionOfImmunities() const;

    // --- the tile's life --------------------------------------------------------------------
    /// One more turn: the tile ages, then each effect from the last to the first ticks; an
    /// effect that has ended leaves the list (its end visual is noted for the view).
    void IncreaseAge() override;
    /// Back to a fresh tile of the pool: no effects, no charge, no flags.
    void Reset() override;
    /// The cell text: the JSON record, "#", the behaviours, "#", the effects (type key, "*",
    /// JSON, "~" each), "#", then "BOSS"/"----", ",RISK"/",----", ",STRONG"/",----".
    std::string ToSaveString() const override;
    /// Reads a cell text whole: false (the enemy unchanged) for a text that is not exactly
    /// four parts, JSON that is no object, a behaviour piece that is no object or holds a
    /// number out of a save's range, a kind that has none (Warrior 4 or a value out of
    /// range; a record without a kind keeps the enemy's), an unknown skill, an effect key that
    /// names no effect or a flags part that is not one of the forms written. Otherwise the kind is
    /// set up from the record and its flags part, every saved value replaces the rolled one, the
    /// behaviours the set-up made read their pieces by position, and the effects are made anew.
    bool FromSaveString(const std::string& text) override;

  private:
    int nextEffectSerial_ = 1;
    /// Raised while the behaviours run; a set-up then keeps the old list in `retired_`.
    bool updatingBehaviours_ = false;
    int behaviourGeneration_ = 0;
    std::vector<std::unique_ptr<EnemyBehaviour>> retired_;
    std::string TextKeyName() const;
};

}  // namespace grusk
