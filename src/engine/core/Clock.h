// The engine clock. All game time comes from here: routines, tweens and rules wait on it,
// so the headless fixed step reproduces every timing exactly.
#pragma once

#include <cstdint>
#include <optional>

namespace eng {

class Clock final {
  public:
    /// Advances one frame by `realSeconds` of wall time (ignored under a fixed step).
    void Tick(double realSeconds);

    /// With a step, every frame lasts exactly `step` unscaled seconds.
    void SetFixedStep(std::optional<double> step) { fixedStep_ = step; }
    std::optional<double> fixedStep() const { return fixedStep_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float timeScale() const { return timeScale_; }

    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    /// Scaled seconds since start.
    double time() const { return time_; }
    /// Unscaled seconds since start ("real time"; under a fixed step, steps times frames).
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frames_; }

    /// Longest frame the clock will report, so a stall does not teleport animations.
    static constexpr double kMaxFrame = 0.1;

  private:
    std::optional<double> fixedStep_;
    float timeScale_ = 1.0f;
    double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace eng
