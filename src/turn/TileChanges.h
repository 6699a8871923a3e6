// Changes of one tile of the board as model operations: the model changes and the change is
// reported as an event, which the scene turns into the tile's looks.
#pragma once

#include "turn/TurnContext.h"

namespace grusk {

class Shape;

namespace TileChanges {

/// The ice goes (nothing unless frozen); reports `ev::TileThawed`.
bool Unfreeze(TurnContext& turn, Shape& tile);
/// The thorns wither (nothing without thorns); reports `ev::ThornsWithered`.
bool RemoveThorns(TurnContext& turn, Shape& tile);

}  // namespace TileChanges
}  // namespace grusk
