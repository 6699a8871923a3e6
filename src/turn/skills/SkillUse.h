// What using an active skill does on the board: the kind's own precondition, then the board
// effect it starts (or the change of the Grusk it makes at once). The skill's common checks,
// its cooldown and its once-per-wave record stay with `Skill::ActiveSkill::ActivateSkill`,
// which calls this as its `activate` step, so a refused use costs nothing.
#pragma once

#include <optional>

#include "engine/core/Routine.h"
#include "player/Skill.h"
#include "turn/effects/EffectSupport.h"

namespace grusk::SkillUse {

/// The kind asks the player to pick a tile before it acts.
bool NeedsTarget(Skill::SkillType type);

/// Flight's rules on this board: the wave forbids it, an enemy that prevents it or a boss is
/// there. With `showWhy` what stands in the way shakes; nothing else changes.
bool FlightBarred(const BoardEffects::EffectRun& run, bool showWhy);

/// The kind's precondition on this board (Flight's rules included; refusing it shakes what
/// stands in the way). Nothing is changed but the shaking.
bool CanUse(const BoardEffects::EffectRun& run, const Skill::ActiveSkill& skill);

/// Checks `CanUse`, then starts the effect: the routine to play, an empty routine when the
/// effect was immediate, or none when the skill may not be used now.
std::optional<eng::Routine> Start(const BoardEffects::EffectRun& run, Skill::ActiveSkill& skill);

}  // namespace grusk::SkillUse
