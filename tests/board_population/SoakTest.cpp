// Plays 2,000 random legal chains on seeded boards, as far as the turn resolution goes,
// with now and then a board effect of the spawning kind, and checks after each that every
// cell holds exactly one tile and that a chain of three can be drawn. The four boards are
// played in two pairs that run side by side, each Vigrun going on from one board to the next.
#include <gtest/gtest.h>

#include <algorithm>

#include "PopulationFixture.h"
#include "core/Utilities.h"
#include "engine/core/Random.h"
#include "tile/BoardGeometry.h"

namespace grusk::test {
namespace {

class Soak : public PopulationFixture, public ::testing::WithParamInterface<int> {
  protected:
    bool Usable(const Shape* s) const {
        const bool fear = grusk_->HasStatusEffect(StatusEffectType::Fear);
        return s && !s->MarkedForDeletion &&
               !(fear && (s->Type == TileType::Enemy || s->IsSword(false)));
    }
    /// The tiles that may follow the chain's last tile.
    std::vector<Shape*> Followers(const std::vector<Shape*>& chain) const {
        std::vector<Shape*> out;
        const Shape* last = chain.back();
        for (Shape* s : sm->shapes.GetAll())
            if (Usable(s) && std::find(chain.begin(), chain.end(), s) == chain.end() &&
                Utilities::AreNeighbors(last, s) && last->CanBeMatchedWith(s))
                out.push_back(s);
        return out;
    }
    /// Every chain of three that the player could draw now, found independently of the
    /// board's own test.
    std::vector<std::vector<Shape*>> ChainsOfThree() const {
        std::vector<std::vector<Shape*>> out;
        for (Shape* a : sm->shapes.GetAll()) {
            if (!Usable(a)) continue;
            for (Shape* b : Followers({a}))
                for (Shape* c : Followers({a, b})) out.push_back({a, b, c});
        }
        return out;
    }
    /// A random drawable chain of three to six tiles.
    std::vector<Shape*> RandomChain() {
        auto all = ChainsOfThree();
        if (all.empty()) return {};
        auto chain = all[static_cast<size_t>(rng.Range(0, static_cast<int>(all.size())))];
        const int length = rng.Range(3, 7);
        while (static_cast<int>(chain.size()) < length) {
            auto next = Followers(chain);
            if (next.empty()) break;
            chain.push_back(next[static_cast<size_t>(rng.Range(0, static_cast<int>(next.size())))]);
        }
        return chain;
    }
    /// Waits until the turn is over (the state is None again); false if it never is.
    bool WaitForTurn() {
        for (int f = 0; f < 600; ++f) {
            if (sm->GetState() == GameState::None) return true;
            world.Step(0);
        }
        return false;
    }

    eng::Random rng{2026};
};

TEST_P(Soak, AThousandChainsLeaveAWholeBoardWithAChainOfThree) {
    constexpr int kSeeds = 2, kChainsPerSeed = 500;
    int played = 0;
    for (int seed = GetParam(); seed < GetParam() + kSeeds; ++seed) {
        world.random().Seed(static_cast<uint64_t>(seed));
        sm->InitializeShapes();
        sm->EnsurePossibleCombination();
        world.Step(0);
        for (int i = 0; i < kChainsPerSeed; ++i) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", chain " << i);
            // Every 25th turn a board effect first: spawned, summoned or removed enemies,
            // or the big demon.
            if (i % 25 == 24) {
                switch ((i / 25) % 4) {
                    case 0:
                        sm->SpawnEnemies(2, false);
                        break;
                    case 1:
                        sm->SummonRandomElementalNextTo(rng.Range(0, 6), rng.Range(0, 6), 1);
                        break;
                    case 2:
                        sm->RemoveEnemies(EnemyType::Peasant);
                        break;
                    default:
                        sm->SpawnBigEnemyAtRandomPosition(EnemyType::Peasant);
                        break;
                }
                for (int f = 0; f < 40; ++f) world.Step(0);
                sm->EnsurePossibleCombination();
                world.Step(0);
                ASSERT_TRUE(BoardIsWhole());
            }
            // The enemies strike back now: the Grusk is kept alive, so the Vigrun goes on
            // for every chain of the soak.
            grusk_->Health_MAX = grusk_->Health_ACT = 1000000;
            std::vector<Shape*> chain = RandomChain();
            ASSERT_FALSE(chain.empty()) << "no chain of three can be drawn";
            sm->selectedPieces = chain;
            const int turn = gm->values.Turn;
            sm->FinishedSelection();
            // A chain whose enemies all live on leaves nothing to fall, so its turn may end
            // within the release's frame, or reach the pause of the enemies' strikes in it.
            ASSERT_TRUE(sm->GetState() == GameState::Animating ||
                        sm->GetState() == GameState::DamageAnimation ||
                        gm->values.Turn == turn + 1);
            ASSERT_TRUE(WaitForTurn());
            world.Step(0);  // tiles that left the scene are gone
            ASSERT_TRUE(BoardIsWhole());
            ASSERT_TRUE(sm->CouldMatchAny3Tiles());
            ASSERT_FALSE(ChainsOfThree().empty());
            ++played;
        }
    }
    EXPECT_EQ(played, kSeeds * kChainsPerSeed);
    EXPECT_GE(gm->values.Turn, kChainsPerSeed);
}

INSTANTIATE_TEST_SUITE_P(TwoPairsOfBoards, Soak, ::testing::Values(1, 3), [](const auto& info) {
    return "seeds" + std::to_string(info.param) + "and" + std::to_string(info.param + 1);
});

}  // namespace
}  // namespace grusk::test
