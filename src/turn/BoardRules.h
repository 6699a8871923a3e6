// The board's rules and queries as plain functions over the grid: whether a chain of three
// can be drawn, which tiles stand alone, and what the enemies and tiles around a cell are.
// They read only what they are given, so tests call them on a board built from a picture;
// the game scene's controller keeps the operations under their outward names and hands
// its grid over.
// Scans go cell by cell, rows from the bottom, columns from the left, unless said otherwise.
#pragma once

#include <vector>

#include "core/TileType.h"
#include "enemies/SpecialEnemySkills.h"
#include "tile/board/ShapesArray.h"

namespace grusk {

class Enemy;
class Shape;
struct ChainContext;

namespace BoardRules {

/// Whether some chain of three can be drawn: a -> b -> c, each following the one before
/// and touching it. Under `fear` no sword or enemy may be taken at all; tiles marked for
/// deletion never count.
bool CouldMatchAny3Tiles(const ShapesArray& board, bool fear, const ChainContext& rules);
/// The first neighbour of cell (column x, row y), other than the two tiles, that can be
/// chained with `tile1`.
Shape* HasMatchingTileAround(const ShapesArray& board, int x, int y, const Shape* tile1,
                             const Shape* tile2, const ChainContext& rules);
/// The one-cell tiles that no neighbour can follow, column by column.
std::vector<Shape*> GetSingleShapes(const ShapesArray& board, const ChainContext& rules);

/// The enemy tile in the cell, or null.
Enemy* AsEnemy(Shape* s);
Enemy* HasBoss(const ShapesArray& board);
/// A living enemy has the skill, is mobile unless `ignoreImmobile` and will attack unless
/// `ignoreSleeping`.
bool AnyEnemyHasSkill(const ShapesArray& board, SpecialEnemySkills skill, bool ignoreImmobile,
                      bool ignoreSleeping);
bool HasEnemyWithSkill(const ShapesArray& board, SpecialEnemySkills skill, bool onlyWokeEnemies);
int GetNumberOfEnemiesWithSkillAdjacentTo(const ShapesArray& board, int col, int row,
                                          SpecialEnemySkills skill);
/// The orthogonal neighbours of the tile's anchor of that type: left, right, below, above.
std::vector<Shape*> GetTilesAdjacentToOfType(const ShapesArray& board, const Shape& centre,
                                             TileType tileType);
int GetNumberOfTilesAdjacentToOfType(const ShapesArray& board, int col, int row, TileType tile);
int GetNumberOfTilesAdjacentToOfType(int col, int row, TileType tile,
                                     const std::vector<Shape*>& list);
/// Every enemy once, at its first cell.
std::vector<Enemy*> GetAllEnemies(const ShapesArray& board);
/// Enemies with `Armor` below the damage, once per cell they cover.
std::vector<Enemy*> GetAllEnemiesWithArmorBelow(const ShapesArray& board, int damage);
std::vector<Shape*> GetAllShapesSurrounding(const ShapesArray& board, int startX, int startY,
                                            int radiusX, int radiusY);
bool HasBrokenTiles(const ShapesArray& board);
/// An enemy on the board that is not frozen, will attack and is a tank.
bool IsThereATank(const ShapesArray& board);

}  // namespace BoardRules
}  // namespace grusk
