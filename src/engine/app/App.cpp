#include "engine/app/App.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/app/EngineServices.h"
#include "engine/audio/Audio.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/StartHeap.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiModule.h"

namespace eng {

namespace {

// SDL picks the first video driver that starts; without a display that is its offscreen or
// dummy driver, which nobody sees. Only a driver named in SDL_VIDEODRIVER on purpose counts.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && std::strstr(asked, driver) != nullptr;
}

// The heap the start fills on huge pages (see StartHeap), and the frames it lasts: the
// window's context, the first scene and its first frame are made in these.
constexpr size_t kStartHeapBytes = size_t{12} << 20;
constexpr uint64_t kStartFrames = 2;

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    uint64_t seed =
        options_.seed
            ? *options_.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    world_ = std::make_unique<World>(seed);
    if (options_.headless) world_->clock().SetFixedStep(kFixedStep);
}

App::~App() {
    StartHeap::End();
    world_.reset();  // objects and services go before the window and GL context
    // What they saved last is on the disk before the program ends.
    FileSystem::SetWritesInBackground(false);
    window_.reset();
    if (sdlStarted_) SDL_Quit();
}

bool App::Init() {
    // What the start allocates lands on huge pages, until the first frames are shown.
    StartHeap::Begin(kStartHeapBytes);
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        if (!options_.headless) {
            // An SDL without its offscreen fallback fails here instead when there is no display.
            Log::Error("No display found; --headless runs the game without one");
            initFailureCode_ = 2;
        }
        return false;
    }
    sdlStarted_ = true;
    if (!options_.headless && !HasDisplay()) {
        Log::Error("No display found; --headless runs the game without one");
        initFailureCode_ = 2;
        return false;
    }
    // Controllers and sensors are optional: a machine without them still runs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
        Log::Info(std::string("No game controller support: ") + SDL_GetError());
    InstallEngineServices(*world_, options_);
    if (!CreateWindow()) return false;
    // The fonts every scene's first texts need open on a worker while the rest of the start
    // and the first scene's objects are made.
    if (auto* fonts = world_->TryGet<FontLibrary>()) fonts->OpenDefaultSoon();
    // Headless runs play silently; a machine without a sound device falls back to that too.
    AudioOptions audio;
    audio.headless = options_.headless;
    audio.readOnFirstUse = true;
    Audio::Install(*world_, audio);
    // Every SDL event feeds the input snapshot; positions are turned into the cameras'
    // screen pixels (bottom-left origin), so it needs the window's size and pixel density.
    Input& input = Input::Install(*world_);
    input.OpenDevices();
    if (window_->width() > 0)
        input.SetPixelsPerPoint(static_cast<float>(window_->drawableWidth()) / window_->width());
    input.SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
    AddEventHandler([&input](const SDL_Event& e) { input.HandleEvent(e); });
    // The interface reads this frame's input right after the snapshot and draws over it all.
    ui::Install(*world_);
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

bool App::CreateWindow() {
    WindowOptions w;
    w.width = options_.width;
    w.height = options_.height;
    w.headless = options_.headless;
    w.fullscreen = options_.fullscreen;
    w.vsync = !options_.headless;
    window_ = std::make_unique<Window>();
    if (!window_->Open(w)) return false;
    RenderSystem::Install(*world_, *window_);
    return true;
}

void App::ShowFatalError(const std::string& title, const std::string& text) {
    // Straight to standard error: the log's own copy there can be switched off.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (options_.headless) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window()) != 0)
        Log::Warn(std::string("The message box could not be shown: ") + SDL_GetError());
}

int App::AddEventHandler(EventHandler handler) {
    int id = nextHook_++;
    eventHandlers_.emplace(id, std::move(handler));
    return id;
}

void App::RemoveEventHandler(int id) {
    eventHandlers_.erase(id);
}

int App::AddPresentHook(std::function<void()> hook) {
    int id = nextHook_++;
    presentHooks_.emplace(id, std::move(hook));
    return id;
}

void App::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) world_->RequestQuit();
        // Shown again, uncovered or resized, the window needs its picture drawn anew.
        if (e.type == SDL_WINDOWEVENT)
            if (auto* rs = world_->TryGet<RenderSystem>()) rs->RedrawNextFrame();
        auto handlers = eventHandlers_;
        // The binding is named in the capture: clang 14 (the fuzz build) cannot capture it.
        for (auto& [id, h] : handlers)
            World::SafeCall("event handler", [&, &handler = h] { handler(e); });
    }
}

void App::Present() {
    for (auto& [id, hook] : presentHooks_) World::SafeCall("present hook", hook);
    const bool lastFrame =
        world_->quitRequested() || (options_.frames && framesRun_ + 1 >= *options_.frames);
    if (lastFrame && !options_.screenshot.empty()) {
        // Read before the swap: afterwards the back buffer's contents are undefined.
        if (auto* rs = world_->TryGet<RenderSystem>()) {
            Image shot = rs->CaptureScreen();
            shot.MakeOpaque();
            if (shot.WritePng(options_.screenshot))
                Log::Info("Screenshot written to " + options_.screenshot);
            else
                Log::Error("Could not write the screenshot to " + options_.screenshot);
        }
    }
    // A still frame was not drawn: the window keeps showing the picture it has.
    const RenderSystem* rs = world_->TryGet<RenderSystem>();
    if (rs && !rs->frameDrawn())
        window_->KeepShownFrame();
    else
        window_->Present();
}

bool App::Frame() {
    uint64_t now = SDL_GetPerformanceCounter();
    double real = static_cast<double>(now - lastCounter_) /
                  static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    PumpEvents();
    world_->Step(real);  // the render system draws the frame in the Render phase
    Present();
    // After the frame is shown: the programs its texts will soon want compile before more of
    // the scene's pictures are in memory, and the driver's compiler (megabytes) is let go.
    if (RenderSystem* rs = world_->TryGet<RenderSystem>()) rs->shaders().FinishFrame(rs->context());
    ++framesRun_;
    if (framesRun_ == kStartFrames) StartHeap::End();
    if (options_.frames && framesRun_ >= *options_.frames) world_->RequestQuit();
    return !world_->quitRequested();
}

int App::Run(const std::string& firstScene) {
    if (!firstScene.empty()) {
        if (!world_->scenes().Has(firstScene)) {
            Log::Error("Unknown scene: " + firstScene);
            return 2;
        }
        world_->scenes().LoadScene(firstScene);
    }
    // The running game's saves and settings are written on a worker thread, so no frame
    // waits for the disk's syncs (the first start writes several files in one frame).
    FileSystem::SetWritesInBackground(true);
    while (Frame()) {
    }
    world_->NotifyQuit();
    return 0;
}

}  // namespace eng
