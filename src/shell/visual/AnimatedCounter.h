// A number on the screen that counts towards its new value instead of jumping: the HUD's
// health, gold, armour, experience and loot. It writes the number it shows into the text
// label on its object, if there is one.
#pragma once

#include "core/Constants.h"
#include "engine/core/Component.h"

namespace grusk {

class AnimatedCounter final : public eng::Component {
  public:
    /// Seconds a count takes to reach its new value.
    float duration = Constants::CounterAnimationDuration;

    /// Counts from the number shown now towards `value`, with a pop of the label; nothing
    /// when `value` is the current target already.
    void CountTo(float value);
    /// Shows the number at once.
    void SetValue(int value);
    /// The number shown now.
    float Value() const { return shown_; }
    float Target() const { return target_; }

    void Update() override;

  private:
    void Show();
    float shown_ = 0, from_ = 0, target_ = 0, elapsed_ = 0;
    bool counting_ = false;
};

}  // namespace grusk
