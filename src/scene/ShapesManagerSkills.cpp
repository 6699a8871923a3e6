#include "engine/core/GameObject.h"
#include "player/Monster.h"
#include "scene/BoardEffectView.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "turn/skills/SkillUse.h"

namespace grusk {

bool ShapesManager::UseSkillInSlot(int slot) {
    Skill::ActiveSkill* skill = monster ? monster->GetNthActiveSkill(slot) : nullptr;
    auto* view = gameObject().GetComponent<BoardEffectView>();
    if (!skill || !view) return false;
    Skill::SkillContext context = monster->MakeSkillContext();
    context.unlockables = unlockables;
    if (gameManager) {
        context.currentWave = gameManager->values.CurrentWave;
        context.turn = gameManager->values.Turn;
    }
    context.stateIsNone = GetState() == GameState::None;
    // The skill records its wave and starts its cooldown only once its effect has started.
    context.activate = [this, view](Skill::ActiveSkill& used) {
        std::optional<eng::Routine> effect = SkillUse::Start(view->Run(), used);
        if (!effect) return false;
        if (SkillUse::NeedsTarget(used.skillType)) TargetSelectionSkill = &used;
        if (effect->valid()) view->Play(std::move(*effect));
        return true;
    };
    if (skill->ActivateSkill(context)) {
        // The used skill and its cooldown go into the run save once the board is still.
        saveWhenRunningAgain = true;
        return true;
    }
    events.Emit(ev::Sound{SoundEffects::UIBump, ev::SoundChannel::PlayerAction});
    return false;
}

}  // namespace grusk
