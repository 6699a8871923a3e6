// The difficulty director's refill weights and spawn chances, and the kinds new enemies get
// from them.
#include <gtest/gtest.h>

#include "PopulationFixture.h"
#include "enemies/DifficultyAI.h"

namespace grusk::test {
namespace {

using Advice = DifficultyAI::Advice;

struct WeightCase {
    Advice advice;
    int turnsInWave;
    bool boss;
    int bossAge;
    bool taunt;
    std::array<float, 5> weights;  // Sword, Shield, Potion, Gold, Enemy
};

class RefillWeights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(RefillWeights, FollowTheAdviceTheWaveAndTheBoss) {
    const WeightCase& c = GetParam();
    DifficultyAI ai;
    ai.data.currentAdvice = c.advice;
    DifficultyAI::SpawnContext ctx{c.turnsInWave, 50, c.boss, c.bossAge, c.taunt};
    auto w = ai.GetSpawnWeights(ctx);
    for (size_t i = 0; i < w.size(); ++i) EXPECT_FLOAT_EQ(w[i], c.weights[i]) << "kind " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefillWeights,
    ::testing::Values(
        WeightCase{Advice::LET_HIM_REST, 5, false, 0, false, {1, 1, 1, 1, 0.5f}},
        WeightCase{Advice::BUSINESS_AS_USUAL, 5, false, 0, false, {1, 1, 1, 1, 1}},
        WeightCase{Advice::A_BIT_HARDER, 5, false, 0, false, {1, 1, 1, 1, 1.1f}},
        WeightCase{Advice::BRING_IN_THE_MONSTERS,
                   1,
                   false,
                   0,
                   false,
                   {1, 1, 1, 1, 0.6f}},  // halved in a wave's first turn
        WeightCase{Advice::BUSINESS_AS_USUAL, 60, true, 1, false, {2.5f, 1, 1, 1, 0}},
        WeightCase{Advice::BUSINESS_AS_USUAL, 60, true, 4, false, {2.5f, 1, 1, 1, 0.2f}},
        WeightCase{Advice::BUSINESS_AS_USUAL, 60, true, 6, false, {2.5f, 1, 1, 1, 0.5f}},
        WeightCase{Advice::BUSINESS_AS_USUAL, 60, true, 8, false, {2.5f, 1, 1, 1, 0.8f}},
        WeightCase{Advice::BUSINESS_AS_USUAL, 60, true, 9, true, {2.5f, 0, 1, 1, 1}}));

TEST(Director, DrawsWalkTheWeightsAndTheDueBossForcesAnEnemy) {
    DifficultyAI ai;  // weights 1, 1, 1, 1, 1: each kind a fifth of the draw
    DifficultyAI::SpawnContext ctx{5, 50, false, 0, false};
    EXPECT_EQ(ai.GetPrefabToSpawn(ctx, 0.0f), TileType::Sword);
    EXPECT_EQ(ai.GetPrefabToSpawn(ctx, 0.3f), TileType::Shield);
    EXPECT_EQ(ai.GetPrefabToSpawn(ctx, 0.5f), TileType::Potion);
    EXPECT_EQ(ai.GetPrefabToSpawn(ctx, 0.7f), TileType::Gold);
    EXPECT_EQ(ai.GetPrefabToSpawn(ctx, 0.9f), TileType::Enemy);
    EXPECT_EQ(ai.GetPrefabToSpawn(ctx, 1.0f), TileType::Sword);  // no weight exceeds what is left
    ctx.turnsInWave = 50;  // the wave has lasted its length: the boss is due
    EXPECT_EQ(ai.GetPrefabToSpawn(ctx, 0.0f), TileType::Enemy);
    EXPECT_FLOAT_EQ(ai.GetChanceForBoss(50, 50, false), 1);
    EXPECT_FLOAT_EQ(ai.GetChanceForBoss(50, 50, true), 0);
    EXPECT_FLOAT_EQ(ai.GetChanceForBoss(49, 50, false), 0);
    EXPECT_FLOAT_EQ(ai.GetChanceForSpecialEnemy(true), 1);
    ai.data.currentAdvice = Advice::A_BIT_HARDER;
    EXPECT_FLOAT_EQ(ai.GetChanceForSpecialEnemy(false), 0.2f);
}

class NewEnemies : public PopulationFixture {
  protected:
    NewEnemies() {
        sm->difficultyAI = &ai;
        gm->values.currentWave = {EnemyType::Skeleton};
        // Every kind that can be unlocked is: the boss is then always one of the wave's.
        for (EnemyType k : Unlockables::possibleTypes()) unlockables.UnlockType(k);
    }
    Enemy* Place() {
        return dynamic_cast<Enemy*>(sm->InstantiateAndPlaceNewShape(5, 0, TileType::Enemy, false));
    }
    DifficultyAI ai;
};

TEST_F(NewEnemies, TheDueBossComesOnceAndTheOthersAreOfTheWaveByTheSpecialChance) {
    gm->values.Turn = gm->values.LastWaveStart + gm->GetWaveLength();
    Enemy* boss = Place();
    ASSERT_TRUE(boss && boss->IsBoss());
    EXPECT_EQ(boss->TypeOfEnemy, EnemyType::Skeleton);
    Enemy* next =
        dynamic_cast<Enemy*>(sm->InstantiateAndPlaceNewShape(4, 0, TileType::Enemy, false));
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsBoss()) << "a boss is on the board";

    gm->values.Turn = gm->values.LastWaveStart + 5;
    // Without a Grusk the director keeps its advice while tiles are placed.
    sm->monster = nullptr;
    ai.data.currentAdvice = Advice::A_BIT_HARDER;  // special chance 0.2
    int special = 0;
    constexpr int kEnemies = 2000;
    for (int i = 0; i < kEnemies; ++i) {
        Enemy* e =
            dynamic_cast<Enemy*>(sm->InstantiateAndPlaceNewShape(3, 3, TileType::Enemy, false));
        ASSERT_FALSE(e->IsBoss());
        if (e->TypeOfEnemy == EnemyType::Skeleton) ++special;
        sm->shapes.Remove(e);
        sm->RemoveFromScene(e, false);
    }
    EXPECT_NEAR(special / static_cast<double>(kEnemies), 0.2, 0.03);
}

}  // namespace
}  // namespace grusk::test
