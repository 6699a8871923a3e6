// The board model on its own: built from a picture, copied, compared and chained without a
// world, a scene or a window.
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"

namespace grusk {
namespace {

TEST(BoardModel, IsBuiltFromAPictureAndDrawnBackAsOne) {
    const std::vector<std::string> picture = {"SHPGEY", "XRBDLC", "NMTOSS",
                                              "......", "SSSSSS", "HHHHHH"};
    BoardModel board = BoardModel::FromPicture(picture);
    EXPECT_EQ(board.Picture(), picture);
    EXPECT_EQ(board.shapes(5, 4)->Type, TileType::Enemy);
    EXPECT_NE(dynamic_cast<Enemy*>(board.shapes(5, 4)), nullptr) << "an enemy tile is an Enemy";
    EXPECT_EQ(board.shapes(0, 0)->Row, 0);
    EXPECT_EQ(board.shapes(0, 0)->Column, 0);
    EXPECT_EQ(board.shapes(2, 3), nullptr);
    EXPECT_EQ(board.TileCount(), 30u);
    EXPECT_THROW(BoardModel::FromPicture({"SSZ"}), std::invalid_argument);
}

TEST(BoardModel, CopiesAreDeepAndCompareByContent) {
    BoardModel board = BoardModel::FromPicture({"SSE", "HHH"});
    Shape& big = board.Make(TileType::Enemy, 2, 2);
    board.Place(big, 5, 4);
    board.chain = {board.shapes(0, 0), board.shapes(0, 1)};

    BoardModel copy = board;
    EXPECT_EQ(copy, board);
    EXPECT_NE(copy.shapes(0, 0), board.shapes(0, 0)) << "the copy has tiles of its own";
    EXPECT_EQ(copy.chain[1], copy.shapes(0, 1)) << "the chain points into the copy";
    EXPECT_EQ(copy.shapes(4, 5), copy.shapes(5, 4)) << "a big tile stays one tile in every cell";
    EXPECT_EQ(copy.shapes(5, 4)->id, big.id) << "tiles keep their numbers";

    static_cast<Enemy*>(copy.shapes(1, 2))->Health = 99;
    EXPECT_FALSE(copy == board) << "an enemy's stats are part of the state";
    copy = board;
    copy.shapes(0, 2)->IsFrozen = true;
    EXPECT_FALSE(copy == board);
}

TEST(BoardModel, AForgottenTileLeavesItsCellsAndABreakInTheChain) {
    BoardModel board = BoardModel::FromPicture({"SSS"});
    Shape* middle = board.shapes(0, 1);
    board.chain = {board.shapes(0, 0), middle, board.shapes(0, 2)};
    auto shared = board.Share(middle);
    board.Forget(middle);
    EXPECT_EQ(board.shapes(0, 1), nullptr);
    EXPECT_EQ(board.chain[1], nullptr);
    EXPECT_FALSE(board.Owns(middle));
    EXPECT_EQ(shared->Type, TileType::Sword) << "a view that shares the tile can still draw it";
    EXPECT_EQ(board.TileCount(), 2u);
}

// Which tile may follow which, read from the model alone.
TEST(BoardModel, ChainRuleTable) {
    BoardModel board = BoardModel::FromPicture({"SEGHPL", "BMDRXY", "OSNNNN"});
    auto at = [&](int row, int column) { return board.shapes(row, column); };
    struct Case {
        int r1, c1, r2, c2;
        bool follows;
    } cases[] = {
        {2, 0, 2, 1, true},   // sword -> enemy
        {2, 1, 1, 1, true},   // enemy -> magic sword
        {2, 0, 1, 0, true},   // sword -> broken sword
        {2, 0, 2, 2, false},  // sword -> gold
        {2, 2, 1, 2, true},   // gold -> diamond
        {2, 3, 1, 3, true},   // shield -> broken shield
        {2, 4, 1, 4, true},   // potion -> poison
        {2, 4, 1, 5, true},   // potion -> empty potion
        {2, 4, 0, 2, true},   // potion -> mana potion
        {2, 4, 2, 3, false},  // potion -> shield
        {2, 5, 2, 3, true},   // a chain tile goes with anything
        {2, 3, 2, 5, true},   // and anything with a chain tile
        {0, 0, 0, 1, false},  // nothing follows stone
        {2, 0, 0, 0, true},   // stone follows anything
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.r1, c.c1)->CanBeMatchedWith(at(c.r2, c.c2)), c.follows)
            << c.r1 << "," << c.c1 << " -> " << c.r2 << "," << c.c2;

    // With the gold-after-attack rule, valuables follow an attacker once the chain holds
    // more than two enemies.
    BoardModel raid = BoardModel::FromPicture({"EEEG"});
    Shape* gold = raid.shapes(0, 3);
    raid.chain = {raid.shapes(0, 0), raid.shapes(0, 1)};
    const ChainContext two{&raid.chain, true};
    EXPECT_FALSE(raid.shapes(0, 1)->CanBeMatchedWith(gold, two));
    raid.chain.push_back(raid.shapes(0, 2));
    const ChainContext three{&raid.chain, true};
    EXPECT_TRUE(raid.shapes(0, 2)->CanBeMatchedWith(gold, three));
    EXPECT_FALSE(raid.shapes(0, 2)->CanBeMatchedWith(gold, {&raid.chain, false}));
    EXPECT_FALSE(gold->CanBeMatchedWith(raid.shapes(0, 2), three)) << "gold then enemy, never";
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// The chain-of-three check on boards drawn as pictures, with and without fear.
TEST(BoardRules, AChainOfThreeIsFoundOnlyWhereOneCanBeDrawn) {
    struct Case {
        std::vector<std::string> picture;
        bool fear;
        bool possible;
    } cases[] = {
        {{"PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH"}, false, false},
        {{"PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SSSHSH"}, false, true},
        {{"PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SESHSH"}, false, true},
        // Under fear neither swords nor enemies may be taken.
        {{"PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SESHSH"}, true, false},
        // A chain tile joins any two tiles.
        {{"PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "HLPHSH"}, false, true},
    };
    for (const Case& c : cases) {
        BoardModel board = BoardModel::FromPicture(c.picture);
        EXPECT_EQ(BoardRules::CouldMatchAny3Tiles(board.shapes, c.fear, {}), c.possible)
            << c.picture.back() << (c.fear ? " under fear" : "");
    }
    // A tile marked for deletion does not count.
    BoardModel board = BoardModel::FromPicture(cases[1].picture);
    board.shapes(0, 1)->MarkedForDeletion = true;
    EXPECT_FALSE(BoardRules::CouldMatchAny3Tiles(board.shapes, false, {}));
}

}  // namespace
}  // namespace grusk
