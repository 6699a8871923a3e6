#include "engine/app/App.h"

#include <epoxy/gl.h>

#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace eng {

App::App(AppOptions options) : options_(std::move(options)) {
    uint64_t seed = options_.seed ? *options_.seed
                                  : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    world_ = std::make_unique<World>(seed);
    if (options_.headless) world_->clock().SetFixedStep(kFixedStep);
}

App::~App() {
    world_.reset();  // objects and services go before the window and GL context
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool App::Init() {
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Controllers and sensors are optional: a machine without them still runs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
        Log::Info(std::string("No game controller support: ") + SDL_GetError());
    if (!CreateWindow()) return false;
    // Headless runs play silently; a machine without a sound device falls back to that too.
    AudioOptions audio;
    audio.headless = options_.headless;
    Audio::Install(*world_, audio);
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

bool App::CreateWindow() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options_.headless) flags = SDL_WINDOW_OPENGL;
    window_ = SDL_CreateWindow("Grusk Vigrun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        Log::Error(std::string("No OpenGL 3.3 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(options_.headless ? 0 : 1);
    return true;
}

int App::AddEventHandler(EventHandler handler) {
    int id = nextHook_++;
    eventHandlers_.emplace(id, std::move(handler));
    return id;
}

void App::RemoveEventHandler(int id) { eventHandlers_.erase(id); }

int App::AddPresentHook(std::function<void()> hook) {
    int id = nextHook_++;
    presentHooks_.emplace(id, std::move(hook));
    return id;
}

void App::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) world_->RequestQuit();
        auto handlers = eventHandlers_;
        for (auto& [id, h] : handlers) World::SafeCall("event handler", [&] { h(e); });
    }
}

void App::Present() {
    for (auto& [id, hook] : presentHooks_) World::SafeCall("present hook", hook);
    SDL_GL_SwapWindow(window_);
}

bool App::Frame() {
    uint64_t now = SDL_GetPerformanceCounter();
    double real = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    PumpEvents();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.08f, 0.07f, 0.10f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    world_->Step(real);
    Present();
    ++framesRun_;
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
    while (Frame()) {
    }
    return 0;
}

}  // namespace eng
