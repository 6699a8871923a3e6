// The HUD's active-skill slots. A slot shows the Grusk's active skill of its index: the
// skill's picture, and a counter that is hidden while the skill can be used, "X" for a
// once-per-wave skill already used this wave, or the turns its cooldown still runs. When the
// counter goes away (the skill became usable) the slot flashes once. A press opens the
// skill's information in help mode and otherwise asks for the skill's use (the hook that the
// use of skills fills in). Its tooltip is the skill's name and info text. Behind the icon,
// the cooldown darkens the slot by the share of the cooldown still to run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/SoundEffects.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/menus/DynamicToolTip.h"

namespace eng {
class Sprite;
class Text;
class UiImage;
}  // namespace eng

namespace grusk {

class Monster;
namespace Skill {
class ActiveSkill;
struct SkillContext;
}  // namespace Skill

class SkillSlot final : public eng::Component, public DynamicToolTip::TextProvider {
  public:
    /// What the counter shows.
    enum class Counter { Hidden, X, Cooldown };
    struct View {
        Counter counter = Counter::Hidden;
        int cooldown = 0;
        bool operator==(const View&) const = default;
    };
    /// The counter of a skill: hidden when it can be used now (or there is none), "X" for a
    /// once-per-wave skill used in this wave, else its remaining cooldown (hidden at 0).
    static View ViewOf(const Skill::ActiveSkill* skill, bool canBeActivated, int currentWave);
    /// The darkened share of the slot: 0 without a skill, 1 for a once-only skill used, else
    /// the remaining cooldown over the cooldown less its reduction (full while a cooldown
    /// runs with no turns left to count, empty when none runs).
    static float CooldownFraction(const Skill::ActiveSkill* skill, int currentWave);

    int index = 0;
    Monster* monster = nullptr;
    std::function<int()> currentWave, currentTurn;
    std::function<bool()> helpMode;
    /// What the skill rules read of the scene, the same the press asks with; unset, the
    /// Grusk's own with the slot's wave and turn.
    std::function<Skill::SkillContext()> skillContext;
    /// Asks for the use of the slot's skill; false when it cannot be used. Unset, nothing is
    /// used.
    std::function<bool(int index)> activate;
    /// The information window (picture, name, text, quote).
    std::function<void(std::shared_ptr<eng::Sprite>, const std::string&, const std::string&,
                       const std::string&)>
        showInfo;
    std::function<void(SoundEffects)> playSound;
    /// The skill's picture by resource path.
    std::function<std::shared_ptr<eng::Sprite>(const std::string&)> loadPicture;

    eng::Ref<eng::UiImage> image, cooldownShade, flash;
    eng::Ref<eng::Text> counter;

    /// The skill shown this frame.
    Skill::ActiveSkill* skill = nullptr;
    /// Whether it can be used now by the check its press makes (no shaking).
    bool usable = false;
    int lastCooldownRemainingValue = -1;

    void Start() override;
    void Update() override;
    /// The slot's press.
    void ActivateSkill();
    std::string GetTooltipText() override;

  private:
    const Skill::ActiveSkill* shownSkill_ = nullptr;
    float flashTime_ = 0;
};

}  // namespace grusk
