// An enemy tile: a tile with health, armour, damage and a kind. This holds what the board
// and the turn engine rely on; every kind is set up alike (a peasant's formulas) until the
// enemy kinds give each its own stats, skills, behaviours and effects.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/tile/Shape.h"
#include "core/EnemyType.h"
#include "core/Immunity.h"
#include "enemies/SpecialEnemySkills.h"

namespace grusk {

class Enemy final : public Shape {
  public:
    Enemy() { Type = TileType::Enemy; }
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<Enemy>(*this); }

    int Health = 1;
    int MaxHealth = 1;
    int Armor = 0;
    int Damage = 1;
    EnemyType TypeOfEnemy = EnemyType::Peasant;
    EnemyType TypeOfEnemyToUnlock = EnemyType::Peasant;
    int AdditionalGoldGain = 0;
    int HealthMaxForWakeup = 1;
    bool HasBeenAwaken = false;
    bool highRisk = false;
    bool strong = false;
    bool boss = false;
    /// Age from which an enemy attacks.
    int MinimumAttackAge = 2;
    /// Passive skills and immunities, in the order the kind gave them (a skill may stand
    /// twice).
    std::vector<SpecialEnemySkills> skills;
    std::vector<Immunity> immunities;

    /// Makes the tile a fresh enemy of that kind, scaled by `difficultyFactor` (times a draw
    /// in [0.9, 1.1] given as `factorDraw`). A new enemy (age 0) made while the board ages
    /// new enemies (`ageNewEnemies`) starts at age 1.
    void SetTypeTo(EnemyType et, float difficultyFactor, float factorDraw, bool isBoss,
                   bool isHighRisk, bool isStrong, bool ageNewEnemies = false);
    bool IsBoss() const { return boss; }
    bool HasSkill(SpecialEnemySkills skill) const {
        return std::find(skills.begin(), skills.end(), skill) != skills.end();
    }
    bool IsImmune(Immunity immunity) const {
        return std::find(immunities.begin(), immunities.end(), immunity) != immunities.end();
    }
    /// An effect hinders its attack (stunned or frozen); no enemy effects exist yet.
    bool IsImmobile() const { return false; }
    bool Killed() const { return Health <= 0; }
    /// Hits through the armour (less `armorpiercing`); true when the enemy is dead after.
    bool DealDamage(int amount, int armorpiercing);
    bool WouldBeKilledByDamage(int amount, int armorpiercing) const;
    /// The damage the enemy would deal now.
    int GetEffectiveDamage() const { return Damage; }
    /// Hurt below its wake-up health, woken, or old enough.
    bool WillAttack() const;
    /// Experience for killing it: 10 for a peasant, 20 for any other kind.
    int GetXPGain() const;

    void Reset() override;
    /// The enemy's cell text: JSON of its saved fields, then "#", "#" and the markers
    /// "BOSS"/"----", ",RISK"/",----", ",STRONG"/",----".
    std::string ToSaveString() const override;
    bool FromSaveString(const std::string& text) override;
};

}  // namespace grusk
