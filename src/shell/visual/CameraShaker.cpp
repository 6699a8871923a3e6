/*
 * Hands the world's tweens one shake of equal strength on x and y: percent 5 with factor 2 gives
 * 2.
 */
#include "shell/visual/CameraShaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace grusk {

void CameraShaker::StartShaking(float percent) {
    auto& tweens = eng::Tweens::Of(world());
    tweens.KillTweensOf(gameObject().ref(), true);
    const float m = percent * 0.2f * factor;
    tweens.ShakePosition(transform(), duration, {m, m, 0});
}

}  // namespace grusk
