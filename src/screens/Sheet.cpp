#include "screens/Sheet.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "player/Monster.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/ToolTip.h"

namespace grusk {

void Sheet::OnEnable() {
    const Monster* grusk = monster;
    eng::Text* label = ArmorDurabilityText.get();
    if (!grusk || !label) return;
    const int percent = static_cast<int>(grusk->GetArmorDurability() * 100);
    label->text = std::to_string(percent) + "%";
    if (ToolTip* tip = label->gameObject().GetComponent<ToolTip>())
        tip->fixedText =
            i18n::GetPlurals("character_sheet_armor_durability_tooltip").Get(100 - percent, "G");
}

}  // namespace grusk
