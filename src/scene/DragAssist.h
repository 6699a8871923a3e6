// The drag assist: while a chain is drawn, each tile's extra catch area (a wider box that
// makes a drag easier to hit) is on only where it cannot steal the drag from a better
// target. Next to the chain's last tile, the two flank cells are those beside this tile
// across the step (for a diagonal step, the two cells that touch both tiles); when one of
// them holds a tile outside the chain that this tile may be followed by, the drag is meant
// for the flank, and this tile's extra area goes off.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace grusk {

class Shape;
class ShapesArray;

namespace DragAssist {

/// (row, column) of a cell.
using Cell = std::pair<int, int>;
/// The two flank cells of a tile at (dc, dr) from the last tile `last`; none for (0, 0) or
/// a tile that is no neighbour.
bool FlankCells(int dc, int dr, Cell last, std::array<Cell, 2>& flanks);
/// Whether `tile`'s extra area is on with this chain: on without a chain, off next to its
/// last tile when it is missing, is the tile itself, lies further away or is a Chain tile, and
/// otherwise off exactly when a counted flank tile may follow `tile`.
bool ExtraAreaOn(const Shape& tile, const ShapesArray& board, const std::vector<Shape*>& chain);
/// Whether the pointer at `p` touches a tile whose box has centre `c` and half size `half`:
/// its core (the diamond through the middles of the box's edges) always, the box's corners
/// (where a drag across a corner between two diagonal tiles passes) only while its extra
/// area is on.
bool Touches(eng::Vec2 p, eng::Vec2 c, eng::Vec2 half, bool extraAreaOn);

}  // namespace DragAssist

}  // namespace grusk
