// Turns per second of the current turn, played headless through the real turn flow with the
// instant presenter: each turn draws the first chain of three found on the board, plays the
// flow inline (gains, collect, refill, status effects, ageing, turn advance, the
// chain-of-three guarantee) and runs one engine frame of 1/60 s, in which the shrinking
// swords and enemies go back to the tile pool. `BM_Turns` plays seeded Vigruns through their
// waves, the next one starting at each game over: `turns_per_second` counts whole turns,
// frame and new Vigruns included; `flow_turns_per_second` and the medians only the flow (a
// turn's rules). The memory must stay flat: the resident size is reported before and after
// the 10,000 measured turns, after 3,000 turns of warm-up. `BM_ResolveOneTurn` is its peer:
// the flow alone on five steady boards. `BM_ContextTurns` plays seeded Vigruns on the turn
// context alone (a plain run, the instant presenter, no scene, no world) and reports the
// same figures of its turns. `BM_BoardEffect` times one board effect's rules (the volley,
// axes, bats, bomb, spike trap, missiles, mind control, collect, flight) inline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FirstChain.h"
#include "core/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/CombatLog.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/Unlockables.h"
#include "scene/BoardEffectView.h"
#include "scene/GameEventListeners.h"
#include "scene/GameHud.h"
#include "scene/GameManager.h"
#include "scene/PoolingManager.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "tile/BoardGeometry.h"
#include "tile/Shape.h"
#include "turn/PlainRun.h"
#include "turn/Population.h"
#include "turn/TurnFlow.h"
#include "turn/Waves.h"
#include "turn/effects/BoardChanges.h"
#include "turn/effects/DamageSkills.h"
#include "turn/effects/EnemySpells.h"
#include "turn/effects/Volleys.h"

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

    std::vector<Shape*> FirstChainOfThree() const { return bench::FirstChainOfThree(*sm); }

    /// One turn; false when no chain could be drawn or the board was not given back (the
    /// Vigrun ended).
    bool PlayTurn() {
        std::vector<Shape*> chain = FirstChainOfThree();
        if (chain.empty()) return false;
        sm->SetState(GameState::Animating);
        const auto start = std::chrono::steady_clock::now();
        eng::RunInline(grusk::PlayTurn(*sm, std::move(chain), presenter));
        lastTurnSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        flowSeconds += lastTurnSeconds;
        world.Step(0);
        return sm->GetState() == GameState::None;
    }

    eng::World world;
    Unlockables unlockables;
    Achievements achievements;
    CombatLog log;
    InstantPresenter presenter;
    /// Time spent in the flow, the chain search and the frames left out.
    double flowSeconds = 0, lastTurnSeconds = 0;
    ShapesManager* sm = nullptr;
    GameManager* gm = nullptr;
};

/// Seeded Vigruns one after the other: each game over (or retirement) starts the next one
/// with the next seed, so any number of turns can be played.
struct Vigruns {
    std::unique_ptr<Game> game;
    uint64_t seed = 0;
    int started = 0;

    void StartNext() {
        game = std::make_unique<Game>();
        game->world.random().Seed(++seed);
        game->sm->InitializeShapes();
        game->world.Step(0);
        ++started;
    }
    /// One turn, its rules' time in `seconds`; false when the board had no chain of three
    /// or the turn neither ended the Vigrun nor gave the board back.
    bool PlayTurn(double& seconds) {
        if (!game) StartNext();
        const bool played = game->PlayTurn();
        seconds = game->lastTurnSeconds;
        if (IsTerminal(game->sm->GetState())) {
            StartNext();
            return true;
        }
        return played;
    }
    int Wave() const { return game ? game->gm->values.CurrentWave : 1; }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// Whole Vigruns through their waves: the median time of a turn's rules is reported overall
// and for each wave reached (waves past the fifth together), which should stay flat.
template <class Runs>
void MeasureTurns(benchmark::State& state, Runs& runs) {
    double seconds = 0;
    for (int i = 0; i < kWarmUpTurns; ++i)
        if (!runs.PlayTurn(seconds)) {
            state.SkipWithError("no chain of three on the board");
            return;
        }
    const int vigrunsBefore = runs.started;
    const double rssBefore = ResidentKB();
    constexpr size_t kWaveGroups = 6;
    std::array<std::vector<double>, kWaveGroups> byWave;
    std::vector<double> all;
    all.reserve(kTurns);
    double flowSeconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTurns; ++i) {
            const int wave = runs.Wave();
            if (!runs.PlayTurn(seconds)) {
                state.SkipWithError("no chain of three on the board");
                return;
            }
            flowSeconds += seconds;
            all.push_back(seconds * 1e6);
            byWave[static_cast<size_t>(std::clamp(wave, 1, static_cast<int>(kWaveGroups))) - 1]
                .push_back(seconds * 1e6);
        }
    }
    const double turns = static_cast<double>(kTurns) * static_cast<double>(state.iterations());
    state.counters["turns_per_second"] = benchmark::Counter(turns, benchmark::Counter::kIsRate);
    if (flowSeconds > 0) state.counters["flow_turns_per_second"] = turns / flowSeconds;
    state.counters["median_us"] = Median(all);
    for (size_t w = 0; w < kWaveGroups; ++w)
        if (!byWave[w].empty())
            state.counters["wave" + std::to_string(w + 1) + "_median_us"] = Median(byWave[w]);
    state.counters["vigruns"] = runs.started - vigrunsBefore;
    state.counters["rss_before_kB"] = rssBefore;
    state.counters["rss_after_kB"] = ResidentKB();
}

