// How tiles enter the board: the first board, the refill's fall, the chain-of-three test
// and its guarantee, and the boss that keeps its cell.
#include <gtest/gtest.h>

#include <memory>

#include "PopulationFixture.h"
#include "core/Constants.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/tween/Tweens.h"
#include "player/StatusEffect.h"
#include "tile/board/AlteredShapesInfo.h"

namespace grusk::test {
namespace {

// No two tiles of one family touch, so no chain of even two can be drawn.
const std::vector<std::string> kNoChain = {"SHSHSH", "PGPGPG", "SHSHSH",
                                           "PGPGPG", "SHSHSH", "PGPGPG"};

class Population : public PopulationFixture {
  protected:
    void GiveFear() { grusk_->AddStatusEffect(StatusEffectType::Fear); }
    std::vector<std::string> WithTopRow(const std::string& top) {
        auto rows = kNoChain;
        rows[0] = top;
        return rows;
    }
};

TEST_F(Population, ANewBoardHasNoEnemyInTheThreeBottomRowsAndEveryTileIsAgedOne) {
    bool enemyHigher = false;
    for (int board = 0; board < 30; ++board) {
        sm->InitializeShapes();
        world.Step(0);
        ASSERT_TRUE(BoardIsWhole());
        for (Shape* s : sm->shapes.GetAll()) {
            EXPECT_EQ(s->Age, 1);
            if (s->Type == TileType::Enemy) {
                EXPECT_GE(s->Row, 3);
                enemyHigher = true;
            }
        }
    }
    EXPECT_TRUE(enemyHigher) << "rows 3 to 5 may start with enemies";
}

struct RefillCase {
    float speedFactor;
    int removedFromRow, removedCount;  // a run of tiles taken out of column 2
    int distance;
};

class RefillDistance : public Population, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillDistance, NewTilesStartSixCellsAboveAndAllArriveTogether) {
    const RefillCase& c = GetParam();
    sm->timings.GameSpeedFactor = c.speedFactor;
    for (int r = c.removedFromRow; r < c.removedFromRow + c.removedCount; ++r) {
        Shape* s = At(r, 2);
        sm->shapes.Remove(s);
        sm->RemoveFromScene(s, false);
    }
    int distance = sm->FillThoseColumnsWithRandomTiles({2});
    EXPECT_EQ(distance, c.distance);
    ASSERT_TRUE(BoardIsWhole());
    Shape* top = At(5, 2);
    EXPECT_FLOAT_EQ(sm->ObjectOf(top)->transform().position().y,
                    sm->positionOfShape(5 + Constants::Rows, 2).y);
    const int frames = static_cast<int>(Constants::MoveAnimationMinDuration * 60 * distance) + 2;
    for (int i = 0; i < frames; ++i) world.Step(0);
    for (int r = 0; r < 6; ++r)
        EXPECT_NEAR(ObjectAt(r, 2).transform().position().y, sm->positionOfShape(r, 2).y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    SpeedFactors, RefillDistance,
    ::testing::Values(RefillCase{1.0f, 4, 1, 5},  // one row of fall still animates as five
                      RefillCase{1.0f, 0, 3, 5},
                      RefillCase{1.5f, 5, 1, 1},  // the last new tile, in row 5, counts 1
                      RefillCase{1.5f, 0, 3, 3},  // then the largest fall decides
                      RefillCase{1.25f, 5, 1, 5}));

struct MatchCase {
    const char* name;
    std::vector<std::string> rows;
    bool fear;
    bool possible;
};

class ChainOfThree : public Population, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(ChainOfThree, IsFoundExactlyWhenOneCanBeDrawn) {
    const MatchCase& c = GetParam();
    Layout(c.rows);
    if (c.fear) GiveFear();
    EXPECT_EQ(sm->CouldMatchAny3Tiles(), c.possible);
}

const std::vector<std::string> kSwordsOnTop = {"SSSHSH", "PGPGPG", "SHSHSH",
                                               "PGPGPG", "SHSHSH", "PGPGPG"};
const std::vector<std::string> kShieldsOnTop = {"HHHSHS", "PGPGPG", "SHSHSH",
                                                "PGPGPG", "SHSHSH", "PGPGPG"};
// A chain tile in the corner beside a shield and a potion: potion, chain, shield.
const std::vector<std::string> kChainJoins = {"LHSHSH", "PGPGPG", "SHSHSH",
                                              "PGPGPG", "SHSHSH", "PGPGPG"};
// The same chain tile walled in by stones: a stone ends a chain but nothing follows it, and
// no two other tiles could be drawn before one.
const std::vector<std::string> kChainWalledIn = {"LOSHSH", "OOPGPG", "SHSHSH",
                                                 "PGPGPG", "SHSHSH", "PGPGPG"};

INSTANTIATE_TEST_SUITE_P(
    Boards, ChainOfThree,
    ::testing::Values(MatchCase{"NoTwoAlike", kNoChain, false, false},
                      MatchCase{"ThreeSwords", kSwordsOnTop, false, true},
                      MatchCase{"ThreeSwordsUnderFear", kSwordsOnTop, true, false},
                      MatchCase{"ThreeShieldsUnderFear", kShieldsOnTop, true, true},
                      MatchCase{"ChainBetweenTwoTiles", kChainJoins, false, true},
                      MatchCase{"ChainAmongStones", kChainWalledIn, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Population, TheGuaranteeEndsWithAChainOfThreeOnABoardWithoutOne) {
    Layout(kNoChain);
    ASSERT_FALSE(sm->CouldMatchAny3Tiles());
    sm->EnsurePossibleCombination();
    EXPECT_TRUE(sm->CouldMatchAny3Tiles());
    world.Step(0);
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(Population, TheGuaranteeNeverReplacesABossInAColumnsBottomCell) {
    auto rows = kNoChain;
    rows[5] = "EGPGPG";
    Layout(rows);
    Enemy* boss = EnemyAt(0, 0);
    ASSERT_NE(boss, nullptr);
    boss->SetTypeTo(EnemyType::Peasant, 0, 1, true, false, false);
    ASSERT_FALSE(sm->CouldMatchAny3Tiles());
    Shape* besideBoss = At(0, 1);
    sm->SpawnNewTilesUntilCombinationPossible();
    world.Step(0);
    EXPECT_EQ(At(0, 0), boss);
    EXPECT_NE(At(0, 1), besideBoss) << "the other bottom cells were replaced";
    EXPECT_TRUE(sm->CouldMatchAny3Tiles());
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(Population, WithNothingToReplaceTheGuaranteeMakesAChainItselfAndKeepsTheBosses) {
    // Bosses fill the bottom row and the Grusk is afraid, so neither they nor the swords
    // count, and no pass of the guarantee can change anything.
    auto rows = kNoChain;
    rows[5] = "EEEEEE";
    Layout(rows);
    std::vector<Enemy*> bosses;
    for (int c = 0; c < 6; ++c) {
        bosses.push_back(EnemyAt(0, c));
        ASSERT_NE(bosses.back(), nullptr);
        bosses.back()->SetTypeTo(EnemyType::Peasant, 0, 1, true, false, false);
    }
    GiveFear();
    ASSERT_FALSE(sm->CouldMatchAny3Tiles());
    sm->SpawnNewTilesUntilCombinationPossible();
    world.Step(0);
    EXPECT_TRUE(sm->CouldMatchAny3Tiles());
    EXPECT_TRUE(BoardIsWhole());
    for (int c = 0; c < 6; ++c) EXPECT_EQ(EnemyAt(0, c), bosses[static_cast<size_t>(c)]);
}

TEST_F(Population, BigEnemiesThatLeaveNoStraightRunOfThreeStillGetAChainMade) {
    // Six fixed 2x2 demons and two bosses hold every bottom cell and leave stones only in
    // runs of two; under fear nothing counts, and no pass can replace a bottom cell.
    Layout({"OOOOOO", "OOOOOO", "OOOOOO", "OOOOOO", "OOOOOO", "OOOOOO"});
    // The demons' top-left cells (row, column).
    const int demons[][2] = {{1, 0}, {4, 0}, {2, 2}, {5, 2}, {1, 4}, {4, 4}};
    for (auto [row, column] : demons) {
        for (int r = row - 1; r <= row; ++r)
            for (int c = column; c <= column + 1; ++c) {
                Shape* s = At(r, c);
                sm->shapes.Remove(s);
                sm->RemoveFromScene(s, false);
            }
        Shape* demon = sm->PlaceNewShape(row, column, TileType::Enemy, 2, 2, false);
        ASSERT_NE(demon, nullptr);
        demon->Fixed = true;
    }
    for (int c = 2; c <= 3; ++c) {
        Shape* s = At(0, c);
        sm->shapes.Remove(s);
        sm->RemoveFromScene(s, false);
        auto* boss =
            dynamic_cast<Enemy*>(sm->InstantiateAndPlaceNewShape(0, c, TileType::Enemy, false));
        ASSERT_NE(boss, nullptr);
        boss->SetTypeTo(EnemyType::Peasant, 0, 1, true, false, false);
    }
    world.Step(0);
    ASSERT_TRUE(BoardIsWhole());
    GiveFear();
    ASSERT_FALSE(sm->CouldMatchAny3Tiles());
    sm->SpawnNewTilesUntilCombinationPossible();
    world.Step(0);
    EXPECT_TRUE(sm->CouldMatchAny3Tiles());
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(Population, ATileGrowingInCannotBeTouchedUntilItHasGrown) {
    Layout(kNoChain);
    Shape* old = At(2, 2);
    sm->shapes.Remove(old);
    sm->RemoveFromScene(old, false);
    Shape* grown = sm->PlaceNewShape(2, 2, TileType::Shield, 1, 1, false);
    ASSERT_NE(grown, nullptr);
    Press(2, 2);
    EXPECT_TRUE(sm->selectedPieces.empty()) << "the pointer passed through the growing tile";
    Release(2, 2);
    Idle(61);  // the grow-in lasts at most a second
    Press(2, 2);
    EXPECT_EQ(sm->selectedPieces, std::vector<Shape*>{grown});
}

TEST_F(Population, AGrowInCutShortStillLeavesTheTileTouchable) {
    Layout(kNoChain);
    Shape* old = At(2, 2);
    sm->shapes.Remove(old);
    sm->RemoveFromScene(old, false);
    Shape* cut = sm->PlaceNewShape(2, 2, TileType::Shield, 1, 1, false);
    ASSERT_NE(cut, nullptr);
    // Another animation takes the tile over without letting the grow-in finish.
    eng::Tweens::Of(world).KillTweensOf(sm->ObjectOf(cut)->ref(), false);
    Idle(1);
    Press(2, 2);
    EXPECT_EQ(sm->selectedPieces, std::vector<Shape*>{cut});
}

TEST_F(Population, AKilledEnemyBleedsOnlyWithBloodAndGore) {
    for (bool gore : {false, true}) {
        SCOPED_TRACE(gore);
        sm->BloodAndGore = gore;
        Layout({"EHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"});
        Enemy* e = EnemyAt(5, 0);
        ASSERT_NE(e, nullptr);
        e->Health = -2 * e->MaxHealth;  // overkilled twice over: three times the drops
        sm->shapes.Remove(e);
        sm->RemoveFromScene(e, true);
        world.Step(0);
        eng::GameObject* flash = world.Find(prefabs->ExplosionPrefabs[1]->name);
        eng::GameObject* burst = world.Find(prefabs->ExplosionPrefabs[0]->name);
        ASSERT_EQ(flash != nullptr, gore);
        ASSERT_EQ(burst != nullptr, gore);
        if (!gore) continue;
        auto* drops = burst->GetComponentInChildren<eng::ParticleEmitter>();
        ASSERT_NE(drops, nullptr);
        EXPECT_EQ(drops->bursts.at(0).count, 3 * prefabs->ExplosionPrefabs[0]
                                                     ->Make(world, {}, nullptr)
                                                     .GetComponentInChildren<eng::ParticleEmitter>()
                                                     ->bursts.at(0)
                                                     .count);
        Idle(31);  // the explosion on the enemy lasts half a second, the drops stay
        EXPECT_EQ(world.Find(prefabs->ExplosionPrefabs[1]->name), nullptr);
        EXPECT_NE(world.Find(prefabs->ExplosionPrefabs[0]->name), nullptr);
    }
}

TEST_F(Population, WhileTreasureHuntingEveryNewTileIsGold) {
    grusk_->AddStatusEffect(StatusEffectType::TreasureHunt);
    for (int r = 0; r < 6; ++r) {
        Shape* s = At(r, 4);
        sm->shapes.Remove(s);
        sm->RemoveFromScene(s, false);
    }
    sm->FillThoseColumnsWithRandomTiles({4});
    for (int r = 0; r < 6; ++r) EXPECT_EQ(At(r, 4)->Type, TileType::Gold);
    EXPECT_EQ(sm->GetRandomTileWithoutEnemies(), TileType::Gold);
}

TEST_F(Population, TheTileUnderAWorldPointRoundsHalvesToEven) {
    sm->ShapeSize = {1, 1};  // so that half a cell is exact
    const float half = sm->ShapeSize.x * 0.5f;
    auto at = [&](float x) {
        return sm->GetShapeAtWorld(sm->positionOfShape(1, 0) + eng::Vec3(x, 0, 0));
    };
    EXPECT_EQ(at(2 * sm->ShapeSize.x + half), At(1, 2));
    EXPECT_EQ(at(3 * sm->ShapeSize.x + half), At(1, 4));
    EXPECT_EQ(at(-sm->ShapeSize.x), nullptr);
    EXPECT_EQ(sm->GetShapeAtWorld(sm->positionOfShape(6, 0)), nullptr);
}

TEST_F(Population, TheBigDemonCoversTwoByTwoCellsFromRowsOneToFive) {
    for (int i = 0; i < 5; ++i) {
        sm->SpawnBigEnemyAtRandomPosition(EnemyType::Peasant);
        for (int f = 0; f < 40; ++f) world.Step(0);
        ASSERT_TRUE(BoardIsWhole());
        int demons = 0;
        for (Enemy* e : sm->GetAllEnemies())
            if (e->TypeOfEnemy == EnemyType::BigDemon) {
                ++demons;
                EXPECT_EQ(e->Width, 2);
                EXPECT_EQ(e->Height, 2);
                EXPECT_TRUE(e->Fixed);
                EXPECT_GE(e->Row, 1);
                EXPECT_LE(e->Column, 4);
            }
        EXPECT_GE(demons, 1);
        sm->InitializeShapes();
        world.Step(0);
    }
}

}  // namespace
}  // namespace grusk::test
