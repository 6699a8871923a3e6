// Shakes the camera it sits on: a hit on the Grusk shakes the view in proportion to the
// damage. A new shake first completes the one still running, so the camera always comes
// back to where it stood.
#pragma once

#include "core/Constants.h"
#include "engine/core/Component.h"

namespace grusk {

class CameraShaker final : public eng::Component {
  public:
    /// The shaker's own strength; a shake's magnitude is percent x 0.2 x this.
    float factor = 1.0f;
    /// Seconds a shake lasts.
    float duration = Constants::DamageAnimationDuration;

    /// Shakes the camera's position on x and y (not z) for `duration`.
    void StartShaking(float percent);
};

}  // namespace grusk
