#include "turn/TileChanges.h"

#include "player/GameEvents.h"
#include "tile/Shape.h"

namespace grusk::TileChanges {

bool Unfreeze(TurnContext& turn, Shape& tile) {
    if (!tile.Unfreeze()) return false;
    Emit(turn.events, ev::TileThawed{tile.Row, tile.Column});
    return true;
}

bool RemoveThorns(TurnContext& turn, Shape& tile) {
    if (!tile.RemoveThorns()) return false;
    Emit(turn.events, ev::ThornsWithered{tile.Row, tile.Column});
    return true;
}

}  // namespace grusk::TileChanges
