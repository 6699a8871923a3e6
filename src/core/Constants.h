// The game's fixed sizes and the base animation timings. Durations that the game-speed
// setting shortens are not changed here: each game scene keeps its own `GameSpeedConfig`.
#pragma once

namespace grusk {

struct Constants final {
    static constexpr int Rows = 6;
    static constexpr int Columns = 6;
    /// Enemy kinds drawn for one wave.
    static constexpr int WaveSize = 5;
    /// Turns of a wave, to which a wave bonus may add.
    static constexpr int WaveLength = 50;
    /// Score of the first chain of three (used by the score display).
    static constexpr int Match3Score = 60;

    /// Base seconds of a tile's shrink-away animation in board effects (at game speed 1).
    static constexpr float AnimationDuration = 1.0f;
    static constexpr float MinimumSpeedFactor = 1.0f;
    static constexpr float MaximumSpeedFactor = 2.0f;
    /// Seconds per row of fall after a collapse or refill.
    static constexpr float MoveAnimationMinDuration = 0.1f;
    /// Base seconds of the collect animation and its wait (at game speed 1).
    static constexpr float CollectAnimationDuration = 1.0f;
    /// Base seconds of the damage animations and their wait (at game speed 1).
    static constexpr float DamageAnimationDuration = 1.0f;
    static constexpr float CounterAnimationDuration = 1.0f;
    static constexpr float ExplosionDuration = 30.0f;
    static constexpr float SwordCollectAnimationDuration = 0.2f;
};

}  // namespace grusk
