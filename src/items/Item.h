// One piece of equipment: its slot kind, family, bonuses and looks. The Grusk sums the
// item's stats (`Stat`) over its six slots; until the item tables exist every stat is that
// of a plain item of level 1 (no bonus), and the loot bonuses count where the Grusk reads
// them (thorn protection, extra health).
#pragma once

#include <string>
#include <vector>

#include "core/ItemEnums.h"
#include "items/ItemBonus.h"
#include "items/LootBonus.h"

namespace grusk {

class Item final {
  public:
    explicit Item(ItemType type = ItemType::Armor) : itemType(type) {}

    ItemType itemType;
    ItemIdentifier identifier = ItemIdentifier::Armor;
    ItemCategory category = ItemCategory::Armor;
    ItemSubCategory subcategory = ItemSubCategory::None;
    std::vector<ItemBonus> bonus;
    std::vector<LootBonus> lootBonus;
    std::vector<std::string> spriteNames;
    ItemSets set = ItemSets::None;
    int level = 1;
    /// Which entries of the family's name and description lists the levels show.
    std::vector<int> textIndices;

    /// The set of the item's current look.
    ItemSets GetSet() const { return set; }
    /// Level 1 again: only the first (start) bonus stays, loot bonuses go.
    void Reset();
    /// True when it carries a loot bonus of that kind.
    bool HasLootBonus(LootBonusType t) const;
    /// Sum of the loot bonuses of that kind.
    int SumLootBonus(LootBonusType t) const;

    /// The item's value for that stat, which the Grusk sums over its equipped items; a whole
    /// number unless `IsFloatStat(stat)`.
    float Stat(ItemStat stat) const;

    /// The saved fields as one compact JSON object.
    std::string ToSaveString() const;
    /// Overwrites the saved fields present; false when the text is no JSON object. A value
    /// out of its range is skipped (and counted as a skipped value).
    bool FromSaveString(const std::string& text);
};

}  // namespace grusk
