/*
 * Keeps an equipment slot's image in line with the monster's item by looking it up afresh every
 * frame, and builds the item's text for the tooltip and the press. ShownItem decides for all of
 * them whether the slot is empty, so picture, tooltip and information window agree.
 */
#include "scene/ItemSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "items/Item.h"
#include "player/Monster.h"

namespace grusk {

namespace {
std::string DetailsOf(const Item& item) {
    // Leaves the name out because the information window takes it as a separate argument;
    // TooltipOf puts it in front itself.
    return "<margin=16px><color=#777777>" + item.GetCurrentDescription() +
           "</color></margin>\n \n" + item.GetDescription();
}
}  // namespace

Item* ItemSlot::ShownItem() const {
    Item* item = monster ? monster->GetItem(itemType) : nullptr;
    return item && item->level > 0 ? item : nullptr;
}

std::string ItemSlot::TooltipOf(const Item& item) {
    return "<size=+12><b><color=yellow>" + item.GetCurrentName() + "</color></b></size>\n" +
           DetailsOf(item);
}

void ItemSlot::Start() {
    if (auto* tip = gameObject().GetComponent<DynamicToolTip>()) tip->textProvider = this;
    ShowDefaultIcon();
}

void ItemSlot::ShowDefaultIcon() {
    if (eng::UiImage* i = image.get()) {
        i->sprite = nullptr;
        i->color = eng::Color{62 / 255.0f, 62 / 255.0f, 62 / 255.0f, 1};
    }
}

void ItemSlot::Update() {
    Item* item = ShownItem();
    eng::UiImage* i = image.get();
    if (!i) return;
    if (!item) {
        ShowDefaultIcon();
        return;
    }
    // The item's own picture comes first, then its family's, then the dark icon; an unset loader
    // just passes on to the next choice.
    i->sprite = loadPicture ? item->GetSprite(loadPicture) : nullptr;
    if (!i->sprite && familyPicture) i->sprite = familyPicture(*item);
    if (!i->sprite) {
        ShowDefaultIcon();
        return;
    }
    // Undoes the dark tint left by ShowDefaultIcon, which would otherwise stay on the picture.
    i->color = eng::Color::White();
}

std::string ItemSlot::GetTooltipText() {
    const Item* item = ShownItem();
    return item ? TooltipOf(*item) : std::string();
}

void ItemSlot::ShowInfo() {
    Item* item = ShownItem();
    if (!item) {
        if (playSound) playSound(SoundEffects::UIBump);
        return;
    }
    if (playClick) playClick();
    if (showInfo)
        showInfo(image.get() ? image.get()->sprite : nullptr, item->GetCurrentName(),
                 DetailsOf(*item), "");
}

}  // namespace grusk
