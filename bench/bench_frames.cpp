// Frame time of the game scene and the main menu against a bare window's clear, side by side
// in one run, at 1280x720 and 2560x1080 headless (Mesa's software rasteriser).
//
// Each case opens the game's window, times frames that only clear it and present (the bare
// window's frame, bench/bare_window.cpp's loop on the same window), then loads the scene and
// times its frames while things move: in the game scene chains of three released one after
// another (the fall, the collect pause, the flying tiles, the floating texts, the HUD
// counting), in the menu the fairy flying and the focus moving down the buttons; then the
// settings dialog opening over the scene. A second block of bare frames ends the case, and
// the bare figure is the median of both blocks. glFinish ends each timed frame, so the
// drawing counts in its time as a swap would.
//
// The still screen: frames with nothing moving and no input (the menu's fairy sent away), timed
// in processor time of the whole process (the rasteriser's threads included), once as the engine
// draws them and once with every frame drawn again, as before a still frame was kept (the peer).
//
// Counters: median_ms, p99_ms (the scene's frames), bare_median_ms, bare_p99_ms, ratio (the
// medians; the goal is at most 3), draw_calls and overdraw (a scene frame's draw calls and the
// pixels its draws cover over the window's), cpu_ms, bare_cpu_ms and cpu_ratio (processor time a
// frame, which a loaded machine disturbs less than the wall time), still_cpu_ms,
// redrawn_still_cpu_ms, still_ratio (the goal is at most a third), still_frames_drawn. Every timed
// frame goes to a log, one line a frame (case, phase, frame, milliseconds): FRAME_LOG names the
// file, frame_times.csv by default. FRAME_BENCH_SHORT=1 times a few frames of each phase only (the
// test command's run).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "FirstChain.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "screens/frontdoor/MainMenu.h"
#include "shell/menus/SettingsDialog.h"

