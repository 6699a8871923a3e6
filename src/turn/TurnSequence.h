// The rules of a turn's later steps that decide a number, as plain functions checked
// without a scene: the slow motion of the game over and the music of the next turn. The gate
// of dialogs, the unlock pop-ups and the quest dialogs that carry a turn after its chain are
// the scene's (scene/TurnDialogs.h).
#pragma once

#include <cstdint>
#include <optional>

#include "core/MusicScene.h"

namespace grusk {

/// The time scale `since` real seconds after the game over, in a slow motion of `duration`
/// seconds: 1.2 at the start, 0.2 at half of it, 1.2 at its end, then 1.
float GameOverTimeScale(float since, float duration);

struct MusicChoice {
    MusicScene scene = MusicScene::Game;
    bool playNow = true;
};
/// The music of the next turn: tense at once when the next attack would be deadly; below half
/// health unchanged (none); otherwise the calm music, at once only when the last switch at
/// once (`lastTimeGoodHealth`, Unix seconds, -1 for never) is 61 s or more ago, which then
/// becomes `now`.
std::optional<MusicChoice> ChooseMusic(bool nextAttackDeadly, float healthFraction,
                                       std::int64_t now, std::int64_t& lastTimeGoodHealth);

}  // namespace grusk
