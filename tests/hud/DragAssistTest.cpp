// The drag assist: the flank cells of each step as a table, and the extra catch area of a
// tile diagonally up-right of the chain's last tile with and without a flank tile that may
// follow it.
#include <gtest/gtest.h>

#include "scene/DragAssist.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"

namespace grusk::test {
namespace {

using DragAssist::Cell;

TEST(DragAssist, FlankCellsOfEachStep) {
    const Cell L{3, 3};
    const struct {
        int dc, dr;
        Cell a, b;
    } rows[] = {
        {-1, -1, {2, 3}, {3, 2}}, {0, -1, {2, 2}, {2, 4}}, {1, -1, {2, 3}, {3, 4}},
        {-1, 0, {2, 2}, {4, 2}},  {1, 0, {2, 4}, {4, 4}},  {-1, 1, {3, 2}, {4, 3}},
        {0, 1, {4, 2}, {4, 4}},   {1, 1, {4, 3}, {3, 4}},
    };
    for (const auto& r : rows) {
        std::array<Cell, 2> flanks;
        ASSERT_TRUE(DragAssist::FlankCells(r.dc, r.dr, L, flanks)) << r.dc << "," << r.dr;
        EXPECT_EQ(flanks[0], r.a) << r.dc << "," << r.dr;
        EXPECT_EQ(flanks[1], r.b) << r.dc << "," << r.dr;
    }
    std::array<Cell, 2> none;
    EXPECT_FALSE(DragAssist::FlankCells(0, 0, L, none));
    EXPECT_FALSE(DragAssist::FlankCells(2, 0, L, none));
}

TEST(DragAssist, AFlankTileThatMayFollowTurnsTheDiagonalsAreaOff) {
    const struct {
        std::vector<std::string> picture;  // top row first; the chain is the bottom-left tile
        bool flankInChain;
        bool on;
    } rows[] = {
        {{"PP", "PH"}, false, false},  // a potion above the last tile may follow the potion
        {{"HP", "PH"}, false, true},   // shields beside it may not
        {{"PP", "PH"}, true, true},    // a flank already in the chain does not count
        {{"PP", "LH"}, false, false},  // after a Chain tile every neighbour's area is off
    };
    for (const auto& r : rows) {
        BoardModel board = BoardModel::FromPicture(r.picture);
        Shape* tile = board.shapes(1, 1);
        board.chain = {board.shapes(0, 0)};
        if (r.flankInChain) board.chain.insert(board.chain.begin(), board.shapes(1, 0));
        EXPECT_EQ(DragAssist::ExtraAreaOn(*tile, board.shapes, board.chain), r.on)
            << r.picture[0] << "/" << r.picture[1];
    }
    BoardModel board = BoardModel::FromPicture({"PP", "PH"});
    EXPECT_TRUE(DragAssist::ExtraAreaOn(*board.shapes(1, 1), board.shapes, {}));
}

}  // namespace
}  // namespace grusk::test
