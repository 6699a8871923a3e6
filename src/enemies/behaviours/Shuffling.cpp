/*
 * Swaps tiles when a countdown fires, restarting the count from defaultCountdown and leaving the
 * swaps themselves to the board.
 */
#include "enemies/behaviours/Shuffling.h"

#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "shell/i18n/i18n.h"

namespace grusk {

float ShufflePositionBehaviour::Fire(BehaviourBoard& board) {
    // Leaves before the count restarts and before any random draw, so a doomed enemy does not
    // shift the random sequence.
    if (enemy->MarkedForDeletion) return 0.0f;
    Countdown = defaultCountdown;
    eng::Random& rng = board.random();
    // The upper bound is exclusive, hence the + 1: a maximum of 3 draws 1, 2 or 3, never a
    // distance of 0.
    int d = rng.Range(1, maximumDistance + 1);
    if (rng.Range(0, 2) == 0) d = -d;
    const bool vertical = rng.Range(0, 2) == 1;
    return board.SwapAtDistance(*enemy, d, vertical) ? 0.5f : 0.0f;
}

std::string ShufflePositionBehaviour::GetDescription() const {
    // With a restart value of 1 it fires every turn, so the text leaves the count out.
    if (defaultCountdown == 1)
        return i18n::GetPlurals("enemy_skills_shuffle_position_description_every_turn")
            .Get(maximumDistance);
    return i18n::Replace(
        i18n::GetPlurals("enemy_skills_shuffle_position_description").Get(Countdown),
        i18n::GetPlurals("tiles").Get(maximumDistance));
}

float ShuffleRandomTiles::Fire(BehaviourBoard& board) {
    Countdown = defaultCountdown;
    board.SwapRandomTiles(*enemy, amount, sound, showsLaugh);
    return 0.5f;
}

std::string ShuffleRandomTiles::GetDescription() const {
    if (defaultCountdown == 1)
        return i18n::GetPlurals("enemy_skills_shuffle_random_positions_description_every_turn")
            .Get(amount);
    return i18n::Replace(
        i18n::GetPlurals("enemy_skills_shuffle_random_positions_description").Get(Countdown),
        i18n::GetPlurals("tiles").Get(amount));
}

}  // namespace grusk
