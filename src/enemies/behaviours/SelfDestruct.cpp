/*
 * Turns each step of the fuse into a board call, and the last into the blast.
 */
#include "enemies/behaviours/SelfDestruct.h"

#include "enemies/Enemy.h"
#include "shell/i18n/i18n.h"

namespace grusk {

float NukeHimself::Fire(BehaviourBoard& board) {
    board.BlowUp(*enemy, damage, width, height);
    return 1.0f;
}

void NukeHimself::CountdownReduced(BehaviourBoard& board) {
    board.FuseBurns(*enemy, Countdown);
    // Tested for exactly 1 so the rise comes once: damage 3 with a blast of 20 becomes 23.
    if (Countdown == 1) enemy->Damage = SaturatingAdd(enemy->Damage, damage);
}

std::string NukeHimself::GetDescription() const {
    return i18n::Replace(i18n::GetPlurals("enemy_skills_nukes_himself_description").Get(Countdown),
                         damage);
}

}  // namespace grusk
