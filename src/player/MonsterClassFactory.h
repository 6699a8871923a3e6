// Makes the Grusk's class object from a class id or a class key. Berserker has no class.
#pragma once

#include <memory>
#include <string_view>

#include "player/iMonsterClass.h"

namespace grusk::Classes {

class MonsterClassFactory final {
  public:
    static constexpr std::string_view CLASS_NEWBIE = "NEWBIE";
    static constexpr std::string_view CLASS_ADVENTURER = "ADVENTURER";
    static constexpr std::string_view CLASS_WARRIOR = "WARRIOR";
    static constexpr std::string_view CLASS_MAGE = "MAGE";
    static constexpr std::string_view CLASS_THIEF = "THIEF";
    static constexpr std::string_view CLASS_GUARDIAN = "GUARDIAN";

    /// The class of that id; null for Berserker, INVALID and anything else.
    static std::unique_ptr<iMonsterClass> CreateClass(MonsterClass id);
    /// The class of that key (exact match); null for an unknown key.
    static std::unique_ptr<iMonsterClass> CreateClass(std::string_view key);
    /// Whether items made for the class may carry the item bonus (`ItemBonusType` number);
    /// false for Berserker and every bonus, true for ids without a class row.
    static bool ClassSupportsItemBonus(MonsterClass mc, int bonusType);
};

}  // namespace grusk::Classes
