// The game's window and its OpenGL 3.3 core context (functions through libepoxy). Headless
// runs use SDL's offscreen video driver, which still gives a real GL context (Mesa's
// software rasteriser) with no display, so tests and CI render for real.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuContext.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

struct WindowOptions {
    std::string title = "Grusk Vigrun";
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool vsync = true;
    bool fullscreen = false;
    bool resizable = true;
};

struct DisplayMode {
    int width = 0, height = 0, refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

class Window final {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its context current. Returns false (and logs why) when
    /// no GL 3.3 context can be had.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    bool headless() const { return headless_; }
    /// Whether the picture drawn into the back buffer is still there after a present, so a
    /// frame may draw only what changed. The offscreen driver draws into one buffer that a
    /// swap leaves alone; a real window's swap may hand back any buffer.
    bool KeepsPicture() const { return headless_; }

    /// Size in window coordinates and in framebuffer pixels (they differ on HiDPI screens).
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    void SetSize(int width, int height);
    /// Feed every SDL event here; returns true when it changed the window's size.
    bool HandleEvent(const SDL_Event& event);

    void SetVsync(bool on);
    bool vsync() const { return vsync_; }
    /// At most this many frames a second (0: as many as the display's sync gives).
    void SetFrameRateCap(int fps) { frameRateCap_ = fps > 0 ? fps : 0; }
    int frameRateCap() const { return frameRateCap_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    /// The display's modes, largest first, without duplicates.
    std::vector<DisplayMode> DisplayResolutions() const;
    /// Switches to a display resolution (full screen) or a window of that size.
    void SetResolution(int width, int height, bool fullscreen);

    /// Shows the frame drawn into the default framebuffer.
    void Present();
    /// Ends a frame that drew nothing: the window keeps the picture it shows. A real window
    /// waits out the frame's time slot as a synchronised swap would, so a still screen does
    /// not spin the processor.
    void KeepShownFrame();
    /// Lives exactly as long as the GL context.
    const std::shared_ptr<GpuContext>& context() const { return context_; }
    SDL_Window* native() const { return window_; }

  private:
    /// Waits until `fps` frames a second since the last frame ended.
    void WaitForSlot(int fps);

    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    std::shared_ptr<GpuContext> context_;
    bool headless_ = false;
    bool vsync_ = true;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
    int headlessWidth_ = 0, headlessHeight_ = 0;
    int frameRateCap_ = 0;
    uint64_t lastPresent_ = 0;
    void* lastFrameFence_ = nullptr;  // GLsync of the last presented frame
};

}  // namespace eng
