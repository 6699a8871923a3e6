// Changes of one tile of the board as model operations: the model changes and the change is
// reported as an event, which the scene turns into the tile's looks.
#pragma once

#include "player/GameEvents.h"
#include "turn/TurnContext.h"

namespace grusk {

class Shape;

namespace TileChanges {

/// The ice goes (nothing unless frozen); reports `ev::TileThawed`.
bool Unfreeze(TurnContext& turn, Shape& tile);
/// The thorns wither (nothing without thorns); reports `ev::ThornsWithered`.
bool RemoveThorns(TurnContext& turn, Shape& tile);
/// Thorns grow on the tile (false when it has them already); reports `ev::ThornsGrew` and
/// the plant's sound.
bool GrowThorns(TurnContext& turn, Shape& tile);
/// The tile leaves the board (grid, chain and ownership); reports `ev::TileRemoved` first.
void Remove(TurnContext& turn, Shape& tile, bool explosion);
/// A collected tile leaves the board flying to `goal` (the counter `to` by default),
/// `straight` or swerving; reports `ev::TileFlewOff` first.
void FlyOff(TurnContext& turn, Shape& tile, ev::TextAnchor to,
            ev::FlightGoal goal = ev::FlightGoal::Counter, bool straight = false);

/// Where collected gold flies: to the quest's icon while the quest takes the gold for
/// itself, else to the icon beside the gold.
ev::FlightGoal GoldGoal(const RunContext& run);
/// Where shields that add to the loot fly: to the quest's icon while the quest takes them,
/// else to the loot icon.
ev::FlightGoal LootGoal(const RunContext& run);

/// A tile an enemy took (already out of the grid) leaves the board flying into `by`;
/// reports `ev::TileTaken` first.
void Take(TurnContext& turn, Shape& tile, const Shape& by);
/// An eaten enemy (already out of the grid) leaves the board trotting into `by`; reports
/// `ev::TileEaten` first.
void Eat(TurnContext& turn, Shape& tile, const Shape& by);

}  // namespace TileChanges
}  // namespace grusk
