// One bonus on an item: a kind, an amount and a cap for the shop (-1: no cap). The kinds
// are the shop's; the Grusk only sums `Value` per kind.
#pragma once

#include "core/SavedFields.h"

namespace grusk {

/// The item-bonus kinds the Grusk's and the classes' rules name; the others come with the
/// item rules.
namespace ItemBonusType {
inline constexpr int IncreaseSpellDamage = 13;
inline constexpr int IncreaseConsumablePotency = 14;
inline constexpr int IncreaseConsumableChance = 15;
}  // namespace ItemBonusType

struct ItemBonus final {
    int Value = 0;
    int MaxValue = -1;
    /// The item-bonus kind's number (the kinds come with the item rules).
    int BonusType = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("Value", self.Value);
        field("MaxValue", self.MaxValue);
        field("BonusType", self.BonusType);
    }
    template <class J>
    void ReadJson(const J& j) {
        saved::ReadFields(j, *this);
    }
};

}  // namespace grusk
