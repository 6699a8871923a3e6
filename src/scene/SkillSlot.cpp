/*
 * Update polls the monster for the skill at this index each frame and redraws picture, counter,
 * shade and flash from it, so nothing has to tell the slot that a skill changed. ActivateSkill and
 * GetTooltipText work on the skill that the last Update found. The hooks are optional: an unset
 * wave counts as 1 and an unset turn as 0.
 */
#include "scene/SkillSlot.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "scene/SkillTexts.h"

namespace grusk {

SkillSlot::View SkillSlot::ViewOf(const Skill::ActiveSkill* s, bool canBeActivated,
                                  int currentWave) {
    if (!s || canBeActivated) return {};
    // Tested before the cooldown, so a once-per-wave skill that also has turns left shows "X" and
    // not a number.
    if (s->CanOnlyBeActivatedOncePerWave && s->LastWaveActivated == currentWave)
        return {Counter::X, 0};
    if (s->cooldownRemaining > 0) return {Counter::Cooldown, s->cooldownRemaining};
    return {};
}

float SkillSlot::CooldownFraction(const Skill::ActiveSkill* s, int currentWave) {
    if (!s) return 0;
    if (s->IsOnlyUsableOnceAndHasBeenUsed(currentWave)) return 1;
    const float span = static_cast<float>(s->cooldown - s->cooldownReduction);
    const float left = static_cast<float>(s->cooldownRemaining);
    // A reduction as large as the cooldown leaves no span to share out: the slot is dark
    // while turns remain and clear otherwise, never a division by zero.
    if (span <= 0) return left > 0 ? 1.0f : 0.0f;
    // With a cooldown of 10, a reduction of 2 and 4 turns left, the share is 4 / 8 = 0.5. With all
    // 10 turns left it would be 1.25, which the clamp brings to 1.
    return std::clamp(left / span, 0.0f, 1.0f);
}

void SkillSlot::Start() {
    if (auto* tip = gameObject().GetComponent<DynamicToolTip>()) tip->textProvider = this;
}

void SkillSlot::Update() {
    skill = monster ? monster->GetNthActiveSkill(index) : nullptr;
    eng::UiImage* icon = image.get();
    eng::Text* label = counter.get();
    const int wave = currentWave ? currentWave() : 1;
    if (eng::UiImage* shade = cooldownShade.get())
        shade->fillAmount = CooldownFraction(skill, wave);
    if (eng::UiImage* f = flash.get()) {
        // Runs before the return for an empty slot, so a flash already started still dies away
        // when the skill is removed.
        flashTime_ = std::max(0.0f, flashTime_ - world().clock().deltaTime());
        f->gameObject().SetActive(flashTime_ > 0);
        // Full strength while more than a second is left, then a fade: 1.5 seconds left give 1,
        // 0.5 give 0.5.
        f->color.a = std::min(1.0f, flashTime_);
    }
    if (!skill) {
        if (icon) {
            icon->sprite = nullptr;
            icon->SetEnabled(false);
        }
        // Forgetting the skill makes the picture load again if the same skill comes back.
        shownSkill_ = nullptr;
        if (label) label->gameObject().SetActive(false);
        return;
    }
    // Must be read before the counter is switched below, as the flash depends on the change from
    // shown to hidden.
    const bool wasVisible = label && label->gameObject().activeSelf();
    // The picture is loaded only when the skill changes, not each frame.
    if (icon && shownSkill_ != skill) {
        icon->sprite = loadPicture ? loadPicture(SkillTexts::PicturePath(*skill)) : nullptr;
        icon->SetEnabled(icon->sprite != nullptr);
        shownSkill_ = skill;
    }
    Skill::SkillContext context;
    if (skillContext) {
        context = skillContext();
    } else {
        // The monster cannot be null here, because the skill was taken from it in this same call.
        context = monster->MakeSkillContext();
        context.currentWave = wave;
        if (currentTurn) context.turn = currentTurn();
    }
    usable = skill->CanBeActivated(false, false, context);
    const View v = ViewOf(skill, usable, wave);
    if (label) {
        label->gameObject().SetActive(v.counter != Counter::Hidden);
        if (v.counter == Counter::X) {
            label->text = "X";
            // Forces the next cooldown number to be written, since the label now holds "X" instead
            // of the last number.
            lastCooldownRemainingValue = -1;
        } else if (v.counter == Counter::Cooldown && v.cooldown != lastCooldownRemainingValue) {
            lastCooldownRemainingValue = v.cooldown;
            label->text = std::to_string(v.cooldown);
        }
    }
    // The skill just became usable: the flash shows for two seconds.
    if (wasVisible && v.counter == Counter::Hidden) flashTime_ = 2.0f;
}

void SkillSlot::ActivateSkill() {
    if (!skill) return;
    if (helpMode && helpMode()) {
        std::string name(skill->ClassName());
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        eng::Log::Info(name);
        const int wave = currentWave ? currentWave() : 1, turn = currentTurn ? currentTurn() : 0;
        if (showInfo)
            showInfo(image.get() ? image.get()->sprite : nullptr, SkillTexts::Name(*skill),
                     SkillTexts::Info(*skill, wave, turn), "");
        return;
    }
    // A missing hook and a refused use sound the same to the player.
    if (!activate || !activate(index)) {
        if (playSound) playSound(SoundEffects::UIBump);
    }
}

std::string SkillSlot::GetTooltipText() {
    if (!skill) return {};
    const int wave = currentWave ? currentWave() : 1, turn = currentTurn ? currentTurn() : 0;
    return "<size=+12><b><color=yellow>" + SkillTexts::Name(*skill) + "</color></b></size>\n \n" +
           SkillTexts::Info(*skill, wave, turn);
}

}  // namespace grusk
