// Growing stronger. A berserker counts down once and then goes berserk for good: its damage
// doubles and its health drops to 1, and its count stays at -1 so it never fires again.
// Hunters and archers count down again and again, and each time their damage rises by a
// fixed amount.
#pragma once

#include "enemies/EnemyBehaviour.h"

namespace grusk {

class Berserk final : public BehaviourRecord<Berserk, CountdownBehaviour> {
  public:
    explicit Berserk(int countdown) { Countdown = countdown; }
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
    }
};

class DamageIncrease final : public BehaviourRecord<DamageIncrease, CountdownBehaviour> {
  public:
    DamageIncrease(int countdown, int amount) : DefaultCountdown(countdown), Amount(amount) {
        Countdown = countdown;
    }
    int DefaultCountdown = 0;
    int Amount = 0;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
        field("DefaultCountdown", s.DefaultCountdown);
        field("Amount", s.Amount);
    }
};

}  // namespace grusk
