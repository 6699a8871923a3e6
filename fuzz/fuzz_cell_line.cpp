// One board cell line of the run save ("column:row:width:height|TileType|tile data"): a
// line that is taken places its whole tile on the board with a known tile type, and writes
// back to a line that reads the same; a refused line says why. The tile data is read by the
// tile (an enemy's by the enemy): refused, it leaves the tile as it was; taken, the tile
// writes it back to data that another tile reads to the same.
#include <cstdint>

#include "FuzzCheck.h"
#include "core/EnemyType.h"
#include "enemies/Enemy.h"
#include "engine/core/World.h"
#include "tile/Shape.h"
#include "tile/board/ShapesArray.h"

using grusk::CellLine;
using grusk::Enemy;
using grusk::Shape;
using grusk::ShapesArray;

namespace {

struct Tiles {
    Shape shape, shape2;
    Enemy enemy, enemy2;
};

// The saved text of a tile without its outline's identity, which is not read back.
std::string Saved(const Shape& s) {
    std::string text = s.ToSaveString();
    auto at = text.find("\"instanceID\":");
    if (at == std::string::npos) return text;
    auto end = text.find('}', at);
    return text.erase(at, end - at);
}

void ReadTileData(Shape& tile, Shape& other, const std::string& data) {
    const std::string before = Saved(tile);
    if (!tile.FromSaveString(data)) {
        FUZZ_CHECK(Saved(tile) == before);
        return;
    }
    FUZZ_CHECK(tile.Width >= 1 && tile.Width <= 6 && tile.Height >= 1 && tile.Height <= 6);
    FUZZ_CHECK(grusk::TileTypeFromInt(static_cast<int>(tile.Type)) == tile.Type);
    if (auto* e = dynamic_cast<Enemy*>(&tile))
        FUZZ_CHECK(grusk::EnemyTypeFromInt(static_cast<int>(e->TypeOfEnemy)).has_value());
    const std::string written = tile.ToSaveString();
    FUZZ_CHECK(other.FromSaveString(written));
    FUZZ_CHECK(Saved(other) == Saved(tile));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    static Tiles* tiles = new Tiles;  // kept for the whole run; made once
    const std::string line(fuzz::Bytes(data, size));
    bool isBig = true;
    std::string error;
    std::optional<CellLine> cell = ShapesArray::ParseCellLine(line, isBig, error);
    if (!cell) {
        FUZZ_CHECK(isBig !=
                   !error.empty());  // either the mark of a big tile's other cell, or why not
        return 0;
    }
    FUZZ_CHECK(!isBig);
    FUZZ_CHECK(cell->width >= 1 && cell->height >= 1);
    FUZZ_CHECK(ShapesArray::OnBoard(cell->row, cell->column));
    FUZZ_CHECK(cell->column + cell->width <= ShapesArray::Columns);
    FUZZ_CHECK(cell->row - cell->height + 1 >= 0);
    FUZZ_CHECK(grusk::TileTypeFromInt(static_cast<int>(cell->type)) == cell->type);

    const std::string written = std::to_string(cell->column) + ":" + std::to_string(cell->row) +
                                ":" + std::to_string(cell->width) + ":" +
                                std::to_string(cell->height) + "|" +
                                std::string(grusk::TileTypeName(cell->type)) + "|" + cell->data;
    std::string again;
    auto back = ShapesArray::ParseCellLine(written, isBig, again);
    FUZZ_CHECK(back);
    FUZZ_CHECK(back->column == cell->column && back->row == cell->row &&
               back->width == cell->width && back->height == cell->height &&
               back->type == cell->type && back->data == cell->data);

    if (cell->type == grusk::TileType::Enemy)
        ReadTileData(tiles->enemy, tiles->enemy2, cell->data);
    else
        ReadTileData(tiles->shape, tiles->shape2, cell->data);
    return 0;
}
