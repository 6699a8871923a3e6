// Frames per second of the game scene at 1280x720 headless (Mesa's software rasteriser)
// while chains resolve with the scene's presenter: the fall, the collect pause, the flying
// tiles, the floating texts, the HUD counting and the combat log redrawing. Each of eight
// turns releases the first chain of three on the board and runs frames until the turn is
// over; `fps` counts every frame of those turns, `worst_frame_ms` is the slowest one. The
// goal is at least 60 frames a second.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "FirstChain.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"

namespace {

using namespace grusk;

using bench::FirstChainOfThree;

void BM_GameSceneWhileChainsResolve(benchmark::State& state) {
    eng::AppOptions options;
    options.headless = true;
    options.seed = 3;
    const bench::FreshDataFolder data("grusk_bench_scene");
    options.dataDir = data.string();
    eng::App app(options);
    if (!app.Init()) {
        state.SkipWithError("no window");
        return;
    }
    eng::World& world = app.world();
    RegisterGameScenes(world);
    world.scenes().LoadScene("mainGame");
    for (int i = 0; i < 90; ++i) app.Frame();  // the scene loads and the tiles grow in
    auto* sm = world.FindObjectOfType<ShapesManager>();
    if (!sm) {
        state.SkipWithError("no game scene");
        return;
    }
    double worst = 0, total = 0;
    int64_t frames = 0, slow = 0, worstTurn = -1, worstFrame = -1;
    for (auto _ : state) {
        for (int turn = 0; turn < 8; ++turn) {
            std::vector<Shape*> chain = FirstChainOfThree(*sm);
            if (chain.empty() || sm->GetState() != GameState::None) break;
            const auto start = std::chrono::steady_clock::now();
            sm->selectedPieces = chain;
            sm->SetState(GameState::SelectionStarted);
            sm->FinishedSelection();  // the first step runs in this frame
            for (int f = 0; f < 600 && sm->GetState() != GameState::None; ++f) {
                const auto t0 = std::chrono::steady_clock::now();
                app.Frame();
                glFinish();
                const double dt =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                if (dt > worst) {
                    worst = dt;
                    worstTurn = turn;
                    worstFrame = f;
                }
                slow += dt > 1.0 / 60.0;
                ++frames;
            }
            total +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    state.counters["fps"] = total > 0 ? static_cast<double>(frames) / total : 0;
    state.counters["worst_frame_ms"] = worst * 1000.0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames_over_16ms"] = static_cast<double>(slow);
    state.counters["worst_turn"] = static_cast<double>(worstTurn);
    state.counters["worst_turn_frame"] = static_cast<double>(worstFrame);
}
BENCHMARK(BM_GameSceneWhileChainsResolve)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
