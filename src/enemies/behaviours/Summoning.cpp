/*
 * Each Fire asks the board to put a new enemy beside this one and refills Countdown from
 * DefaultCountdown. The first two behaviours refill it without looking at the outcome, the last
 * two only when the board reports success.
 */
#include "enemies/behaviours/Summoning.h"

#include "enemies/Enemy.h"
#include "shell/i18n/i18n.h"

namespace grusk {

float SummonOfType::Fire(BehaviourBoard& board) {
    board.SummonNextTo(*enemy, typeToSummon, soundEffect, false);
    Countdown = DefaultCountdown;
    return 0.5f;
}

std::string SummonOfType::GetDescription() const {
    return i18n::GetPlurals("enemy_skills_summon_other_of_type_description").Get(Countdown);
}

float SummonSameType::Fire(BehaviourBoard& board) {
    board.SummonNextTo(*enemy, enemy->TypeOfEnemy, soundEffect, true);
    Countdown = DefaultCountdown;
    return 0.5f;
}

std::string SummonSameType::GetDescription() const {
    return i18n::GetPlurals("enemy_skills_summon_other_of_type_description").Get(Countdown);
}

float SummonElementals::Fire(BehaviourBoard& board) {
    // Leaving before the refill keeps Countdown as it was, so a failed summon starts no new count
    // and returns 0 instead of 0.5.
    if (!board.SummonElementalNextTo(*enemy)) return 0.0f;
    Countdown = DefaultCountdown;
    return 0.5f;
}

std::string SummonElementals::GetDescription() const {
    return i18n::GetPlurals("enemy_skills_summon_elemental_description").Get(Countdown);
}

float ReplaceAdjacentTileWithEnemy::Fire(BehaviourBoard& board) {
    if (!board.SummonReplacingNextTo(*enemy, typeToSummon, typeToReplace, soundEffect)) return 0.0f;
    Countdown = DefaultCountdown;
    return 0.5f;
}

std::string ReplaceAdjacentTileWithEnemy::GetDescription() const {
    // The count selects the plural text first; the tile's name is then put into that result.
    return i18n::Replace(
        i18n::GetPlurals("enemy_skills_summon_other_of_type_replacing_description").Get(Countdown),
        i18n::GetTileName(typeToReplace));
}

}  // namespace grusk
