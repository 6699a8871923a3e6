// The animation timings of one game scene, derived from the game-speed setting. The game
// scene owns one and hands it to whatever animates; nothing changes shared static values,
// so two scenes (or a scene and a test) never see each other's speed.
#pragma once

#include "core/Constants.h"

namespace grusk {

struct GameSpeedConfig final {
    /// 1 (normal) to 2 (fastest); 0 until the settings are first applied.
    float GameSpeedFactor = 0.0f;
    float AnimationDuration = Constants::AnimationDuration;
    float CollectAnimationDuration = Constants::CollectAnimationDuration;
    float DamageAnimationDuration = Constants::DamageAnimationDuration;

    /// From the stored "GameSpeed" value, clamped to [0, 1]: factor 1 + s, and the three
    /// speed-bound durations become 1 / factor.
    static GameSpeedConfig FromSetting(float storedGameSpeed);
};

}  // namespace grusk
