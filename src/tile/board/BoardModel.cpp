/*
 * Builds, copies, compares and clears a board whose tiles live in `tiles_`, a map from each tile's
 * address to its shared owner. The grid and the chain hold bare pointers to those same tiles. A
 * tile is therefore first made and entered in the map, then placed in cells, and on leaving it is
 * taken out of grid and chain before its owner is dropped. Copying has to translate each pointer
 * to the new tile, while a move can keep them because the tiles stay where they are on the heap.
 */
#include "tile/board/BoardModel.h"

#include <algorithm>
#include <stdexcept>

#include "enemies/Enemy.h"
#include "tile/Shape.h"

namespace grusk {

namespace {
// One letter a tile kind, by the kind's number.
constexpr char kLetters[kTileTypeCount + 1] = "SHPGEYXRBDLCNMTO";
}  // namespace

BoardModel::BoardModel(const BoardModel& other) : nextId_(other.nextId_) {
    std::unordered_map<const Shape*, Shape*> copyOf;
    for (const auto& [key, tile] : other.tiles_) {
        std::shared_ptr<Shape> copy(tile->Clone());
        copyOf[key] = copy.get();
        // `std::move` is only a cast here: the key is read from `copy` before the map's assignment
        // empties it.
        tiles_[copy.get()] = std::move(copy);
    }
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c)
            if (Shape* s = other.shapes(r, c)) shapes(r, c) = copyOf.at(s);
    for (Shape* s : other.chain) {
        // A null entry, or one whose tile the other board doesn't own, becomes null, so the copied
        // chain keeps its length and its breaks.
        auto it = s ? copyOf.find(s) : copyOf.end();
        chain.push_back(it == copyOf.end() ? nullptr : it->second);
    }
}

BoardModel& BoardModel::operator=(const BoardModel& other) {
    // The copy is built in full before it is moved in, so an exception while cloning leaves this
    // board as it was.
    if (this != &other) *this = BoardModel(other);
    return *this;
}

Shape& BoardModel::Make(TileType type, int width, int height) {
    std::shared_ptr<Shape> tile =
        type == TileType::Enemy ? std::make_shared<Enemy>() : std::make_shared<Shape>();
    tile->Type = type;
    tile->Width = width;
    tile->Height = height;
    tile->id = nextId_++;
    Shape& ref = *tile;
    tiles_[&ref] = std::move(tile);
    return ref;
}

// The anchor is the top left cell: a 2x2 tile placed at row 3, column 1 fills rows 3 and 2 of
// columns 1 and 2. Cells off the board are skipped, and cells the tile held earlier are not
// emptied.
void BoardModel::Place(Shape& tile, int row, int column) {
    tile.Row = row;
    tile.Column = column;
    for (int c = column; c < column + tile.Width; ++c)
        for (int r = row; r > row - tile.Height; --r)
            if (ShapesArray::OnBoard(r, c)) shapes(r, c) = &tile;
}

Shape& BoardModel::Put(TileType type, int row, int column) {
    Shape& tile = Make(type);
    Place(tile, row, column);
    return tile;
}

void BoardModel::Forget(const Shape* tile) {
    if (!tile) return;
    shapes.Remove(tile);
    // Pointers are cleared before the erase, which may destroy the tile if no view shares it.
    std::replace(chain.begin(), chain.end(), const_cast<Shape*>(tile),
                 static_cast<Shape*>(nullptr));
    tiles_.erase(tile);
}

// `nextId_` runs on, so tiles made afterwards don't repeat earlier numbers.
void BoardModel::Clear() {
    shapes = ShapesArray{};
    chain.clear();
    tiles_.clear();
}

std::shared_ptr<Shape> BoardModel::Share(const Shape* tile) const {
    auto it = tile ? tiles_.find(tile) : tiles_.end();
    return it == tiles_.end() ? nullptr : it->second;
}

bool BoardModel::Owns(const Shape* tile) const {
    return tile && tiles_.count(tile) > 0;
}

char BoardModel::LetterOf(TileType type) {
    // A negative value turns into a huge unsigned one, so the single upper check catches both
    // ends.
    auto i = static_cast<size_t>(type);
    return i < kTileTypeCount ? kLetters[i] : '?';
}

BoardModel BoardModel::FromPicture(const std::vector<std::string>& rows) {
    BoardModel board;
    if (rows.size() > static_cast<size_t>(ShapesArray::Rows))
        throw std::invalid_argument("a board picture has at most 6 rows");
    for (size_t i = 0; i < rows.size(); ++i) {
        // The last string is the bottom row: of two strings, the first lands in row 1 and the
        // second in row 0. Shorter pictures leave the upper rows empty.
        const int row = static_cast<int>(rows.size() - 1 - i);
        for (size_t c = 0; c < rows[i].size() && c < static_cast<size_t>(ShapesArray::Columns);
             ++c) {
            if (rows[i][c] == '.') continue;
            const char* at = std::find(kLetters, kLetters + kTileTypeCount, rows[i][c]);
            if (at == kLetters + kTileTypeCount)
                throw std::invalid_argument(std::string("no tile kind has the letter ") +
                                            rows[i][c]);
            board.Put(static_cast<TileType>(at - kLetters), row, static_cast<int>(c));
        }
    }
    return board;
}

std::vector<std::string> BoardModel::Picture() const {
    std::vector<std::string> rows;
    for (int r = ShapesArray::Rows - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < ShapesArray::Columns; ++c) {
            const Shape* s = shapes(r, c);
            line += s ? LetterOf(s->Type) : '.';
        }
        rows.push_back(line);
    }
    return rows;
}

// Compares cell by cell, so tiles owned but in no cell don't count, nor does the next number to be
// given out.
bool BoardModel::operator==(const BoardModel& other) const {
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c) {
            const Shape* a = shapes(r, c);
            const Shape* b = other.shapes(r, c);
            if (!a || !b) {
                if (a != b) return false;
                continue;
            }
            if (!a->SameState(*b)) return false;
        }
    if (chain.size() != other.chain.size()) return false;
    for (size_t i = 0; i < chain.size(); ++i) {
        const Shape* a = chain[i];
        const Shape* b = other.chain[i];
        // Chain tiles of two boards have different addresses, so they match by anchor cell; a null
        // matches only a null.
        if (!a || !b ? a != b : a->Row != b->Row || a->Column != b->Column) return false;
    }
    return true;
}

}  // namespace grusk
