// Shuffling. Nimble enemies count down and then swap places with a tile up to a few cells
// away along a row or a column (distance, direction and axis drawn in that order; off the
// board it goes the other way). A jester instead laughs and swaps pairs of random cells all
// over the board. Tiles that cannot move stay; the count restarts either way.
#pragma once

#include "enemies/EnemyBehaviour.h"

namespace grusk {

class ShufflePositionBehaviour final
    : public BehaviourRecord<ShufflePositionBehaviour, CountdownBehaviour> {
  public:
    ShufflePositionBehaviour(int maxDistance, int countdown)
        : maximumDistance(maxDistance), defaultCountdown(countdown) {
        Countdown = countdown;
    }
    /// Not saved: the kind gives both again.
    int maximumDistance = 1;
    int defaultCountdown = 1;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
    }
};

class ShuffleRandomTiles final : public BehaviourRecord<ShuffleRandomTiles, CountdownBehaviour> {
  public:
    ShuffleRandomTiles(int maxDistance, int countdown, int swaps, SoundEffects laugh, bool shows)
        : maximumDistance(maxDistance),
          defaultCountdown(countdown),
          amount(swaps),
          sound(laugh),
          showsLaugh(shows) {
        Countdown = countdown;
    }
    /// Not saved: the kind gives them again. The distance is kept but no swap reads it.
    int maximumDistance = 0;
    int defaultCountdown = 1;
    int amount = 0;
    SoundEffects sound = SoundEffects::None;
    /// The laugh's look over the enemy (only in the game scene).
    bool showsLaugh = false;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
    }
};

}  // namespace grusk
