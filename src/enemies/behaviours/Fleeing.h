// Fleeing. Some enemies count down and then vanish from the board; a thief vanishes as soon
// as it has stolen the gold it came for, and the gold leaves with it. Either way the tile is
// taken off and its column refilled at once, and the enemy's pass ends there.
#pragma once

#include "enemies/EnemyBehaviour.h"

namespace grusk {

class FleeBehaviour final : public BehaviourRecord<FleeBehaviour, CountdownBehaviour> {
  public:
    explicit FleeBehaviour(int countdown) { Countdown = countdown; }
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
    }
};

class StealGoldThenFleeBehaviour final
    : public BehaviourRecord<StealGoldThenFleeBehaviour, EnemyBehaviour> {
  public:
    explicit StealGoldThenFleeBehaviour(int amount) : amountToSteal(amount) {}
    /// Not saved: the kind gives it again.
    int amountToSteal = 0;
    float Update(BehaviourBoard& board) override;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
    }
};

}  // namespace grusk
