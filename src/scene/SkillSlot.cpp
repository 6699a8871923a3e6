#include "scene/SkillSlot.h"

#include "engine/core/GameObject.h"

namespace grusk {

void SkillSlot::Start() {
    if (auto* tip = gameObject().GetComponent<DynamicToolTip>()) tip->textProvider = this;
}

std::string SkillSlot::GetTooltipText() {
    auto texts = heldSkill ? heldSkill() : std::nullopt;
    return texts ? TooltipOf(*texts) : std::string();
}

std::string SkillSlot::TooltipOf(const SkillTexts& t) {
    return "<size=+12><b><color=yellow>" + t.name + "</color></b></size>\n \n" + t.info;
}

}  // namespace grusk
