// The vines of the enemy phase over a turn: thorns spread by themselves.
#pragma once

#include "turn/TurnContext.h"

namespace grusk {

class Shape;

/// One try to grow thorns on a tile next to a thorny one: 1 when they grew, else 0. An
/// empty cell, an enemy or a tile that has thorns already draws nothing.
int TryToGrowVinesAt(TurnContext& turn, Shape* tile);
/// The thorns of thorny tiles spread to their neighbours.
void GrowVines(TurnContext& turn);

}  // namespace grusk
