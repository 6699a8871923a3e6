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

// A draw of exactly 1 runs past every kind and gives a sword, whatever the weights (taking
// each weight off what was left rounded into the last kind); a draw of 0 gives the first.
TEST(Director, ADrawOfOneRunsPastEveryKindAndADrawOfZeroTakesTheFirstThatWeighs) {
    struct Case {
        Advice advice;
        DifficultyAI::SpawnContext ctx;
        TileType atZero;
    };
    const Case cases[] = {
        {Advice::LET_HIM_REST, {5, 50, false, 0, false}, TileType::Sword},
        {Advice::A_BIT_HARDER, {5, 50, false, 0, false}, TileType::Sword},
        {Advice::A_BIT_HARDER, {1, 50, false, 0, false}, TileType::Sword},
        {Advice::BRING_IN_THE_MONSTERS, {1, 50, false, 0, false}, TileType::Sword},
        {Advice::BRING_IN_THE_MONSTERS, {5, 50, false, 0, true}, TileType::Sword},
        {Advice::BUSINESS_AS_USUAL, {60, 50, true, 3, false}, TileType::Sword},
        {Advice::BUSINESS_AS_USUAL, {60, 50, true, 7, true}, TileType::Sword},
        {Advice::BRING_IN_THE_MONSTERS, {60, 50, true, 9, true}, TileType::Sword},
    };
    for (const Case& c : cases) {
        DifficultyAI ai;
        ai.data.currentAdvice = c.advice;
        SCOPED_TRACE(static_cast<int>(c.advice));
        EXPECT_EQ(ai.GetPrefabToSpawn(c.ctx, 1.0f), TileType::Sword);
        EXPECT_EQ(ai.GetPrefabToSpawn(c.ctx, 0.0f), c.atZero);
    }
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

// With nothing unlocked a due boss is mostly of a new kind: never one of the kinds that may
// not be a boss (the animals, the elementals, skeletons, big demons).
TEST_F(NewEnemies, ANewBossKindIsOnlyOneThatMayBeABoss) {
    for (auto& [kind, unlocked] : unlockables.unlockedTypes) unlocked = false;
    gm->values.currentWave = {EnemyType::Peasant};
    int newKinds = 0;
    for (int i = 0; i < 300; ++i) {
        gm->values.Turn = gm->values.LastWaveStart + gm->GetWaveLength();
        Enemy* boss = Place();
        ASSERT_TRUE(boss && boss->IsBoss());
        EXPECT_TRUE(EnemyConfigurations::CreateConfigFor(boss->TypeOfEnemy)->CanSpawnAsBoss())
            << static_cast<int>(boss->TypeOfEnemy);
        if (boss->TypeOfEnemy != EnemyType::Peasant) ++newKinds;
        sm->shapes.Remove(boss);
        sm->RemoveFromScene(boss, false);
    }
    EXPECT_GT(newKinds, 250) << "a wave of one kind always asks for a new boss kind";
    for (EnemyType k : {EnemyType::FireElemental, EnemyType::EarthElemental, EnemyType::Skeleton,
                        EnemyType::Bear, EnemyType::Wolf, EnemyType::Monkey, EnemyType::BigDemon})
        EXPECT_FALSE(ShapesManager::CanBeBoss(k)) << static_cast<int>(k);
    EXPECT_TRUE(ShapesManager::CanBeBoss(EnemyType::Knight));
}

}  // namespace
}  // namespace grusk::test
