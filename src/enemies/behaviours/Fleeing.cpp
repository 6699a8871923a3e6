/*
 * Takes an enemy off the board, either when its countdown fires or once its stolen gold is enough.
 */
#include "enemies/behaviours/Fleeing.h"

#include "enemies/Enemy.h"
#include "shell/i18n/i18n.h"

namespace grusk {

float FleeBehaviour::Fire(BehaviourBoard& board) {
    abortUpdates = true;
    board.Flee(*enemy);
    return 0.25f;
}

std::string FleeBehaviour::GetDescription() const {
    return i18n::GetPlurals("enemy_skills_flee_description").Get(Countdown);
}

float StealGoldThenFleeBehaviour::Update(BehaviourBoard& board) {
    // Reaching the amount is enough: with 5 to steal, a gain of 5 or 7 flees and 4 stays.
    return enemy->AdditionalGoldGain >= amountToSteal ? Fire(board) : 0.0f;
}

float StealGoldThenFleeBehaviour::Fire(BehaviourBoard& board) {
    abortUpdates = true;
    board.Flee(*enemy);
    return 0.25f;
}

std::string StealGoldThenFleeBehaviour::GetDescription() const {
    return i18n::GetPlurals("enemy_skills_steal_gold_than_flee_description").Get(amountToSteal);
}

}  // namespace grusk
