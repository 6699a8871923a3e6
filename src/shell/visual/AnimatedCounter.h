// Numbers on the screen that count to their new value instead of jumping, on the engine
// clock: a new target makes the label grow while the number runs there over `duration`
// seconds, and bounce back to its size when it arrives. A new target while counting starts
// again from the number shown then, so the count never jumps.
//
// `AnimatedCounter` is the general one (the HUD's health, armour, experience and gold, the
// cave's tentacles and Fez); `AnimatedRankCounter` shows a place ("#3"), counting down from
// the last place; `AnimatedScoreCounter` shows a score with digit groups and may follow a
// running score and tick while its number changes. Each writes the text label on its object.
#pragma once

#include <functional>
#include <string>

#include "core/Constants.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace grusk {

/// What the three counters share: the count itself and the grow-and-bounce of the label.
class CountingNumber : public eng::Component {
  public:
    float duration = Constants::CounterAnimationDuration;
    /// How much the label grows while it counts.
    float ScaleFactor = 1.8f;

    /// Counts from the number shown now to `value`; nothing when it is the target already.
    void CountTo(float value);
    float GetAnimatedValue() const { return Value; }
    /// Writes a whole number with the digit groups of the current language; set by the
    /// screen (the translation service knows the language). Without it: "1,234".
    std::function<std::string(long long)> groupDigits;
    float Value = 0;
    float TargetValue = 0;

    void Awake() override;

  protected:
    std::string Grouped(long long v) const;
    float defaultScale_ = 1;

  private:
    eng::Routine Count();
    eng::RoutineHandle running_{};
    bool hasRoutine_ = false;
};

class AnimatedCounter final : public CountingNumber {
  public:
    /// Digit groups of the current language ("1,234"), else plain digits.
    bool FormatText = false;
    /// Take the target from `CountTargetForAnimator` every frame (an animation drives it).
    bool UseAnimator = false;
    float CountTargetForAnimator = 0;
    std::string Prefix, Suffix;

    /// Writes a number at once, without counting; it wins over the counter's own writing in
    /// this frame. The animated `Value` stays as it is.
    void SetValue(int val);
    /// The number shown now (the animated value).
    float Target() const { return TargetValue; }

    void Update() override;

  private:
    void Write(int val);
    int oldValue_ = 0;
    bool wroteOnce_ = false;
    std::uint64_t forcedFrame_ = static_cast<std::uint64_t>(-1);
};

class AnimatedRankCounter final : public CountingNumber {
  public:
    /// Shows `records` (the last place) and counts to the place reached.
    void Begin(int records, int rank);
    void Update() override;
};

class AnimatedScoreCounter final : public CountingNumber {
  public:
    /// Follow `runningScore` every frame.
    bool CyclicUpdate = false;
    std::function<long long()> runningScore;
    /// Tick while the number changes, at most every `SoundInterval` seconds.
    bool PlaySound = false;
    float SoundInterval = 0.5f;
    float NextSoundPlayed = 0;
    std::function<void()> playTick;

    void Update() override;

  private:
    long long lastValue_ = -1;
};

}  // namespace grusk
