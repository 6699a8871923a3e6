// How tiles enter the board: the first board of a Vigrun, the refill of emptied columns
// (tiles fall in from above), the guarantee that a chain of three can be drawn, and the
// single tiles and enemies a rule makes (a drop, a risen undead, a mimic). The game scene
// fills its board with views (`MakeBoardFiller`); the turn reaches it through its context.
#pragma once

#include <vector>

#include "core/EnemyType.h"
#include "core/TileType.h"
#include "tile/board/AlteredShapesInfo.h"

namespace grusk {

class Enemy;
class Shape;

class BoardFiller {
  public:
    virtual ~BoardFiller() = default;

    /// Builds the first board of a new Vigrun: turn 0, every cell filled, ages 1.
    virtual void InitializeShapes() = 0;
    /// The type of the next refill tile.
    virtual TileType GetRandomTile() = 0;
    /// Sword, Shield, Potion or Gold, each with chance 1/4 (Gold while treasure hunting).
    virtual TileType GetRandomTileWithoutEnemies() = 0;
    /// Collapses the columns and fills their empty cells with new tiles placed above the
    /// board; the result lists every tile that must fall and the largest fall in rows.
    virtual AlteredShapesInfo FillColumns(const std::vector<int>& columns) = 0;
    /// Whether some chain of three can be drawn on the board.
    virtual bool CouldMatchAny3Tiles() const = 0;
    /// Replaces the bottom row (then the next) until a chain of three can be drawn.
    virtual void SpawnNewTilesUntilCombinationPossible() = 0;
    /// Gives a new enemy tile its kind and stats.
    virtual void ConfigureEnemy(Shape& enemyTile) = 0;
    /// A new one-cell tile of that type in the cell (a new enemy takes a kind of the wave);
    /// null off the board.
    virtual Shape* PlaceNewTile(int row, int column, TileType type) = 0;
    /// A new one-cell tile of `to` takes the old tile's cell and its lean; the old one leaves
    /// the board. Returns the new tile (null when none could be made).
    virtual Shape* ReplaceTile(Shape& old, TileType to) = 0;
    /// A new one-cell enemy of the kind, in no cell yet; null when none can be made.
    virtual Enemy* NewEnemy(EnemyType kind) = 0;
    /// What a new enemy brings with it: the fear it instills, and for one that enters from
    /// above, the cave's trap.
    virtual void StartEffects(Enemy& enemy, bool enteringFromAbove) = 0;
};

}  // namespace grusk
