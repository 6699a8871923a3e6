// The base of the Grusk's classes: what a class changes in the thresholds, the starting
// values, the stats and the chain rules. The concrete classes are rows of one table
// (`MonsterClassFactory`); a class with behaviour of its own can subclass this.
#pragma once

#include <string_view>

#include "core/MonsterClass.h"
#include "core/TileType.h"

namespace grusk::Classes {

class iMonsterClass {
  public:
    virtual ~iMonsterClass() = default;
    /// The class id, equal to `Monster::MonsterClassID`.
    virtual MonsterClass GetId() const = 0;
    /// The class key ("NEWBIE", "WARRIOR", ...), also the unlock id.
    virtual std::string_view GetUnlockString() const = 0;
    /// Experience of the first level-up (base of the threshold curve).
    virtual float GetBaseXPRequirement() const = 0;
    virtual float GetStartingXP() const = 0;
    virtual float GetBaseLootRequirement() const = 0;
    virtual float GetStartingLoot() const = 0;
    virtual float GetBaseGoldRequirement() const = 0;
    virtual float GetStartingGold() const = 0;
    /// Added to `Damage_BASE` once at set-up.
    virtual int GetAdditionalBaseDamage() const { return 0; }
    /// Added to the damage of each sword tile.
    virtual int GetAdditionalSwordTileDamage() const { return 0; }
    /// Added to `Armor_BASE` to make `Armor_MAX`.
    virtual int GetAdditionalBaseArmor() const { return 0; }
    /// Health added to `Health_BASE_MAX` by a level-up.
    virtual int GetLevelUpHealth() const { return 5; }
    /// The shortest chain that starts with a tile of this type.
    virtual int GetMinimumOfSelectionLength(TileType) const { return 3; }
};

}  // namespace grusk::Classes