namespace {

using namespace grusk;
using Clock = std::chrono::steady_clock;

bool Short() {
    const char* s = std::getenv("FRAME_BENCH_SHORT");
    return s && *s == '1';
}
int Frames(int full) {
    return Short() ? std::min(full, 6) : full;
}

std::FILE* FrameLog() {
    static std::FILE* log = [] {
        const char* path = std::getenv("FRAME_LOG");
        std::FILE* f = std::fopen(path && *path ? path : "frame_times.csv", "w");
        if (f) std::fprintf(f, "case,phase,frame,ms\n");
        return f;
    }();
    return log;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times frames of one phase and logs each.
class FrameTimer {
  public:
    explicit FrameTimer(std::string name) : name_(std::move(name)) {}
    /// The frame's wall time in milliseconds; its processor time (every thread) is added to
    /// `cpuMs` when given.
    template <class Fn>
    double Time(const char* phase, Fn&& frame, double* cpuMs = nullptr) {
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        frame();
        glFinish();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (cpuMs) *cpuMs += (CpuSeconds() - cpu0) * 1000.0;
        if (std::FILE* log = FrameLog())
            std::fprintf(log, "%s,%s,%d,%.3f\n", name_.c_str(), phase, count_, ms);
        ++count_;
        return ms;
    }

  private:
    std::string name_;
    int count_ = 0;
};

using bench::FirstChainOfThree;

enum class Scene { Game, Menu };

void BM_Frames(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    const std::string name = std::string(scene == Scene::Game ? "game" : "menu") + "/" +
                             std::to_string(width) + "x" + std::to_string(height);
    eng::AppOptions options;
    options.headless = true;
    options.seed = 3;
    options.width = width;
    options.height = height;
    const bench::FreshDataFolder data("grusk_bench_frames");
    options.dataDir = data.string();
    eng::App app(options);
    if (!app.Init()) {
        state.SkipWithError("no window");
        return;
    }
    eng::World& world = app.world();
    eng::Window& window = *app.gameWindow();
    FrameTimer timer(name);
    std::vector<double> bare, frames;
    double bareCpu = 0, framesCpu = 0;
    auto bareBlock = [&] {
        for (int i = 0; i < Frames(240); ++i)
            bare.push_back(timer.Time(
                "bare",
                [&] {
                    glBindFramebuffer(GL_FRAMEBUFFER, 0);
                    glViewport(0, 0, window.drawableWidth(), window.drawableHeight());
                    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                    window.Present();
                },
                &bareCpu));
    };
    double drawCalls = 0, covered = 0, sceneFrames = 0;
    auto frame = [&] {
        app.Frame();
        ++sceneFrames;
        const eng::RenderStats& st = world.Get<eng::RenderSystem>().stats();
        drawCalls += st.drawCalls;
        covered += st.coveredPixels;
    };
    auto settings = [&world](bool open) {
        if (auto* d = world.FindObjectOfType<QualitySettingsDialog>(true))
            d->gameObject().SetActive(open);
    };

    RegisterGameScenes(world);
    world.scenes().LoadScene(scene == Scene::Game ? "mainGame" : "mainMenu");
    for (int i = 0; i < 90; ++i) app.Frame();  // the scene loads and settles
    ShapesManager* sm = world.FindObjectOfType<ShapesManager>();
    if (scene == Scene::Game && !sm) {
        state.SkipWithError("no game scene");
        return;
    }
    eng::Input& input = world.Get<eng::Input>();
    eng::RenderSystem& render = world.Get<eng::RenderSystem>();
    double stillKept = 0, stillRedrawn = 0;
    int stillDrawn = 0;
    for (auto _ : state) {
        bareBlock();
        if (scene == Scene::Game) {
            for (int turn = 0; turn < (Short() ? 1 : 8); ++turn) {
                std::vector<Shape*> chain = FirstChainOfThree(*sm);
                if (chain.empty() || sm->GetState() != GameState::None) break;
                sm->selectedPieces = chain;
                sm->SetState(GameState::SelectionStarted);
                sm->FinishedSelection();  // the first step runs in this frame
                for (int f = 0; f < Frames(600) && sm->GetState() != GameState::None; ++f)
                    frames.push_back(timer.Time("chain", frame, &framesCpu));
            }
        } else {
            for (int f = 0; f < Frames(360); ++f) {
                if (f % 40 == 0) input.InjectKey("down arrow", true);
                if (f % 40 == 2) input.InjectKey("down arrow", false);
                frames.push_back(timer.Time("menu", frame, &framesCpu));
            }
        }
        settings(true);
        for (int f = 0; f < Frames(120); ++f)
            frames.push_back(timer.Time("dialog", frame, &framesCpu));
        settings(false);
        // The menu's fairy never rests: she is sent away (as the settings' switch does) first.
        if (auto* menu = world.FindObjectOfType<MainMenu>()) menu->ExplodeFairy();
        for (int f = 0; f < 180; ++f) app.Frame();  // what moves comes to rest

        // The still screen: nothing moves and no input comes.
        auto still = [&](bool keep, const char* phase) {
            render.SetKeepStillFrames(keep);
            const int n = Frames(120);
            const double cpu0 = CpuSeconds();
            int drawn = 0;
            for (int f = 0; f < n; ++f) {
                timer.Time(phase, frame);
                drawn += render.frameDrawn();
            }
            if (keep) stillDrawn = drawn;
            return (CpuSeconds() - cpu0) * 1000.0 / n;
        };
        stillRedrawn = still(false, "still_redrawn");
        stillKept = still(true, "still");
        bareBlock();
    }
    if (std::FILE* log = FrameLog()) std::fflush(log);
    const double median = Percentile(frames, 0.5), bareMedian = Percentile(bare, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["bare_median_ms"] = bareMedian;
    state.counters["bare_p99_ms"] = Percentile(bare, 0.99);
    state.counters["ratio"] = bareMedian > 0 ? median / bareMedian : 0;
    state.counters["frames"] = static_cast<double>(frames.size());
    // What a frame of the scene draws, on average: draw calls, and the pixels its draws cover
    // as a share of the window's (overdraw; the clear not counted).
    state.counters["draw_calls"] = sceneFrames > 0 ? drawCalls / sceneFrames : 0;
    state.counters["overdraw"] = sceneFrames > 0 ? covered / sceneFrames / (width * height) : 0;
    const double cpu = frames.empty() ? 0 : framesCpu / static_cast<double>(frames.size());
    const double cpuBare = bare.empty() ? 0 : bareCpu / static_cast<double>(bare.size());
    state.counters["cpu_ms"] = cpu;
    state.counters["bare_cpu_ms"] = cpuBare;
    state.counters["cpu_ratio"] = cpuBare > 0 ? cpu / cpuBare : 0;
    state.counters["still_cpu_ms"] = stillKept;
    state.counters["redrawn_still_cpu_ms"] = stillRedrawn;
    state.counters["still_ratio"] = stillRedrawn > 0 ? stillKept / stillRedrawn : 0;
    state.counters["still_frames_drawn"] = stillDrawn;
}
BENCHMARK(BM_Frames)
    ->ArgNames({"scene", "w", "h"})
    ->Args({static_cast<int>(Scene::Game), 1280, 720})
    ->Args({static_cast<int>(Scene::Game), 2560, 1080})
    ->Args({static_cast<int>(Scene::Menu), 1280, 720})
    ->Args({static_cast<int>(Scene::Menu), 2560, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
