/*
 * Applies one change at a time to a tile and tells the turn's event sink about it. Changes that
 * leave the tile in place alter the model first and report only when something did change, which
 * the returned bool also tells. The ways of leaving the board differ just in their event and share
 * Leave, which reports while the board still has the tile and forgets it afterwards. The two goal
 * functions only ask the rules where a gain should fly.
 */
#include "turn/TileChanges.h"

#include <memory>

#include "player/GameEvents.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/GruskRules.h"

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

bool GrowThorns(TurnContext& turn, Shape& tile) {
    // HasThorns is a plain flag, so without this test a second growth would report and sound
    // again.
    if (tile.HasThorns) return false;
    tile.HasThorns = true;
    Emit(turn.events, ev::ThornsGrew{tile.Row, tile.Column});
    Emit(turn.events, ev::Sound{SoundEffects::PlantGrow, ev::SoundChannel::Combat});
    return true;
}

namespace {
// The board lets the tile go after the event; the tile lives until then, whoever else let it
// go while the event was handled.
void Leave(TurnContext& turn, Shape& tile, const GameEvent& event) {
    const std::shared_ptr<Shape> keep = turn.board->Share(&tile);
    Emit(turn.events, event);
    turn.board->Forget(&tile);
}
}  // namespace

void Remove(TurnContext& turn, Shape& tile, bool explosion) {
    Leave(turn, tile, ev::TileRemoved{&tile, explosion});
}

void FlyOff(TurnContext& turn, Shape& tile, ev::TextAnchor to, ev::FlightGoal goal, bool straight) {
    Leave(turn, tile, ev::TileFlewOff{&tile, to, goal, straight});
}

ev::FlightGoal GoldGoal(const RunContext& run) {
    return GruskRules::HasGoldCollectionQuest(run) ? ev::FlightGoal::QuestIcon
                                                   : ev::FlightGoal::Icon;
}

ev::FlightGoal LootGoal(const RunContext& run) {
    return GruskRules::HasLootCollectionQuest(run) ? ev::FlightGoal::QuestIcon
                                                   : ev::FlightGoal::Icon;
}

void Take(TurnContext& turn, Shape& tile, const Shape& by) {
    Leave(turn, tile, ev::TileTaken{&tile, &by});
}

void Eat(TurnContext& turn, Shape& tile, const Shape& by) {
    Leave(turn, tile, ev::TileEaten{&tile, &by});
}

}  // namespace grusk::TileChanges
