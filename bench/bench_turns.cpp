// Turns per second of the current turn, played headless through the real turn flow with the
// instant presenter: each turn draws the first chain of three found on the board, plays the
// flow inline (gains, collect, refill, status effects, ageing, turn advance, the
// chain-of-three guarantee) and runs
// one engine frame of 1/60 s, in which the shrinking swords and enemies go back to the tile
// pool. `turns_per_second` counts whole turns, frame included; `flow_turns_per_second`
// only the chain and the flow. The memory of the run must stay flat: the resident size and
// the number of objects are reported before and after the 10,000 measured turns. The 3,000
// turns of warm-up fill the tile pool and bring the blood splashes of killed enemies, which
// last some seconds of game time (hundreds of these short frames), to their steady number.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/CombatLog.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/Unlockables.h"
#include "scene/GameEventListeners.h"
#include "scene/GameHud.h"
#include "scene/GameManager.h"
#include "scene/PoolingManager.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "tile/BoardGeometry.h"
#include "tile/Shape.h"
#include "turn/TurnFlow.h"

namespace {

using namespace grusk;

constexpr int kWarmUpTurns = 3'000;
constexpr int kTurns = 10'000;

/// The resident set size of this process in kB, 0 where /proc is missing.
double ResidentKB() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

/// A game scene without a window: the controller with the tile templates and the pool, the
/// run, the Grusk, the scene's listeners and the HUD on one world.
struct Game {
    Monster grusk_;
    Game() : world(13) {
        world.clock().SetFixedStep(1.0 / 60.0);
        auto& root = world.CreateObject("Game");
        sm = &root.AddComponent<ShapesManager>();
        gm = &root.AddComponent<GameManager>();
        Monster& grusk = grusk_;
        auto& pools = world.CreateObject("Pools");
        auto& prefabs = pools.AddComponent<PrefabManager>();
        prefabs.MakeBareTemplates();
        sm->gameManager = gm;
        sm->monster = &grusk;
        sm->unlockables = &unlockables;
        sm->achievements = &achievements;
        sm->combatLog = &log;
        sm->prefabManager = &prefabs;
        sm->poolingManager = &pools.AddComponent<PoolingManager>();
        gm->myself = &grusk;
        gm->shapes = sm;
        gm->events = &sm->events;
        grusk.events = &sm->events;
        root.AddComponent<GameEventListeners>(*sm);
        auto& hud = root.AddComponent<GameHud>();
        hud.game = gm;
        hud.shapes = sm;
        hud.ListenTo(sm->events);
        world.Step(0);  // start-up: the first board
    }

    /// The first chain of three found cell by cell: a tile, a neighbour it chains with, and a
    /// neighbour of that one.
    std::vector<Shape*> FirstChainOfThree() const {
        const ShapesArray& b = sm->shapes;
        auto chains = [](const Shape* a, const Shape* z) {
            return a && z && a != z && Utilities::AreNeighbors(a, z) && a->CanBeMatchedWith(z);
        };
        for (int r = 0; r < ShapesArray::Rows; ++r)
            for (int c = 0; c < ShapesArray::Columns; ++c) {
                Shape* a = b.At(r, c);
                if (!a) continue;
                for (int d1 = 0; d1 < 9; ++d1) {
                    Shape* m = b.At(r + d1 / 3 - 1, c + d1 % 3 - 1);
                    if (!chains(a, m)) continue;
                    for (int d2 = 0; d2 < 9; ++d2) {
                        Shape* z = b.At(m->Row + d2 / 3 - 1, m->Column + d2 % 3 - 1);
                        if (z != a && chains(m, z)) return {a, m, z};
                    }
                }
            }
        return {};
    }

    /// One turn; false when no chain could be drawn.
    bool PlayTurn() {
        const auto start = std::chrono::steady_clock::now();
        std::vector<Shape*> chain = FirstChainOfThree();
        if (chain.empty()) return false;
        sm->SetState(GameState::Animating);
        eng::RunInline(grusk::PlayTurn(*sm, std::move(chain), presenter));
        flowSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        world.Step(0);
        return sm->GetState() == GameState::None;
    }

    eng::World world;
    Unlockables unlockables;
    Achievements achievements;
    CombatLog log;
    InstantPresenter presenter;
    /// Time spent in the chain search and the flow, frames left out.
    double flowSeconds = 0;
    ShapesManager* sm = nullptr;
    GameManager* gm = nullptr;
};

void BM_Turns(benchmark::State& state) {
    Game game;
    for (int i = 0; i < kWarmUpTurns; ++i)
        if (!game.PlayTurn()) {
            state.SkipWithError("no chain of three on the board");
            return;
        }
    game.flowSeconds = 0;
    const double rssBefore = ResidentKB();
    const double objectsBefore = static_cast<double>(game.world.objectCount());
    for (auto _ : state) {
        for (int i = 0; i < kTurns; ++i)
            if (!game.PlayTurn()) {
                state.SkipWithError("no chain of three on the board");
                return;
            }
    }
    state.counters["turns_per_second"] =
        benchmark::Counter(static_cast<double>(kTurns) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    if (game.flowSeconds > 0)
        state.counters["flow_turns_per_second"] = static_cast<double>(kTurns) *
                                                  static_cast<double>(state.iterations()) /
                                                  game.flowSeconds;
    state.counters["rss_before_kB"] = rssBefore;
    state.counters["rss_after_kB"] = ResidentKB();
    state.counters["objects_before"] = objectsBefore;
    state.counters["objects_after"] = static_cast<double>(game.world.objectCount());
    state.counters["turn"] = game.gm->values.Turn;
}
BENCHMARK(BM_Turns)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One turn's rules alone: the resolution of the first chain of three with the instant
// presenter, on boards of five seeds; the frame that returns the tiles to the pool and the
// chain search are left out of the time. The goal is at most 20 microseconds a turn.
void BM_ResolveOneTurn(benchmark::State& state) {
    std::vector<std::unique_ptr<Game>> games;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        auto game = std::make_unique<Game>();
        game->world.random().Seed(seed);
        game->sm->InitializeShapes();
        game->world.Step(0);
        for (int i = 0; i < 200; ++i) game->PlayTurn();  // fill the pool, reach a steady board
        games.push_back(std::move(game));
    }
    size_t next = 0;
    double seconds = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        const size_t at = next++ % games.size();
        Game& game = *games[at];
        std::vector<Shape*> chain = game.FirstChainOfThree();
        if (chain.empty()) {
            state.SkipWithError("no chain of three on the board");
            return;
        }
        game.sm->SetState(GameState::Animating);
        const auto start = std::chrono::steady_clock::now();
        eng::RunInline(grusk::PlayTurn(*game.sm, std::move(chain), game.presenter));
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(t);
        seconds += t;
        ++turns;
        game.world.Step(0);
        // A Grusk that died (poison) starts a new game, so every turn resolves a living
        // Grusk's chain.
        if (game.sm->GetState() == GameState::GameOver) games[at] = std::make_unique<Game>();
    }
    state.counters["us_per_turn"] = turns ? seconds * 1e6 / static_cast<double>(turns) : 0;
}
BENCHMARK(BM_ResolveOneTurn)->Iterations(20'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
