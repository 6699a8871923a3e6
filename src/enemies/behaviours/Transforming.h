// Transforming. A shaman counts down and then turns into a bear, a wolf or a monkey (one
// draw, even chances), set up anew as that kind in its own tile with its boss, risk and
// strength kept; killing it still unlocks the shaman. The new kind brings its own
// behaviours, so the shaman's pass ends at once.
#pragma once

#include "enemies/EnemyBehaviour.h"

namespace grusk {

class ShamanTransform final : public BehaviourRecord<ShamanTransform, CountdownBehaviour> {
  public:
    explicit ShamanTransform(int countdown) { Countdown = countdown; }
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
    }
};

}  // namespace grusk
