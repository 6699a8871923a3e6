// Seeded enemy phases on random boards full of enemies of every kind (bosses, big enemies,
// awake and asleep, thorny tiles, a Grusk with random armour, spikes, deflection and
// blocking, a chain being drawn), each checked afterwards: every cell holds one live tile
// that covers it, a big tile stands whole, and a chain that is still held lies where it was.
// ctest runs a few hundred phases; GRUSK_ENEMY_PHASE_SOAK=2000 (or any count) runs more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "EnemyAttackFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "turn/TurnFlow.h"

namespace grusk::test {
namespace {

int PhasesToRun() {
    const char* env = std::getenv("GRUSK_ENEMY_PHASE_SOAK");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 300;
}

class EnemyPhaseSoak : public EnemyAttackFixture {
  protected:
    EnemyPhaseSoak() {
        for (int k = 0; k < kEnemyTypeCount; ++k) {
            const auto kind = EnemyTypeFromInt(k);
            if (kind && HasKind(*kind) && *kind != EnemyType::BigDemon) kinds.push_back(*kind);
        }
    }

    void RandomBoard(int phase) {
        static constexpr char kLetters[] = "SSHHPPGGEEEEBMXDCTLN";
        std::vector<std::string> rows(6, std::string(6, 'G'));
        for (auto& row : rows)
            for (char& ch : row) ch = kLetters[rng.Range(0, sizeof(kLetters) - 1)];
        Layout(rows);
        if (rng.Range(0, 5) == 0)
            eng::RunInline(sm->SpawnBigEnemyAt(rng.Range(1, 6), rng.Range(0, 5), 2, 2));
        int k = phase * 7;
        for (Shape* s : sm->shapes.GetAllOfType(TileType::Enemy)) {
            auto* e = dynamic_cast<Enemy*>(s);
            if (!e || e->Width > 1) continue;
            // Every kind comes round, so every skill of the table acts now and then.
            const EnemyType kind = kinds[static_cast<size_t>(k++) % kinds.size()];
            e->SetTypeTo(kind, rng.Range(1.0f, 6.0f), 1.0f, rng.Range(0, 8) == 0, false, false,
                         false, &world.random());
            e->HasBeenAwaken = rng.Range(0, 5) != 0;
            e->Age = rng.Range(0, 4);
            if (rng.Range(0, 4) == 0) e->Health = 1;
            e->ChargeLevel = rng.Range(0, 3);
        }
        for (Shape* s : sm->shapes.GetAll())
            if (s && s->Type != TileType::Enemy && rng.Range(0, 8) == 0) s->HasThorns = true;
    }

    void RandomGrusk() {
        grusk.Health_MAX = grusk.Health_ACT = 1000;
        grusk.Armor_ACT = rng.Range(0, 21);
        Wear(ItemType::Shield, LootBonusType::Spikes, rng.Range(0, 6));
        Wear(ItemType::Shoes, LootBonusType::DeflectChance, rng.Range(0, 40));
        Wear(ItemType::Helmet, LootBonusType::BlockProjectiles, rng.Range(0, 40));
        gm->values.wavebonus.allied_dog = rng.Range(0, 3) == 0;
    }

    /// Two or three neighbouring tiles held as the chain being drawn.
    void RandomChain() {
        sm->selectedPieces.clear();
        Shape* first = At(rng.Range(0, 6), rng.Range(0, 6));
        sm->selectedPieces.push_back(first);
        for (Shape* s : sm->shapes.GetAll())
            if (s && s != first && s->Width == 1 && first->Width == 1 &&
                std::abs(s->Row - first->Row) <= 1 && std::abs(s->Column - first->Column) <= 1) {
                sm->selectedPieces.push_back(s);
                if (sm->selectedPieces.size() == 3) break;
            }
    }

    ::testing::AssertionResult ChainStillWhereItWas(
        const std::vector<std::tuple<const Shape*, int, int>>& held) {
        if (sm->selectedPieces.empty()) return ::testing::AssertionSuccess();
        if (sm->selectedPieces.size() != held.size())
            return ::testing::AssertionFailure() << "the chain changed its length";
        for (size_t i = 0; i < held.size(); ++i) {
            auto [s, row, column] = held[i];
            if (sm->selectedPieces[i] != s || sm->shapes.At(row, column) != s || s->Row != row ||
                s->Column != column)
                return ::testing::AssertionFailure()
                       << "a tile of the chain was taken or moved, yet the chain is held";
        }
        return ::testing::AssertionSuccess();
    }

    eng::Random rng{515};
    std::vector<EnemyType> kinds;
};

TEST_F(EnemyPhaseSoak, EveryPhaseLeavesAWholeBoard) {
    const int phases = PhasesToRun();
    InstantPresenter presenter;
    int struck = 0;
    for (int phase = 0; phase < phases; ++phase) {
        SCOPED_TRACE(::testing::Message() << "phase " << phase);
        world.random().Seed(static_cast<uint64_t>(phase) + 1);
        RandomBoard(phase);
        RandomGrusk();
        ASSERT_TRUE(BoardIsWhole());
        RandomChain();
        std::vector<std::tuple<const Shape*, int, int>> held;
        for (const Shape* s : sm->selectedPieces) held.emplace_back(s, s->Row, s->Column);
        const int health = grusk.Health_ACT;

        sm->SetState(GameState::Animating);
        eng::RunInline(EnemyPhase(*sm, presenter));
        if (grusk.Health_ACT < health) ++struck;
        ASSERT_TRUE(ChainStillWhereItWas(held));
        world.Step(0);  // tiles that left the scene are gone
        ASSERT_TRUE(BoardIsWhole());
        sm->selectedPieces.clear();
        sm->SetState(GameState::None);
    }
    EXPECT_GT(struck, phases / 4) << "the enemies struck in many phases";
}

}  // namespace
}  // namespace grusk::test
