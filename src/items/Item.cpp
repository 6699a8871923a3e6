#include "items/Item.h"

#include "core/SavedFields.h"
#include "engine/core/Json.h"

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

namespace {
template <class E>
auto InRange(E first, E last) {
    return [first, last](E v) { return EnumFromInt(static_cast<int>(v), first, last).has_value(); };
}
// The item as saved; the writer and the reader both walk this list.
const auto kItemFields = [](auto& i, auto&& field) {
    field("itemType", i.itemType, InRange(ItemType::Weapon, ItemType::Pet));
    field("level", i.level, [](int l) { return l >= 1; });
    field("spriteNames", i.spriteNames);
    field("bonus", i.bonus, [](const std::vector<ItemBonus>& b) { return b.size() <= 32; });
    field("lootBonus", i.lootBonus, [](const std::vector<LootBonus>& l) { return l.size() <= 32; });
    field("category", i.category, InRange(ItemCategory::Weapon, ItemCategory::Shoes));
    field("subcategory", i.subcategory, InRange(ItemSubCategory::None, ItemSubCategory::Ring));
    field("identifier", i.identifier, InRange(ItemIdentifier::Ring, ItemIdentifier::Staffs));
    field("textIndices", i.textIndices);
};
}  // namespace

std::string Item::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(*this, kItemFields));
}

bool Item::FromSaveString(const std::string& text) {
    auto j = eng::json::Parse<eng::json::OrderedJson>(text);
    if (!j || !j->is_object()) return false;
    saved::ReadFields(*j, *this, kItemFields);
    return true;
}

}  // namespace grusk
