/*
 * Two rules without board or scene: a V-shaped time scale for the game over's slow motion and the
 * choice of the next turn's music, whose only memory is the caller's time stamp.
 */
#include "turn/TurnSequence.h"

#include <algorithm>
#include <cmath>

namespace grusk {

float GameOverTimeScale(float since, float duration) {
    if (since > duration) return 1.0f;
    // `t` runs from 0 to 2 over the duration. With a duration of 4, `since` 1 gives 0.5 and a
    // scale of 0.2 + 0.5 = 0.7.
    const float t = since / (duration / 2.0f);
    const float r = t - 2.0f * std::floor(t / 2.0f);
    return std::max(0.2f, 0.2f + std::fabs(std::min(r, 2.0f) - 1.0f));
}

std::optional<MusicChoice> ChooseMusic(bool nextAttackDeadly, float healthFraction,
                                       std::int64_t now, std::int64_t& lastTimeGoodHealth) {
    if (nextAttackDeadly) return MusicChoice{MusicScene::GameTense, true};
    if (healthFraction < 0.5f) return std::nullopt;
    // A calm piece that began less than a minute ago is not started over.
    if (lastTimeGoodHealth >= 0 && now - lastTimeGoodHealth < 61)
        return MusicChoice{MusicScene::Game, false};
    // Only this path moves the stamp; tense music leaves it alone.
    lastTimeGoodHealth = now;
    return MusicChoice{MusicScene::Game, true};
}

}  // namespace grusk
