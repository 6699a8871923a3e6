/*
 * Answers two separate questions about a drag and keeps no state between calls. ExtraAreaOn judges
 * a tile from the chain and the board, using FlankCells to find the rival cells, and Touches takes
 * such a verdict as its last argument for the geometric test.
 */
#include "scene/DragAssist.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tile/Shape.h"
#include "tile/board/ShapesArray.h"

namespace grusk {

// With last at row 2, column 2, a step of dc 1, dr 0 gives (1, 3) and (3, 3), while dc 1, dr 1
// gives (3, 2) and (2, 3). The cells may lie off the board, so callers must check them; on false,
// flanks is left untouched.
bool DragAssist::FlankCells(int dc, int dr, Cell last, std::array<Cell, 2>& flanks) {
    const auto [r, c] = last;
    if (dc == -1 && dr == -1)
        flanks = {Cell{r - 1, c}, Cell{r, c - 1}};
    else if (dc == 0 && dr == -1)
        flanks = {Cell{r - 1, c - 1}, Cell{r - 1, c + 1}};
    else if (dc == 1 && dr == -1)
        flanks = {Cell{r - 1, c}, Cell{r, c + 1}};
    else if (dc == -1 && dr == 0)
        flanks = {Cell{r - 1, c - 1}, Cell{r + 1, c - 1}};
    else if (dc == 1 && dr == 0)
        flanks = {Cell{r - 1, c + 1}, Cell{r + 1, c + 1}};
    else if (dc == -1 && dr == 1)
        flanks = {Cell{r, c - 1}, Cell{r + 1, c}};
    else if (dc == 0 && dr == 1)
        flanks = {Cell{r + 1, c - 1}, Cell{r + 1, c + 1}};
    else if (dc == 1 && dr == 1)
        flanks = {Cell{r + 1, c}, Cell{r, c + 1}};
    else
        return false;
    return true;
}

bool DragAssist::ExtraAreaOn(const Shape& tile, const ShapesArray& board,
                             const std::vector<Shape*>& chain) {
    if (chain.empty()) return true;
    const Shape* last = chain.back();
    if (!last || last == &tile || last->Type == TileType::Chain) return false;
    const int dc = tile.Column - last->Column, dr = tile.Row - last->Row;
    if (std::abs(dc) > 1 || std::abs(dr) > 1) return false;
    std::array<Cell, 2> flanks;
    if (!FlankCells(dc, dr, {last->Row, last->Column}, flanks)) return false;
    for (const auto& [r, c] : flanks) {
        if (!ShapesArray::OnBoard(r, c)) continue;
        const Shape* flank = board.At(r, c);
        // An empty cell or a tile already in the chain is no rival for the drag.
        if (!flank || std::find(chain.begin(), chain.end(), flank) != chain.end()) continue;
        if (tile.CanBeMatchedWith(flank)) return false;
    }
    return true;
}

bool DragAssist::Touches(eng::Vec2 p, eng::Vec2 c, eng::Vec2 half, bool extraAreaOn) {
    const float dx = std::fabs(p.x - c.x), dy = std::fabs(p.y - c.y);
    if (dx > half.x || dy > half.y) return false;
    if (extraAreaOn) return true;
    // With half sizes of 1, an offset of (0.5, 0.5) sums to 1 and hits, while (0.6, 0.6) sums to
    // 1.2 and misses. The size tests come first to keep a zero out of the divisions.
    return half.x > 0 && half.y > 0 && dx / half.x + dy / half.y <= 1;
}

}  // namespace grusk
