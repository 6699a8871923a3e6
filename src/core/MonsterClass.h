// The Grusk's class ids (`Classes::MonsterClassFactory` makes the class objects).
#pragma once

#include <optional>

#include "core/EnumRange.h"

namespace grusk {

enum class MonsterClass {
    INVALID = -1,
    Newbie = 0,
    Adventurer = 1,
    Warrior = 2,
    Mage = 3,
    Berserker = 4,
    Thief = 5,
    Guardian = 6,
};

inline std::optional<MonsterClass> MonsterClassFromInt(long long v) {
    return EnumFromInt(v, MonsterClass::INVALID, MonsterClass::Guardian);
}

}  // namespace grusk
