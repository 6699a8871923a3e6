// An equipment slot of the game screen: shows the item the Grusk holds in it and gives its
// tooltip (name, current and general description). The slot sets itself as its tooltip's
// text provider when it starts.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/ItemEnums.h"
#include "engine/core/Component.h"
#include "shell/menus/DynamicToolTip.h"

namespace grusk {

class ItemSlot final : public eng::Component, public DynamicToolTip::TextProvider {
  public:
    /// The texts of the item held in a slot.
    struct ItemTexts {
        std::string name;                ///< the name of its current level
        std::string currentDescription;  ///< what it does at that level
        std::string description;         ///< the item in general
    };

    ItemType itemType = ItemType::Weapon;
    /// The texts of the item the Grusk holds of `itemType`; none when it holds none.
    std::function<std::optional<ItemTexts>(ItemType)> heldItem;

    void Start() override;
    std::string GetTooltipText() override;

    /// The tooltip of an item, in the look of the game's tooltips.
    static std::string TooltipOf(const ItemTexts& texts);
};

}  // namespace grusk
