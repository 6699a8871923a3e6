#include "items/Item.h"

namespace grusk {

void Item::Reset() {
    if (bonus.size() > 1) bonus.resize(1);
    lootBonus.clear();
}

bool Item::HasLootBonus(LootBonusType t) const {
    for (const auto& b : lootBonus)
        if (b.type == t) return true;
    return false;
}

int Item::SumLootBonus(LootBonusType t) const {
    int sum = 0;
    for (const auto& b : lootBonus)
        if (b.type == t && b.value > 0) sum += b.value;
    return sum;
}

float Item::Stat(ItemStat stat) const {
    switch (stat) {
        case ItemStat::HealthBonus:
            return static_cast<float>(SumLootBonus(LootBonusType::HealthIncrease));
        default:
            return 0;  // a plain item of level 1 adds nothing else
    }
}

}  // namespace grusk
