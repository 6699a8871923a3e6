// The board geometry between tiles that the chain and the board rules share, beside the
// other shared operations of `Utilities` (core/Utilities.h).
#pragma once

#include <vector>

namespace grusk {

class Shape;

namespace Utilities {

/// The distinct columns the tiles cover, in order of first appearance.
std::vector<int> GetColumns(const std::vector<const Shape*>& shapes);

/// Single-cell tiles: one of the eight surrounding cells (or the tile itself); a larger
/// tile uses the tiles' own neighbourhood test. False when either tile is missing.
bool AreNeighbors(const Shape* s1, const Shape* s2);
/// Same column or row more than one cell apart, or on a diagonal more than one step.
bool InStraightLineAndNotNeighbours(const Shape* s1, const Shape* s2);

}  // namespace Utilities
}  // namespace grusk
