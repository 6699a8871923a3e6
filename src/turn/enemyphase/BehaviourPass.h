// The behaviour pass of the enemy phase over a turn: the enemies' timed actions count down
// and act on `turn.behaviours`, the board side that the scene (or a test) gives.
#pragma once

#include "turn/TurnContext.h"

namespace grusk {

/// The behaviours of every enemy that will attack act; returns the longest time their
/// animations need, in seconds. Nothing acts without `turn.behaviours`.
float RunBehaviourPass(TurnContext& turn);

}  // namespace grusk
