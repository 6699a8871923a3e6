// An active-skill slot of the game screen: gives its tooltip (the skill's name and info
// text). The slot sets itself as its tooltip's text provider when it starts.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "shell/menus/DynamicToolTip.h"

namespace grusk {

class SkillSlot final : public eng::Component, public DynamicToolTip::TextProvider {
  public:
    struct SkillTexts {
        std::string name;  ///< translated
        std::string info;  ///< what it does now
    };

    /// The texts of the skill in this slot; none when the slot holds no skill.
    std::function<std::optional<SkillTexts>()> heldSkill;

    void Start() override;
    std::string GetTooltipText() override;

    static std::string TooltipOf(const SkillTexts& texts);
};

}  // namespace grusk
