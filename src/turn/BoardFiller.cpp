#include "turn/BoardFiller.h"

#include "enemies/Enemy.h"
#include "scene/ShapesManager.h"

namespace grusk {

// The population rules live with the controller (ShapesManagerPopulation.cpp); this seam
// keeps the callers that reach them through the filler.

void BoardFiller::InitializeShapes() {
    sm_.InitializeShapes();
}

TileType BoardFiller::GetRandomTile() {
    return sm_.GetRandomTile();
}

TileType BoardFiller::GetRandomTileWithoutEnemies() {
    return sm_.GetRandomTileWithoutEnemies();
}

AlteredShapesInfo BoardFiller::FillColumns(const std::vector<int>& columns) {
    return sm_.CollapseAndRefill(columns);
}

bool BoardFiller::CouldMatchAny3Tiles() const {
    return sm_.CouldMatchAny3Tiles();
}

void BoardFiller::SpawnNewTilesUntilCombinationPossible() {
    sm_.SpawnNewTilesUntilCombinationPossible();
}

void BoardFiller::ConfigureEnemy(Shape& tile) {
    if (auto* enemy = dynamic_cast<Enemy*>(&tile)) sm_.ConfigureEnemy(*enemy);
}

}  // namespace grusk
