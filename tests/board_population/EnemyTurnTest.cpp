// Enemies through a turn on the board: the chain's enemies take the hit through their
// armour and only the killed ones leave; enemies that their status effects kill as the
// tiles age leave the board, which stays whole.
#include <gtest/gtest.h>

#include <memory>

#include "PopulationFixture.h"
#include "enemies/EnemyEffect.h"

namespace grusk::test {
namespace {

class EnemyTurn : public PopulationFixture {
  protected:
    bool WaitForTurn() {
        for (int f = 0; f < 600; ++f) {
            if (sm->GetState() == GameState::None) return true;
            world.Step(0);
        }
        return false;
    }
    void Play(std::vector<Shape*> chain) {
        sm->selectedPieces = std::move(chain);
        sm->FinishedSelection();
        ASSERT_TRUE(WaitForTurn());
        world.Step(0);
    }
};

TEST_F(EnemyTurn, ASurvivorStaysAndABleedingEnemyDiesAsTheTilesAge) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "SSSGGG", "EEGGGG"});
    Enemy* tough = EnemyAt(0, 0);
    Enemy* weak = EnemyAt(0, 1);
    ASSERT_TRUE(tough && weak);
    tough->Health = tough->MaxHealth = tough->HealthMaxForWakeup = 500;
    tough->Armor = 0;
    weak->Health = 1;
    weak->Armor = 50;
    weak->AddStatusEffect(std::make_unique<EnemyEffect::EnemyBleeding>());

    Play({At(1, 0), At(1, 1), tough});
    EXPECT_EQ(EnemyAt(0, 0), tough) << "a survivor stays in its cell";
    EXPECT_LT(tough->Health, 500);
    EXPECT_TRUE(tough->WillAttack()) << "a hit wakes it";
    EXPECT_NE(EnemyAt(0, 1), weak) << "the bleeding killed it as the tiles aged";
    EXPECT_TRUE(BoardIsWhole());
}

}  // namespace
}  // namespace grusk::test
