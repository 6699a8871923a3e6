/*
 * Raises an enemy's damage when a countdown fires, once for Berserk and repeatedly for
 * DamageIncrease.
 */
#include "enemies/behaviours/Growing.h"

#include "enemies/Enemy.h"
#include "shell/i18n/i18n.h"

namespace grusk {

float Berserk::Fire(BehaviourBoard& board) {
    // The same -1 makes GetDescription switch to the active text.
    Countdown = -1;
    // Adding the damage to itself doubles it, 6 to 12, without overflowing.
    enemy->Damage = SaturatingAdd(enemy->Damage, enemy->Damage);
    enemy->Health = 1;
    board.WentBerserk(*enemy);
    return 1.0f;
}

std::string Berserk::GetDescription() const {
    if (Countdown == -1) return i18n::GetByProperty("enemy_skills_berserk_description_active");
    return i18n::GetPlurals("enemy_skills_berserk_description").Get(Countdown);
}

float DamageIncrease::Fire(BehaviourBoard& board) {
    Countdown = DefaultCountdown;
    enemy->Damage = SaturatingAdd(enemy->Damage, Amount);
    board.DamageIncreased(*enemy);
    return 0.0f;
}

std::string DamageIncrease::GetDescription() const {
    return i18n::Replace(
        i18n::GetPlurals("enemy_skills_damage_increase_description").Get(Countdown), Amount);
}

}  // namespace grusk
