// How tiles enter the board: the first board of a Vigrun, the refill of emptied columns
// (tiles fall in from above) and the guarantee that a chain of three can be drawn. The
// rules are operations of the controller; the filler hands its callers on to them.
#pragma once

#include <vector>

#include "core/TileType.h"
#include "tile/board/AlteredShapesInfo.h"

namespace grusk {

class Shape;
class ShapesManager;

class BoardFiller final {
  public:
    explicit BoardFiller(ShapesManager& owner) : sm_(owner) {}

    /// Builds the first board of a new Vigrun: turn 0, every cell filled, ages 1.
    void InitializeShapes();
    /// The type of the next refill tile.
    TileType GetRandomTile();
    /// Sword, Shield, Potion or Gold, each with chance 1/4 (Gold while treasure hunting).
    TileType GetRandomTileWithoutEnemies();
    /// Collapses the columns and fills their empty cells with new tiles placed above the
    /// board; the result lists every tile that must fall and the largest fall in rows.
    AlteredShapesInfo FillColumns(const std::vector<int>& columns);
    /// Whether some chain of three can be drawn on the board.
    bool CouldMatchAny3Tiles() const;
    /// Replaces the bottom row (then the next) until a chain of three can be drawn.
    void SpawnNewTilesUntilCombinationPossible();
    /// Gives a new enemy tile its kind and stats.
    void ConfigureEnemy(Shape& enemyTile);

  private:
    ShapesManager& sm_;
};

}  // namespace grusk
