// The application: owns the World and the platform back ends, and runs the main loop.
// A real window through SDL2, or headless (SDL's offscreen video driver, which still gives
// an OpenGL context; null audio; a fixed 1/60 s step). Tests drive frames one at a time
// through Frame() and inject input through the input layer.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/core/World.h"
#include "engine/render/Window.h"

namespace eng {

class App final {
  public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Starts SDL and the back ends. Returns false (with a log line) if no window can be made,
    /// and when a windowed start finds no display (SDL would fall back to drawing offscreen,
    /// and the game would run for ever where nobody sees it).
    bool Init();
    /// The exit code for a failed Init: 2 when there was no display (a usage fault: the
    /// caller should have asked for --headless), 1 otherwise.
    int initFailureCode() const { return initFailureCode_; }
    /// Loads `firstScene` and runs frames until quit or --frames. Returns the exit code.
    int Run(const std::string& firstScene);
    /// One frame: events, world step, present. False once the app should quit.
    bool Frame();
    /// Tells the player of a fault that stops the program: on standard error, and in a
    /// window also in a message box that waits for the player (none headless).
    void ShowFatalError(const std::string& title, const std::string& text);

    World& world() { return *world_; }
    const AppOptions& options() const { return options_; }
    SDL_Window* window() const { return window_ ? window_->native() : nullptr; }
    /// The game window (size, full screen, resolutions); null before Init.
    Window* gameWindow() const { return window_.get(); }

    using EventHandler = std::function<void(const SDL_Event&)>;
    /// Every SDL event goes to the handlers (input, UI text entry, window size).
    int AddEventHandler(EventHandler handler);
    void RemoveEventHandler(int id);
    /// Called once per frame after the world step, before the buffers are swapped.
    int AddPresentHook(std::function<void()> hook);

    static constexpr double kFixedStep = 1.0 / 60.0;

  private:
    bool CreateWindow();
    void PumpEvents();
    void Present();

    AppOptions options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Window> window_;
    bool sdlStarted_ = false;
    int initFailureCode_ = 1;
    uint64_t lastCounter_ = 0;
    uint64_t framesRun_ = 0;
    std::map<int, EventHandler> eventHandlers_;
    std::map<int, std::function<void()>> presentHooks_;
    int nextHook_ = 1;
};

}  // namespace eng
