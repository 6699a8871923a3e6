// The base of the Grusk's classes: what a class changes in the thresholds, the starting
// values, the stats, the level-up gains, the start skills, the equipment it may use, the
// loot and item bonuses it accepts, the chain rules and its unlock rule. The concrete
// classes are rows of one table (`MonsterClassFactory`); a class with behaviour of its own
// can subclass this.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/ItemEnums.h"
#include "core/MonsterClass.h"
#include "core/TileType.h"

namespace grusk {
class Monster;
class Unlockables;
namespace Skill {
class iSkill;
}
}  // namespace grusk

namespace grusk::Classes {

class iMonsterClass {
  public:
    virtual ~iMonsterClass() = default;
    /// The class id, equal to `Monster::MonsterClassID`.
    virtual MonsterClass GetId() const = 0;
    /// The class key ("NEWBIE", "WARRIOR", ...), also the unlock id.
    virtual std::string_view GetUnlockString() const = 0;
    /// The fixed English name (the exported portrait, presence lines).
    virtual std::string_view GetEnglishName() const { return {}; }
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
    /// Adds the class's level gains to the Grusk.
    virtual void LevelUp(Monster& monster) const;
    /// Raises each start skill of the class one level in the Grusk's skill list.
    virtual void ApplyStartSkills(std::vector<std::unique_ptr<Skill::iSkill>>&) const {}
    /// The shortest chain that starts with a tile of this type.
    virtual int GetMinimumOfSelectionLength(TileType) const { return 3; }
    /// Family keys of the equipment screen: weapons "CLUBS" ... "STAFFS", armour "METAL" or
    /// "MAGICIAN", off-hand "SHIELD" or "WEAPON" (exact comparison).
    virtual bool CanUseWeapon(std::string_view) const { return true; }
    virtual bool CanUseArmor(std::string_view) const { return true; }
    virtual bool CanUseOffhand(std::string_view) const { return true; }
    virtual bool CanUseFeature(std::string_view) const { return true; }
    /// Whether the loot bag may offer a bonus of that kind to this class.
    virtual bool CanUseLootBonus(LootBonusType) const { return true; }
    /// Whether the class's unlock rule holds now.
    virtual bool GetsUnlocked(Unlockables&) const { return true; }
    /// The achievement granted when the class gets unlocked; empty for none.
    virtual std::string_view GetAchievementID() const { return {}; }
};

}  // namespace grusk::Classes
