// The loot bag's rows: six fixed lists of loot bonuses, one for each item category, each row
// with its kind, value, texts, icon and an optional required subcategory. A random row for
// an item is drawn uniformly from the rows that the Grusk may still take (`CanBeSelected`)
// and that fit the item's subcategory; a stored offer finds its row again by identifier.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemEnums.h"
#include "items/LootBonus.h"

namespace eng {
class Random;
}

namespace grusk {

class Item;

/// The Grusk's totals over its equipped items that decide whether a loot row may be
/// offered, with the wave, its level and what its class accepts.
struct LootRuleContext {
    std::function<bool(LootBonusType)> classAccepts;  ///< none: every kind
    int wave = 0;
    int level = 1;
    int goldTileEfficiency = 0;
    float stunChance = 0;
    float deflectChance = 0;
    float poisonResistance = 0, bleedResistance = 0;
    int cooldownReduction = 0;
    bool protectedFromThorns = false;
    int maximumNumberOfConsumables = 1;
    int blockProjectilesChance = 0;
    int disruptChance = 0;
};

class LootUpgradeList final {
  public:
    std::vector<LootBonus> powerUps;

    void AddUpgrade(const std::string& transId, const std::string& icon, LootBonusType bonusType,
                    int value, ItemSubCategory requiredSub);
    /// The rows that pass `CanBeSelected` and fit the subcategory (any row for None), one
    /// drawn uniformly; none when nothing is left.
    const LootBonus* GetRandomBonus(ItemSubCategory requiredSub, const LootRuleContext& grusk,
                                    eng::Random& random) const;
    /// The first row with that identifier, whatever its required subcategory.
    const LootBonus* GetBonus(std::string_view ident) const;
    static bool CanBeSelected(const LootBonus& bonus, const LootRuleContext& grusk);
};

class LootManager final {
  public:
    LootUpgradeList HeadUpgrades, WeaponUpgrades, ShieldUpgrades, ArmorUpgrades, SpecialUpgrades,
        ShoeUpgrades;

    /// Builds the six lists once; a second call does nothing.
    void InitLists();
    /// Gives every row its title and description in the language shown.
    void Retranslate();
    /// The list of a category; none for a category without one.
    const LootUpgradeList* ListOf(ItemCategory category) const;
    const LootBonus* GetRandomBonusFor(ItemCategory category, ItemSubCategory subcategory,
                                       const LootRuleContext& grusk, eng::Random& random) const;
    const LootBonus* GetBonusFor(const Item& item, std::string_view identifier) const;
    /// The icon's resource path for an icon name ("PowerUps/<name>").
    static std::string IconPath(std::string_view resourceName) {
        return "PowerUps/" + std::string(resourceName);
    }
    /// The number of rows over all lists.
    size_t RowCount() const;

  private:
    bool initialized_ = false;
};

}  // namespace grusk
