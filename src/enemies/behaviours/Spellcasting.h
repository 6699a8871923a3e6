// Casting spells. A mage counts down and casts one random spell, then counts down again.
// The Grusk's items may disrupt the spell; a disrupted spell restarts the count all the
// same. Which spell and what it does is the board's (whirlwind, ice storm, earthquake, cone
// of ice, acid arrow).
#pragma once

#include "enemies/EnemyBehaviour.h"

namespace grusk {

class RandomSpell final : public BehaviourRecord<RandomSpell, CountdownBehaviour> {
  public:
    explicit RandomSpell(int countdown) : DefaultCountdown(countdown) { Countdown = countdown; }
    int DefaultCountdown = 0;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
        field("DefaultCountdown", s.DefaultCountdown);
    }
};

}  // namespace grusk
