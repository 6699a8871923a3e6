/*
 * Advances scaled and unscaled time each frame, by the fixed step if set, else by clamped wall
 * time.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace eng {

void Clock::Tick(double realSeconds) {
    double step = fixedStep_ ? *fixedStep_ : std::clamp(realSeconds, 0.0, kMaxFrame);
    unscaledDelta_ = step;
    delta_ = step * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frames_;
}

}  // namespace eng
