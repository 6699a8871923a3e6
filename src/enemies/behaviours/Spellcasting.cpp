/*
 * Has the board cast a random spell for this enemy, then refills the countdown, whose current
 * value the description shows.
 */
#include "enemies/behaviours/Spellcasting.h"

#include "enemies/Enemy.h"
#include "shell/i18n/i18n.h"

namespace grusk {

float RandomSpell::Fire(BehaviourBoard& board) {
    board.CastRandomSpell(*enemy);
    Countdown = DefaultCountdown;
    return 1.0f;
}

std::string RandomSpell::GetDescription() const {
    return i18n::GetPlurals("enemy_skills_random_spell_description").Get(Countdown);
}

}  // namespace grusk
