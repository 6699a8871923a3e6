// The waves of a Vigrun as rules over the run: the enemy kinds a new wave draws, and the end
// of a wave when its boss dies (the next wave's kinds, the wave counter, the cave's stun and
// the high risk's end). The wave break that follows (its panel, its pause, the difficulty
// choice) is the scene's.
#pragma once

#include "turn/TurnContext.h"

namespace grusk::turn {

/// Draws the enemy kinds of a new wave into `values.currentWave` from the unlocked kinds and
/// the quest's wishes. Nothing without the unlock state or the run's values.
void DrawWave(RunContext& run);
/// The end of the wave whose boss died: the next wave's kinds, the counters, the new-wave
/// sound and `ev::WaveAdvanced`, the cave's stun on the living, and the high risk ends.
void EndWave(TurnContext& turn);

}  // namespace grusk::turn
