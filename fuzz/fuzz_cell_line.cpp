// One board cell line of the run save ("column:row:width:height|TileType|tile data"): a
// line that is taken places its whole tile on the board with a known tile type, and writes
// back to a line that reads the same; a refused line says why.
#include <cstdint>

#include "FuzzCheck.h"
#include "board/ShapesArray.h"

using grusk::CellLine;
using grusk::ShapesArray;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
    return 0;
}