void BM_Turns(benchmark::State& state) {
    Vigruns runs;
    MeasureTurns(state, runs);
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

/// Seeded Vigruns on the turn context alone, the next one starting when the Grusk dies.
struct PlainVigruns {
    std::unique_ptr<PlainRun> run;
    uint64_t seed = 0;
    int started = 0;
    InstantPresenter presenter;
    TurnScene noScene;

    void StartNext() {
        run = std::make_unique<PlainRun>();
        run->random.Seed(++seed);
        TurnContext turn = run->Context();
        turn::DrawWave(turn);
        Population::InitializeBoard(turn);
        run->events.Take();
        ++started;
    }
    /// One turn, its time in `seconds`; false when the board had no chain of three or the
    /// turn did not give the board back.
    bool PlayTurn(double& seconds) {
        if (!run) StartNext();
        std::vector<Shape*> chain = bench::FirstChainOfThree(run->board.shapes);
        if (chain.empty()) return false;
        run->state.Set(GameState::Animating);
        const auto start = std::chrono::steady_clock::now();
        eng::RunInline(grusk::PlayTurn(run->Context(), std::move(chain), presenter, noScene));
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // What a scene would have shown is let go, as its listeners do.
        run->events.Take();
        if (run->grusk.Health_ACT <= 0) {
            StartNext();
            return true;
        }
        return run->state.state == GameState::None;
    }
    int Wave() const { return run ? run->values.CurrentWave : 1; }
};

void BM_ContextTurns(benchmark::State& state) {
    PlainVigruns runs;
    MeasureTurns(state, runs);
}
BENCHMARK(BM_ContextTurns)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One board effect's rules alone, on a new board of the first Vigrun of each iteration's seed,
// with the instant presenter: the routine runs inline; the new board and the frame that
// returns the tiles to the pool are left out of the time. A 72-arrow volley must resolve in
// well under a frame (16.7 ms).
void BM_BoardEffect(benchmark::State& state) {
    using namespace grusk::BoardEffects;
    using Effect = eng::Routine (*)(EffectRun);
    static constexpr std::pair<const char*, Effect> kEffects[] = {
        {"volley of 72 arrows", [](EffectRun r) { return VolleyOfArrows(r, 3, 72); }},
        {"five axes", [](EffectRun r) { return ThrowAxes(r, 12, 5); }},
        {"bats", [](EffectRun r) { return BatCall(r, 13, 17); }},
        {"bomb", [](EffectRun r) { return NukeRandom3x3Tiles(r, false); }},
        {"spike trap", [](EffectRun r) { return TriggerSpikeTrap(r, 3); }},
        {"three magic missiles",
         [](EffectRun r) { return DamageStrongestEnemyByMagicMissile(r, 30); }},
        {"mind control", [](EffectRun r) { return ForceEnemiesToAttackAdjacentEnemies(r); }},
        {"collect single tiles", [](EffectRun r) { return CollectSingleTiles(r); }},
        {"flight", [](EffectRun r) { return RemoveAllShapesWithoutNewMonsters(r); }},
    };
    const auto& [name, effect] = kEffects[static_cast<size_t>(state.range(0))];
    state.SetLabel(name);
    Game game;
    game.grusk_.AdditionalMagicMissiles = 2;
    SceneEffectBoard board(*game.sm);
    uint64_t seed = 0;
    double seconds = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        game.world.random().Seed(++seed);
        game.sm->InitializeShapes();
        game.world.Step(0);
        game.sm->SetState(GameState::None);
        const auto start = std::chrono::steady_clock::now();
        eng::RunInline(effect({game.sm->turnContext(), &board, &game.presenter}));
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(t);
        seconds += t;
        ++runs;
        game.world.Step(0);
    }
    state.counters["us_per_effect"] = runs ? seconds * 1e6 / static_cast<double>(runs) : 0;
}
BENCHMARK(BM_BoardEffect)
    ->DenseRange(0, 8)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
