// A power-up of the loot bag, with its kind and amount (-1 until set).
#pragma once

#include "core/ItemEnums.h"

namespace grusk {

struct LootBonus final {
    LootBonusType type = LootBonusType::Luck;
    int value = -1;
};

}  // namespace grusk
