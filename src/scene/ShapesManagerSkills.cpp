#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "player/Monster.h"
#include "player/SkillAmounts.h"
#include "scene/BoardEffectView.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "scene/SkillTexts.h"
#include "shell/i18n/i18n.h"
#include "turn/skills/SkillUse.h"

namespace grusk {

namespace {
// The axes bounce off armour as strong as their damage: the player is told so in the
// information window, and the skill stays unused.
void TellAxesBounceOff(const ShapesManager& sm, const Skill::ActiveSkill& axes) {
    if (!sm.onShowInfoWindow) return;
    sm.onShowInfoWindow(SkillTexts::PicturePath(axes), SkillTexts::Name(axes),
                        i18n::GetByProperty("skill_throwing_axe_armor_too_high_text"),
                        i18n::GetByProperty("skill_throwing_axe_armor_too_high_quote"));
}
}  // namespace

Skill::SkillContext ShapesManager::SkillContextNow() {
    Skill::SkillContext context = monster ? monster->MakeSkillContext() : Skill::SkillContext{};
    context.unlockables = unlockables;
    if (gameManager) {
        context.currentWave = gameManager->values.CurrentWave;
        context.turn = gameManager->values.Turn;
    }
    context.stateIsNone = GetState() == GameState::None;
    context.flightBarred = [this](bool showWhy) {
        auto* view = gameObject().GetComponent<BoardEffectView>();
        return view && SkillUse::FlightBarred(view->Run(), showWhy);
    };
    return context;
}

bool ShapesManager::UseSkillInSlot(int slot) {
    Skill::ActiveSkill* skill = monster ? monster->GetNthActiveSkill(slot) : nullptr;
    auto* view = gameObject().GetComponent<BoardEffectView>();
    if (!skill || !view) return false;
    Skill::SkillContext context = SkillContextNow();
    // The skill records its wave and starts its cooldown only once its effect has started.
    context.activate = [this, view](Skill::ActiveSkill& used) {
        std::optional<eng::Routine> effect = SkillUse::Start(view->Run(), used);
        if (!effect) {
            if (used.skillType == Skill::SkillType::ThrowingAxes) TellAxesBounceOff(*this, used);
            return false;
        }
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

void ShapesManager::RefreshSkillTextValues() {
    if (!monster) return;
    Skill::SceneTextValues v;
    v.inScene = true;
    v.spellPercent = monster->GetExtraSpellDamage();
    v.axeDamage = Skill::ThrowingAxeDamage(monster->Damage_BASE, monster->GetWeaponTileDamage());
    v.bombDamageToBoss = GetBombDamageToBoss();
    for (auto& s : monster->skills)
        if (s) s->sceneValues = v;
}

void ShapesManager::ShowPickUnderPointer() {
    eng::GameObject* under =
        input && input->GamePadEnabled() ? input->GetFocus() : PointerTest(in_.pointerWorld);
    const Shape* pointed = ShapeOf(under);
    if (pointed && !QualifiesAsTarget(*pointed)) pointed = nullptr;
    // The lightning strikes the whole row of the enemy it is aimed at.
    const bool wholeRow = TargetSelectionSkill &&
                          TargetSelectionSkill->skillType == Skill::SkillType::WandOfLightning;
    for (Shape* s : shapes.GetAll()) {
        if (!s) continue;
        bool lit = s == pointed;
        if (pointed && wholeRow && QualifiesAsTarget(*s))
            for (int c = 0; c < Constants::Columns && !lit; ++c) lit = shapes(pointed->Row, c) == s;
        s->SetOutlineState(lit);
    }
}

}  // namespace grusk
