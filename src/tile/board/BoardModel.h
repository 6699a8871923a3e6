// The board of one Vigrun as plain data: the tiles it owns, the grid that refers to them
// (a big tile from every cell it covers) and the chain being drawn. It knows no scene:
// a test builds one from a picture in one line, and copies and compares it freely. The
// scene's views share ownership of the tiles they draw, so a tile flying off the board
// can still be drawn after the board has let it go.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/TileType.h"
#include "tile/board/ShapesArray.h"

namespace grusk {

class Shape;

class BoardModel final {
  public:
    BoardModel() = default;
    /// A deep copy: new tiles with the same numbers, grid and chain referring to them.
    BoardModel(const BoardModel& other);
    BoardModel& operator=(const BoardModel& other);
    BoardModel(BoardModel&&) noexcept = default;
    BoardModel& operator=(BoardModel&&) noexcept = default;
    ~BoardModel() = default;

    ShapesArray shapes;
    /// The chain being drawn, first tile first. A tile that leaves the board leaves a null
    /// entry behind, so the chain is seen to be broken.
    std::vector<Shape*> chain;

    /// A new tile of that kind (an `Enemy` for TileType::Enemy) with a fresh number, owned
    /// by the board but in no cell yet.
    Shape& Make(TileType type, int width = 1, int height = 1);
    /// Puts a tile of this board into every cell it covers from its anchor (row, column).
    void Place(Shape& tile, int row, int column);
    /// Makes and places a one-cell tile.
    Shape& Put(TileType type, int row, int column);
    /// The tile leaves the grid and the chain, and the board lets it go.
    void Forget(const Shape* tile);
    /// Every tile goes.
    void Clear();
    /// Shared ownership of one of the board's tiles, for its view; null for any other.
    std::shared_ptr<Shape> Share(const Shape* tile) const;
    bool Owns(const Shape* tile) const;
    size_t TileCount() const { return tiles_.size(); }

    /// A board from a picture: `rows[0]` is the top row, one letter a cell. S sword,
    /// B broken sword, M magic sword, H shield, R broken shield, P potion, X poison,
    /// Y empty potion, N mana potion, G gold, D diamond, C chest, T tentacle, E enemy,
    /// L chain, O stone, '.' empty.
    static BoardModel FromPicture(const std::vector<std::string>& rows);
    /// The letter of a kind in pictures ('?' for a kind without one).
    static char LetterOf(TileType type);
    /// The board drawn as such a picture.
    std::vector<std::string> Picture() const;

    /// Same tiles in the same cells with the same state, and the same chain.
    bool operator==(const BoardModel& other) const;

  private:
    std::unordered_map<const Shape*, std::shared_ptr<Shape>> tiles_;
    int nextId_ = 1;
};

}  // namespace grusk
