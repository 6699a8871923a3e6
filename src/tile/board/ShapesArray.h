// The board: Rows x Columns cells, indexed [row, column], row 0 at the bottom and column 0
// at the left. A cell refers to the tile that covers it (a big tile from every cell it
// covers) or is empty. The grid only holds references: taking a tile object off the scene
// and every animation belong to the callers, who remove a tile from the grid first.
// Whole-board scans go row by row from row 0 upward, each row from column 0 to 5.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/TileType.h"
#include "tile/board/AlteredShapesInfo.h"

namespace eng {
class Random;
}

namespace grusk {

class Enemy;
class Shape;

/// One cell line of the run save, read but not yet placed.
struct CellLine final {
    int column = 0, row = 0, width = 1, height = 1;
    TileType type = TileType::Sword;
    std::string data;
};

class ShapesArray final {
  public:
    static constexpr int Rows = Constants::Rows;
    static constexpr int Columns = Constants::Columns;

    /// The tile in the cell, or null. Indices must lie on the board.
    Shape* operator()(int row, int column) const { return cells_[Index(row, column)]; }
    Shape*& operator()(int row, int column) { return cells_[Index(row, column)]; }
    /// Null off the board instead of failing.
    Shape* At(int row, int column) const;
    static bool OnBoard(int row, int column) {
        return row >= 0 && row < Rows && column >= 0 && column < Columns;
    }

    bool AnyShapeIsNull() const;
    bool AllTilesSet() const { return !AnyShapeIsNull(); }
    bool HasTileOfType(TileType type) const;
    /// The distinct tiles of that type, in scan order of their first cell.
    std::vector<Shape*> GetAllOfType(TileType type) const;
    std::vector<Shape*> GetAllShields() const;
    /// The distinct cell contents in scan order (one null entry when any cell is empty).
    std::vector<Shape*> GetAll() const;
    std::vector<Shape*> GetEntireRow(const Shape& s) const;
    std::vector<Shape*> GetEntireColumn(const Shape& s) const;
    std::vector<ShapeInfo> GetEmptyItemsOnColumn(int column) const;
    /// Empties every cell the tile covers; null does nothing.
    void Remove(const Shape* shape);
    /// Lets unfixed tiles fall into empty cells below them, column by column.
    AlteredShapesInfo Collapse(const std::vector<int>& columns);
    std::vector<Shape*> GetLeftOf(int column, int row) const;
    std::vector<Shape*> GetRightOf(int column, int row) const;
    std::vector<Shape*> GetAboveOf(int column, int row) const;
    std::vector<Shape*> GetBelowOf(int column, int row) const;
    /// The tiles on the straight line strictly between two tiles' anchors.
    std::vector<Shape*> GetTilesBetween(const Shape& start, const Shape& end) const;
    /// The enemy with the highest damage, then health; a tie goes to a later one on a coin
    /// flip. Null without enemies.
    Enemy* GetStrongestEnemy(eng::Random& random) const;
    /// Up to `amount` enemies by effective damage x 1000 + health, highest first, a random
    /// one among equals. A big enemy counts once per cell, so it may come more than once.
    std::vector<Enemy*> GetStrongestEnemies(int amount, eng::Random& random) const;
    /// Greys the tiles that cannot follow the chain's last tile; with no chain, lights all
    /// (in a target pick, greys the tiles that may not be picked).
    void DisableNonMatchingTiles(const std::vector<Shape*>* selectedObjects, bool selectingTarget,
                                 TileType targetType, bool targetInclusive,
                                 bool valuablesAfterEnemies = false);
    /// Ages every tile once, at its anchor cell. True when an enemy is older than 40 turns
    /// afterwards (that earns NEMESIS).
    bool IncreaseAges();

    /// The 36 cell lines of the run save, each ended by "\n" (an empty cell writes none).
    std::string ToSaveString() const;
    /// Reads one cell line. "<BIG>" gives nullopt with `isBig` set; a bad line gives
    /// nullopt with `error` set.
    static std::optional<CellLine> ParseCellLine(const std::string& line, bool& isBig,
                                                 std::string& error);

  private:
    static size_t Index(int row, int column) {
        return static_cast<size_t>(row) * Columns + static_cast<size_t>(column);
    }
    std::vector<Shape*> Beside(int column, int row, int dc, int dr) const;

    std::array<Shape*, Rows * Columns> cells_{};
};

}  // namespace grusk
