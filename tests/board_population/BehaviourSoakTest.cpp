// Seeded whole turns with every enemy kind on the board and their behaviours firing often:
// each turn one more kind joins (all 67 in turn), every enemy is awake, long counts are cut
// short, and the Grusk cannot die. After each turn the board is whole, a chain of three can
// be drawn, every behaviour is bound to the enemy that holds it, and an enemy's cell reads
// back as it was written. ctest plays 200 turns (every kind thrice); GRUSK_BEHAVIOUR_SOAK_TURNS
// sets the count (scripts/behaviour-soak.sh plays 2,000).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "PopulationFixture.h"
#include "core/Utilities.h"
#include "engine/core/Random.h"
#include "player/CombatLog.h"
#include "tile/BoardGeometry.h"

namespace grusk::test {
namespace {

class BehaviourSoak : public PopulationFixture {
  protected:
    BehaviourSoak() { sm->combatLog = &log; }

    static int Turns() {
        const char* env = std::getenv("GRUSK_BEHAVIOUR_SOAK_TURNS");
        return env ? std::max(1, std::atoi(env)) : 200;
    }
    bool Usable(const Shape* s) const {
        const bool fear = grusk_->HasStatusEffect(StatusEffectType::Fear);
        return s && !s->MarkedForDeletion &&
               !(fear && (s->Type == TileType::Enemy || s->IsSword(false)));
    }
    std::vector<Shape*> Followers(const std::vector<Shape*>& chain) const {
        std::vector<Shape*> out;
        for (Shape* s : sm->shapes.GetAll())
            if (Usable(s) && std::find(chain.begin(), chain.end(), s) == chain.end() &&
                Utilities::AreNeighbors(chain.back(), s) && chain.back()->CanBeMatchedWith(s))
                out.push_back(s);
        return out;
    }
    std::vector<Shape*> RandomChain() {
        std::vector<std::vector<Shape*>> all;
        for (Shape* a : sm->shapes.GetAll())
            if (Usable(a))
                for (Shape* b : Followers({a}))
                    for (Shape* c : Followers({a, b})) all.push_back({a, b, c});
        if (all.empty()) return {};
        return all[static_cast<size_t>(rng.Range(0, static_cast<int>(all.size())))];
    }
    bool WaitForTurn() {
        for (int f = 0; f < 900; ++f) {
            if (sm->GetState() == GameState::None) return true;
            world.Step(0);
        }
        return false;
    }
    /// Awake enemies whose counts are never long, so something fires in most turns.
    void Stir() {
        for (Enemy* e : sm->GetAllEnemies()) {
            e->HasBeenAwaken = true;
            for (auto& b : e->behaviours)
                if (auto* c = dynamic_cast<CountdownBehaviour*>(b.get()); c && c->Countdown > 2)
                    c->Countdown = rng.Range(1, 3);
        }
        grusk.Health_ACT = grusk.Health_MAX = 1'000'000;
    }
    /// The cell text without the outline's object identity, which is not read back.
    static std::string Unseen(std::string text) {
        const auto at = text.find("\"instanceID\":");
        return at == std::string::npos ? text : text.erase(at, text.find('}', at) - at);
    }
    ::testing::AssertionResult EnemiesHold() {
        for (Enemy* e : sm->GetAllEnemies()) {
            if (e->MarkedForDeletion)
                return ::testing::AssertionFailure() << "a marked enemy stays";
            for (const auto& b : e->behaviours)
                if (b->enemy != e) return ::testing::AssertionFailure() << "a stray behaviour";
            const std::string text = e->ToSaveString();
            Enemy back;
            if (!back.FromSaveString(text) || Unseen(back.ToSaveString()) != Unseen(text))
                return ::testing::AssertionFailure()
                       << "a cell that reads back otherwise: " << text;
        }
        return ::testing::AssertionSuccess();
    }

    CombatLog log;
    eng::Random rng{16};
};

TEST_F(BehaviourSoak, WholeTurnsWithEveryKindActingKeepTheBoardSound) {
    const int turns = Turns();
    world.random().Seed(16);
    sm->EnsurePossibleCombination();
    world.Step(0);
    int kind = 0;
    for (int turn = 0; turn < turns; ++turn) {
        SCOPED_TRACE(::testing::Message() << "turn " << turn);
        // The next kind with one joins the board.
        do kind = (kind + 1) % kEnemyTypeCount;
        while (!HasKind(static_cast<EnemyType>(kind)));
        sm->SpawnEnemies(1, static_cast<EnemyType>(kind), false);
        Stir();
        sm->EnsurePossibleCombination();
        world.Step(0);
        std::vector<Shape*> chain = RandomChain();
        ASSERT_FALSE(chain.empty()) << "no chain of three can be drawn";
        sm->selectedPieces = chain;
        sm->FinishedSelection();
        ASSERT_TRUE(WaitForTurn());
        world.Step(0);
        ASSERT_TRUE(BoardIsWhole());
        ASSERT_TRUE(sm->CouldMatchAny3Tiles());
        ASSERT_TRUE(EnemiesHold());
    }
    EXPECT_GE(gm->values.Turn, turns);
    // The behaviours wrote their lines all along.
    EXPECT_GT(log.revision(), static_cast<std::uint64_t>(turns));
}

}  // namespace
}  // namespace grusk::test
