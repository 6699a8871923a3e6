// An equipment slot of the HUD: shows the item the Grusk holds of its kind (a dark empty
// icon without one, or for an item at level 0), gives the tooltip of name, description and
// bonus lines, and opens the same in the information window when pressed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/ItemEnums.h"
#include "core/SoundEffects.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/menus/DynamicToolTip.h"

namespace eng {
class Sprite;
class UiImage;
}  // namespace eng

namespace grusk {

class Item;
class Monster;

class ItemSlot final : public eng::Component, public DynamicToolTip::TextProvider {
  public:
    Monster* monster = nullptr;
    ItemType itemType = ItemType::Armor;
    eng::Ref<eng::UiImage> image;
    std::function<std::shared_ptr<eng::Sprite>(const std::string&)> loadPicture;
    /// The picture of an item whose look has none: its family's icon.
    std::function<std::shared_ptr<eng::Sprite>(const Item&)> familyPicture;
    std::function<void(std::shared_ptr<eng::Sprite>, const std::string&, const std::string&,
                       const std::string&)>
        showInfo;
    std::function<void(SoundEffects)> playSound;
    std::function<void()> playClick;

    /// The item shown: none without one or at level 0.
    Item* ShownItem() const;
    /// The tooltip of an item in the look of the game's tooltips.
    static std::string TooltipOf(const Item& item);

    void Start() override;
    void Update() override;
    std::string GetTooltipText() override;
    /// The slot's press.
    void ShowInfo();

  private:
    void ShowDefaultIcon();
};

}  // namespace grusk
