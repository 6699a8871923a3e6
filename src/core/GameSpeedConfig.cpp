/*
 * Turns the stored speed setting into a factor and gives the three durations its reciprocal, so a
 * higher factor means shorter animations.
 */
#include "core/GameSpeedConfig.h"

#include <algorithm>
#include <cmath>

namespace grusk {

GameSpeedConfig GameSpeedConfig::FromSetting(float storedGameSpeed) {
    // std::clamp does not remove a NaN, so non-finite input is replaced first, by the top setting
    // 1.
    float s = std::isfinite(storedGameSpeed) ? std::clamp(storedGameSpeed, 0.0f, 1.0f) : 1.0f;
    GameSpeedConfig c;
    c.GameSpeedFactor = Constants::MinimumSpeedFactor +
                        (Constants::MaximumSpeedFactor - Constants::MinimumSpeedFactor) * s;
    float d = 1.0f / c.GameSpeedFactor;
    c.AnimationDuration = d;
    c.CollectAnimationDuration = d;
    c.DamageAnimationDuration = d;
    return c;
}

}  // namespace grusk
