// A power-up of the loot bag, with its kind and amount (-1 until set).
#pragma once

#include "core/ItemEnums.h"
#include "core/SavedFields.h"

namespace grusk {

struct LootBonus final {
    LootBonusType type = LootBonusType::Luck;
    int value = -1;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("type", self.type, [](LootBonusType t) {
            return EnumFromInt(static_cast<int>(t), LootBonusType::Luck,
                               LootBonusType::DisruptSpells)
                .has_value();
        });
        field("value", self.value);
    }
    template <class J>
    void ReadJson(const J& j) {
        saved::ReadFields(j, *this);
    }
};

}  // namespace grusk
