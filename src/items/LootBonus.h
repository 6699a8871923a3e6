// A power-up of the loot bag on an item, with its kind and amount (-1 until set). Its title
// and description are translated from `transId` and are never saved: `Retranslate` sets
// them again after loading and after a language switch.
#pragma once

#include <string>

#include "core/ItemEnums.h"
#include "core/SavedFields.h"

namespace grusk {

inline std::optional<LootBonusType> LootBonusTypeFromInt(long long v) {
    return EnumFromInt(v, LootBonusType::Luck, LootBonusType::DisruptSpells);
}
inline std::optional<ItemSubCategory> ItemSubCategoryFromInt(long long v) {
    return EnumFromInt(v, ItemSubCategory::None, ItemSubCategory::Ring);
}

struct LootBonus final {
    std::string name;         ///< display title, may hold "%v"; not saved
    std::string description;  ///< display description, may hold "%v"; not saved
    LootBonusType type = LootBonusType::Luck;
    int value = -1;
    int maxValue = -1;
    /// The base name of its two translation fields (`<transId>_title`, `_description`).
    std::string transId;
    ItemSubCategory requiredSubCategory = ItemSubCategory::None;
    /// The icon's name under "PowerUps/"; not saved (the loot lists know it by `transId`).
    std::string icon;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("type", self.type, [](LootBonusType t) {
            return LootBonusTypeFromInt(static_cast<int>(t)).has_value();
        });
        field("value", self.value);
        field("maxValue", self.maxValue);
        field("transId", self.transId);
        field("requiredSubCategory", self.requiredSubCategory, [](ItemSubCategory c) {
            return ItemSubCategoryFromInt(static_cast<int>(c)).has_value();
        });
    }
    template <class J>
    void ReadJson(const J& j) {
        saved::ReadFields(j, *this);
    }

    /// `name` and `description` with every "%v" replaced by the value.
    std::string GetName() const;
    std::string GetDescription() const;
    /// The kind's member name, "-" and the value ("Spikes-1").
    std::string GetIdentifier() const;
    /// Title and description from the translation fields of `transId` (nothing without one).
    void Retranslate();
};

std::string_view LootBonusTypeName(LootBonusType type);

}  // namespace grusk
