#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/core/Log.h"

namespace eng {

namespace {

// Keeps the GL driver's libraries loaded until the process ends. The drivers keep small
// allocations for the life of the process; unloaded at context teardown, those can no
// longer be traced to the driver, and the leak checker of the sanitizer builds blames
// an unknown module instead of the library its suppressions name.
void PinGlDriver() {
#if defined(__linux__)
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const char* n = info->dlpi_name;
            if (n && *n)
                for (const char* part :
                     {"mesa", "gallium", "dri", "LLVM", "libEGL", "libGLX", "glapi", "libGL"})
                    if (std::strstr(n, part)) {
                        static_cast<std::vector<std::string>*>(out)->push_back(n);
                        break;
                    }
            return 0;
        },
        &names);
    for (const std::string& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

Window::~Window() {
    Close();
}

bool Window::Open(const WindowOptions& options) {
    Close();
    headless_ = options.headless;
    if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Video start failed: ") + SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !headless_) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !headless_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!window_) {
        Log::Error(std::string("Window creation failed: ") + SDL_GetError());
        Close();
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        Log::Error(std::string("No OpenGL 3.3 core context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(gl_));
    PinGlDriver();
    headlessWidth_ = std::max(1, options.width);
    headlessHeight_ = std::max(1, options.height);
    fullscreen_ = options.fullscreen && !headless_;
    context_ = std::make_shared<GpuContext>();
    SetVsync(options.vsync && !headless_);
    return true;
}

void Window::Close() {
    if (lastFrameFence_ && gl_) glDeleteSync(static_cast<GLsync>(lastFrameFence_));
    lastFrameFence_ = nullptr;
    context_.reset();  // GPU objects stop freeing names from here on
    if (gl_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_));
    gl_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

int Window::width() const {
    int w = 0;
    if (window_) SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    if (window_) SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w > 0 ? w : headlessWidth_;
}

int Window::drawableHeight() const {
    int h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h > 0 ? h : headlessHeight_;
}

void Window::SetSize(int width, int height) {
    if (!window_) return;
    headlessWidth_ = std::max(1, width);
    headlessHeight_ = std::max(1, height);
    SDL_SetWindowSize(window_, headlessWidth_, headlessHeight_);
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || !window_ ||
        event.window.windowID != SDL_GetWindowID(window_))
        return false;
    return event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           event.window.event == SDL_WINDOWEVENT_RESIZED;
}

void Window::SetVsync(bool on) {
    vsync_ = on;
    if (!gl_) return;
    // Adaptive sync first where the driver has it, plain sync otherwise.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetFullscreen(bool on) {
    if (!window_ || headless_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::Warn(std::string("Full screen switch failed: ") + SDL_GetError());
}

std::vector<DisplayMode> Window::DisplayResolutions() const {
    std::vector<DisplayMode> out;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        DisplayMode d{m.w, m.h, m.refresh_rate};
        if (std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    }
    std::sort(out.begin(), out.end(), [](const DisplayMode& a, const DisplayMode& b) {
        if (a.width != b.width) return a.width > b.width;
        if (a.height != b.height) return a.height > b.height;
        return a.refreshRate > b.refreshRate;
    });
    return out;
}

void Window::SetResolution(int width, int height, bool fullscreen) {
    if (!window_) return;
    if (fullscreen && !headless_) {
        SDL_DisplayMode want{0, width, height, 0, nullptr}, got{};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetClosestDisplayMode(display, &want, &got))
            SDL_SetWindowDisplayMode(window_, &got);
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) fullscreen_ = true;
    } else {
        if (fullscreen_) SDL_SetWindowFullscreen(window_, 0);
        fullscreen_ = false;
        SetSize(width, height);
    }
}

void Window::Present() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    // The offscreen driver's swap hands nothing to the GL driver, and the software
    // rasteriser then keeps every frame's queued drawing: a long headless run grew by
    // tens of kilobytes a frame. A flush ends the frame as a real swap would.
    if (headless_) glFlush();
    // At most one frame is queued ahead of the driver: the next frame is built while this one
    // draws, but the one before must be done. Without a limit a driver whose swap does not
    // wait (the software rasteriser offscreen, a compositor that lets frames queue) lets the
    // game run frames ahead, each holding its binned drawing (tens of megabytes in the game
    // scene) and adding input lag.
    if (lastFrameFence_) {
        auto fence = static_cast<GLsync>(lastFrameFence_);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);  // 1 s at most
        glDeleteSync(fence);
    }
    lastFrameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (context_) ++context_->frame;
    // A frame-rate cap paces real windows only; headless runs step as fast as they can.
    if (frameRateCap_ > 0)
        WaitForSlot(frameRateCap_);
    else if (!headless_)
        lastPresent_ = SDL_GetPerformanceCounter();
}

void Window::KeepShownFrame() {
    if (!window_) return;
    if (context_) ++context_->frame;
    int fps = frameRateCap_;
    if (fps <= 0 && vsync_) {
        SDL_DisplayMode mode{};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        fps = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                  ? mode.refresh_rate
                  : 60;
    }
    if (fps > 0) WaitForSlot(fps);
}

void Window::WaitForSlot(int fps) {
    if (headless_) return;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t slot = freq / static_cast<uint64_t>(fps);
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0 && now - lastPresent_ < slot) {
        const uint64_t waitMs = (slot - (now - lastPresent_)) * 1000 / freq;
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        now = SDL_GetPerformanceCounter();
    }
    lastPresent_ = now;
}

}  // namespace eng
