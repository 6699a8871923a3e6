// One piece of equipment: its slot kind, family, category, its looks (one per level, each
// a name, a description and a sprite), its item bonuses (entry 0 is the start bonus, the
// shop adds one per level bought), the loot bonuses the loot bag gave it, and the pool the
// shop draws the next level's bonus from. The Grusk sums the item's stats (`Stat`) over
// its six slots.
//
// Saved as one compact JSON object inside the Grusk's line of the run save. It holds keys
// only: resource paths, translation ids and numbers, never a translated text; the look
// names and descriptions are rebuilt from `textIndices` after reading (`RestoreLooks`),
// and the sprites are loaded again on first use.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ItemEnums.h"
#include "items/ItemBonus.h"
#include "items/LootBonus.h"

namespace eng {
class Random;
struct Sprite;
}  // namespace eng

namespace grusk {

class Item final {
  public:
    /// The name an item bears until its looks have texts; such an item is not valid.
    static constexpr const char* kDefaultName = "Default";

    explicit Item(ItemType type = ItemType::Armor) : itemType(type) {}
    Item(ItemType type, ItemIdentifier family, ItemCategory category,
         ItemSubCategory sub = ItemSubCategory::None)
        : itemType(type), category(category), subcategory(sub), identifier(family) {}

    ItemType itemType;
    std::string itemName = kDefaultName;
    std::string itemDescription;
    int level = 1;
    std::vector<std::shared_ptr<eng::Sprite>> levelSprites;
    std::vector<std::string> spriteNames;
    std::vector<std::string> levelNames;
    std::vector<std::string> descriptionNames;
    std::vector<ItemBonus> bonus;
    std::vector<LootBonus> lootBonus;
    std::vector<ItemBonus> possibleShopBonus;
    ItemCategory category = ItemCategory::Armor;
    ItemSubCategory subcategory = ItemSubCategory::None;
    ItemIdentifier identifier = ItemIdentifier::Armor;
    std::vector<int> textIndices;

    /// The saved fields, in the order of their keys.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("itemType", self.itemType,
              [](ItemType t) { return ItemTypeFromInt(static_cast<int>(t)).has_value(); });
        field("level", self.level);
        field("spriteNames", self.spriteNames);
        field("bonus", self.bonus);
        field("lootBonus", self.lootBonus);
        field("possibleShopBonus", self.possibleShopBonus);
        field("category", self.category, [](ItemCategory c) {
            return EnumFromInt(static_cast<int>(c), ItemCategory::Weapon, ItemCategory::Shoes)
                .has_value();
        });
        field("subcategory", self.subcategory, [](ItemSubCategory c) {
            return ItemSubCategoryFromInt(static_cast<int>(c)).has_value();
        });
        field("identifier", self.identifier, [](ItemIdentifier i) {
            return EnumFromInt(static_cast<int>(i), ItemIdentifier::Ring, ItemIdentifier::Staffs)
                .has_value();
        });
        field("textIndices", self.textIndices);
    }

    // --- building (the family creators) -----------------------------------------------------
    /// Appends a look; the first one also names the item.
    Item& AddLevel(int textIndex, const std::string& name, const std::string& description,
                   const std::string& spriteName);
    Item& SetStartBonus(const ItemBonus& b);
    Item& AddShopBonus(const ItemBonus& b);
    const ItemBonus* GetStartBonus() const { return bonus.empty() ? nullptr : &bonus.front(); }

    // --- looks ------------------------------------------------------------------------------
    std::string GetCurrentName() const;
    std::string GetCurrentDescription() const;
    std::string GetLevelUpName() const;
    std::string GetLevelUpDescription() const;
    /// Stores the current look's name and description in `itemName` and `itemDescription`.
    void UpdateSpriteAndName();
    /// The current look's resource path; empty at level 0 or without looks.
    std::string GetSpriteName() const;
    std::string GetSpriteNameOfNextLevel() const;
    /// -1 without looks, else the current look's index in the family's text lists.
    int GetTextIndex() const;
    /// The resource path of the first look with that text index; empty when none has it.
    std::string GetSpriteNameByTextIndex(int idx) const;
    ItemSets GetSet() const;

    using SpriteLoader = std::function<std::shared_ptr<eng::Sprite>(const std::string&)>;
    /// The current look's sprite, loaded by `load` the first time and kept; none at level 0.
    std::shared_ptr<eng::Sprite> GetSprite(const SpriteLoader& load);
    std::shared_ptr<eng::Sprite> GetSpriteOfNextLevel(const SpriteLoader& load);

    struct LookTexts {
        std::string name, description;
    };
    /// The texts of look `textIndex` of a family; none when the family has no such look.
    using LookTextSource = std::function<std::optional<LookTexts>(ItemIdentifier, int)>;
    /// Rebuilds the look names and descriptions from `textIndices` (after reading, after a
    /// language switch), the loot bonuses' texts, and the item's current name.
    void RestoreLooks(const LookTextSource& texts);

    // --- the shop and the loot bag ----------------------------------------------------------
    /// One level more; a bonus of a kind the item has raises that entry, a new kind is
    /// appended as a copy (the pool's record stays as it was).
    void LevelUp(const ItemBonus& itemBonus);
    /// The same loot bonus (kind and translation id) picked again adds to the first entry.
    void AddLootBonus(const LootBonus& b);
    /// A pool entry the shop may offer, chosen uniformly; none when no entry passes. An
    /// entry with a positive cap is tested against `levelOfKind` (the Grusk's sum of that
    /// kind over its equipped items), any other against the item's own level.
    const ItemBonus* GetRandomShopBonus(const ShopRuleContext& grusk,
                                        const std::function<int(ItemBonusType)>& levelOfKind,
                                        eng::Random& random) const;
    /// The bonus lines: every item bonus, then each loot kind once (" x<n>" when it occurs n > 1
    /// times), without leading or trailing white space.
    std::string GetDescription() const;

    /// Level 1 again: only the first (start) bonus stays, loot bonuses go.
    void Reset();
    /// False while the item bears the default name (read, not yet given its texts).
    bool IsValid() const { return itemName != kDefaultName; }
    /// True when it carries a loot bonus of that kind.
    bool HasLootBonus(LootBonusType t) const;

    /// The item's value for that stat, which the Grusk sums over its equipped items; a whole
    /// number unless `IsFloatStat(stat)`.
    float Stat(ItemStat stat) const;
    float GetResistanceBonus(Resistance r) const { return Stat(ResistanceBonusStat(r)); }

    /// The compact JSON of the saved fields. Texts are resource paths and translation ids;
    /// the save's separator characters never occur inside them (they are written escaped).
    std::string ToSaveString() const;
    /// Overwrites the saved fields from the JSON; false (item unchanged) when the text is no
    /// JSON object. The looks keep the default name until `RestoreLooks`.
    bool FromSaveString(std::string_view text);
};

/// The translated label of a category ("???" for a value outside the enumeration).
std::string ItemCategoryToString(ItemCategory category);

/// The resource paths of the rat item set's looks, made once.
const std::vector<std::string>& RatSetLooks();
/// Rat when the resource path is one of the rat set's looks, else None.
ItemSets GetSetOfLook(std::string_view spriteName);

}  // namespace grusk
