// Cost of the board's chain-of-three test and of a full refill from the tile pool; both run
// at least once per turn and must stay far below a millisecond.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/Monster.h"
#include "scene/GameManager.h"
#include "scene/PoolingManager.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "tile/Shape.h"

namespace {

using namespace grusk;

struct Board {
    Monster grusk;
    Board() : world(11) {
        world.clock().SetFixedStep(1.0 / 60.0);
        auto& root = world.CreateObject("Game");
        sm = &root.AddComponent<ShapesManager>();
        auto& gm = root.AddComponent<GameManager>();
        Monster& grusk = this->grusk;
        auto& pools = world.CreateObject("Pools");
        auto& prefabs = pools.AddComponent<PrefabManager>();
        prefabs.MakeBareTemplates();
        sm->gameManager = &gm;
        sm->monster = &grusk;
        sm->prefabManager = &prefabs;
        sm->poolingManager = &pools.AddComponent<PoolingManager>();
        gm.myself = &grusk;
        gm.shapes = sm;
        world.Step(0);
        sm->InitializeShapes();
        world.Step(0);
    }
    /// No two tiles of one family touch: the test must look at every tile.
    void NoChainLayout() {
        static const std::vector<std::string> rows = {"PGPGPG", "SHSHSH", "PGPGPG",
                                                      "SHSHSH", "PGPGPG", "SHSHSH"};
        sm->DestroyAllShapes();
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
                TileType t = ch == 'S'   ? TileType::Sword
                             : ch == 'H' ? TileType::Shield
                             : ch == 'P' ? TileType::Potion
                                         : TileType::Gold;
                sm->InstantiateAndPlaceNewShape(r, c, t, true);
            }
        world.Step(0);
    }

    eng::World world;
    ShapesManager* sm = nullptr;
};

void BM_CouldMatchAny3Tiles_NewBoard(benchmark::State& state) {
    Board b;
    for (auto _ : state) benchmark::DoNotOptimize(b.sm->CouldMatchAny3Tiles());
}
BENCHMARK(BM_CouldMatchAny3Tiles_NewBoard);

void BM_CouldMatchAny3Tiles_NoChain(benchmark::State& state) {
    Board b;
    b.NoChainLayout();
    if (b.sm->CouldMatchAny3Tiles()) state.SkipWithError("the layout has a chain");
    for (auto _ : state) benchmark::DoNotOptimize(b.sm->CouldMatchAny3Tiles());
}
BENCHMARK(BM_CouldMatchAny3Tiles_NoChain);

// All 36 tiles go back to the pool, the six columns refill from it and the fall starts.
void BM_FullRefillFromThePool(benchmark::State& state) {
    Board b;
    const std::vector<int> columns = {0, 1, 2, 3, 4, 5};
    for (auto _ : state) {
        for (Shape* s : b.sm->shapes.GetAll()) {
            b.sm->shapes.Remove(s);
            b.sm->RemoveFromScene(s, false);
        }
        benchmark::DoNotOptimize(b.sm->FillThoseColumnsWithRandomTiles(columns));
        // The frame that lets the fall run is not part of the refill.
        state.PauseTiming();
        b.world.Step(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullRefillFromThePool);

}  // namespace
