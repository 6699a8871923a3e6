// The drag assist: the flank cells of each step as a table, and the extra catch area of a
// tile diagonally up-right of the chain's last tile with and without a flank tile that may
// follow it, where the pointer touches a tile, and a drag across a corner on the board.
#include <gtest/gtest.h>

#include "../board/BoardFixture.h"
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

TEST(DragAssist, TheCoreAlwaysTouchesTheCornersOnlyWithTheExtraArea) {
    const eng::Vec2 c{1, 1}, half{0.5f, 0.5f};
    const struct {
        eng::Vec2 p;
        bool withArea, without;
    } rows[] = {
        {{1, 1}, true, true},         // the middle
        {{1.45f, 1}, true, true},     // near an edge's middle
        {{1.4f, 1.4f}, true, false},  // a corner
        {{1.6f, 1}, false, false},    // outside
    };
    for (const auto& r : rows) {
        EXPECT_EQ(DragAssist::Touches(r.p, c, half, true), r.withArea) << r.p.x << "," << r.p.y;
        EXPECT_EQ(DragAssist::Touches(r.p, c, half, false), r.without) << r.p.x << "," << r.p.y;
    }
}

// Potions at the bottom left, above it and diagonally up-right, a shield at the bottom right.
class DragAcrossACorner : public BoardFixture {
  protected:
    DragAcrossACorner() {
        sm->selectedInputMode = ShapesManager::InputMode::DRAG;
        Layout({"SSGGHH", "SSGGHH", "GGHHSS", "GGHHSS", "PPSSGG", "PHSSGG"});
    }
    /// One held frame with the pointer at a world point.
    void HoldAt(eng::Vec2 p) {
        input.frame = {};
        input.frame.pointerWorld = p;
        input.frame.primaryHeld = true;
        world.Step(0);
    }
};

TEST_F(DragAcrossACorner, TheDiagonalIsPickedNotTheFlankWhoseCornerTheDragCuts) {
    Press(0, 0);
    ASSERT_EQ(sm->selectedPieces, Chain({{0, 0}}));
    // On the way to the diagonal the drag passes the corner of the potion above, next to
    // the point the four cells share.
    const eng::Vec2 shared = (Where(0, 0) + Where(1, 1)) * 0.5f;
    const eng::Vec2 cell = sm->ShapeSize;
    HoldAt({shared.x - 0.1f * cell.x, shared.y + 0.1f * cell.y});
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}})) << "the flank's corner is off";
    Hold(1, 1);
    EXPECT_EQ(sm->selectedPieces, Chain({{0, 0}, {1, 1}}));
}

}  // namespace
}  // namespace grusk::test
