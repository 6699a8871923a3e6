#include "scene/ItemSlot.h"

#include "engine/core/GameObject.h"

namespace grusk {

void ItemSlot::Start() {
    if (auto* tip = gameObject().GetComponent<DynamicToolTip>()) tip->textProvider = this;
}

std::string ItemSlot::GetTooltipText() {
    auto texts = heldItem ? heldItem(itemType) : std::nullopt;
    return texts ? TooltipOf(*texts) : std::string();
}

std::string ItemSlot::TooltipOf(const ItemTexts& t) {
    return "<size=+12><b><color=yellow>" + t.name +
           "</color></b></size>\n<margin=16px><color=#777777>" + t.currentDescription +
           "</color></margin>\n \n" + t.description;
}

}  // namespace grusk
