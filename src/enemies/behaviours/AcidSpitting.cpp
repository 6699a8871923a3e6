/*
 * Rolls once per update against Chance and leaves the hit to the board, returning the board's own
 * result, or 0 when the roll misses.
 */
#include "enemies/behaviours/AcidSpitting.h"

#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "shell/i18n/i18n.h"

namespace grusk {

float SpitAcid::Update(BehaviourBoard& board) {
    return board.random().Value() <= Chance ? Fire(board) : 0.0f;
}

float SpitAcid::Fire(BehaviourBoard& board) {
    return board.SpitAcid(*enemy, Damage);
}

std::string SpitAcid::GetDescription() const {
    return i18n::GetPlurals("enemy_skills_spit_acid_description").Get(Damage);
}

}  // namespace grusk
